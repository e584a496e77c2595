#include "capture/CaptureCompletion.h"

#include "capture/BackgroundCaptureEffect.h"
#include "capture/CaptureFileSave.h"
#include "capture/CaptureMode.h"
#include "capture/CaptureReceiver.h"
#include "capture/CaptureState.h"
#include "capture/ShutterSound.h"
#include "capture/SnapshotButtons.h"
#include "common/PrintImageNow.h"
#include "common/PrintingModule.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/EffectChain.h"
#include "imaging/ImageEffects.h"
#include "imaging/PixelOperations.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/imaging/OwningImage.h"
#include "platform/x11/WindowQueries.h"
#include "settings/CaptureSettings.h"
#include "settings/FrameSettings.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/SnapshotButtonSettings.h"

#include <QApplication>
#include <QPainter>

#include <optional>

using platform::Rect;

namespace {

// The wait cursor from where it is set until the completion ends, on every
// path out of it.
class WaitCursor {
public:
    WaitCursor()
    {
        m_set = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        if (m_set)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_set)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

// The target buffer takes the result's pixels in its own place when the
// operation made any; the title, note and the rest stay the target's.
void replaceWithResult(XImage& target, const XImage& result)
{
    if (!result.HasDIB())
        return;
    target.FreeDIB();
    target.CopyInfo(result);
}

// Runs a pixel operation on a buffer and puts its result in the buffer's
// place. The palette is built from the colour table for the operation.
template <typename Operation>
void replaceBy(XImage& buffer, Operation operation, bool withPalette)
{
    if (withPalette)
        buffer.CreatePaletteFromDIB();
    XImage result;
    operation(&result, &buffer);
    if (withPalette)
        buffer.m_palette.clear();
    replaceWithResult(buffer, result);
}

bool frameWanted()
{
    return (g_nCaptureMode == CAPTURE_DOCUMENT && g_CaptureSettings.document.addFrame) ||
           (g_nCaptureMode == CAPTURE_INTERACTIVE && g_CaptureSettings.interact.addFrame);
}

int messageIdOf(const XImage& image)
{
    return image.m_nErrorId != 0 ? image.m_nErrorId : IDS_INSUFFICIENT_MEMORY;
}

// Steps up to the hand-over to the editor; 0 when the capture is dropped.
int finishPicture(std::optional<WaitCursor>& waitCursor)
{
    XImage& picture = *g_pCaptureImage;
    XImage& mask = *g_pCaptureMask;
    // An empty grab or a cancelled selection.
    if (picture.m_nWidth <= 0 || picture.m_nHeight <= 0)
        return 0;
    PlayShutterSound(g_CaptureSettings.soundEffect);
    // The flash plays on while the picture goes to its destinations.
    StartCaptureEffect(g_CaptureSettings.visualEffect);
    waitCursor.emplace();
    if (mask.HasDDB())
        mask.DIBFromDDB();
    if (picture.HasDDB())
        picture.DIBFromDDB();
    if (!picture.HasDIB()) {
        // A grab that knows why it failed says so; otherwise it ran out of memory.
        platform::messageBox(uint32_t(messageIdOf(picture)));
        return 0;
    }
    if (g_nCaptureMode == CAPTURE_REGION && g_CaptureSettings.shapeOption != 0)
        ApplyRegionShape();
    ApplyCapturePostProcessing();
    // Without effects the picture keeps its 24 bits through the destinations
    // that save it, and becomes the editor's ARGB picture only after them.
    const bool ready =
        picture.HasDIB() &&
        (picture.m_nBitsPerPixel == 32 || (picture.m_nBitsPerPixel == 24 && !AnyImageEffectOn(g_ImageEffectSettings)));
    if (!ready) {
        platform::messageBox(IDS_INSUFFICIENT_MEMORY);
        return 0;
    }
    picture.m_tTime = time(nullptr);
    picture.m_nXResolution = picture.m_nYResolution = g_CaptureSettings.captureRes;
    if (g_CaptureSettings.sendClip)
        CopyCaptureToClipboard();
    // A destination that asks the user opens once the flash, which covers
    // the whole screen, has ended.
    if (g_CaptureSettings.sendFile) {
        if (g_CaptureSettings.fileOpt == 1)
            WaitForCaptureEffect();
        SaveCaptureToFile();
    }
    if (g_CaptureSettings.sendPrinter) {
        if (g_CaptureSettings.usePrintDlg)
            WaitForCaptureEffect();
        PrintCapture();
    }
    if (!MakeEditorPicture()) {
        platform::messageBox(IDS_INSUFFICIENT_MEMORY);
        return 0;
    }
    if (g_CaptureSettings.bringTop)
        g_CaptureReceiver().BringMainWindowToFront();
    ShowCaptureInEditor();
    return 1;
}

}  // namespace

std::unique_ptr<XImage> FlattenedCaptureRows()
{
    auto copy = std::make_unique<XImage>();
    const XImage* picture = g_pCaptureImage.get();
    const bool flattened = picture->m_nBitsPerPixel == 24
                               ? FlattenMaskedImage(copy.get(), picture, g_pCaptureMask.get())
                               : FlattenARGBImage(copy.get(), picture, 0xFFFFFF);
    if (!flattened)
        return nullptr;
    copy->m_nTitleId = g_pCaptureImage->m_nTitleId;
    return copy;
}

std::unique_ptr<XImage> FlattenedCapturePicture()
{
    // Each destination gets a copy of its own and never changes the buffers.
    std::unique_ptr<XImage> copy = FlattenedCaptureRows();
    if (!copy || !copy->BitmapFromDIB())
        return nullptr;
    // The copy may share the picture's pixel block: it keeps only its
    // bitmap, so no destination can change the picture through it.
    copy->FreeDIB();
    return copy;
}

int CompleteCapture()
{
    int shown = 0;
    {
        std::optional<WaitCursor> waitCursor;
        try {
            shown = finishPicture(waitCursor);
        } catch (...) {
            // Dropped whole; the program must be ready for the next capture.
            shown = 0;
        }
    }
    EndCaptureCleanUp();
    return shown;
}

void EndCaptureCleanUp()
{
    ResetCaptureBuffers();
    if (g_SnapshotButtonSettings.hideSnapshotButtons)
        g_SnapshotButtons().ShowTrayIcon();
    g_bCapturePending = false;
    g_bGrabBusy = false;
}

void StartCaptureEffect(int visualEffect)
{
    const platform::Point origin = VirtualScreenOrigin();
    if (g_nCaptureMode == CAPTURE_REGION || g_nCaptureMode == CAPTURE_FREEHAND)
        g_rcCapture.offset(origin.x, origin.y);
    Rect area = g_rcCapture;
    area.offset(-origin.x, -origin.y);
    PlayCaptureEffectInBackground(visualEffect, area);
}

void ShowCaptureEffect(int visualEffect)
{
    StartCaptureEffect(visualEffect);
    WaitForCaptureEffect();
}

void ApplyRegionShape()
{
    XImage& mask = *g_pCaptureMask;
    const int width = g_pCaptureImage->m_nWidth, height = g_pCaptureImage->m_nHeight;
    if (!mask.HasDIB() || mask.m_nBitsPerPixel != 24 || mask.m_nWidth != width || mask.m_nHeight != height)
        return;
    // Blue outside the shape, red on its outline, white inside: the first two
    // leave the shape.
    QImage shape(width, height, QImage::Format_RGB32);
    if (shape.isNull())
        return;
    shape.fill(QColor(0, 0, 255));
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        painter.setBrush(Qt::white);
        const QRect whole(0, 0, width - 1, height - 1);
        if (g_CaptureSettings.shapeOption == 1)
            painter.drawRoundedRect(whole, 25, 25);
        else if (g_CaptureSettings.shapeOption == 2)
            painter.drawEllipse(whole);
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        uint8_t* maskRow = mask.GetDibRow(y);
        for (int x = 0; x < width; ++x) {
            const QRgb color = row[x] & 0xFFFFFF;
            if (color == 0x0000FF || color == 0xFF0000)
                maskRow[3 * x] = maskRow[3 * x + 1] = maskRow[3 * x + 2] = 0xFF;
        }
    }
}

