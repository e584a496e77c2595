/*
 * Collects the style for a new object and creates drawing objects from their shape code. BaseStyle
 * fills in the annotation settings and the font colour first, and each tool then overrides the
 * fields it keeps in its own state. A field the tool does not override therefore follows the
 * general settings.
 */
#include "annotation/ToolObjects.h"

#include "annotation/Drawings.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/LineDrawing.h"
#include "annotation/TextDrawing.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"

namespace {

DrawingStyle BaseStyle(const AnnotationToolState& run)
{
    DrawingStyle style;
    style.textColor = run.fontColor;
    style.lineColor = g_AnnotationSettings.lineColor;
    style.fillColor1 = g_AnnotationSettings.fillColor;
    style.fillColor2 = g_AnnotationSettings.gradColor;
    // This is a pointer to the global font, not a copy, so a style that is kept sees later changes
    // to that font.
    style.font = &g_lfAnnotationFont;
    style.lineWidth = g_AnnotationSettings.lineWidth;
    style.lineEndStyle = g_AnnotationSettings.lineEndStyle;
    return style;
}

}  // namespace

DrawingStyle CalloutToolStyle(const AnnotationToolState& run)
{
    DrawingStyle style = BaseStyle(run);
    style.lineColor = run.calloutLineColor;
    style.fillColor1 = run.calloutFillColor1;
    style.fillColor2 = run.calloutFillColor2;
    // The tool state counts width and tail style from 0 while the style counts from 1, so a stored
    // 0 becomes 1.
    style.lineWidth = run.calloutLineWidth + 1;
    style.lineEndStyle = run.calloutTailStyle + 1;
    return style;
}

DrawingStyle DrawingToolStyle(const AnnotationToolState& run)
{
    DrawingStyle style = BaseStyle(run);
    style.lineColor = run.drawLineColor;
    style.lineWidth = run.drawLineWidth + 1;
    // Unlike the width, the line style is passed on without an offset.
    style.lineEndStyle = run.drawLineStyle;
    return style;
}

DrawingStyle LabelToolStyle(const AnnotationToolState& run)
{
    DrawingStyle style = BaseStyle(run);
    style.lineColor = run.labelLineColor;
    style.lineWidth = run.labelLineWidth;
    return style;
}

int32_t LabelToolStamp()
{
    return g_AnnotationSettings.labelStyle;
}

void ChooseLabelStamp(int32_t style)
{
    // The choice is held in three places that must stay equal; LabelToolStamp reads only the
    // settings.
    g_AnnotationSettings.labelStyle = style;
    g_AnnotationToolState.labelStyle = style;
    g_nLabelStyle = style;
}

std::unique_ptr<CDrawingObject> MakeDrawing(int shape, const DrawingStyle& style)
{
    if (shape == CImgEditDoc::kLineDrawing)
        return std::make_unique<CLineDrawing>(style);
    if (shape == CImgEditDoc::kTextDrawing)
        return std::make_unique<CTextDrawing>(style);
    // The code is handed on unchecked, so the caller must pass a shape that CDrawings knows.
    return std::make_unique<CDrawings>(style, shape);
}
