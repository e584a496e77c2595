#pragma once

#include "annotation/DrawingObject.h"
#include "annotation/DrawingStyle.h"

// The outline shapes of the drawing tool. The shape lives in the outline,
// whose class the shape code fixes for life.
class CDrawings : public CDrawingObject {
    QV_DECLARE_SERIAL(CDrawings)

public:
    // The shape codes of the document's drawing factory.
    enum Shape : int {
        ShapeRectangle = 1,
        ShapeRoundRect = 2,
        ShapeEllipse = 3,
        ShapeCircle = 4,
        ShapeCurlyBracket = 6,
        ShapeSquareBracket = 7,
    };

    CDrawings() = default;
    // Takes the line colour, fill colours and line width of the style. A
    // code that names no shape makes a rectangle, so that every drawing has
    // an outline to draw, hit and save.
    CDrawings(const DrawingStyle& style, int shape);

    void Serialize(platform::Archive& ar) override;
    void Undelete(int select) override;
    std::unique_ptr<CDrawable> Clone() const override;

    int32_t GetExtraValue() const { return m_extra; }
    void SetExtraValue(int32_t value) { m_extra = value; }

private:
    // Kept, copied and stored; nothing reads it.
    int32_t m_extra = 0;
};
