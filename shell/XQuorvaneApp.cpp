#include "shell/XQuorvaneApp.h"

#include "annotation/AnnotationClasses.h"
#include "annotation/DocImageCommands.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "appui/DocumentType.h"
#include "appui/ShortcutFiles.h"
#include "appui/VisualThemes.h"
#include "capture/CaptureState.h"
#include "capture/SnapshotButtons.h"
#include "common/BackgroundSaves.h"
#include "common/CommandIds.h"
#include "common/FileDialogs.h"
#include "common/MainFramePanes.h"
#include "common/PrintingModule.h"
#include "common/VisualThemeSource.h"
#include "hooks/Vane8.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/ImageFiles.h"
#include "imaging/ImageProgress.h"
#include "platform/core/MessageService.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/imaging/MagickCodec.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ApplicationGlobals.h"
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "settings/MyWorkOptions.h"
#include "settings/RunSettings.h"
#include "settings/SettingsLoader.h"
#include "shell/ApplicationDocumentHost.h"
#include "shell/CaptureHookup.h"
#include "shell/CaptureRulerWindow.h"
#include "shell/ExplorerHookup.h"
#include "shell/ExplorerPane.h"
#include "shell/LoadedSettings.h"
#include "shell/PrintingHookup.h"
#include "shell/QueuedSavesAtExit.h"
#include "shell/SettingsAutoSave.h"
#include "shell/SettingsCommands.h"
#include "shell/SingleInstance.h"
#include "shell/SnapshotButtonsHookup.h"
#include "shell/TempFolder.h"
#include "shell/XMainFrame.h"
#include "shell/dispatch/CursorHistory.h"
#include "shell/explorer/ExplorerSettingsCommand.h"
#include "shell/explorer/XDialogQuorvaneExplorer.h"
#include "shell/mywork/MyWorkCommands.h"
#include "shell/mywork/MyWorkSettingsCommand.h"
#include "shell/mywork/XImageBar.h"
#include "shell/mywork/XImageBarCtrl.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QThread>

#include <cstdlib>
#include <ctime>

namespace {

XQuorvaneApp* g_app = nullptr;

// The window layout and the skin live in a section of their own.
const char* const kWorkspaceGroup = "Settings 10";

// How long a start that lost the race for the lock waits for the winner to
// listen before it gives up.
constexpr qint64 kWinnerListensWithinMs = 10000;

// Each argument names a file exactly, but for the quotes a desktop launcher
// may leave around it. A running copy works in the folder it was started
// from: a path relative to the folder this copy was started in is made whole.
QStringList wholePaths(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) {
        const QString path = SingleInstance::pathFromCommandLine(argument);
        if (!path.isEmpty())
            paths.append(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    }
    return paths;
}

class SkinVisualTheme final : public VisualThemeSource {
public:
    int CurrentTheme() override { return CurrentVisualTheme(); }
};
SkinVisualTheme g_skinVisualTheme;

}  // namespace

XQuorvaneApp::XQuorvaneApp(const QStringList& arguments)
    : m_paths(wholePaths(arguments.mid(1))), m_recentFiles(std::make_unique<platform::RecentFileList>())
{
    g_app = this;
    std::srand(unsigned(std::time(nullptr)));
    const QByteArray program = arguments.value(0).toLocal8Bit();
    QString error;
    if (!platform::InitializeImageLibrary(program.constData(), &error))
        qWarning("Quorvane: %s", qPrintable(error));
    ApplyVisualTheme(kDefaultVisualTheme);
}

XQuorvaneApp::~XQuorvaneApp()
{
    // Nothing the workers touch may go before they have stopped.
    m_workers.StopAll();
    m_captureHookup.reset();
    if (m_frame)
        m_frame->SetMyWorkStore(nullptr);
    SetImageProgressWindow(nullptr);
    m_documentHostWire.reset();
    // The host's full-screen view paints from the frame, and the host leaves
    // My Work's store as it goes.
    m_documentHost.reset();
    if (m_myWorkPane)
        m_myWorkPane->SetStore(nullptr);
    m_myWork.reset();
    // The view inside the frame leaves the document before the document goes.
    m_frame.reset();
    m_explorer.reset();
    m_myWorkPaneWire.reset();
    m_myWorkPane.reset();
    m_captureRulerWire.reset();
    m_captureRuler.reset();
    m_snapshotButtons.reset();
    platform::Document::setRecentFileList(nullptr);
    platform::Document::setSaveAsPrompt({});
    m_visualThemeWire.reset();
    g_app = nullptr;
}

