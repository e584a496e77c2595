/*
 * Changes the whole picture by flattening the document, building a result in the shared work image
 * g_pCaptureImage and passing it to the document host through HandBack. Flips and turns go through
 * ChangeWorkImage, which flattens straight into the work image and swaps its bitmap. Operations on
 * DIB pixels render into a local image first and write into a fresh work image, so source and
 * result stay apart. The document itself is not changed before HandBack, so an early return leaves
 * its contents as they were.
 */
#include "annotation/DocImageCommands.h"

#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "imaging/CaptureBuffers.h"
#include "imaging/Dib.h"
#include "imaging/GifPalette.h"
#include "imaging/ImageEffects.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XDialogBlackWhite.h"
#include "imaging/XDialogScale.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/imaging/BitmapOrientation.h"
#include "platform/settings/SettingsStore.h"
#include "settings/FrameSettings.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

constexpr int IDS_FLIP_HORIZONTAL = 7435;
constexpr int IDS_FLIP_VERTICAL = 7436;
constexpr int IDS_ROTATE_LEFT = 7437;
constexpr int IDS_ROTATE_RIGHT = 7438;
constexpr int IDS_MODIFIED_IMAGE = 367;

// Clears the round-trip mark of the document on every way out.
class RoundTrip {
public:
    explicit RoundTrip(CImgEditDoc& document) : m_document(document) { m_document.SetWorkImageRoundTrip(true); }
    // The mark is a plain flag, not a count: a RoundTrip nested in another would clear it while
    // the outer one is still running.
    ~RoundTrip() { m_document.SetWorkImageRoundTrip(false); }
    RoundTrip(const RoundTrip&) = delete;
    RoundTrip& operator=(const RoundTrip&) = delete;

private:
    CImgEditDoc& m_document;
};

// Qt keeps override cursors on a stack, so every set needs its own restore; tying the pair to a
// scope keeps them balanced even when an exception passes through.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Called after the operation has filled the work image and before the hand-back, so the result
// keeps the source's resolution.
void TakeResolutions(XImage& work, const XImage& image)
{
    work.m_nXResolution = image.m_nXResolution;
    work.m_nYResolution = image.m_nYResolution;
}

// An empty work image for the result to be built in.
XImage& FreshWorkImage()
{
    // The assignment destroys the previous work image, so a reference from an earlier call dangles
    // from here on.
    g_pCaptureImage = std::make_unique<XImage>();
    return *g_pCaptureImage;
}

}  // namespace

void DocImageCommands::HandBack(void (DocumentHost::*handBack)())
{
    // Taken before the host runs: comparing it afterwards tells whether new contents really
    // arrived.
    const unsigned before = m_document.GetContentsSerial();
    // The host call runs inside the view's undoable replacement, and the round-trip mark is set
    // only while that call lasts.
    m_view.ReplaceDocumentUndoably([this, handBack] {
        const RoundTrip roundTrip(m_document);
        (CurrentDocumentHost().*handBack)();
    });
    // If the serial went from 7 to 8 and the document has no My Work entry, it is marked as
    // modified. With an entry, or with the serial still at 7, the flag is left alone.
    if (m_document.GetContentsSerial() != before && !m_document.m_myWorkEntry)
        m_document.SetModifiedFlag();
}

bool DocImageCommands::FlattenIntoWorkImage()
{
    // The old work image is gone even when rendering fails, so callers must not count on its
    // earlier contents.
    return m_document.RenderToImage(&FreshWorkImage());
}

void DocImageCommands::ChangeWorkImage(int nameId, const std::function<bool(XImage& work)>& change)
{
    if (!FlattenIntoWorkImage())
        return;
    XImage& work = *g_pCaptureImage;
    // The null check comes first, so a change function may dereference m_pBitmap freely. Returning
    // false ends the operation before the hand-back, with the document unchanged.
    if (!work.m_pBitmap || !change(work)) {
        platform::messageBox(uint32_t(IDS_INSUFFICIENT_MEMORY));
        return;
    }
    work.m_nTitleId = nameId;
    HandBack(&DocumentHost::ShowWorkImageInEditor);
}

platform::Size DocImageCommands::ScaledSize(int width, int height, int scaleType, int horizontal, int vertical)
{
    // The product is formed in 64 bits because 50000 pixels times 50000 percent would overflow 32.
    // The division drops the fraction: 1001 pixels at 50 percent give 500.
    if (scaleType == 1)
        return {int32_t(int64_t(width) * horizontal / 100), int32_t(int64_t(height) * vertical / 100)};
    return {horizontal, vertical};
}

