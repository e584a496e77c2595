#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The three scales of the capture ruler: a strip along the top and one down
// the left of the work area, t pixels thick, measuring from the followed
// window's edges. The painters draw through a canvas so that the scales can
// be checked apart from any screen.

// The followed window's rectangle relative to the work area's top-left corner.
struct RulerPlacement {
    int x = 0;
    int width = 0;
    int y = 0;
    int height = 0;
    friend bool operator==(const RulerPlacement&, const RulerPlacement&) = default;
};

class RulerCanvas {
public:
    enum class Fill { Strip, Highlight };
    virtual ~RulerCanvas() = default;
    virtual void FillRect(const QRect& rect, Fill fill) = 0;
    // The strips' edge lines and the ticks of the top or the left strip,
    // all in the line colour.
    virtual void Line(const QRect& rect) = 0;
    virtual void Tick(const QRect& rect, bool topStrip) = 0;
    // A label in the rectangle; along the left strip of the pixel scale it is
    // turned to run downwards from the rectangle's top-left corner.
    virtual void Label(const QRect& rect, const QString& text, bool turned) = 0;
};

// The capture resolution a stored value stands for: the capture sheet's
// range, 1 to 15000 dots per inch.
int RulerResolution(int dpi);

void DrawRulerPixels(RulerCanvas& canvas, QSize work, int t, const RulerPlacement& placement);
void DrawRulerInches(RulerCanvas& canvas, QSize work, int t, int dpi, const RulerPlacement& placement);
void DrawRulerCentimetres(RulerCanvas& canvas, QSize work, int t, int dpi, const RulerPlacement& placement);
