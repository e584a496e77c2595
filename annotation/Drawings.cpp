/*
 * Builds a drawing from a shape code by choosing an outline class once, in the constructor; the
 * code itself is not kept in the object. Ellipse and circle share one class and differ by a flag.
 * The extra value follows the base fields in the archive and is carried over by Clone.
 */
#include "annotation/Drawings.h"

#include "annotation/BracketDrawingOutline.h"
#include "annotation/EllipseDrawingOutline.h"
#include "annotation/RectangleDrawingOutline.h"
#include "annotation/RoundRectDrawingOutline.h"
#include "annotation/SquareBracketDrawingOutline.h"
#include "platform/framework/Archive.h"

QV_IMPLEMENT_SERIAL(CDrawings, CDrawingObject, 1)

namespace {

std::unique_ptr<CDrawingObjectOutline> OutlineForShape(int shape)
{
    switch (shape) {
    case CDrawings::ShapeRoundRect:
        return std::make_unique<CRoundRectDrawingOutline>();
    case CDrawings::ShapeEllipse:
        return std::make_unique<CEllipseDrawingOutline>(false);
    case CDrawings::ShapeCircle:
        return std::make_unique<CEllipseDrawingOutline>(true);
    case CDrawings::ShapeCurlyBracket:
        return std::make_unique<CBracketDrawingOutline>();
    case CDrawings::ShapeSquareBracket:
        return std::make_unique<CSquareBracketDrawingOutline>();
    default:
        return std::make_unique<CRectangleDrawingOutline>();
    }
}

}  // namespace

CDrawings::CDrawings(const DrawingStyle& style, int shape)
{
    std::unique_ptr<CDrawingObjectOutline> outline = OutlineForShape(shape);
    outline->SetLineColor(style.lineColor);
    outline->SetFillColor1(style.fillColor1);
    outline->SetFillColor2(style.fillColor2);
    outline->SetLineWidth(style.lineWidth);
    // SetOutline takes the pointer over and leaves the local one null, so the colours and the
    // width are set before this call.
    SetOutline(std::move(outline));
}

void CDrawings::Serialize(platform::Archive& ar)
{
    CDrawingObject::Serialize(ar);
    if (ar.IsStoring())
        ar.writeI32(m_extra);
    else
        m_extra = ar.readI32();
}

void CDrawings::Undelete(int select)
{
    CDrawable::Undelete(select);
    Select(select != 0, 0);
}

std::unique_ptr<CDrawable> CDrawings::Clone() const
{
    auto copy = std::make_unique<CDrawings>();
    // This fills the base part and the text colour. A new field of this class has to be copied
    // here as well and added to both branches of Serialize, or clones and saved files lose it.
    CloneDrawingInto(*copy);
    copy->m_extra = m_extra;
    return copy;
}
