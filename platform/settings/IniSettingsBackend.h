#pragma once

#include "platform/settings/SettingsBackend.h"

#include <QSettings>

namespace platform {

// An INI file through QSettings, shared by every program that opens the same
// path: QSettings locks the file and merges on sync, and writes it through a
// temporary file, so a crash never leaves it half written. QSettings matches
// names with their letter case; this class finds the spelling on file first.
// A change that cannot be kept (refused because the file or its folder
// cannot be written, or not written out by sync) is reported to the user
// once per store, so once per run for the program's settings: the program
// goes on with the settings it holds in memory.
class IniSettingsBackend : public SettingsBackend {
public:
    explicit IniSettingsBackend(const QString& path);

    std::optional<QVariant> value(const QString& group, const QString& name) const override;
    bool setValue(const QString& group, const QString& name, const QVariant& value) override;
    bool removeValue(const QString& group, const QString& name) override;
    bool removeGroup(const QString& group) override;
    QStringList groups() const override;
    QStringList valueNames(const QString& group) const override;
    bool isWritable() const override;
    bool sync() override;

    QString fileName() const { return m_settings.fileName(); }

private:
    QStringList spellingsOfGroup(const QString& group) const;
    QStringList spellingsOfValue(const QString& storedGroup, const QString& name) const;
    QString storedGroup(const QString& group) const;
    QString storedValueName(const QString& storedGroup, const QString& name) const;
    bool refusedUnlessWritable();
    void reportUnkeptChanges();

    mutable QSettings m_settings;
    bool m_unkeptReported = false;
};

}  // namespace platform
