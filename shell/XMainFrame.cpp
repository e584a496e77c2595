/*
 * Builds and runs the main window with its ribbon, docked panes, status bar, tray icon and input
 * hooks. The constructor sets up the message handlers before it installs the hooks. Afterwards a
 * periodic timer refreshes the status texts and hotkey grabs, while capture messages are passed to
 * m_captureEvents if it is set. Closing goes through closeEvent, which either hides the window or
 * has CloseDocument deal with unsaved changes before the application quits.
 */
#include "shell/XMainFrame.h"

#include "annotation/BackgroundNoticeDlg.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ObjectListBar.h"
#include "annotation/PropertiesViewBar.h"
#include "annotation/XDockingControlBar.h"
#include "appui/CommandIcons.h"
#include "appui/ProgressPane.h"
#include "capture/SnapshotButtons.h"
#include "common/CommandIds.h"
#include "common/DateTimeText.h"
#include "hooks/Vane8.h"
#include "platform/core/MessageService.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/TextEditorKeysFirst.h"
#include "platform/settings/SettingsStore.h"
#include "settings/AnnotationToolState.h"
#include "settings/DisplayMetrics.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/SettingsGroups.h"
#include "shell/CaptureRuler.h"
#include "shell/ExplorerPane.h"
#include "shell/FrameMessages.h"
#include "shell/FrameRibbonLink.h"
#include "shell/FrameTimer.h"
#include "shell/HandOverMessages.h"
#include "shell/HookEventFilter.h"
#include "shell/ProgressPercentage.h"
#include "shell/dispatch/CaptureEvents.h"
#include "shell/dispatch/HotkeyGrabs.h"
#include "shell/mywork/MyWorkPane.h"
#include "shell/mywork/XMyWorkStore.h"
#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/ribbon/XRibbonBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimerEvent>
#include <QUrl>

namespace {

const char* const kRunStateGroup = groups::kRunState;
const char* const kCaptureRulerValue = "CaptureRuler";

// The hook library is process-wide: the user hears once that it is missing.
bool g_toldHooksUnavailable = false;

struct PaneInfo {
    XMainFrame::Pane id;
    const char* caption;
};
// The captions stay plain literals because tr() cannot run in a constant expression; CreatePanes
// translates them.
constexpr std::array<PaneInfo, 4> kPaneInfo{{
    {XMainFrame::PANE_MYWORK, "My Work"},
    {XMainFrame::PANE_EXPLORER, "Explorer"},
    {XMainFrame::PANE_LAYERS, "Layers"},
    {XMainFrame::PANE_EFFECTS, "Effects Settings"},
}};

// Turns a pane id into its slot in m_panes. This relies on the ids running on without gaps from
// PANE_MYWORK, so a new id has to continue the row.
size_t paneIndex(XMainFrame::Pane id)
{
    return size_t(id - XMainFrame::PANE_MYWORK);
}

// Gives the dock an empty widget to hold when its pane supplies no contents.
QWidget* paneContents(QWidget* contents, QWidget* parent)
{
    return contents ? contents : new QWidget(parent);
}

}  // namespace

