/*
 * Holds the document's background element: its box, outline, two colours and the three resize
 * handles on its right and bottom edges. A new size goes to the box and the outline; the handles
 * are then recomputed from the box, and the outline rectangle is copied into the global
 * g_rcCanvas. Undo and redo pass a popped canvas to TakeState, which copies its handles and
 * colours and marks the effect image stale. The view is optional, and without one hit testing
 * works at zoom 1.
 */
#include "annotation/Canvas.h"

#include "annotation/CanvasView.h"
#include "annotation/RectOutline.h"
#include "platform/framework/Archive.h"

#include <QPainter>

#include <cmath>

using platform::Archive;
using platform::Point;
using platform::Rect;

QV_IMPLEMENT_SERIAL(CCanvas, CDrawable, 1)

namespace {

constexpr int32_t kHandleSize = 5;

void WriteRect(Archive& ar, const Rect& r)
{
    ar.writeI32(r.left);
    ar.writeI32(r.top);
    ar.writeI32(r.right);
    ar.writeI32(r.bottom);
}

Rect ReadRect(Archive& ar)
{
    Rect r;
    r.left = ar.readI32();
    r.top = ar.readI32();
    r.right = ar.readI32();
    r.bottom = ar.readI32();
    return r;
}

}  // namespace

CCanvas::CCanvas()
{
    // The two colours have no initial value in the class, so they must be set here; loading and
    // CopyStateFrom replace them later.
    const AnnotationDefaults defaults = CurrentAnnotationDefaults();
    m_backgroundColor = defaults.canvasColor;
    m_handleColor = defaults.handleColor;
}

int CCanvas::Create(platform::Size size, const CDrawableArray* objects)
{
    auto outline = std::make_unique<CRectOutline>(Rect{0, 0, size.cx, size.cy});
    outline->SetObjects(objects);
    SetOutline(std::move(outline));
    SetBox(0, 0, size.cx, size.cy);
    // Needs the box set first, since the handles are computed from its position and size.
    UpdateHandleRects();
    g_rcCanvas = GetOutlineRect();
    return 1;
}

void CCanvas::SetSize(platform::Size size)
{
    SetBox(GetX(), GetY(), size.cx, size.cy);
    SetOutlineRect(Rect::fromXYWH(GetX(), GetY(), size.cx, size.cy));
    g_rcCanvas = GetOutlineRect();
    UpdateHandleRects();
}

void CCanvas::UpdateHandleRects()
{
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    // For a 200 x 100 canvas at (0, 0) the handles start at (200, 40), (200, 100) and (90, 100).
    // They are laid out as if the canvas were at the origin and then moved to its position.
    m_rightHandle = {w, h / 2 - 10, w + kHandleSize, h / 2 - 5};
    m_cornerHandle = {w, h, w + kHandleSize, h + kHandleSize};
    m_bottomHandle = {w / 2 - 10, h, w / 2 - 5, h + kHandleSize};
    for (Rect* r : {&m_rightHandle, &m_cornerHandle, &m_bottomHandle})
        r->offset(GetX(), GetY());
}

void CCanvas::Relayout(CanvasView*)
{
    UpdateHandleRects();
}

void CCanvas::CopyStateFrom(const CCanvas& state)
{
    // Box, outline and view are not copied here. Clone leaves the base part to CloneBaseInto, and
    // a clone has no view until SetView is called.
    m_rightHandle = state.m_rightHandle;
    m_cornerHandle = state.m_cornerHandle;
    m_bottomHandle = state.m_bottomHandle;
    m_backgroundColor = state.m_backgroundColor;
    m_handleColor = state.m_handleColor;
}

