#include "annotation/LineDrawing.h"

#include "annotation/LineDrawingOutline.h"

QV_IMPLEMENT_SERIAL(CLineDrawing, CDrawingObject, 1)

CLineDrawing::CLineDrawing() = default;

CLineDrawing::CLineDrawing(const DrawingStyle& style)
{
    auto outline = std::make_unique<CLineDrawingOutline>();
    outline->SetFillColor1(style.fillColor1);
    outline->SetFillColor2(style.fillColor2);
    outline->SetLineColor(style.lineColor);
    outline->SetLineWidth(style.lineWidth);
    outline->SetLineEndStyle(style.lineEndStyle);
    SetOutline(std::move(outline));
}

void CLineDrawing::RecalcBounds(CImgEditView*)
{
    Select(true, 0);
}

int CLineDrawing::IsInsideRect(const platform::Rect& rect) const
{
    const auto* line = dynamic_cast<const CLineDrawingOutline*>(GetOutline());
    if (IsDeleted() || !line || !line->IsPlaced())
        return 0;
    return rect.contains(line->Start()) && rect.contains(line->End()) ? 1 : 0;
}

std::unique_ptr<CDrawable> CLineDrawing::Clone() const
{
    auto copy = std::make_unique<CLineDrawing>();
    CloneDrawingInto(*copy);
    return copy;
}