XMainFrame::XMainFrame(CImgEditDoc* document, QWidget* parent) : QMainWindow(parent), m_document(document)
{
    setObjectName(QStringLiteral("XMainFrame"));
    m_bCaptureRuler = platform::userSettings().readInt(kRunStateGroup, kCaptureRulerValue, 0) != 0;
    // A placeholder that fills the centre until SetEditorView brings the real view.
    setCentralWidget(new QWidget(this));
    resize(1024, 720);

    InstallCommandIcons(m_commands);
    // The ribbon is given a reference to this link, so the link has to exist first.
    m_ribbonLink = std::make_unique<FrameRibbonLink>(*this);
    m_ribbon = new MainFrameRibbon(m_commands, g_AnnotationToolState, *m_ribbonLink, g_RunSettings, this);
    m_ribbon->CreateRibbon();
    // The ribbon's states follow the update handlers while the program idles.
    m_commands.setUpdateInterval(kCommandUpdateMs);
    m_ribbonHost = m_ribbon->ribbon();
    // The ribbon takes the place of the menu bar above the dock areas.
    setMenuWidget(m_ribbonHost);
    CreateStatusBar();
    setDockNestingEnabled(true);
    CreatePanes();
    if (m_bCaptureRuler)
        g_CaptureRuler().Show(true);
    CreateTrayIcon();
    RegisterCommands();
    platform::GiveTextEditorsKeysFirst(*this);
    // The handlers have to be in place before InstallInputHooks at the end, or the first messages
    // would find nobody to take them.
    CreatePrivateMessageMap();
    m_timerId = startTimer(kTimerPeriodMs);
    UpdateTitle();
    WatchDesktopSettings();
    InstallInputHooks();
}

XMainFrame::~XMainFrame()
{
    // The strip's rectangle goes from the hook library while its hooks still run.
    g_SnapshotButtons().Hide();
    // Only a successful InstallHooks(1) is undone. The window id is withdrawn too, so that the
    // library does not keep the id of a destroyed window.
    if (m_hooksInstalled) {
        ::InstallHooks(0);
        PassQuorvaneWnd(0);
    }
    // The ruler's state is stored only here; ToggleCaptureRuler changes just the member.
    platform::userSettings().writeInt(kRunStateGroup, kCaptureRulerValue, m_bCaptureRuler ? 1 : 0);
    RemoveTrayIcon();
}

bool XMainFrame::IsImageOpen() const
{
    // False also covers a frame without a document, so callers may use m_document once this has
    // returned true.
    return m_document && m_document->m_hasContents;
}

void XMainFrame::DeselectRibbonTool(int flag)
{
    m_ribbon->DeselectRibbonTool(flag);
}

void XMainFrame::SetEditorView(QWidget* view)
{
    // QMainWindow deletes the central widget it replaces, so pointers to the previous view are no
    // longer valid after this call. The Layers pane follows the new view only if it is an image
    // editor.
    setCentralWidget(view);
    if (auto* editor = qobject_cast<CImgEditView*>(view))
        layersPane().FollowView(*editor);
}

CObjectListBar& XMainFrame::layersPane() const
{
    // The unchecked cast holds because CreatePanes makes a CObjectListBar for PANE_LAYERS, and it
    // is usable only after that.
    return static_cast<CObjectListBar&>(*pane(PANE_LAYERS));
}

// --- Construction steps -------------------------------------------------------

void XMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    m_progressPane = new ProgressPane(&ProgressPercentage, bar);
    bar->addWidget(m_progressPane, 1);
    // The string table gives the indicators 11 or 12 blanks: their first widths.
    const QFontMetrics metrics(bar->font());
    for (size_t i = 0; i < kIndicators.size(); ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("indicator%1").arg(kIndicators[i]));
        label->setMinimumWidth(metrics.horizontalAdvance(QString(i < 3 ? 11 : 12, u' ')));
        bar->addPermanentWidget(label);
        m_statusPanes[i] = label;
    }
}

