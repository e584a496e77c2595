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

float FractionFromFile(float value, float fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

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
    shadow_ = CurrentAnnotationDefaults().shadow;
    shadow_.reserved = 0;
    shadow_.flag = true;
}

CDrawable::~CDrawable() = default;

void CDrawable::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        if (!outline_)
            throw std::logic_error("a drawable is written with its outline");
        ar.writeI32(x_);
        ar.writeI32(y_);
        ar.writeI32(width_);
        ar.writeI32(height_);
        ar.writeObject(outline_.get());
        ar.writeF32(opacity_);
        ar.writeBool(shadowOn_);
        ar.writeBool(shadow_.flag);
        ar.writeF32(shadow_.angle);
        ar.writeF32(shadow_.opacity);
        ar.writeI32(shadow_.distance);
        ar.writeI32(shadow_.size);
        ar.writeI32(shadow_.reserved);
        ar.writeBool(locked_);
        return;
    }
    x_ = ar.readI32();
    y_ = ar.readI32();
    width_ = ar.readI32();
    height_ = ar.readI32();
    outline_ = ar.readOwned<COutline>(QV_RUNTIME_CLASS(COutline));
    if (ar.documentVersion() >= 2) {
        opacity_ = FractionFromFile(ar.readF32(), 1.0f);
        shadowOn_ = ar.readBool();
        shadow_.flag = ar.readBool();
        shadow_.angle = ar.readF32();
        shadow_.opacity = FractionFromFile(ar.readF32(), 0.0f);
        shadow_.distance = std::clamp(ar.readI32(), 0, kMaxShadowExtent);
        shadow_.size = std::clamp(ar.readI32(), 0, kMaxShadowExtent);
        shadow_.reserved = ar.readI32();
    }
    if (ar.documentVersion() >= 4)
        locked_ = ar.readBool();
    effectStale_ = true;
}

void CDrawable::Draw(QImage& target, int32_t x, int32_t y, int)
{
    if (deleted_ || target.isNull() || (outline_ && outline_->IsTracking()))
        return;
    const QImage* pixels = BitmapPixels();
    // A thin outline that the pixels cover whole need not be painted first:
    // a selected full-screen picture is drawn again on every paint.
    const bool covered = pixels && outline_ && outline_->GetLineWidth() <= 1 &&
                         outline_->GetRect() == Rect::fromXYWH(x_, y_, pixels->width(), pixels->height());
    if (outline_ && !covered) {
        QPainter painter(&target);
        outline_->DrawStyled(painter, x, y, 1.0f);
    }
    if (pixels)
        CopyPixels(target, *pixels, x + x_, y + y_);
}

void CDrawable::DrawOutline(QPainter& painter, int32_t x, int32_t y, float zoom)
{
    if (outline_)
        outline_->DrawStyled(painter, x, y, zoom);
}

void CDrawable::Undelete(int)
{
    deleted_ = false;
}

int CDrawable::SetFillColor1(platform::COLORREF color, int)
{
    effectStale_ = true;
    if (outline_)
        outline_->SetFillColor1(color);
    return 1;
}

int CDrawable::SetFillColor2(platform::COLORREF color)
{
    effectStale_ = true;
    if (outline_)
        outline_->SetFillColor2(color);
    return 1;
}

int CDrawable::SetLineColor(platform::COLORREF color)
{
    if (outline_)
        outline_->SetLineColor(color);
    return 1;
}