int CCanvas::HitTest(Point pt) const
{
    // The stored rectangles are in document units, so the hit size is divided by the zoom: 10
    // units at zoom 0.5, 2 at zoom 2.
    const float zoom = m_view ? m_view->GetZoom() : 1.0f;
    // Handles are painted 5 x 5 screen pixels at any zoom.
    const auto extent = int32_t(std::trunc(double(kHandleSize) / double(zoom)));
    const auto onHandle = [&](const Rect& handle) {
        return Rect{handle.left, handle.top, handle.left + extent, handle.top + extent}.contains(pt);
    };
    // The corner is tested before the other handles, so it wins where a low zoom or a small canvas
    // makes their areas overlap.
    if (onHandle(m_cornerHandle))
        return 5;
    if (onHandle(m_rightHandle))
        return 4;
    if (onHandle(m_bottomHandle))
        return 6;
    return GetOutlineRect().contains(pt) ? 19 : 0;
}

int CCanvas::Refresh(int32_t, int32_t)
{
    g_rcCanvas = GetOutlineRect();
    UpdateHandleRects();
    if (m_view)
        m_view->RecalcLayout();
    return 1;
}

void CCanvas::RecalcBounds(CImgEditView* view)
{
    CDrawable::RecalcBounds(view);
    g_rcCanvas = GetOutlineRect();
    UpdateHandleRects();
}

Rect CCanvas::GetInvalidRect() const
{
    Rect r = CDrawable::GetInvalidRect();
    // The handles lie outside the right and bottom edges.
    r.right += 6;
    r.bottom += 6;
    return r;
}

void CCanvas::Draw(QImage& target, int32_t x, int32_t y, int)
{
    if (target.isNull())
        return;
    QPainter painter(&target);
    painter.fillRect(QRect(x, y, GetWidth(), GetHeight()), platform::toQColor(m_backgroundColor));
}

void CCanvas::Serialize(Archive& ar)
{
    CDrawable::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading must read in this same order: three rectangles of four 32-bit values, then the
        // two colours, 56 bytes after the base part.
        WriteRect(ar, m_rightHandle);
        WriteRect(ar, m_cornerHandle);
        WriteRect(ar, m_bottomHandle);
        ar.writeU32(m_backgroundColor);
        ar.writeU32(m_handleColor);
        return;
    }
    m_rightHandle = ReadRect(ar);
    m_cornerHandle = ReadRect(ar);
    m_bottomHandle = ReadRect(ar);
    m_backgroundColor = ar.readU32();
    m_handleColor = ar.readU32();
    g_rcCanvas = GetOutlineRect();
}

void CCanvas::TakeState(std::unique_ptr<CDrawable> state)
{
    // A null state or one of another class copies nothing, but the effect image is still marked
    // stale. The state is freed on return.
    if (auto* canvas = dynamic_cast<CCanvas*>(state.get()))
        CopyStateFrom(*canvas);
    SetEffectStale(true);
}

void CCanvas::Undo()
{
    if (UndoStack().IsEmpty())
        return;
    // The base step runs while the saved state is still on the stack; popping first would change
    // what it finds there.
    CDrawable::Undo();
    TakeState(UndoStack().Pop());
}

void CCanvas::Redo()
{
    if (RedoStack().IsEmpty())
        return;
    CDrawable::Redo();
    TakeState(RedoStack().Pop());
}

std::unique_ptr<CDrawable> CCanvas::Clone() const
{
    auto copy = std::make_unique<CCanvas>();
    CloneBaseInto(*copy);
    copy->CopyStateFrom(*this);
    return copy;
}

void CCanvas::DrawResizeHandles(QPainter& painter, const CanvasView& view) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(platform::toQColor(m_handleColor));
    for (const Rect* handle : {&m_rightHandle, &m_cornerHandle, &m_bottomHandle}) {
        // With a one-pixel pen, drawRect covers one pixel more than the width and height given, so
        // 5 - 1 paints 5 pixels.
        const Point at = view.DocumentToClient(handle->topLeft());
        // A one-pixel frame round a 5 x 5 square, like the handle's hit area.
        painter.drawRect(QRect(at.x, at.y, kHandleSize - 1, kHandleSize - 1));
    }
    painter.restore();
}
