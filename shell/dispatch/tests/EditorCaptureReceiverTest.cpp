/*
 * Completes a 32 by 24 pointer capture twice against a real document and checks what the document
 * and the document host receive. The host records its calls, and the receiver leaves the main
 * window alone. Both are installed through globals, as are the settings and capture mode that each
 * pass sets before it completes the capture.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/NullDocumentHost.h"
#include "capture/CaptureCompletion.h"
#include "capture/CaptureDib.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureState.h"
#include "imaging/CaptureBuffers.h"
#include "settings/CaptureSettings.h"
#include "settings/MyWorkOptions.h"
#include "shell/dispatch/EditorCaptureReceiver.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class RecordingHost : public NullDocumentHost {
public:
    int AddToMyWork(const QString& text) override
    {
        added.append(text);
        return 1;
    }
    void ClearNewestMarks() override { ++cleared; }
    QStringList added;
    int cleared = 0;
};

class ReceiverWithoutWindow final : public EditorCaptureReceiver {
public:
    using EditorCaptureReceiver::EditorCaptureReceiver;
    void BringMainWindowToFront() override {}
};

}  // namespace

TEST(EditorCaptureReceiver, FinishedCaptureBecomesTheEditorsDocumentAndGoesIntoMyWork)
{
    RecordingHost host;
    std::optional<platform::WireInstallation<DocumentHost>> hostInstalled;
    hostInstalled.emplace(g_DocumentHost, host);
    CImgEditDoc document;
    ReceiverWithoutWindow receiver(document);
    const platform::WireInstallation<CaptureReceiver> installation(g_CaptureReceiver, receiver);
    g_CaptureSettings = CaptureSettings{};
    g_CaptureSettings.soundEffect = g_CaptureSettings.visualEffect = 0;
    g_CaptureSettings.bringTop = 0;
    g_MyWorkOptions = MyWorkOptions{};

    for (const bool toMyWork : {true, false}) {
        g_MyWorkOptions.autoSaveCapture = toMyWork;
        g_nCaptureMode = CAPTURE_POINTER;
        g_pCaptureImage->m_nTitleId = CaptureModeTitleId(CAPTURE_POINTER);
        ASSERT_TRUE(PrepareCaptureBuffers(32, 24));
        EXPECT_EQ(CompleteCapture(), 1);
        EXPECT_EQ(document.GetCanvasSize(), platform::Size(32, 24));
        EXPECT_EQ(document.GetTitle(), "Pointer Capture");
    }
    // Two completions leave one entry and one clearing of marks: the pass with autoSaveCapture off
    // still fills the document but never reaches the host.
    EXPECT_EQ(host.added, QStringList{"Pointer Capture"});
    EXPECT_EQ(host.cleared, 1);

    // Ends the host's installation before the document is destroyed; at scope exit the document,
    // declared later, would go first.
    hostInstalled.reset();
}
