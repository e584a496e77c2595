/*
 * Gives every object on the picture its common behaviour: a box, an outline, shadow settings,
 * flags and undo and redo stacks of cloned states. Edits go to the outline, and RecalcBounds then
 * copies the outline's rectangle back into the box. Changes that alter the look mark the effect
 * image stale for whoever renders it. The push methods store a clone of the present object, and
 * Undo and Redo copy the top state back into the live one.
 */
#include "annotation/Drawable.h"

#include "platform/framework/Archive.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

using platform::Archive;
using platform::Point;
using platform::Rect;

QV_IMPLEMENT_ABSTRACT(CDrawable, platform::CObject, 1)

namespace {

// Shadow distance and blur size are 0-20 wherever the user sets them; a file
// must not make the renderer build effect images of any other size.
constexpr int32_t kMaxShadowExtent = 20;

// NaN needs its own test because std::clamp would hand it back unchanged: its comparisons with NaN
// are all false.
float FractionFromFile(float value, float fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// The overlap is worked out in 64 bits so that a position near the int32_t limit cannot overflow
// when the width is added. A source 10 wide placed at x = -4 gives left 0 and right 6, so each row
// copies 24 bytes starting at source column 4. Without any overlap nothing is touched.
void CopyPixels(QImage& target, const QImage& source, int32_t x, int32_t y)
{
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + source.width(), target.width());
    const int64_t bottom = std::min<int64_t>(int64_t(y) + source.height(), target.height());
    if (left >= right || top >= bottom)
        return;
    const size_t rowBytes = size_t(right - left) * 4;
    for (int64_t row = top; row < bottom; ++row) {
        const uchar* from = source.constScanLine(int(row - y)) + (left - x) * 4;
        std::memcpy(target.scanLine(int(row)) + left * 4, from, rowBytes);
    }
}

CDrawable::CDrawable()
{
    // A new object starts with the user's current shadow settings, but m_shadowOn stays false
    // until someone turns the shadow on.
    m_shadow = CurrentAnnotationDefaults().shadow;
    m_shadow.reserved = 0;
    m_shadow.flag = true;
}

CDrawable::~CDrawable() = default;

void CDrawable::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // Checked before the first write, so a missing outline leaves no half-written record in
        // the stream.
        if (!m_outline)
            throw std::logic_error("a drawable is written with its outline");
        ar.writeI32(m_x);
        ar.writeI32(m_y);
        ar.writeI32(m_width);
        ar.writeI32(m_height);
        ar.writeObject(m_outline.get());
        ar.writeF32(m_opacity);
        ar.writeBool(m_shadowOn);
        ar.writeBool(m_shadow.flag);
        ar.writeF32(m_shadow.angle);
        ar.writeF32(m_shadow.opacity);
        ar.writeI32(m_shadow.distance);
        ar.writeI32(m_shadow.size);
        ar.writeI32(m_shadow.reserved);
        ar.writeBool(m_locked);
        return;
    }
    // The reads follow the order of the writes above exactly; a field added to one side must be
    // added to the other, behind a version test.
    m_x = ar.readI32();
    m_y = ar.readI32();
    m_width = ar.readI32();
    m_height = ar.readI32();
    m_outline = ar.readOwned<COutline>(QV_RUNTIME_CLASS(COutline));
    // Older documents lack these fields, so a freshly constructed object keeps its constructor's
    // values: opacity 1 and the default shadow.
    if (ar.documentVersion() >= 2) {
        m_opacity = FractionFromFile(ar.readF32(), 1.0f);
        m_shadowOn = ar.readBool();
        m_shadow.flag = ar.readBool();
        m_shadow.angle = ar.readF32();
        m_shadow.opacity = FractionFromFile(ar.readF32(), 0.0f);
        // A stored distance of 500 becomes 20 and one of -3 becomes 0.
        m_shadow.distance = std::clamp(ar.readI32(), 0, kMaxShadowExtent);
        m_shadow.size = std::clamp(ar.readI32(), 0, kMaxShadowExtent);
        m_shadow.reserved = ar.readI32();
    }
    if (ar.documentVersion() >= 4)
        m_locked = ar.readBool();
    // Any effect image made earlier belongs to the values just replaced.
    m_effectStale = true;
}

