/*
 * Gives the wire a receiver that ignores each call; the editor calls answer 0, meaning not taken.
 */
#include "capture/CaptureReceiver.h"

namespace {

class NullCaptureReceiver final : public CaptureReceiver {
public:
    int ShowPixelsInEditor(QImage, const QString&, int) override { return 0; }
    int ShowBitmapInEditor(const QImage&, const QString&, int) override { return 0; }
    void AddToMyWork(const QString&) override {}
    void ClearNewestMarks() override {}
    void BringMainWindowToFront() override {}
    void NotifyExplorerFileSaved(const QString&) override {}
};

// Stands above the wire because globals of one file are constructed from top to bottom.
NullCaptureReceiver g_nullCaptureReceiver;

}  // namespace

platform::Wire<CaptureReceiver> g_CaptureReceiver("CaptureReceiver", g_nullCaptureReceiver);
