#pragma once

#include "annotation/Drawable.h"
#include "annotation/DrawingStyle.h"

class CDrawingObjectOutline;

// The common base of every vector annotation. Each concrete class makes its
// own outline, a CDrawingObjectOutline or one derived from it.
class CDrawingObject : public CDrawable {
    QV_DECLARE_SERIAL(CDrawingObject)

public:
    CDrawingObject() = default;
    // Objects that show text take its colour from the style.
    explicit CDrawingObject(const DrawingStyle& style) : m_textColor(style.textColor) {}

    void Serialize(platform::Archive& ar) override;

    // Deleted and locked objects cannot be hit, so neither clicked nor dragged.
    int HitTest(platform::Point pt) const override;
    int Refresh(int32_t originX, int32_t originY) override;
    int SetLineColor(platform::COLORREF color) override;
    int SetLineWidth(int32_t width) override;
    int SetTextColor(platform::COLORREF color) override;
    void SetOutlineRect(const platform::Rect& rect) override;
    // Undoing the first state undoes the creation: the object becomes deleted.
    void Undo() override;
    void Redo() override;
    platform::Rect GetStateRect(const CDrawable& state) const override;

    virtual void SetLineEndStyle(int32_t style);
    // The object's box changed; editors placed over it follow.
    virtual void OnBoundsChanged(const platform::Rect& /*rect*/) {}
    // Takes the style fields of an undo or redo state.
    virtual void RestoreStyle(const CDrawingObject& state);

    platform::COLORREF GetTextColor() const { return m_textColor; }
    CDrawingObjectOutline* DrawingOutline() const;

protected:
    void CloneDrawingInto(CDrawingObject& clone) const;

    platform::COLORREF m_textColor = 0;
};