void XMainFrame::CreatePanes()
{
    for (const PaneInfo& info : kPaneInfo) {
        XDockingControlBar* dock = nullptr;
        // The Layers pane gets a function instead of the pointer, so it sees the value m_document
        // has at the time it asks.
        if (info.id == PANE_LAYERS)
            dock = new CObjectListBar(
                tr(info.caption), m_commands, [this] { return m_document; }, this);
        else
            dock = new XDockingControlBar(tr(info.caption), this);
        // Qt's saved window layouts identify docks by object name, so these names have to stay
        // unique and stable.
        dock->setObjectName(QStringLiteral("pane%1").arg(info.id));
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        m_panes[paneIndex(info.id)] = dock;
    }
    pane(PANE_MYWORK)->setWidget(paneContents(g_MyWorkPane().Create(pane(PANE_MYWORK)), pane(PANE_MYWORK)));
    pane(PANE_EXPLORER)->setWidget(paneContents(g_ExplorerPane().Create(pane(PANE_EXPLORER)), pane(PANE_EXPLORER)));
    auto* effects = new CPropertiesViewBar(pane(PANE_EFFECTS));
    // The effect switches carry their command ids without being bound to the registry.
    for (QAction* action : effects->toolBar().actions())
        action->setIcon(CommandIcon(action->data().toUInt()));
    pane(PANE_EFFECTS)->setWidget(effects);

    // My Work is docked first because the other panes are tabbed onto it. Raising it afterwards
    // makes it the front tab, and Effects Settings stays hidden until something shows it.
    addDockWidget(Qt::RightDockWidgetArea, pane(PANE_MYWORK));
    for (Pane id : {PANE_EXPLORER, PANE_LAYERS, PANE_EFFECTS})
        tabifyDockWidget(pane(PANE_MYWORK), pane(id));
    pane(PANE_MYWORK)->raise();
    pane(PANE_EFFECTS)->hide();
}

QDockWidget* XMainFrame::pane(Pane id) const
{
    return m_panes[paneIndex(id)];
}

void XMainFrame::RefreshMyWork(bool updateLayout)
{
    g_MyWorkPane().Refresh(updateLayout, false);
}

void XMainFrame::RefreshAfterReset()
{
    // The cast gives null if the pane holds another widget, and the refresh is then skipped.
    if (auto* effects = qobject_cast<CPropertiesViewBar*>(pane(PANE_EFFECTS)->widget()))
        effects->UpdateEffectProperties(true);
    pane(PANE_EFFECTS)->hide();
    update();
    RefreshMyWork(false);
}

void XMainFrame::CreateTrayIcon()
{
    // Without a system tray m_trayIcon stays null, which is why the other tray methods test it
    // before use.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_trayIcon = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
    m_trayIcon->setToolTip(QStringLiteral("Quorvane"));
    // QSystemTrayIcon does not take ownership of its context menu, so the frame keeps it. The menu
    // is filled once now and again each time it is about to open, so its entries match the
    // settings of that moment.
    m_trayMenu = std::make_unique<QMenu>();
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, &XMainFrame::BuildTrayMenu);
    BuildTrayMenu();
    m_trayIcon->setContextMenu(m_trayMenu.get());
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            m_commands.execute(ID_OPEN_QUORVANE);
    });
    m_trayIcon->show();
}

void XMainFrame::RemoveTrayIcon()
{
    if (m_trayIcon)
        m_trayIcon->hide();
}

void XMainFrame::ShowTrayIcon()
{
    if (m_trayIcon)
        m_trayIcon->show();
}

QMenu* XMainFrame::BuildTrayMenu()
{
    // Lets the menu be built even when CreateTrayIcon returned early for lack of a tray.
    if (!m_trayMenu)
        m_trayMenu = std::make_unique<QMenu>();
    QMenu& menu = *m_trayMenu;
    // The menu object is kept because the tray icon refers to it; only its entries are renewed.
    // Without clearing, each opening would add another set.
    menu.clear();
    QAction* open = m_commands.createAction(ID_OPEN_QUORVANE, tr("&Open Quorvane"), &menu);
    menu.addAction(open);
    menu.setDefaultAction(open);
    menu.addSeparator();
    // Just one of the two commands is offered, the one that reverses the current state.
    if (g_ImageEffectSettings.enableFX)
        menu.addAction(m_commands.createAction(ID_DISABLE_IMAGE_EFFECTS, tr("&Disable Image Effects"), &menu));
    else
        menu.addAction(m_commands.createAction(ID_ENABLE_IMAGE_EFFECTS, tr("&Enable Image Effects"), &menu));
    menu.addSeparator();
    menu.addAction(m_commands.createAction(ID_APP_EXIT, tr("E&xit"), &menu));
    return &menu;
}