void DocImageCommands::OnScale()
{
    XImage image;
    if (!m_document.RenderToImage(&image))
        return;
    XDialogScale dialog(&m_view, g_FrameSettings.scaleType, image.m_nWidth, image.m_nHeight);
    if (!RunDialog(dialog))
        return;
    // The choices are stored as soon as the dialog is accepted, so the next one starts with this
    // unit even if the scaling below cannot go ahead.
    g_FrameSettings.scaleType = dialog.m_nUnit;
    g_FrameSettings.scaleHorz = dialog.m_nNewWidth;
    g_FrameSettings.scaleVert = dialog.m_nNewHeight;
    SaveFrameSettings(platform::userSettings());
    const platform::Size size =
        ScaledSize(image.m_nWidth, image.m_nHeight, dialog.m_nUnit, dialog.m_nNewWidth, dialog.m_nNewHeight);
    // Done before the work image is replaced, so a failure here leaves the previous one in place.
    if (!image.MakeDIB())
        return;
    XImage& work = FreshWorkImage();
    ScaleImage(&work, &image, size.cx, size.cy);
    TakeResolutions(work, image);
    work.m_strTitle = m_document.GetTitle();
    work.m_nTitleId = IDS_SCALE;
    work.m_tTime = image.m_tTime;
    // No check of the result is needed here: when the operation left no picture, this host call
    // shows the error.
    HandBack(&DocumentHost::ApplyWorkImageResult);
}

void DocImageCommands::OnFlipHorizontal()
{
    ChangeWorkImage(IDS_FLIP_HORIZONTAL, [](XImage& work) {
        // The mirrored copy must be complete before the assignment below, which frees the bitmap
        // it is read from. The other flips and turns follow the same order.
        platform::LibraryBitmap turned = platform::mirroredLeftRight(*work.m_pBitmap);
        work.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(turned));
        return !work.m_pBitmap->isNull();
    });
}

void DocImageCommands::OnFlipVertical()
{
    ChangeWorkImage(IDS_FLIP_VERTICAL, [](XImage& work) {
        platform::LibraryBitmap turned = platform::flippedUpsideDown(*work.m_pBitmap);
        work.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(turned));
        return !work.m_pBitmap->isNull();
    });
}

void DocImageCommands::OnRotateLeft()
{
    ChangeWorkImage(IDS_ROTATE_LEFT, [](XImage& work) {
        // The flag picks the direction: false here, true in OnRotateRight. A quarter turn swaps
        // the sides, so 640 by 480 becomes 480 by 640.
        platform::LibraryBitmap turned = platform::rotatedQuarterTurn(*work.m_pBitmap, false);
        work.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(turned));
        return !work.m_pBitmap->isNull();
    });
}

void DocImageCommands::OnRotateRight()
{
    ChangeWorkImage(IDS_ROTATE_RIGHT, [](XImage& work) {
        platform::LibraryBitmap turned = platform::rotatedQuarterTurn(*work.m_pBitmap, true);
        work.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(turned));
        return !work.m_pBitmap->isNull();
    });
}

void DocImageCommands::OnApplyEffects()
{
    XImage image;
    if (!m_document.RenderToImage(&image) || !image.MakeDIB())
        return;
    // No pixel of the picture lies outside the shape: the mask is all black.
    std::optional<Dib> black = Dib::allocate(image.m_nWidth, image.m_nHeight, 24);
    if (!black) {
        platform::messageBox(uint32_t(IDS_INSUFFICIENT_MEMORY));
        return;
    }
    // The mask is not an argument of ApplyImageEffects; it is put into the shared g_pCaptureMask,
    // so it has to be in place before that call.
    g_pCaptureMask = std::make_unique<XImage>();
    TakeDib(*g_pCaptureMask, std::move(*black));
    XImage& work = FreshWorkImage();
    ApplyImageEffects(&work, &image);
    TakeCaptureMask();
    // The result needs both its DIB and a bitmap made from it. If either is missing, the work
    // image is emptied so no half-built result stays behind; work dangles after that, hence the
    // immediate return.
    if (!work.HasDIB() || !work.BitmapFromDIB()) {
        FreshWorkImage();
        platform::messageBox(uint32_t(IDS_INSUFFICIENT_MEMORY));
        return;
    }
    TakeResolutions(work, image);
    work.m_nTitleId = IDS_MODIFIED_IMAGE;
    // Goes in as a capture does, unlike the other operations, because the effects can leave
    // transparent pixels that must survive.
    HandBack(&DocumentHost::ShowCaptureInEditor);
}