void CDrawable::Draw(QImage& target, int32_t x, int32_t y, int)
{
    if (m_deleted || target.isNull() || (m_outline && m_outline->IsTracking()))
        return;
    const QImage* pixels = BitmapPixels();
    // A thin outline that the pixels cover whole need not be painted first:
    // a selected full-screen picture is drawn again on every paint.
    const bool covered = pixels && m_outline && m_outline->GetLineWidth() <= 1 &&
                         m_outline->GetRect() == Rect::fromXYWH(m_x, m_y, pixels->width(), pixels->height());
    if (m_outline && !covered) {
        // The painter lives only in this block, so it has finished with the target before
        // CopyPixels writes to the same memory.
        QPainter painter(&target);
        m_outline->DrawStyled(painter, x, y, 1.0f);
    }
    if (pixels)
        CopyPixels(target, *pixels, x + m_x, y + m_y);
}

void CDrawable::DrawOutline(QPainter& painter, int32_t x, int32_t y, float zoom)
{
    if (m_outline)
        m_outline->DrawStyled(painter, x, y, zoom);
}

void CDrawable::Undelete(int)
{
    m_deleted = false;
}

int CDrawable::SetFillColor1(platform::COLORREF color, int)
{
    m_effectStale = true;
    if (m_outline)
        m_outline->SetFillColor1(color);
    return 1;
}

int CDrawable::SetFillColor2(platform::COLORREF color)
{
    m_effectStale = true;
    if (m_outline)
        m_outline->SetFillColor2(color);
    return 1;
}

int CDrawable::SetLineColor(platform::COLORREF color)
{
    if (m_outline)
        m_outline->SetLineColor(color);
    return 1;
}

int CDrawable::SetLineWidth(int32_t width)
{
    m_effectStale = true;
    if (m_outline)
        m_outline->SetLineWidth(width);
    return 1;
}

int CDrawable::SetTextColor(platform::COLORREF)
{
    return 1;
}

int CDrawable::SetFont(const platform::LOGFONTW&, float)
{
    return 1;
}

// The tracking flag is set before the tracker runs, and Draw leaves the object out while it is
// set. If the tracker accepts, the flag stays set after this method returns. The list of outlines
// is a member, so it also outlives the call; it does not own the outline.
void CDrawable::Track(const OutlineTracker& tracker, int32_t x, int32_t y, int hitCode)
{
    if (!m_outline)
        return;
    m_outline->SetTracking(true);
    m_outline->BeginResize(hitCode);
    m_trackedOutlines.assign(1, m_outline.get());
    if (!tracker || !tracker(m_trackedOutlines, x, y, hitCode))
        m_outline->SetTracking(false);
}

void CDrawable::RecalcBounds(CImgEditView*)
{
    if (m_outline)
        SetBoxFromRect(m_outline->GetRect());
    m_effectStale = true;
}

// Covers where the object was as well as where it is, so that a repaint clears the old place too.
// With an undo state at (10,10)-(50,40), no redo state and the outline now at (30,10)-(70,40), the
// state grows to (51,41) and the union is (10,10)-(70,41). A selected object gets a further margin
// of 8.
Rect CDrawable::GetInvalidRect() const
{
    Rect r = m_undo.IsEmpty() ? GetOutlineRect() : GetStateRect(*m_undo.Top());
    if (!m_redo.IsEmpty())
        r = r.united(GetStateRect(*m_redo.Top()));
    r.right += 1;
    r.bottom += 1;
    r = r.united(GetOutlineRect());
    if (m_selected)
        r.inflate(8, 8);
    return r;
}

// Moves only the outline; the box keeps its old values until RecalcBounds runs.
void CDrawable::SetOutlineRect(const Rect& rect)
{
    if (m_outline)
        m_outline->SetRect(rect);
}

Rect CDrawable::GetOutlineRect() const
{
    return m_outline ? m_outline->GetRect() : Rect{};
}

