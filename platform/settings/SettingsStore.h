#pragma once

#include "platform/settings/SettingsBackend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// The program's settings: groups of named integers (32-bit, as the registry's
// DWORD), strings and binary blocks. A missing value, or one that cannot be
// read as the type asked for, reads as the default the caller passes. An
// integer is any value whose text is a whole number that fits 32 bits
// (signed, or unsigned up to 0xFFFFFFFF, as a colour may be written by hand);
// a binary block is never an integer or a string, nor the other way round.
class SettingsStore {
public:
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);

    // A store kept only in memory.
    static std::unique_ptr<SettingsStore> inMemory();
    // The INI file at the path (created with its folder on the first write).
    static std::unique_ptr<SettingsStore> openFile(const QString& path);
    // $XDG_CONFIG_HOME/Zelmo/Quorvane.conf: the settings of quorvane and qvtools.
    static QString userFilePath();
    // The machine-wide install record Setup writes and the uninstaller
    // removes: "Zelmo/Quorvane 10.conf" in the system configuration folder
    // (the last of $XDG_CONFIG_DIRS, normally /etc/xdg).
    static QString machineFilePath();

    int32_t readInt(const QString& group, const QString& name, int32_t defaultValue) const;
    // A value outside lo..hi is brought to the nearer bound: stored settings
    // are outside input, and every user of a value relies on its range.
    int32_t readIntInRange(const QString& group, const QString& name, int32_t defaultValue, int32_t lo,
                           int32_t hi) const;
    bool writeInt(const QString& group, const QString& name, int32_t value);
    QString readString(const QString& group, const QString& name, const QString& defaultValue = {}) const;
    bool writeString(const QString& group, const QString& name, const QString& value);
    std::optional<QByteArray> readBinary(const QString& group, const QString& name) const;
    bool writeBinary(const QString& group, const QString& name, const QByteArray& value);

    bool deleteValue(const QString& group, const QString& name);
    bool deleteGroup(const QString& group);

    bool hasValue(const QString& group, const QString& name) const;
    bool hasGroup(const QString& group) const;
    QStringList groups() const { return m_backend->groups(); }
    QStringList valueNames(const QString& group) const { return m_backend->valueNames(group); }

    // False when changes cannot be kept (a read-only file or folder).
    bool isWritable() const { return m_backend->isWritable(); }
    // Writes pending changes to disk and takes in those of other programs.
    // Writers call it once after a batch; false when the file could not be written.
    bool sync() { return m_backend->sync(); }

    SettingsBackend& backend() { return *m_backend; }

private:
    std::unique_ptr<SettingsBackend> m_backend;
};

// The process-wide user store; opens userFilePath() on first use.
SettingsStore& userSettings();
// Replaces the process-wide user store (tests put an in-memory one in place).
void setUserSettings(std::unique_ptr<SettingsStore> store);

}  // namespace platform