XQuorvaneApp* XQuorvaneApp::instance()
{
    return g_app;
}

bool XQuorvaneApp::HandOverToRunningInstance()
{
    m_instance = std::make_unique<SingleInstance>(QStringLiteral("Quorvane"));
    // Two copies started at once: the one that took the lock listens a moment
    // later, and the other tries again until it does.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_instance->acquire())
            return false;
        const SingleInstance::HandOver result = m_instance->handOver(m_paths);
        if (result == SingleInstance::HandOver::Delivered) {
            m_exitCode = 0;
            return true;
        }
        if (result != SingleInstance::HandOver::NotListening || waited.elapsed() > kWinnerListensWithinMs)
            break;
        QThread::msleep(50);
    }
    platform::messageBox(QStringLiteral("Quorvane cannot start: %1").arg(m_instance->failure()),
                         platform::MB_OK | platform::MB_ICONERROR);
    m_exitCode = 1;
    return true;
}

bool XQuorvaneApp::InitInstance()
{
    if (HandOverToRunningInstance())
        return false;
    m_started = false;
    // The window may be hidden in the tray while notices come and go; the
    // frame's close decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    m_recentFiles->read(platform::userSettings());
    platform::Document::setRecentFileList(m_recentFiles.get());
    platform::Document::setSaveAsPrompt(&XQuorvaneApp::AskSavePath);
    GetModuleFolder();
    LoadStartupSettings();

    CreateDocumentTemplate();
    m_started = true;

    if (!OpenCommandLineFile()) {
        m_exitCode = 1;
        return false;
    }
    QObject::connect(m_instance.get(), &SingleInstance::argumentsReceived, m_frame.get(),
                     &XMainFrame::OnOpenFromInstance);
    ShowMainWindow();
    StartWorkers();
    return true;
}

void XQuorvaneApp::LoadStartupSettings()
{
    m_visualThemeWire.emplace(g_VisualThemeSource, g_skinVisualTheme);
    GetTempFolder();
    LoadRunSettings();
    SyncShortcutSettings();
    if (IsFirstRun()) {
        RegisterDocumentType(g_szModuleFolder);
        UpdateShortcuts(g_RunSettings.autoStart, g_RunSettings.desktopIcon);
    }
    ResetCaptureBuffers();
    ClearCaptureFlags();
    InitApplicationGlobals();
    m_snapshotButtons = std::make_unique<SnapshotButtonsHookup>([this] { return m_frame.get(); });
    m_printing = std::make_unique<PrintingHookup>(platform::userSettings(),
                                                  [this] { return m_frame ? &m_frame->commands() : nullptr; });
    LoadExplorerSettings();
    m_explorer = std::make_unique<ExplorerHookup>(XExplorerCtrl::Links{
        [this](const QString& path) { return OpenDocumentFile(path); }, [this] { return m_document.get(); }});
    LoadAllSettings(ExplorerSettingsSources());
    ApplyLoadedSettings(platform::userSettings(), std::time(nullptr));
    LoadMyWorkOptions(platform::userSettings());
}

void XQuorvaneApp::LoadExplorerSettings()
{
    g_ExplorerSettings.folders = FindSpecialFolders();
    g_ExplorerSettings.load(platform::userSettings(), platform::browsableVolumes());
}

