#pragma once

#include "platform/settings/SettingsBackend.h"

#include <QMap>

namespace platform {

// Keeps everything in memory: for tests, and for runs that must not touch
// the user's settings file.
class MemorySettingsBackend : public SettingsBackend {
public:
    std::optional<QVariant> value(const QString& group, const QString& name) const override;
    bool setValue(const QString& group, const QString& name, const QVariant& value) override;
    bool removeValue(const QString& group, const QString& name) override;
    bool removeGroup(const QString& group) override;
    QStringList groups() const override;
    QStringList valueNames(const QString& group) const override;
    bool isWritable() const override { return m_writable; }
    bool sync() override { return true; }

    // Lets tests play a store that cannot be opened for writing.
    void setWritable(bool writable) { m_writable = writable; }

private:
    struct Entry {
        QString name;
        QVariant value;
    };
    struct Group {
        QString name;
        QMap<QString, Entry> values;  // keyed by the folded name
    };
    QMap<QString, Group> m_groups;  // keyed by the folded name
    bool m_writable = true;
};

}  // namespace platform
