#pragma once

#include "annotation/DrawingObjectOutline.h"

#include <array>

// The stamp of a numbered label: a square, circle, triangle or arrow filled
// with fill colour 1 and bordered in the line colour. A label is never
// resized by dragging, so it offers no handles.
class CLabelOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CLabelOutline)

public:
    // In the order of the Label Settings dialog's choices.
    enum Style : int32_t {
        StyleSquare = 0,
        StyleCircle = 1,
        StyleTriangle = 2,
        StyleArrowRight = 3,
        StyleArrowLeft = 4,
        StyleArrowDown = 5,
    };

    CLabelOutline() = default;
    explicit CLabelOutline(int32_t style) : m_style(style) {}

    void Serialize(platform::Archive& ar) override;
    // The central part of the box hits whatever the style; outside it only
    // the stamp's own shape does.
    int HitTest(platform::Point pt, bool selected) const override;
    bool Differs(const COutline& other) const override;
    platform::Rect GetBounds(bool withDecorations) const override;
    void CopyFrom(const COutline& other) override;
    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;

    int32_t GetLabelStyle() const { return m_style; }
    void SetLabelStyle(int32_t style) { m_style = style; }

    static bool IsTriangular(int32_t style) { return style >= StyleTriangle && style <= StyleArrowDown; }
    // The corners of a triangular style's stamp in the box.
    static std::array<platform::Point, 3> Triangle(int32_t style, const platform::Rect& box);

private:
    int32_t m_style = StyleSquare;
};
