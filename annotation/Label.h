#pragma once

#include "annotation/DrawingObject.h"
#include "annotation/DrawingStyle.h"

#include <QRect>

// The number of a label is drawn in the text colour, in a font sized to the
// stamp and the count of digits, in the wide part of the stamp's shape.
struct LabelTextLayout {
    QRect box;            // the number is centred in it
    int32_t pixelHeight;  // character height of the font
};
LabelTextLayout LayoutLabelText(const platform::Rect& stamp, int32_t lineWidth, int32_t labelStyle, int32_t number,
                                int32_t dx, int32_t dy);

// A numbered label: a stamp placed with one click, showing its number.
class CLabel : public CDrawingObject {
    QV_DECLARE_SERIAL(CLabel)

public:
    // What the document's label factory decides besides the drawing style.
    struct Placement {
        int32_t labelStyle = 0;
        int32_t labelSize = 20;
        int32_t number = 1;
        int32_t centreX = 0;
        int32_t centreY = 0;
    };

    CLabel() = default;
    // The label's first undo state is taken before the box and number are
    // set: undoing past it removes the label.
    CLabel(const DrawingStyle& style, const Placement& placement);

    void Serialize(platform::Archive& ar) override;
    void Draw(QImage& target, int32_t x, int32_t y, int flags) override;
    std::unique_ptr<CDrawable> Clone() const override;
    void RestoreStyle(const CDrawingObject& state) override;

    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    // For the alignment commands: the stamp's corner, moved one axis at a time.
    platform::Point GetLabelTopLeft() const;
    void SetLabelLeft(int32_t x);
    void SetLabelTop(int32_t y);

private:
    int32_t m_number = 1;
};