int CDrawable::SetLineWidth(int32_t width)
{
    effectStale_ = true;
    if (outline_)
        outline_->SetLineWidth(width);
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

void CDrawable::Track(const OutlineTracker& tracker, int32_t x, int32_t y, int hitCode)
{
    if (!outline_)
        return;
    outline_->SetTracking(true);
    outline_->BeginResize(hitCode);
    trackedOutlines_.assign(1, outline_.get());
    if (!tracker || !tracker(trackedOutlines_, x, y, hitCode))
        outline_->SetTracking(false);
}

void CDrawable::RecalcBounds(CImgEditView*)
{
    if (outline_)
        SetBoxFromRect(outline_->GetRect());
    effectStale_ = true;
}

Rect CDrawable::GetInvalidRect() const
{
    Rect r = undo_.IsEmpty() ? GetOutlineRect() : GetStateRect(*undo_.Top());
    if (!redo_.IsEmpty())
        r = r.united(GetStateRect(*redo_.Top()));
    r.right += 1;
    r.bottom += 1;
    r = r.united(GetOutlineRect());
    if (selected_)
        r.inflate(8, 8);
    return r;
}

void CDrawable::SetOutlineRect(const Rect& rect)
{
    if (outline_)
        outline_->SetRect(rect);
}

Rect CDrawable::GetOutlineRect() const
{
    return outline_ ? outline_->GetRect() : Rect{};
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
    selected_ = selected;
}

int CDrawable::IsInsideRect(const Rect& rect) const
{
    if (deleted_ || !outline_)
        return 0;
    const Rect r = outline_->GetRect();
    return r.left >= rect.left && r.top >= rect.top && r.right <= rect.right && r.bottom <= rect.bottom ? 1 : 0;
}

void CDrawable::MarkDeleted(bool deleted)
{
    selected_ = false;
    deleted_ = deleted;
}

void CDrawable::DrawHandles(QPainter& painter, platform::COLORREF handleColor, int32_t dx, int32_t dy) const
{
    if (!deleted_ && selected_ && outline_)
        outline_->DrawHandles(painter, handleColor, IsEditing() != 0, dx, dy);
}

void CDrawable::Undo()
{
    if (const CDrawable* state = undo_.Top())
        RestoreFrom(*state);
}

void CDrawable::Redo()
{
    if (const CDrawable* state = redo_.Top())
        RestoreFrom(*state);
}

void CDrawable::RestoreFrom(const CDrawable& state)
{
    SetBox(state.x_, state.y_, state.width_, state.height_);
    deleted_ = state.deleted_;
    locked_ = state.locked_;
    if (outline_ && state.outline_)
        outline_->CopyFrom(*state.outline_);
}

void CDrawable::CloneBaseInto(CDrawable& clone) const
{
    clone.SetBox(x_, y_, width_, height_);
    clone.deleted_ = deleted_;
    clone.opacity_ = opacity_;
    clone.locked_ = locked_;
    clone.shadowOn_ = shadowOn_;
    clone.shadow_ = shadow_;
    clone.outline_ = outline_ ? outline_->Clone() : nullptr;
}

void CDrawable::SetBox(int32_t x, int32_t y, int32_t width, int32_t height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
}

void CDrawable::Offset(int32_t dx, int32_t dy)
{
    MoveTo(x_ + dx, y_ + dy);
}

void CDrawable::MoveTo(int32_t x, int32_t y)
{
    int32_t dx = x - x_;
    int32_t dy = y - y_;
    x_ = x;
    y_ = y;
    if (outline_)
        outline_->DragBy(dx, dy, 9);
}

int CDrawable::EqualsState(const CDrawable&) const
{
    return 1;
}

Rect CDrawable::GetStateRect(const CDrawable& state) const
{
    return Rect::fromXYWH(state.x_, state.y_, state.width_, state.height_);
}

void CDrawable::PushUndoState()
{
    undo_.Push(Clone());
}

void CDrawable::PushRedoState()
{
    redo_.Push(Clone());
}

int CDrawable::IsSameAsUndoTop() const
{
    return undo_.IsEmpty() ? 1 : EqualsState(*undo_.Top());
}

void CDrawable::ResetUndo()
{
    undo_.RemoveAll();
    redo_.RemoveAll();
    PushUndoState();
}

void CDrawable::SetBoxFromRect(const Rect& rect)
{
    SetBox(rect.left, rect.top, rect.width(), rect.height());
}
