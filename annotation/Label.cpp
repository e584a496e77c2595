/*
 * Implements a numbered label: an outline shape with a number centred in it. Draw lets the base
 * class paint the shape, then has LayoutLabelText work out the number's box and font height from
 * the outline's current rectangle, so the text follows when the label is moved or resized. The
 * number is the label's own state beside the outline and the style, and is carried along when it
 * is saved, cloned or restored.
 */
#include "annotation/Label.h"

#include "annotation/LabelOutline.h"
#include "platform/framework/Archive.h"

#include <QFont>
#include <QPainter>

#include <cmath>

QV_IMPLEMENT_SERIAL(CLabel, CDrawingObject, 1)

namespace {

// Font height as a share of the text box height, by the count of digits.
double SizeFactor(int32_t number, int32_t labelStyle)
{
    // So 7 and 42 take 0.63 of the height, 250 takes 0.43 and 1000 takes 0.3.
    const double factor = number <= 99 ? 0.63 : number <= 999 ? 0.43 : 0.3;
    // Triangles and arrows leave less room than the box.
    return CLabelOutline::IsTriangular(labelStyle) ? factor * 0.546 : factor;
}

int32_t Rounded(double v)
{
    // Rounds properly from zero up only, since the cast cuts towards zero: -2.7 would become -2.
    // Shifts to the left or upwards therefore negate the rounded result, not the argument.
    return static_cast<int32_t>(v + 0.5);
}

}  // namespace

LabelTextLayout LayoutLabelText(const platform::Rect& stamp, int32_t lineWidth, int32_t labelStyle, int32_t number,
                                int32_t dx, int32_t dy)
{
    platform::Rect box = stamp;
    box.inflate(-lineWidth, -lineWidth);
    box.offset(dx, dy);
    // Measured inside the line: a 40 pixel stamp with a line of 2 leaves 36. A triangle then
    // shifts the text by 1 and 6 pixels, and a one-digit number is 36 x 0.63 x 0.546, or 12 pixels
    // high.
    const int32_t w = box.width();
    const int32_t h = box.height();
    switch (labelStyle) {
    case CLabelOutline::StyleTriangle:
        box.offset(Rounded(w * 0.036), Rounded(w * 0.18));
        break;
    case CLabelOutline::StyleArrowRight:
        box.offset(-Rounded(w * 0.2), Rounded(w * 0.036));
        break;
    case CLabelOutline::StyleArrowLeft:
        box.offset(Rounded(w * 0.2), Rounded(w * 0.036));
        break;
    case CLabelOutline::StyleArrowDown:
        box.offset(Rounded(w * 0.036), -Rounded(w * 0.18));
        break;
    default:
        break;
    }
    return {box.toQRect(), Rounded(h * SizeFactor(number, labelStyle))};
}

CLabel::CLabel(const DrawingStyle& style, const Placement& placement) : CDrawingObject(style)
{
    auto owned = std::make_unique<CLabelOutline>(placement.labelStyle);
    // The plain pointer stays usable after the move, because the label now owns the outline.
    CLabelOutline* outline = owned.get();
    SetOutline(std::move(owned));
    PushUndoState();
    outline->SetFillColor1(style.fillColor1);
    outline->SetFillColor2(style.fillColor2);
    outline->SetLineColor(style.lineColor);
    outline->SetLineWidth(style.lineWidth);
    // Halving drops the odd pixel: size 25 around x = 100 gives 88 to 112, 24 wide.
    const int32_t half = placement.labelSize >> 1;
    const platform::Rect box{placement.centreX - half, placement.centreY - half, placement.centreX + half,
                             placement.centreY + half};
    outline->SetRect(box);
    SetBoxFromRect(box);
    m_number = placement.number;
}

void CLabel::Serialize(platform::Archive& ar)
{
    // The number follows the base class's data; reading and writing must keep the same order.
    CDrawingObject::Serialize(ar);
    if (ar.IsStoring())
        ar.writeI32(m_number);
    else
        m_number = ar.readI32();
}

void CLabel::Draw(QImage& target, int32_t x, int32_t y, int flags)
{
    CDrawable::Draw(target, x, y, flags);
    const COutline* outline = GetOutline();
    if (IsDeleted() || target.isNull() || !outline || outline->IsTracking())
        return;
    const auto* label = dynamic_cast<const CLabelOutline*>(outline);
    const LabelTextLayout text = LayoutLabelText(outline->GetRect(), outline->GetLineWidth(),
                                                 label ? label->GetLabelStyle() : 0, m_number, x, y);
    // A stamp too small for its line leaves no room for text, and QFont does not accept a pixel
    // size of zero or less.
    if (text.pixelHeight <= 0 || text.box.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(text.pixelHeight);
    font.setWeight(QFont::Normal);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(platform::toQColor(GetTextColor()));
    painter.drawText(text.box, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_number));
}

std::unique_ptr<CDrawable> CLabel::Clone() const
{
    auto copy = std::make_unique<CLabel>();
    CloneDrawingInto(*copy);
    // A field added to CLabel has to be copied here too, and likewise in Serialize and
    // RestoreStyle.
    copy->m_number = m_number;
    return copy;
}

void CLabel::RestoreStyle(const CDrawingObject& state)
{
    CDrawingObject::RestoreStyle(state);
    // A state that is not a label restores the style but leaves the number as it is.
    if (const auto* label = dynamic_cast<const CLabel*>(&state))
        m_number = label->m_number;
}

platform::Point CLabel::GetLabelTopLeft() const
{
    return GetOutlineRect().topLeft();
}

void CLabel::SetLabelLeft(int32_t x)
{
    if (COutline* outline = GetOutline())
        outline->Offset(x - outline->GetRect().left, 0);
}

void CLabel::SetLabelTop(int32_t y)
{
    if (COutline* outline = GetOutline())
        outline->Offset(0, y - outline->GetRect().top);
}