void CDrawable::EndEdit() {}

void CDrawable::PositionEditControl(int32_t, int32_t) {}

int CDrawable::IsEditing() const
{
    return 0;
}

void CDrawable::SetEditing(bool) {}

void CDrawable::Select(bool selected, int)
{
    m_selected = selected;
}

// The outline must lie wholly within the rectangle; touching its edges still counts as inside.
int CDrawable::IsInsideRect(const Rect& rect) const
{
    if (m_deleted || !m_outline)
        return 0;
    const Rect r = m_outline->GetRect();
    return r.left >= rect.left && r.top >= rect.top && r.right <= rect.right && r.bottom <= rect.bottom ? 1 : 0;
}

// The selection is dropped both ways, so an object brought back through here returns unselected.
void CDrawable::MarkDeleted(bool deleted)
{
    m_selected = false;
    m_deleted = deleted;
}

void CDrawable::DrawHandles(QPainter& painter, platform::COLORREF handleColor, int32_t dx, int32_t dy) const
{
    if (!m_deleted && m_selected && m_outline)
        m_outline->DrawHandles(painter, handleColor, IsEditing() != 0, dx, dy);
}

void CDrawable::Undo()
{
    if (const CDrawable* state = m_undo.Top())
        RestoreFrom(*state);
}

void CDrawable::Redo()
{
    if (const CDrawable* state = m_redo.Top())
        RestoreFrom(*state);
}

// The box is set directly, because MoveTo would drag the outline as well. The outline is
// overwritten in place rather than replaced, so pointers handed out by GetOutline stay valid.
void CDrawable::RestoreFrom(const CDrawable& state)
{
    SetBox(state.m_x, state.m_y, state.m_width, state.m_height);
    m_deleted = state.m_deleted;
    m_locked = state.m_locked;
    if (m_outline && state.m_outline)
        m_outline->CopyFrom(*state.m_outline);
}

// The outline is cloned, so later edits to either object leave the other alone. Selection and the
// undo and redo stacks are not copied, which keeps a stored state from carrying a history of its
// own.
void CDrawable::CloneBaseInto(CDrawable& clone) const
{
    clone.SetBox(m_x, m_y, m_width, m_height);
    clone.m_deleted = m_deleted;
    clone.m_opacity = m_opacity;
    clone.m_locked = m_locked;
    clone.m_shadowOn = m_shadowOn;
    clone.m_shadow = m_shadow;
    clone.m_outline = m_outline ? m_outline->Clone() : nullptr;
}

void CDrawable::SetBox(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void CDrawable::Offset(int32_t dx, int32_t dy)
{
    MoveTo(m_x + dx, m_y + dy);
}

void CDrawable::MoveTo(int32_t x, int32_t y)
{
    // The distances are taken before the box changes, so that the outline moves by the same amount
    // and the two stay in step.
    int32_t dx = x - m_x;
    int32_t dy = y - m_y;
    m_x = x;
    m_y = y;
    if (m_outline)
        m_outline->DragBy(dx, dy, 9);
}

// The base sees no differences, so IsSameAsUndoTop reports 1 for a class that does not override
// this.
int CDrawable::EqualsState(const CDrawable&) const
{
    return 1;
}

Rect CDrawable::GetStateRect(const CDrawable& state) const
{
    return Rect::fromXYWH(state.m_x, state.m_y, state.m_width, state.m_height);
}

void CDrawable::PushUndoState()
{
    m_undo.Push(Clone());
}

void CDrawable::PushRedoState()
{
    m_redo.Push(Clone());
}

int CDrawable::IsSameAsUndoTop() const
{
    return m_undo.IsEmpty() ? 1 : EqualsState(*m_undo.Top());
}

// Leaves the present state as the only undo entry, the baseline that later changes are compared
// with.
void CDrawable::ResetUndo()
{
    m_undo.RemoveAll();
    m_redo.RemoveAll();
    PushUndoState();
}

void CDrawable::SetBoxFromRect(const Rect& rect)
{
    SetBox(rect.left, rect.top, rect.width(), rect.height());
}
