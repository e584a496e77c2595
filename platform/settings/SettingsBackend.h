#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform {

// Where a settings store keeps its groups and values. Group and value names
// are matched without regard to letter case; a backend keeps the spelling a
// name was first written with. Values are held as QVariant (integers,
// strings, byte arrays); SettingsStore decides what a value means.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    virtual std::optional<QVariant> value(const QString& group, const QString& name) const = 0;
    virtual bool setValue(const QString& group, const QString& name, const QVariant& value) = 0;
    virtual bool removeValue(const QString& group, const QString& name) = 0;
    // Removes the group with every value in it; a missing group is not an error.
    virtual bool removeGroup(const QString& group) = 0;
    virtual QStringList groups() const = 0;
    virtual QStringList valueNames(const QString& group) const = 0;
    // Whether changes can be made and kept (the file or its folder is writable).
    virtual bool isWritable() const = 0;
    // Writes pending changes out and takes in changes another process made.
    virtual bool sync() = 0;
};

}  // namespace platform