void XMainFrame::ToggleCaptureRuler()
{
    m_bCaptureRuler = !m_bCaptureRuler;
    g_CaptureRuler().Show(m_bCaptureRuler);
    // Repainting and taking the focus are needed only when the ruler appears, not when it goes
    // away.
    if (m_bCaptureRuler) {
        update();
        setFocus();
    }
}

void XMainFrame::CreatePrivateMessageMap()
{
    auto* map = new platform::MessageMap(this);
    map->on(WM_HOTKEY_EVENT, [this](platform::WPARAM w, platform::LPARAM l) { return OnHookKeyUp(w, l); });
    map->on(WM_CAPTURE_EVENT, [this](platform::WPARAM w, platform::LPARAM l) { return OnCaptureRequest(w, l); });
    map->on(WM_PROGRESS_EVENT, [this](platform::WPARAM w, platform::LPARAM l) {
        m_progressPane->OnProgress(w, l);
        return platform::LRESULT(0);
    });
    // The list may have been loaded long after the pane was built, so it is refreshed when the
    // message arrives.
    map->on(WM_MYWORK_LOADED, [this](platform::WPARAM, platform::LPARAM) {
        RefreshMyWork(false);
        return platform::LRESULT(1);
    });
    // This message's number comes from registering its name at run time, unlike the constants
    // above. The handlers look at m_captureEvents on each call, so it may be set after the map is
    // built.
    map->on(platform::registerMessage(QString::fromLatin1(kCoverWndCaptureMessage)),
            [this](platform::WPARAM, platform::LPARAM) {
                return m_captureEvents ? m_captureEvents->OnCoverWndCapture() : platform::LRESULT(0);
            });
}

void XMainFrame::InstallInputHooks()
{
    // The filter goes in before the hooks, so that events they cause already have a receiver. It
    // can be null, and installNativeEventFilter does not take ownership, so the frame keeps it.
    m_hookFilter.reset(HookEventFilter::forApplication(this));
    if (m_hookFilter)
        QCoreApplication::instance()->installNativeEventFilter(m_hookFilter.get());
    m_hooksInstalled = ::InstallHooks(1) != 0;
    // A failure is not fatal: the window works on without hotkeys. Returning here leaves
    // m_hotkeyGrabs null, which OnTimer allows for.
    if (!m_hooksInstalled) {
        if (!g_toldHooksUnavailable) {
            g_toldHooksUnavailable = true;
            platform::messageBox(tr("Quorvane cannot watch the keyboard and mouse on this display, so the capture "
                                    "hotkeys and the snapshot buttons are unavailable."),
                                 platform::MB_OK | platform::MB_ICONWARNING);
        }
        return;
    }
    // winId() creates the native window if there is none yet, so this works before the frame has
    // been shown.
    PassQuorvaneWnd(winId());
    // Only while the hooks run: a grabbed hotkey nobody sees would just be lost.
    m_hotkeyGrabs = std::make_unique<HotkeyGrabs>();
    m_hotkeyGrabs->update();
}

platform::LRESULT XMainFrame::OnHookKeyUp(platform::WPARAM wParam, platform::LPARAM lParam)
{
    // 0 is the answer while no capture handler is attached.
    return m_captureEvents ? m_captureEvents->OnHookKeyUp(wParam, lParam) : 0;
}

platform::LRESULT XMainFrame::OnCaptureRequest(platform::WPARAM wParam, platform::LPARAM lParam)
{
    return m_captureEvents ? m_captureEvents->OnCaptureRequest(wParam, lParam) : 0;
}

// --- Desktop setting changes -------------------------------------------------------

