#include "capture/SnapshotButtons.h"

namespace {

class NullSnapshotButtons final : public SnapshotButtons {
public:
    void HideForCapture() override {}
    void ShowTrayIcon() override {}
    void Refresh(bool) override {}
    void SetPressed(bool) override {}
    int32_t HotMode() override { return 0; }
    bool IsButtonWindow(platform::WindowId) override { return false; }
    platform::WindowId HostWindow() override { return 0; }
    int StripWidth() override { return 0; }
    bool ClockStampShown() override { return false; }
    void DeleteImages() override {}
};

NullSnapshotButtons g_nullSnapshotButtons;

}  // namespace

platform::Wire<SnapshotButtons> g_SnapshotButtons("SnapshotButtons", g_nullSnapshotButtons);
