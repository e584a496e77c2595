/*
 * Gives vector annotations their shared behaviour: a text colour kept in the object itself, and
 * line settings and hit tests passed on to the outline. The line colour and width setters return 0
 * when there is no suitable outline or the value is already set, and 1 after a change. Undo and
 * redo let the base class act first, then pop the state from its stack and take the style through
 * RestoreStyle.
 */
#include "annotation/DrawingObject.h"

#include "annotation/DrawingObjectOutline.h"
#include "platform/framework/Archive.h"

QV_IMPLEMENT_ABSTRACT(CDrawingObject, CDrawable, 1)

namespace {

// Room around a state's box for its handles.
constexpr int32_t kStateRectSlack = 8;

}  // namespace

void CDrawingObject::Serialize(platform::Archive& ar)
{
    CDrawable::Serialize(ar);
    if (ar.IsStoring())
        ar.writeU32(m_textColor);
    else
        m_textColor = ar.readU32();
}

CDrawingObjectOutline* CDrawingObject::DrawingOutline() const
{
    return dynamic_cast<CDrawingObjectOutline*>(GetOutline());
}

int CDrawingObject::HitTest(platform::Point pt) const
{
    if (IsDeleted() || IsLocked() || !GetOutline())
        return 0;
    return GetOutline()->HitTest(pt, IsSelected());
}

int CDrawingObject::Refresh(int32_t, int32_t)
{
    return 1;
}

int CDrawingObject::SetLineColor(platform::COLORREF color)
{
    COutline* outline = GetOutline();
    if (!outline || outline->GetLineColor() == color)
        return 0;
    outline->SetLineColor(color);
    return 1;
}

int CDrawingObject::SetLineWidth(int32_t width)
{
    CDrawingObjectOutline* outline = DrawingOutline();
    if (!outline || outline->GetLineWidth() == width)
        return 0;
    SetEffectStale(true);
    outline->SetLineWidth(width);
    // The base outline's inner rectangle is its box shrunk by the line width, so it is read only
    // after the new width is set. The object's box and OnBoundsChanged then both get the same
    // rectangle.
    const platform::Rect inner = outline->GetInnerRect();
    SetBoxFromRect(inner);
    OnBoundsChanged(inner);
    return 1;
}

int CDrawingObject::SetTextColor(platform::COLORREF color)
{
    m_textColor = color;
    return 1;
}

void CDrawingObject::SetOutlineRect(const platform::Rect& rect)
{
    if (COutline* outline = GetOutline())
        outline->SetRect(rect);
}

void CDrawingObject::Undo()
{
    if (UndoStack().IsEmpty())
        return;
    CDrawable::Undo();
    const std::unique_ptr<CDrawable> state = UndoStack().Pop();
    // With two states on the stack, the first undo takes the style of the newer one. The second
    // empties the stack, so the object is marked deleted and no style is taken.
    if (UndoStack().IsEmpty())
        MarkDeleted(true);
    else if (const auto* drawing = dynamic_cast<const CDrawingObject*>(state.get()))
        RestoreStyle(*drawing);
}

void CDrawingObject::Redo()
{
    if (RedoStack().IsEmpty())
        return;
    CDrawable::Redo();
    const std::unique_ptr<CDrawable> state = RedoStack().Pop();
    if (const auto* drawing = dynamic_cast<const CDrawingObject*>(state.get()))
        RestoreStyle(*drawing);
    // The base redo took the state's deleted flag; a deleted object is no
    // longer selected.
    if (IsDeleted())
        MarkDeleted(true);
}

platform::Rect CDrawingObject::GetStateRect(const CDrawable& state) const
{
    const auto* outline = dynamic_cast<const CDrawingObjectOutline*>(state.GetOutline());
    if (!outline)
        return CDrawable::GetStateRect(state);
    platform::Rect r = outline->GetRect();
    outline->UnionPoints(r);
    // The slack comes from the state's own outline, which may have another width than the object
    // has now. A line width of 3 gives 3 + 8 = 11 on each side.
    const int32_t slack = outline->GetLineWidth() + kStateRectSlack;
    r.inflate(slack, slack);
    return r;
}

void CDrawingObject::SetLineEndStyle(int32_t style)
{
    SetEffectStale(true);
    if (CDrawingObjectOutline* outline = DrawingOutline())
        outline->SetLineEndStyle(style);
}

void CDrawingObject::RestoreStyle(const CDrawingObject& state)
{
    m_textColor = state.m_textColor;
}

void CDrawingObject::CloneDrawingInto(CDrawingObject& clone) const
{
    CloneBaseInto(clone);
    clone.m_textColor = m_textColor;
}