void ApplyCapturePostProcessing()
{
    XImage& picture = *g_pCaptureImage;
    XImage& mask = *g_pCaptureMask;
    if (frameWanted()) {
        // A fixed one-pixel black frame; the user's frame settings stay as they are.
        const auto frame = [](XImage* dst, const XImage* src) {
            AddImageFrame(dst, src, 1, 0, 0x000000, g_FrameSettings.matColor);
        };
        replaceBy(picture, frame, true);
        replaceBy(mask, frame, true);
    }
    if (g_CaptureSettings.captureColor == 1) {
        replaceBy(picture, GrayscaleImage, false);
        replaceBy(mask, GrayscaleImage, false);
    } else if (g_CaptureSettings.captureColor == 2) {
        replaceBy(picture, InvertImage, false);
    }
    if (picture.m_nBitsPerPixel != 24 || AnyImageEffectOn(g_ImageEffectSettings))
        MakeEditorPicture();
}

bool CaptureGoesOnlyToEditor()
{
    const CaptureSettings& s = g_CaptureSettings;
    return !s.sendClip && !s.sendFile && !s.sendPrinter && s.captureColor == 0 && !frameWanted() &&
           !(g_nCaptureMode == CAPTURE_REGION && s.shapeOption != 0) && !AnyImageEffectOn(g_ImageEffectSettings);
}

