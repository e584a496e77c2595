/*
 * Gives every object of a selection a new style value and reports whether any took it. Most
 * setters go through ApplyToEach, which marks an object stale before it tries the value;
 * SetLineWidth marks it only after the value is accepted. AlignLabels works in two passes, first
 * choosing a reference label and then moving the others to it.
 */
#include "annotation/SelectedObjs.h"

#include "annotation/CalloutShapes.h"
#include "annotation/Drawable.h"
#include "annotation/Label.h"
#include "annotation/LineDrawing.h"

namespace {

// The two kinds of object with line ends are tried in turn; the result is null for all others,
// including a null object.
CDrawingObject* LineObject(CDrawable* object)
{
    if (auto* line = dynamic_cast<CLineDrawing*>(object))
        return line;
    return dynamic_cast<CLineCallout*>(object);
}

// Every listed object takes the value. An object that already has it
// answers 0; the others must still take it, so the answer never ends the
// walk.
template <typename Setter>
int ApplyToEach(const std::list<CDrawable*>& objects, Setter set)
{
    int accepted = 0;
    for (CDrawable* object : objects) {
        // Marked even if the object then refuses the value, so a result of 0 does not mean that
        // nothing was marked.
        object->SetEffectStale(true);
        if (set(*object))
            accepted = 1;
    }
    return accepted;
}

}  // namespace

int CSelectedObjs::SetTextColor(platform::COLORREF color)
{
    return ApplyToEach(m_objects, [color](CDrawable& o) { return o.SetTextColor(color); });
}

int CSelectedObjs::SetFillColor1(platform::COLORREF color)
{
    return ApplyToEach(m_objects, [color](CDrawable& o) { return o.SetFillColor1(color, 0); });
}

int CSelectedObjs::SetFillColor2(platform::COLORREF color)
{
    return ApplyToEach(m_objects, [color](CDrawable& o) { return o.SetFillColor2(color); });
}

int CSelectedObjs::SetLineColor(platform::COLORREF color)
{
    return ApplyToEach(m_objects, [color](CDrawable& o) { return o.SetLineColor(color); });
}

int CSelectedObjs::SetLineWidth(int32_t width)
{
    int accepted = 0;
    for (CDrawable* object : m_objects)
        if (object->SetLineWidth(width)) {
            // An object that refuses the width keeps its stale flag as it was.
            object->SetEffectStale(true);
            accepted = 1;
        }
    return accepted;
}

void CSelectedObjs::SetLineEndStyle(int32_t style)
{
    for (CDrawable* object : m_objects) {
        object->SetEffectStale(true);
        if (CDrawingObject* line = LineObject(object))
            line->SetLineEndStyle(style);
    }
}

int CSelectedObjs::SetFont(const platform::LOGFONTW& font, float zoom)
{
    return ApplyToEach(m_objects, [&font, zoom](CDrawable& o) { return o.SetFont(font, zoom); });
}

void CSelectedObjs::SetShadowOn(bool on)
{
    for (CDrawable* object : m_objects) {
        object->SetShadowOn(on);
        object->SetEffectStale(true);
    }
}

bool CSelectedObjs::HasLines() const
{
    // Uses the same test as SetLineEndStyle, so true means that setter has at least one object to
    // change.
    for (CDrawable* object : m_objects)
        if (LineObject(object))
            return true;
    return false;
}

bool CSelectedObjs::HasLabels() const
{
    for (const CDrawable* object : m_objects)
        if (dynamic_cast<const CLabel*>(object))
            return true;
    return false;
}

int CSelectedObjs::AlignLabels(bool top)
{
    CLabel* anchor = nullptr;
    for (CDrawable* object : m_objects) {
        // The first pass marks every object, labels or not, and does so even when no label turns
        // up and the result is 0.
        object->SetEffectStale(true);
        auto* label = dynamic_cast<CLabel*>(object);
        // The strict comparison keeps the earlier label on a tie: with the numbers 3, 1, 1 the
        // second object becomes the anchor.
        if (label && (!anchor || label->GetNumber() < anchor->GetNumber()))
            anchor = label;
    }
    if (!anchor)
        return 0;
    const platform::Point corner = anchor->GetLabelTopLeft();
    for (CDrawable* object : m_objects) {
        auto* label = dynamic_cast<CLabel*>(object);
        if (!label || label == anchor)
            continue;
        // Only one coordinate changes. With the anchor at (40, 120), aligning by top sets the
        // others' top to 120 and aligning by left sets their left to 40.
        if (top)
            label->SetLabelTop(corner.y);
        else
            label->SetLabelLeft(corner.x);
        // Done after the move, so that the bounds are worked out from the new position.
        label->RecalcBounds(nullptr);
    }
    // A lone label also gives 1, although nothing moves.
    return 1;
}
