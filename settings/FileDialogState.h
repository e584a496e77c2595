#pragma once

#include <QMutex>

#include <array>
#include <cstdint>
#include <functional>

namespace platform {
class SettingsStore;
}

// The open and save dialogs' filter choice (group Format10), the image types
// the explorer lists (group TreeView, "Format%d") and the per-drive flags with
// the first-run marker (group ListDrive, "Drive%d" and FirstLoad).
class FileDialogState {
public:
    static constexpr int kFormatCount = 19;
    static constexpr int kDriveCount = 26;
    using Formats = std::array<uint8_t, kFormatCount>;

    int32_t lastOpen = 20;
    int32_t lastSave = 0;
    int32_t firstLoad = 1;
    std::array<uint8_t, kDriveCount> drives;

    FileDialogState();

    // The explorer's fill thread reads the type flags while the settings
    // dialog may change them: both sides see the whole set or none of it.
    Formats treeViewFormats() const;
    void setTreeViewFormats(const Formats& formats);
    bool showsFormat(int formatIndex) const;

    // On a first run (FirstLoad non-zero) the drive flags are derived from the
    // drive types (isFixedDrive of letter 0-25) instead of read.
    void load(const platform::SettingsStore& store, const std::function<bool(int)>& isFixedDrive);
    // Whether the stored FirstLoad still marks a first run.
    static bool isFirstRun(const platform::SettingsStore& store);
    // Writes FirstLoad as 0, which ends the first run.
    void save(platform::SettingsStore& store) const;

private:
    mutable QMutex m_formatsLock;
    Formats m_formats;
};

extern FileDialogState g_FileDialogState;