bool MakeEditorPicture()
{
    XImage& picture = *g_pCaptureImage;
    if (picture.m_nBitsPerPixel != 32) {
        // The conversion's result brings only pixels: time and resolutions stay.
        const time_t taken = picture.m_tTime;
        const int xResolution = picture.m_nXResolution, yResolution = picture.m_nYResolution;
        replaceBy(
            picture, [](XImage* dst, const XImage* src) { ApplyImageEffects(dst, src); }, true);
        picture.m_tTime = taken;
        picture.m_nXResolution = xResolution;
        picture.m_nYResolution = yResolution;
    }
    return picture.HasDIB() && picture.m_nBitsPerPixel == 32;
}

void CopyCaptureToClipboard()
{
    if (const std::unique_ptr<XImage> copy = FlattenedCapturePicture())
        copy->CopyToClipboard();
}

void PrintCapture()
{
    if (!g_CaptureSettings.sendFile && g_pCaptureImage->m_nTitleId != 0 &&
        platform::HasString(uint32_t(g_pCaptureImage->m_nTitleId)))
        g_pCaptureImage->m_strTitle = platform::LoadString(uint32_t(g_pCaptureImage->m_nTitleId));
    const std::unique_ptr<XImage> copy = FlattenedCapturePicture();
    if (!copy)
        return;
    {
        // Capture requests that arrive while the print runs are ignored.
        const PrintingFlag printing;
        g_PrintingModule().PrintImage(copy.get(), g_CaptureSettings.usePrintDlg ? 1 : 2, 0);
    }
    platform::X11Connection& x = platform::X11Connection::shared();
    if (g_hForegroundWnd != 0 && x.isOpen())
        platform::RequestActivation(x, g_hForegroundWnd);
}

void ShowCaptureInEditor()
{
    // A saved capture keeps the path it was saved under as its title: its
    // title id is 0 then.
    std::unique_ptr<XImage> picture = TakeCaptureImage();
    // A capture's ARGB rows go over as they are, without a bitmap copied
    // from them first: their size and depth are the DIB's.
    const bool rowsOnly = !picture->m_pBitmap;
    const int width = picture->m_nWidth, height = picture->m_nHeight, depth = picture->m_nBitsPerPixel;
    picture->InitInfo();
    if (rowsOnly) {
        picture->m_nWidth = width;
        picture->m_nHeight = height;
        picture->m_nBitsPerPixel = depth;
    }
    CaptureReceiver& receiver = g_CaptureReceiver();
    // The rows become the document's without a copy.
    if (picture->HasDIB() && picture->m_nBitsPerPixel == 32)
        receiver.ShowPixelsInEditor(platform::ImageOwning(picture->m_hDibBits, picture->m_nWidth, picture->m_nHeight,
                                                          picture->GetRowBytes(), QImage::Format_ARGB32),
                                    picture->m_strTitle, picture->m_nXResolution);
    if (g_MyWorkOptions.autoSaveCapture)
        receiver.AddToMyWork(picture->m_strTitle);
    else
        receiver.ClearNewestMarks();
}

void NotifyExplorerFileSaved(const QString& path)
{
    g_CaptureReceiver().NotifyExplorerFileSaved(path);
}

XImage* ShowWorkImageInEditor()
{
    std::unique_ptr<XImage> work = TakeCaptureImage();
    work->InitInfo();
    work->CreateDDB();
    CaptureReceiver& receiver = g_CaptureReceiver();
    if (const QImage* bitmap = work->GetDDB())
        receiver.ShowBitmapInEditor(*bitmap, work->m_strTitle, work->m_nXResolution);
    if (g_MyWorkOptions.autoSaveChanges)
        receiver.AddToMyWork(work->m_strTitle);
    else
        receiver.ClearNewestMarks();
    return g_pCaptureImage.get();
}

void ApplyWorkImageResult()
{
    XImage& work = *g_pCaptureImage;
    if (!work.HasDIB()) {
        platform::messageBox(uint32_t(messageIdOf(work)));
        return;
    }
    if (work.m_pBitmap || work.BitmapFromDIB()) {
        ShowWorkImageInEditor();
        return;
    }
    work.FreeDIB();
    platform::messageBox(IDS_INSUFFICIENT_MEMORY);
}