void XQuorvaneApp::CreateDocumentTemplate()
{
    RegisterAnnotationClasses();
    m_document = std::make_unique<CImgEditDoc>();
    m_template = std::make_unique<platform::SingleDocTemplate>(*m_document);
    // The frame makes the pane's contents as it is built.
    m_myWorkPane = std::make_unique<XImageBar>(g_MyWorkOptions);
    m_myWorkPaneWire.emplace(g_MyWorkPane, *m_myWorkPane);
    m_captureRuler = std::make_unique<CaptureRulerWindow>();
    m_captureRulerWire.emplace(g_CaptureRuler, *m_captureRuler);
    m_frame = std::make_unique<XMainFrame>(m_document.get());
    m_frame->SetDocumentOpener([this](const QString& path) { return OpenDocumentFile(path); });
    auto* view = new CImgEditView(*m_document);
    view->RegisterCommands(m_frame->commands());
    m_docImageCommands = std::make_unique<DocImageCommands>(*m_document, *view);
    m_docImageCommands->Register(m_frame->commands());
    m_frame->SetEditorView(view);
    SetImageProgressWindow(m_frame.get());
    m_frame->setAcceptDrops(true);
    m_myWork = std::make_unique<XMyWorkStore>(platform::userSettings(), g_MyWorkOptions, m_frame.get());
    m_documentHost = std::make_unique<ApplicationDocumentHost>(*m_myWork, *m_document, *m_frame);
    m_documentHostWire.emplace(g_DocumentHost, *m_documentHost);
    m_myWorkCommands = std::make_unique<MyWorkCommands>(*m_myWork, *m_document);
    m_myWorkCommands->SetSaveNamePrompt(&AskSaveFileName);
    m_myWorkCommands->Register(m_frame->commands());
    m_myWorkPane->SetStore(m_myWork.get());
    m_myWorkPane->SetCommands(&m_frame->commands());
    m_myWorkCommands->SetSelection(
        [this] { return m_myWorkPane->Ctrl() ? m_myWorkPane->Ctrl()->GetSelected() : nullptr; },
        [this] { return m_myWorkPane->Ctrl() ? m_myWorkPane->Ctrl()->ContextGroup() : -1; });
    m_frame->SetMyWorkStore(m_myWork.get());
    m_settingsAutoSave = std::make_unique<SettingsAutoSave>([this] { SaveSettings(); });
    QObject::connect(&m_frame->commands(), &platform::CommandRegistry::executed, m_settingsAutoSave.get(),
                     &SettingsAutoSave::Changed);
    m_captureHookup = std::make_unique<CaptureHookup>(*m_frame, *m_document, [this] {
        if (m_settingsAutoSave)
            m_settingsAutoSave->Changed();
    });
    RegisterApplicationCommands();
    RestoreWorkspace();
}

