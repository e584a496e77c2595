#pragma once

#include "platform/core/Wire.h"
#include "shell/WorkerThreads.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CaptureHookup;
class CaptureRuler;
class CaptureRulerWindow;
class ExplorerHookup;
class SnapshotButtonsHookup;
class CImgEditDoc;
class DocImageCommands;
class DocumentHost;
class MyWorkCommands;
class MyWorkDocumentHost;
class MyWorkPane;
class PrintingHookup;
class SettingsAutoSave;
class SingleInstance;
class VisualThemeSource;
class XImageBar;
class XMainFrame;
class XMyWorkStore;

namespace platform {
class Document;
class RecentFileList;
class SingleDocTemplate;
}  // namespace platform

// Quorvane's process: the start in the designed order, the one document
// with its view in the main frame, the hand-over to a running copy, and the
// exit that saves the settings and cleans up. Only a start that got as far
// as the document template saves anything at exit.
class XQuorvaneApp {
public:
    // argv[0] finds the program folder; the rest is the command line.
    explicit XQuorvaneApp(const QStringList& arguments);
    ~XQuorvaneApp();
    XQuorvaneApp(const XQuorvaneApp&) = delete;
    XQuorvaneApp& operator=(const XQuorvaneApp&) = delete;

    // The start; false ends the process (another copy took the command line,
    // or a step failed). exitCode() then says how.
    bool InitInstance();
    // The exit; safe to call after a start that ended early.
    int ExitInstance();
    int exitCode() const { return m_exitCode; }

    // The open command of the application, the command line and dropped files.
    bool OpenDocumentFile(const QString& path);
    // File Open: asks for a picture and opens it.
    void OnFileOpen();
    // Command "Settings..." of My Work.
    void OnMyWorkSettings();
    // Clear: the editor empties, after the changes were kept as the user chose.
    void OnEditClear();

    bool started() const { return m_started; }
    XMainFrame* GetMainFrame() const { return m_frame.get(); }
    CImgEditDoc* GetActiveDocument() const { return m_document.get(); }
    XMyWorkStore* GetMyWorkStore() const { return m_myWork.get(); }

    static XQuorvaneApp* instance();

private:
    static QString AskSavePath(const platform::Document& document);
    bool HandOverToRunningInstance();
    void LoadStartupSettings();
    // The explorer's special folders, drives and shown roots; the Documents
    // folder found here is the base of the default file names, so it runs
    // before the other settings.
    void LoadExplorerSettings();
    void CreateDocumentTemplate();
    bool OpenCommandLineFile();
    void ShowMainWindow();
    void StartWorkers();
    void RegisterApplicationCommands();
    // Everything the program keeps in the settings store, written out.
    void SaveSettings();
    void SaveSettingsAndCleanUp();
    void RestoreWorkspace();
    void SaveWorkspace();

    QStringList m_paths;
    int m_exitCode = 0;
    bool m_started = false;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<platform::RecentFileList> m_recentFiles;
    std::unique_ptr<CImgEditDoc> m_document;
    std::unique_ptr<platform::SingleDocTemplate> m_template;
    std::unique_ptr<XImageBar> m_myWorkPane;
    std::unique_ptr<CaptureRulerWindow> m_captureRuler;
    std::unique_ptr<XMainFrame> m_frame;
    std::unique_ptr<DocImageCommands> m_docImageCommands;
    std::unique_ptr<XMyWorkStore> m_myWork;
    std::unique_ptr<MyWorkDocumentHost> m_documentHost;
    std::unique_ptr<MyWorkCommands> m_myWorkCommands;
    std::unique_ptr<CaptureHookup> m_captureHookup;
    // Made before the frame makes its panes; outlives the frame.
    std::unique_ptr<ExplorerHookup> m_explorer;
    // Made before the settings load builds the buttons; outlives the frame.
    std::unique_ptr<SnapshotButtonsHookup> m_snapshotButtons;
    std::unique_ptr<SettingsAutoSave> m_settingsAutoSave;
    // Outlives the workers: the printer enumeration fills it.
    std::unique_ptr<PrintingHookup> m_printing;
    std::optional<platform::WireInstallation<VisualThemeSource>> m_visualThemeWire;
    std::optional<platform::WireInstallation<DocumentHost>> m_documentHostWire;
    std::optional<platform::WireInstallation<MyWorkPane>> m_myWorkPaneWire;
    std::optional<platform::WireInstallation<CaptureRuler>> m_captureRulerWire;
    WorkerThreads m_workers;
};