void XMainFrame::WatchDesktopSettings()
{
    // A screen plugged in later needs its own connections, since the loop below covers only those
    // present at start. When a screen goes away, Qt drops its connections along with the object.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        OnSettingChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &XMainFrame::OnSettingChange);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &XMainFrame::OnSettingChange);
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
}

void XMainFrame::WatchScreen(QScreen* screen)
{
    // One change of resolution can emit more than one of these signals, so OnSettingChange has to
    // tolerate being run several times in a row.
    connect(screen, &QScreen::geometryChanged, this, &XMainFrame::OnSettingChange);
    connect(screen, &QScreen::virtualGeometryChanged, this, &XMainFrame::OnSettingChange);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &XMainFrame::OnSettingChange);
}

void XMainFrame::OnSettingChange()
{
    InitDefaultFont();
}

void XMainFrame::OnSysColorChange()
{
    // Only the caption height is taken from the fresh metrics; the other fields of
    // g_DisplayMetrics keep their values. It is set before the rebuild so that the strip can use
    // the new height.
    g_DisplayMetrics.captionHeight = CurrentDisplayMetrics().captionHeight;
    g_SnapshotButtons().Rebuild();
    layout()->invalidate();
    update();
}

bool XMainFrame::event(QEvent* event)
{
    // QMainWindow handles the event first, and its result is passed on unchanged; the reactions
    // below come on top of it.
    const QEvent::Type type = event->type();
    const bool handled = QMainWindow::event(event);
    // The desktop's changes arrive once each as application-wide events;
    // PaletteChange and FontChange follow them and also come for a palette or
    // font set on this window alone.
    if (type == QEvent::ApplicationFontChange)
        OnSettingChange();
    else if (type == QEvent::ApplicationPaletteChange)
        OnSysColorChange();
    return handled;
}

// --- Timer and status bar -------------------------------------------------------

void XMainFrame::timerEvent(QTimerEvent* event)
{
    // Timers started by Qt's own base classes also arrive here and have to reach them.
    if (event->timerId() != m_timerId) {
        QMainWindow::timerEvent(event);
        return;
    }
    OnTimer();
}

void XMainFrame::OnTimer()
{
    // The captures get their tick first, and the status texts are then refreshed by polling, so no
    // other code has to report a changed document, size or zoom.
    FrameTimerTick(m_captureEvents);
    UpdateStatusPanes();
    // The hotkeys can change at any time (settings dialogs, loads): follow them.
    if (m_hotkeyGrabs)
        m_hotkeyGrabs->update();
}

QString XMainFrame::statusText(uint indicator) const
{
    // With no image open the texts are empty. Past this point the document pointer is known to be
    // set.
    if (!IsImageOpen())
        return {};
    CImgEditDoc& document = *m_document;
    switch (indicator) {
    case 401: {
        const QString path = document.GetPathName();
        if (m_myWork) {
            // My Work may supply its own text for the entry; an empty optional means it has none,
            // and the plain path is shown.
            if (const std::optional<QString> text = m_myWork->StatusText(path, document.m_myWorkEntry))
                return *text;
        }
        return path;
    }
    case 402: {
        const platform::Size size = document.GetCanvasSize();
        return QStringLiteral("%1 x %2").arg(size.cx).arg(size.cy);
    }
    // This pane and the next show the same time stamp, each with a different one of the two flags
    // set.
    case 403:
        return FormatDateTimeText(document.m_time, true, false);
    case 404:
        return FormatDateTimeText(document.m_time, false, true);
    case 405:
        // A zoom factor of 1.5 is shown as 150%, and 0.333 is rounded to 33%. A document without a
        // view gives an empty text.
        if (const DocumentView* view = document.GetView())
            return QStringLiteral("%1%").arg(qRound(view->GetZoom() * 100));
        return {};
    default:
        return {};
    }
}

