#pragma once

#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonStrip.h"
#include "capture/SnapshotButtons.h"
#include "capture/SnapshotWnd.h"

#include <QString>

#include <functional>

// What the strip needs of the program above it.
struct SnapshotButtonLinks {
    std::function<platform::WindowId()> mainWindow;  // the program's own main window
    std::function<void()> removeTrayIcon;
    std::function<void()> showTrayIcon;
    std::function<void(const platform::Rect&)> passSnapRect;  // the hook library's snap rectangle
    std::function<int()> captionButton;                       // a title-bar button's width
    QString skinFolder;
};

// The snapshot buttons on the X11 desktop: an override-redirect strip on the
// title band of the active window, stacked directly above its frame.
class LiveSnapshotButtons final : public SnapshotButtons {
public:
    // The time the screen below the strip takes to be repainted after the
    // strip is taken away for a grab: under Xvfb with openbox the title band
    // of an xterm showed its own pixels again 0.1-1.5 ms after the unmap was
    // synced; the wait leaves room for a loaded machine.
    static constexpr int kRepaintSettleMs = 20;

    LiveSnapshotButtons(platform::X11Connection& x, SnapshotButtonLinks links);

    void HideForCapture() override;
    void ShowTrayIcon() override;
    void Refresh(bool showNonStandard) override;
    void Rebuild() override;
    void Hide() override;
    void SetPressed(bool pressed) override;
    int32_t HotMode() override { return m_strip.hotMode(); }
    bool IsButtonWindow(platform::WindowId window) override { return window != 0 && window == m_wnd.id(); }
    platform::WindowId HostWindow() override { return m_lastHost; }
    int StripWidth() override { return m_strip.stripWidth; }
    bool ClockStampShown() override;
    void DeleteImages() override;

    // For tests: the strip's state, pictures and window.
    const SnapshotButtonStrip& strip() const { return m_strip; }
    const SnapshotButtonImages& images() const { return m_images; }
    const SnapshotWnd& window() const { return m_wnd; }

private:
    // What is kept of the host between ticks; read again when it changes.
    struct HostFacts {
        platform::WindowId window = 0;
        platform::WindowId frameWindow = 0;
        bool desktopOrDock = false;
        std::optional<platform::AllowedActions> actions;
        QString title;
    };

    // The window that should carry the strip with its frame; 0 for none.
    platform::WindowId GetSnapshotButtonHost(SnapshotHostFrame& frame);
    void RefreshOrThrow();

    platform::X11Connection& m_x;
    SnapshotButtonLinks m_links;
    SnapshotButtonImages m_images;
    SnapshotButtonStrip m_strip;
    SnapshotWnd m_wnd;
    bool m_composited = false;
    HostFacts m_host;
    platform::WindowId m_lastHost = 0;
};
