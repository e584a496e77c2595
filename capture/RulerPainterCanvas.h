#pragma once

#include "capture/RulerScales.h"

#include <QPalette>

class QPainter;

// Paints the ruler's scales with the colours of a palette: the strips in
// its button colour, the followed window's span in its highlight, ticks and
// edges in its dark shade, labels in the button text colour, in a font as
// high as the strips are thick.
class RulerPainterCanvas final : public RulerCanvas {
public:
    RulerPainterCanvas(QPainter& painter, const QPalette& palette, int thickness);

    void FillRect(const QRect& rect, Fill fill) override;
    void Line(const QRect& rect) override;
    void Tick(const QRect& rect, bool topStrip) override;
    // A turned label runs downwards from the rectangle's top-left corner,
    // its letters' tops against that corner's x and their feet towards the
    // screen's edge, so it lies inside a strip whose inner edge is that x.
    void Label(const QRect& rect, const QString& text, bool turned) override;

private:
    QPainter& m_painter;
    const QPalette& m_palette;
};
