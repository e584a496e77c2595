/*
 * Applies the area tools to the document and keeps the marked area up to date. Blur, highlight and
 * erase all pass through ChangeTopLayer, which handles coordinates, undo and refresh around the
 * actual pixel change. Crop instead replaces the document by rendering it through a canvas cut to
 * the area. The area methods leave the geometry to free functions and store the result through
 * ShowArea.
 */
#include "annotation/AreaGeometry.h"
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "imaging/CaptureBuffers.h"

using platform::Point;
using platform::Rect;

namespace {

constexpr int kBlurRadius = 5;
// The eraser draws its next area after each erase.
constexpr int kEraserDrawArea = 19;
// The name a cropped picture takes.
constexpr int kCropTitleId = 7454;

}  // namespace

bool CImgEditView::CanUseAreaTools() const
{
    // The same layer lookup is repeated in ChangeTopLayer, which returns false when there is none.
    return HasPicture() && m_document->FindTopImageLayer();
}

bool CImgEditView::ChangeTopLayer(const Rect& documentRect, LayerChange change, uint32_t color)
{
    CDDBImage* layer = m_document->FindTopImageLayer();
    if (!layer)
        return false;
    // The pixel operations work in layer coordinates: a document left edge of 120 on a layer
    // placed at 100 becomes 20.
    Rect r = documentRect;
    const Point at = layer->GetPosition();
    r.offset(-at.x, -at.y);
    ClearSelection();
    FocusObject(layer);
    // The undo state must be taken before the change, and can only be shrunk after it, when the
    // changed part is known.
    PushUndo();
    change(*m_document, layer, r, color);
    // Keeps a layer's undo memory to what changed, not a full copy per edit.
    layer->ShrinkNewestUndoState();
    SetBufferDirty();
    layer->SetEffectStale(true);
    RefreshView();
    return true;
}

void CImgEditView::ApplyBlur(const Rect& documentRect)
{
    // Blurring needs no colour, so the 0 is only a filler for the shared signature.
    ChangeTopLayer(
        documentRect,
        [](CImgEditDoc& doc, CDrawable* layer, const Rect& r, uint32_t) {
            doc.BlurImageArea(layer, r.left, r.top, r.right, r.bottom, kBlurRadius);
        },
        0);
}

void CImgEditView::ApplyHighlight(const Rect& documentRect, uint32_t color)
{
    ChangeTopLayer(
        documentRect,
        [](CImgEditDoc& doc, CDrawable* layer, const Rect& r, uint32_t inside) {
            // Outside colour 0 leaves the rest of the layer as it is.
            doc.HighlightImageArea(layer, r.left, r.top, r.right, r.bottom, 0, inside, 0);
        },
        color);
}

void CImgEditView::ApplyEraser(const Rect& documentRect)
{
    // Leaves before anything is touched, so an empty area adds no undo step.
    if (documentRect.isEmpty())
        return;
    const bool erased = ChangeTopLayer(
        documentRect,
        [](CImgEditDoc& doc, CDrawable* layer, const Rect& r, uint32_t) {
            doc.EraseImageArea(layer, r.left, r.top, r.right, r.bottom);
        },
        0);
    // The tool state changes only after a real erase. ChangeTopLayer has already refreshed the
    // view, but with the old state, hence the second refresh.
    if (erased) {
        m_toolState = kEraserDrawArea;
        RefreshView();
    }
}

void CImgEditView::ApplyCrop(const Rect& documentRect)
{
    CCanvas* canvas = m_document->GetCanvas();
    if (documentRect.isEmpty() || !canvas)
        return;
    ReplaceDocumentUndoably([&] {
        SetBufferDirty();
        // Position, size and the follow flag are saved because a failed render has to put all
        // three back.
        const Point oldPosition = canvas->GetPosition();
        const platform::Size oldSize{canvas->GetWidth(), canvas->GetHeight()};
        const bool followed = m_document->m_canvasFollowsObjects;
        // The cut is the canvas now: it must not be fitted to the objects again.
        m_document->m_canvasFollowsObjects = false;
        // The canvas decides what gets rendered, so it is cut first. An area from (40, 30) to
        // (240, 130) gives a canvas at (40, 30) of 200 by 100.
        canvas->MoveTo(documentRect.left, documentRect.top);
        canvas->SetSize({documentRect.width(), documentRect.height()});
        if (!m_document->RenderToImage(g_pCaptureImage.get())) {
            canvas->MoveTo(oldPosition.x, oldPosition.y);
            canvas->SetSize(oldSize);
            m_document->m_canvasFollowsObjects = followed;
            RefreshView();
            return;
        }
        // Reached only after a successful render; the title belongs to the new picture, which is
        // then shown in the editor.
        g_pCaptureImage->m_nTitleId = kCropTitleId;
        CurrentDocumentHost().ShowWorkImageInEditor();
    });
}

int CImgEditView::AreaHitTest(Point documentPoint) const
{
    // The leading colons select the free function; without them the name would find this member.
    // The same holds for the calls in the methods below.
    return ::AreaHitTest(m_area, documentPoint);
}

void CImgEditView::MoveArea(int dx, int dy)
{
    ShowArea(::MoveArea(m_area, dx, dy, m_document->GetCanvasSize()));
}

void CImgEditView::ResizeArea(int l, int t, int r, int b)
{
    ShowArea(::ResizeArea(m_area, l, t, r, b, m_document->GetCanvasSize()));
}

bool CImgEditView::EditAreaByKey(uint16_t virtualKey, bool shift, bool ctrl)
{
    // Works on a copy, so a key that is not handled leaves the marked area as it was and causes no
    // repaint.
    Rect area = m_area;
    if (!::EditAreaByKey(area, virtualKey, shift, ctrl, m_document->GetCanvasSize()))
        return false;
    ShowArea(area);
    return true;
}

void CImgEditView::DragArea(const Rect& areaAtPress, int areaHitCode, int dx, int dy)
{
    const CCanvas* canvas = m_document->GetCanvas();
    if (!canvas)
        return;
    // The bounds start at the canvas position, not at 0, because a canvas can lie anywhere in the
    // document, for instance after a crop.
    const Rect bounds = Rect::fromXYWH(canvas->GetX(), canvas->GetY(), canvas->GetWidth(), canvas->GetHeight());
    // Computed from the area at the press rather than from m_area, so dx and dy are totals since
    // the press and repeated moves do not add up.
    ShowArea(::DragArea(areaAtPress, areaHitCode, dx, dy, bounds));
}

void CImgEditView::ShowArea(const Rect& area)
{
    // The area methods here change m_area only through this function, so each change is followed
    // by a repaint.
    m_area = area;
    viewport()->update();
}
