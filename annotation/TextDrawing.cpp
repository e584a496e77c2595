/*
 * Shows a text box as plain text painted into the effect image, with an outline that appears only
 * during tracking. Format changes go two ways: into the stored font, which Draw uses, and into the
 * edit control when there is one. Draw takes the text and its horizontal alignment from that
 * control, so without a control nothing is painted.
 */
#include "annotation/TextDrawing.h"

#include "annotation/CalloutText.h"
#include "platform/richtext/RichTextEdit.h"

#include <QPainter>
#include <QPolygon>

QV_IMPLEMENT_SERIAL(CTextDrawing, CCallout, 1)
QV_IMPLEMENT_SERIAL(CTextDrawingOutline, CDrawingObjectOutline, 1)

namespace {

Qt::Alignment VerticalFlag(int32_t alignment)
{
    switch (alignment) {
    case AlignMiddle:
        return Qt::AlignVCenter;
    case AlignBottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

// Justified text matches neither test and is drawn left-aligned.
Qt::Alignment HorizontalFlag(Qt::Alignment paragraph)
{
    if (paragraph & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (paragraph & Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

CTextDrawing::CTextDrawing(const DrawingStyle& style) : CCallout(style)
{
    // Gives the text box its own outline type; Draw takes the text rectangle from it and paints
    // nothing without one.
    SetOutline(std::make_unique<CTextDrawingOutline>());
}

std::unique_ptr<CDrawable> CTextDrawing::Clone() const
{
    return CloneAs<CTextDrawing>();
}

void CTextDrawing::SetCharFormat(const QTextCharFormat& format)
{
    // Only properties present in the format are taken over, so a change that sets just italic
    // leaves face, weight and underline as they were.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        m_logFont.setFaceName(families.isEmpty() ? QString() : families.first());
    }
    // The font keeps just two weights: anything below FW_BOLD, such as a demi-bold 600, is stored
    // as normal.
    if (format.hasProperty(QTextFormat::FontWeight))
        m_logFont.lfWeight = format.fontWeight() >= platform::FW_BOLD ? platform::FW_BOLD : platform::FW_NORMAL;
    if (format.hasProperty(QTextFormat::FontItalic))
        m_logFont.lfItalic = format.fontItalic() ? 1 : 0;
    // Qt can record an underline under either property, so both are checked before the result is
    // read.
    if (format.hasProperty(QTextFormat::FontUnderline) || format.hasProperty(QTextFormat::TextUnderlineStyle))
        m_logFont.lfUnderline = format.fontUnderline() ? 1 : 0;
    if (m_pEditCtrl)
        m_pEditCtrl->applyCharFormatToAll(format);
}

int CTextDrawing::SetFillColor1(platform::COLORREF, int)
{
    return 1;
}

int CTextDrawing::SetFillColor2(platform::COLORREF)
{
    return 1;
}

int CTextDrawing::SetLineColor(platform::COLORREF)
{
    return 1;
}

int CTextDrawing::SetLineWidth(int32_t)
{
    return 1;
}

// The text is drawn straight onto the transparent effect image, so edge
// pixels of the anti-aliased glyphs carry their coverage as alpha.
void CTextDrawing::Draw(QImage& target, int32_t x, int32_t y, int)
{
    // While the editor is visible it shows the text itself; painting here as well would put the
    // text on screen twice.
    if (!m_pEditCtrl || !m_pEditCtrl->isHidden() || target.isNull() || !GetOutline())
        return;
    const QString text = m_pEditCtrl->toPlainText();
    if (text.isEmpty())
        return;
    platform::Rect r = GetOutline()->GetRect();
    r.offset(x, y);
    // Horizontal alignment comes from the paragraph in the editor, vertical alignment from the
    // drawing itself.
    const Qt::Alignment flags = HorizontalFlag(m_pEditCtrl->paragraphAlignment()) | VerticalFlag(m_nVertAlign);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(platform::toQFont(m_logFont));
    painter.setPen(platform::toQColor(m_textColor));
    painter.drawText(QRectF(r.toQRect()), int(flags) | Qt::TextWordWrap, text);
}

void CTextDrawingOutline::Draw(QPainter& painter, int32_t dx, int32_t dy, float zoom) const
{
    // No pen is set below: the caller's pen is used, which during a drag is the tracker's dotted
    // one.
    if (!IsTracking())
        return;
    const platform::Rect& r = m_rect;
    // Each corner is converted with the same offset and zoom, so the frame follows the box at
    // every scale.
    const QPoint topLeft(ToDevice(dx, r.left, zoom), ToDevice(dy, r.top, zoom));
    const QPoint bottomRight(ToDevice(dx, r.right, zoom), ToDevice(dy, r.bottom, zoom));
    painter.drawPolygon(
        QPolygon({topLeft, QPoint(bottomRight.x(), topLeft.y()), bottomRight, QPoint(topLeft.x(), bottomRight.y())}));
}

std::unique_ptr<COutline> CTextDrawingOutline::Clone() const
{
    auto copy = std::make_unique<CTextDrawingOutline>();
    CloneInto(*copy);
    return copy;
}