void DocImageCommands::OnBlackWhite()
{
    // Asked before anything is rendered, so cancelling costs nothing and leaves the work image
    // alone.
    if (!ChooseBlackWhiteTable(&m_view))
        return;
    XImage image;
    if (!m_document.RenderToImage(&image) || !image.MakeDIB())
        return;
    XImage& work = FreshWorkImage();
    ConvertToBlackWhite(&work, &image);
    TakeResolutions(work, image);
    HandBack(&DocumentHost::ApplyWorkImageResult);
}

void DocImageCommands::OnGrayscale()
{
    XImage image;
    if (!m_document.RenderToImage(&image) || !image.MakeDIB())
        return;
    XImage& work = FreshWorkImage();
    GrayscaleImage(&work, &image);
    TakeResolutions(work, image);
    HandBack(&DocumentHost::ApplyWorkImageResult);
}

void DocImageCommands::OnInvert()
{
    // Inside a callout's text Ctrl+I sets italic, as in any text editor; the
    // picture is not inverted under the user's typing.
    if (IsEditingCalloutText()) {
        // Without a registry the key does nothing, but the return below still keeps the picture
        // from being inverted.
        if (m_registry)
            m_registry->execute(ID_TEXT_ITALIC);
        return;
    }
    XImage image;
    if (!m_document.RenderToImage(&image) || !image.MakeDIB())
        return;
    XImage& work = FreshWorkImage();
    InvertImage(&work, &image);
    TakeResolutions(work, image);
    HandBack(&DocumentHost::ApplyWorkImageResult);
}

void DocImageCommands::OnReduceColors()
{
    XImage image;
    // ReduceColors reads the depth and the DIB header and bits, so the DIB must exist before it is
    // called.
    if (!m_document.RenderToImage(&image) || !image.MakeDIB())
        return;
    ReduceColors(image);
}

// The image must not be the work image itself: FreshWorkImage would destroy it while it is still
// being read.
void DocImageCommands::ReduceColors(XImage& image)
{
    const int depth = image.m_nBitsPerPixel;
    const int colors = image.GetColorCount();
    // The picture already fits the smaller palette, so it is converted without asking. A 24-bit
    // picture with 200 colours goes straight to 256 colours; an 8-bit one with 200 is above 16 and
    // leads to the question.
    if ((depth == 8 && colors <= 16) || (depth == 24 && colors <= 256)) {
        XImage& work = FreshWorkImage();
        if (depth == 8)
            ReduceTo16Colors(&work, &image);
        else
            ReduceTo256Colors(&work, &image);
        TakeResolutions(work, image);
        HandBack(&DocumentHost::ApplyWorkImageResult);
        return;
    }
    const QString question =
        depth == 24 ? QStringLiteral("The image contains more than 256 colors. Reduce colors by dithering colors?")
                    : QStringLiteral("The image contains more than 16 colors. Reduce colors by dithering colors?");
    if (platform::messageBox(question, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    if (!image.m_pBitmap && !image.BitmapFromDIB())
        return;
    // Declared outside the block so that it outlives the wait cursor, which is gone before a
    // message or the editor appears.
    platform::LibraryBitmap reduced;
    {
        const WaitCursor wait;
        reduced = QuantizeForGif(*image.m_pBitmap, image.m_hDibHeader.data(), image.m_hDibBits.data());
    }
    // Replaced before the null check, so after a failed reduction the work image is empty and does
    // not hold an older result.
    XImage& work = FreshWorkImage();
    if (reduced.isNull()) {
        platform::messageBox(uint32_t(IDS_INSUFFICIENT_MEMORY));
        return;
    }
    work.m_pBitmap = std::make_unique<platform::LibraryBitmap>(std::move(reduced));
    TakeResolutions(work, image);
    work.m_nTitleId = IDS_REDUCE_COLORS;
    HandBack(&DocumentHost::ShowWorkImageInEditor);
}

void DocImageCommands::OnMergeObjects()
{
    // Flattening is the whole merge: the annotations are pixels already, so the work image goes
    // back unchanged. With nothing to flatten, nothing happens.
    if (FlattenIntoWorkImage())
        HandBack(&DocumentHost::ShowWorkImageInEditor);
}
