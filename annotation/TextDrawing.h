#pragma once

#include "annotation/Callout.h"
#include "annotation/DrawingObjectOutline.h"

// Free text on the picture: a callout without a balloon. Its text has one
// format, kept in the callout's font, and is drawn as plain, word-wrapped
// text in one font and colour when the editor is closed.
class CTextDrawing : public CCallout {
    QV_DECLARE_SERIAL(CTextDrawing)

public:
    CTextDrawing() = default;
    explicit CTextDrawing(const DrawingStyle& style);

    void Draw(QImage& target, int32_t x, int32_t y, int flags) override;
    // Face, bold, italic and underline follow into the font; the format goes
    // to the whole text.
    void SetCharFormat(const QTextCharFormat& format) override;
    // A text box has no balloon: these report success and change nothing.
    int SetFillColor1(platform::COLORREF color, int unused) override;
    int SetFillColor2(platform::COLORREF color) override;
    int SetLineColor(platform::COLORREF color) override;
    int SetLineWidth(int32_t width) override;
    std::unique_ptr<CDrawable> Clone() const override;
};

// The text box's outline: visible only while it is tracked.
class CTextDrawingOutline : public CDrawingObjectOutline {
    QV_DECLARE_SERIAL(CTextDrawingOutline)

public:
    CTextDrawingOutline() = default;

    void Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const override;
    std::unique_ptr<COutline> Clone() const override;
};
