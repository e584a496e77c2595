#pragma once

#include "annotation/ImgEditDoc.h"
#include "annotation/tests/QuietView.h"
#include "bench/NoCaptureHost.h"
#include "capture/CaptureReceiver.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "shell/dispatch/CaptureDispatcher.h"
#include "shell/dispatch/EditorCaptureReceiver.h"
#include "shell/mywork/MyWorkDocumentHost.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>

// The program's parts on the default road of a Screen capture (the editor
// and My Work, no sound, no effect), wired as the application wires them:
// the editor's document, a My Work store in a folder of its own, the host
// between them and the dispatcher. The saves run in the background (the
// program's way) or directly on the calling thread.
class CaptureRoad {
public:
    using Clock = std::chrono::steady_clock;

    explicit CaptureRoad(bool background);
    ~CaptureRoad();
    CaptureRoad(const CaptureRoad&) = delete;
    CaptureRoad& operator=(const CaptureRoad&) = delete;

    bool ready() const;
    // One Screen capture request, as the hotkey's release posts it.
    void capture();
    // When the editor's document last took a capture's pixels.
    Clock::time_point shownInEditor() const { return m_receiver.shown; }
    // Records in My Work's index.
    int stored() const;
    // Runs the event loop for ms milliseconds.
    void pump(int ms);

private:
    // No main window to bring forward; notes when the picture is shown.
    class EditorReceiver final : public EditorCaptureReceiver {
    public:
        using EditorCaptureReceiver::EditorCaptureReceiver;
        int ShowPixelsInEditor(QImage pixels, const QString& title, int dpi) override;
        void BringMainWindowToFront() override {}

        Clock::time_point shown;
    };

    QTemporaryDir m_folder;
    platform::MessageRecorder m_messages;
    std::unique_ptr<platform::SettingsStore> m_settings;
    XMyWorkStore m_store;
    QuietView m_view;
    CImgEditDoc m_document;
    MyWorkDocumentHost m_host{m_store, m_document};
    platform::WireInstallation<DocumentHost> m_hostInstalled{g_DocumentHost, m_host};
    EditorReceiver m_receiver{m_document};
    platform::WireInstallation<CaptureReceiver> m_receiverInstalled{g_CaptureReceiver, m_receiver};
    NoCaptureHost m_dispatchHost;
    CaptureDispatcher m_dispatcher;
};
