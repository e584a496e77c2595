#pragma once

#include "platform/framework/CommandRegistry.h"
#include "platform/framework/PrivateMessage.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class CaptureEvents;
class CImgEditDoc;
class CObjectListBar;
class FrameRibbonLink;
class HandOverMessages;
class HookEventFilter;
class HotkeyGrabs;
class MainFrameRibbon;
class ProgressPane;
class QDockWidget;
class QLabel;
class QMenu;
class QScreen;
class QSystemTrayIcon;
class XMyWorkStore;

// Quorvane's one top-level window: the editor view in the middle, the ribbon
// on top, the docking panes left or right, the status bar with its progress
// pane, and the tray icon. It is the target of the hook library's reports and
// of every private message of the program, and runs the 100 ms timer that
// drives timed capture work.
class XMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Pane ids, in the order the panes are made.
    enum Pane { PANE_MYWORK = 11111, PANE_EXPLORER = 11112, PANE_LAYERS = 11113, PANE_EFFECTS = 11114 };
    // Status bar indicators after the message pane.
    static constexpr std::array<uint, 5> kIndicators{401, 402, 403, 404, 405};
    static constexpr int kTimerPeriodMs = 100;
    static constexpr int kCommandUpdateMs = 200;

    // The document stays the caller's and must outlive the frame.
    explicit XMainFrame(CImgEditDoc* document = nullptr, QWidget* parent = nullptr);
    ~XMainFrame() override;

    platform::CommandRegistry& commands() { return m_commands; }
    CImgEditDoc* GetActiveDocument() const { return m_document; }
    // Whether an image is open: the active document has contents.
    bool IsImageOpen() const;
    // Takes the editor view as the window's middle; the frame owns it.
    void SetEditorView(QWidget* view);
    // The ribbon across the top and the annotation tool chosen on it.
    QWidget* ribbonHost() const { return m_ribbonHost; }
    MainFrameRibbon& ribbon() const { return *m_ribbon; }
    void DeselectRibbonTool(int flag);
    // Where opening a path goes (the application's document opening); the
    // frame only brings itself to the front.
    void SetDocumentOpener(std::function<bool(const QString&)> open) { m_openDocument = std::move(open); }
    // Where the hook and capture messages and the countdown tick go; null
    // answers them 0 and counts nothing down.
    void SetCaptureEvents(CaptureEvents* dispatcher) { m_captureEvents = dispatcher; }
    // The store whose records name the editor's documents in the status
    // bar; null for none.
    void SetMyWorkStore(const XMyWorkStore* store) { m_myWork = store; }

    // --- Panes ---------------------------------------------------------
    QDockWidget* pane(Pane id) const;
    CObjectListBar& layersPane() const;
    void RefreshMyWork(bool updateLayout);
    // After a master reset: the effects grid reloaded and hidden, the window
    // and My Work repainted.
    void RefreshAfterReset();

    // --- Showing and the tray ------------------------------------------
    // Shows the window as the run settings ask: hidden in the tray, maximised,
    // minimised or normal.
    void ShowAsConfigured();
    // Hides the window (minimises it where there is no tray) and tells the
    // user once, unless they said not to.
    void HideToTray();
    void BringWindowToFront();
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    // The tray icon goes for a capture that hides the snapshot buttons and
    // comes back when the capture is complete.
    void RemoveTrayIcon();
    void ShowTrayIcon();
    // The tray menu as it is offered now: Open, Enable or Disable Image
    // Effects (whichever applies), Exit.
    QMenu* BuildTrayMenu();
    // A later copy handed over its files: come to the front and open each.
    void OnOpenFromInstance(const QStringList& paths);

    // --- Private messages and timed work --------------------------------
    // WM_HOTKEY_EVENT and WM_CAPTURE_EVENT go to the capture dispatcher.
    platform::LRESULT OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM lParam);
    platform::LRESULT OnCaptureRequest(platform::WPARAM wParam, platform::LPARAM lParam);
    ProgressPane& progressPane() const { return *m_progressPane; }
    void OnTimer();
    // The status pane texts, refreshed on every timer tick.
    QString statusText(uint indicator) const;
    bool hooksInstalled() const { return m_hooksInstalled; }

    // --- Desktop setting changes ------------------------------------------
    // The screens or the application font changed: the display metrics are
    // taken again.
    void OnSettingChange();
    // The colour scheme changed: the caption height is read again, the
    // snapshot buttons are rebuilt and the frame is redrawn where it stands.
    void OnSysColorChange();

    // The sibling qvtools program beside ours.
    static QString LegacyToolsPath();

    bool m_bCaptureRuler = false;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // Files dropped from a file manager open as documents.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateStatusBar();
    void CreatePanes();
    void CreateTrayIcon();
    void RegisterCommands();
    void CreatePrivateMessageMap();
    // Installs the hook library with this window as the target of its reports.
    void InstallInputHooks();
    // Follows screens coming and going and each screen's geometry and dpi.
    void WatchDesktopSettings();
    void WatchScreen(QScreen* screen);
    void UpdateStatusPanes();
    void UpdateTitle();
    void ToggleCaptureRuler();
    // Paste as New: the clipboard's picture becomes the document.
    void OnPasteAsNew();
    // The close of WM_CLOSE: the document keeps or saves its changes; false
    // when the user chose to keep the program running.
    bool CloseDocument();

    CImgEditDoc* m_document;
    platform::CommandRegistry m_commands;
    std::unique_ptr<FrameRibbonLink> m_ribbonLink;
    MainFrameRibbon* m_ribbon = nullptr;
    QWidget* m_ribbonHost = nullptr;
    ProgressPane* m_progressPane = nullptr;
    std::array<QLabel*, kIndicators.size()> m_statusPanes{};
    std::array<QDockWidget*, 4> m_panes{};
    QSystemTrayIcon* m_trayIcon = nullptr;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<HookEventFilter> m_hookFilter;
    std::unique_ptr<HandOverMessages> m_handOverMessages;
    std::unique_ptr<HotkeyGrabs> m_hotkeyGrabs;
    std::function<bool(const QString&)> m_openDocument;
    CaptureEvents* m_captureEvents = nullptr;
    const XMyWorkStore* m_myWork = nullptr;
    int m_timerId = 0;
    bool m_hooksInstalled = false;
    bool m_exiting = false;
};