void XQuorvaneApp::RegisterApplicationCommands()
{
    platform::CommandRegistry& commands = m_frame->commands();
    // The file commands the application answers until the editor's own arrive.
    commands.add(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.add(ID_SETTINGS_EXPLORER, [this] {
        OnExplorerSettings(
            g_ExplorerSettings, g_FileDialogState, platform::userSettings(),
            [this](XDialogQuorvaneExplorer& dialog) {
                dialog.setParent(m_frame.get(), dialog.windowFlags());
                return dialog.exec() == QDialog::Accepted;
            },
            [] {
                if (XExplorerCtrl* tree = GetExplorerCtrl())
                    tree->Refresh();
            });
    });
    commands.add(ID_PRINT_SETUP, [this] { m_printing->OnFilePrintSetup(); });
    commands.add(ID_SETTINGS_MYWORK, [this] { OnMyWorkSettings(); });
    for (const VisualTheme& theme : kVisualThemes) {
        commands.add(
            theme.command, [id = theme.theme] { ApplyVisualTheme(id); },
            [id = theme.theme](platform::CommandUpdate& u) { u.setRadio(CurrentVisualTheme() == id); });
    }
    XMainFrame* frame = m_frame.get();
    RegisterSettingsCommands(commands, {frame, [frame] { frame->RefreshAfterReset(); },
                                        [this](QWidget*) { m_printing->EditPrintOneSettings(); }});
}

bool XQuorvaneApp::OpenCommandLineFile()
{
    // Each file named opens in turn; the editor keeps the last one that
    // could be read. A file that cannot be read leaves an empty editor; the
    // reader has said why.
    bool opened = false;
    for (const QString& path : m_paths)
        opened = OpenDocumentFile(path) || opened;
    return opened || m_template->NewDocument();
}

bool XQuorvaneApp::OpenDocumentFile(const QString& path)
{
    return m_template && m_template->OpenDocumentFile(path);
}

void XQuorvaneApp::OnMyWorkSettings()
{
    XDialogSettingsMyWork::PaneColors colors;
    if (const XImageBarCtrl* pane = m_myWorkPane->Ctrl())
        colors = {pane->PaneColorA(), pane->PaneColorB(), pane->TextColor()};
    RunMyWorkSettings(*m_myWork, g_MyWorkOptions, platform::userSettings(), colors, m_frame.get());
}

void XQuorvaneApp::OnFileOpen()
{
    QString path;
    if (AskOpenFileName(path) == OPEN_CHOSEN)
        OpenDocumentFile(path);
}

QString XQuorvaneApp::AskSavePath(const platform::Document& document)
{
    QString path;
    return AskSaveFileName(path, document.GetPathName()) ? path : QString();
}

void XQuorvaneApp::OnEditClear()
{
    m_docImageCommands->OnClear();
}

void XQuorvaneApp::ShowMainWindow()
{
    m_frame->ShowAsConfigured();
}

void XQuorvaneApp::StartWorkers()
{
    g_BackgroundSaves().Start();
    m_workers.Start(g_PrintingModule().PrinterEnumeration());
    m_workers.Start(g_ExplorerPane().Fill());
    m_myWork->StartLoading();
}

void XQuorvaneApp::RestoreWorkspace()
{
    const platform::SettingsStore& store = platform::userSettings();
    ApplyVisualTheme(store.readInt(kWorkspaceGroup, "VisualTheme", kDefaultVisualTheme));
    // A program started into the tray does not show up at its old place.
    if (g_RunSettings.runMode)
        return;
    if (const std::optional<QByteArray> geometry = store.readBinary(kWorkspaceGroup, "WindowPlacement"))
        m_frame->restoreGeometry(*geometry);
    if (const std::optional<QByteArray> state = store.readBinary(kWorkspaceGroup, "PaneLayout"))
        m_frame->restoreState(*state);
}

void XQuorvaneApp::SaveWorkspace()
{
    platform::SettingsStore& store = platform::userSettings();
    store.writeInt(kWorkspaceGroup, "VisualTheme", CurrentVisualTheme());
    store.writeBinary(kWorkspaceGroup, "WindowPlacement", m_frame->saveGeometry());
    store.writeBinary(kWorkspaceGroup, "PaneLayout", m_frame->saveState());
}

int XQuorvaneApp::ExitInstance()
{
    // Queued saves complete into the store, the editor and the settings:
    // they end before any of those is saved or goes.
    FinishQueuedSavesAtExit(m_frame.get());
    // The exit saves everything itself, once the workers are done with it.
    m_settingsAutoSave.reset();
    // The loader and the other workers post to the frame and read the store
    // and the settings: they stop before any of those goes.
    m_workers.StopAll();
    if (m_myWork)
        m_myWork->WaitUntilLoaded();
    if (!m_started)
        return m_exitCode;
    g_pCaptureImage.reset();
    g_pCaptureMask.reset();
    if (XExplorerCtrl* tree = GetExplorerCtrl())
        tree->SaveExpandState(platform::userSettings());
    SaveSettingsAndCleanUp();
    ClearCursorPositions();
    m_myWork->ApplyMyWorkExitOption();
    return m_exitCode;
}

void XQuorvaneApp::SaveSettings()
{
    SaveWorkspace();
    m_recentFiles->write(platform::userSettings());
    SaveCaptureSettings();
    SaveRunState();
    platform::userSettings().sync();
}

void XQuorvaneApp::SaveSettingsAndCleanUp()
{
    SaveSettings();
    InstallHooks(0);
    g_SnapshotButtons().DeleteImages();
    if (g_bTempFolderMade) {
        // The temporary folder must not be the current one while it goes.
        QDir::setCurrent(g_szModuleFolder);
        DeleteTempFolder(g_szTempFolder);
    }
}