void XMainFrame::UpdateStatusPanes()
{
    for (size_t i = 0; i < kIndicators.size(); ++i) {
        QLabel* label = m_statusPanes[i];
        const QString text = statusText(kIndicators[i]);
        // The leading blank keeps the text off the pane's edge and is counted in the width below.
        const QString shown = text.isEmpty() ? text : u' ' + text;
        // Panes only ever widen, so the bar does not jump as texts change.
        const int wanted = label->fontMetrics().horizontalAdvance(shown);
        if (wanted > label->minimumWidth())
            label->setMinimumWidth(wanted);
        // This runs on each timer tick, so unchanged labels are left alone to spare a repaint.
        if (label->text() != shown)
            label->setText(shown);
    }
}

void XMainFrame::UpdateTitle()
{
    setWindowTitle(QStringLiteral("Quorvane 10"));
}

// --- Showing, the tray and closing -------------------------------------------------

void XMainFrame::ShowAsConfigured()
{
    // The order decides when several settings are on: hidden wins over maximized, and maximized
    // over minimized. With runMode 1 and runMaximized 1 the window goes to the tray.
    if (g_RunSettings.runMode)
        HideToTray();
    else if (g_RunSettings.runMaximized)
        showMaximized();
    else if (g_RunSettings.runMinimized)
        showMinimized();
    else
        show();
}

void XMainFrame::HideToTray()
{
    if (m_trayIcon && m_trayIcon->isVisible()) {
        hide();
    } else {
        // Without a tray host a hidden window could not be found again.
        showMinimized();
    }
    // The notice appears after either way of leaving the screen, and exec() holds this method
    // until it is dismissed.
    if (!g_RunSettings.showRunInBgMsg)
        return;
    CBackgroundNoticeDlg notice;
    notice.exec();
}

void XMainFrame::BringWindowToFront()
{
    // Clearing just the minimized bit keeps a maximized window maximized. show() is still needed
    // for a window hidden in the tray, which is not minimized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void XMainFrame::OnOpenFromInstance(const QStringList& paths)
{
    BringWindowToFront();
    // The window comes forward even when no open function is set; only the opening of the paths is
    // skipped.
    if (!m_openDocument)
        return;
    if (!m_handOverMessages)
        m_handOverMessages = std::make_unique<HandOverMessages>();
    m_handOverMessages->open(paths, m_openDocument);
}

void XMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void XMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        // dragEnterEvent accepts URLs of whatever kind, so a web link can be dropped and is passed
        // over here. Local files are opened one after the other in the order of the drop.
        if (url.isLocalFile() && m_openDocument)
            m_openDocument(url.toLocalFile());
    }
    event->acceptProposedAction();
}

QString XMainFrame::LegacyToolsPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvtools");
}

bool XMainFrame::CloseDocument()
{
    // Without a document, or with nothing changed, there is nothing to settle and closing may go
    // on.
    if (!m_document || !m_document->IsModified())
        return true;
    // The prompt comes only when automatic saving is off. A false result stops the close with the
    // document and its modified flag as they were.
    if (!g_MyWorkOptions.autoSaveChanges && !m_document->SaveModified())
        return false;
    if (g_MyWorkOptions.autoSaveChanges)
        m_document->CloseContents(CImgEditDoc::Replace::AfterSavePrompt);
    // Cleared so that a second pass through here, for instance another close event, finds nothing
    // to save and does not ask again.
    m_document->SetModifiedFlag(false);
    return true;
}

void XMainFrame::closeEvent(QCloseEvent* event)
{
    // The close button only hides the window while the tray option is on and no real exit is under
    // way. The document stays open, so CloseDocument is not consulted.
    if (!m_exiting && g_RunSettings.systemTrayIcon) {
        event->ignore();
        HideToTray();
        return;
    }
    // Ignoring the event keeps the window open, so a cancelled save prompt also cancels the exit.
    if (!CloseDocument()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Quitting is requested explicitly, so the end of the program does not depend on this being
    // the last visible window.
    QCoreApplication::quit();
}
