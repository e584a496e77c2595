/*
 * Keeps a callout's text in a rich-text editor widget and moves it between that widget, the
 * document record and the drawn picture. While the editor is shown it paints the text itself; once
 * it is hidden, Draw renders its content into the target image. Without an editor the text stays
 * in m_rtfSnapshot and m_strText until one is created and LoadKeptText fills it. Geometry comes
 * before layout: the editor is placed from the outline's inner rectangle, then UpdateLayout aligns
 * the text inside the window. Select and the colour and font setters also mark the effect stale.
 */
#include "annotation/Callout.h"

#include "annotation/CalloutOutline.h"
#include "annotation/CalloutText.h"
#include "annotation/CanvasView.h"
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "imaging/PackedRichText.h"
#include "platform/framework/Archive.h"
#include "platform/richtext/RichTextEdit.h"
#include "settings/AnnotationToolState.h"
#include "settings/CalloutEffectSettings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

using platform::Archive;
using platform::ArchiveError;
using platform::Point;
using platform::Rect;

QV_IMPLEMENT_ABSTRACT(CCallout, CDrawingObject, 1)

namespace {

// Widgets need a QApplication. With a plain QCoreApplication, or no application object at all, the
// cast gives null and callouts keep their text without an editor.
bool CanMakeWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The view a document read into is shown in, as a widget.
QWidget* DocumentViewWidget(const Archive& ar)
{
    // The static cast relies on the archive's document being a CImgEditDoc. The view is then cast
    // dynamically, so a view that is no widget gives null and the editor is made without a parent.
    const auto* doc = static_cast<const CImgEditDoc*>(ar.document());
    return doc ? dynamic_cast<QWidget*>(doc->GetView()) : nullptr;
}

}  // namespace

QWidget* ClientWidgetOf(QWidget* view)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
        return area->viewport();
    return view;
}

CCallout::CCallout()
{
    m_nVertAlign = g_nVertAlign;
    SetOpacity(g_CalloutEffectSettings.opacity);
    SetShadowOn(true);
}

// Delegates first so that the tool defaults are in place; a style without a font keeps the default
// one.
CCallout::CCallout(const DrawingStyle& style) : CCallout()
{
    if (style.font)
        m_logFont = *style.font;
    m_textColor = style.textColor;
}

// The editor is a child of the view's client area, which deletes it when
// the view goes first; the pointer then reads null.
CCallout::~CCallout()
{
    delete m_pEditCtrl.data();
}

CCalloutOutline* CCallout::CalloutOutline() const
{
    return dynamic_cast<CCalloutOutline*>(GetOutline());
}

// --- Records ---------------------------------------------------------------

void CCallout::Serialize(Archive& ar)
{
    CDrawingObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.writeI32(m_nVertAlign);
        QByteArray packed;
        int32_t unpackedLength = 0;
        // The live editor wins over the snapshot, which is not updated while the user types and
        // may be behind it.
        const QByteArray rtf = m_pEditCtrl ? m_pEditCtrl->rtf() : m_rtfSnapshot;
        if (PackRichText(m_logFont, rtf, packed, unpackedLength) == 0)
            throw std::runtime_error("callout text could not be packed");
        ar.writeI32(unpackedLength);
        ar.writeI32(int32_t(packed.size()));
        ar.writeBytes(packed);
        return;
    }
    m_nVertAlign = ar.documentVersion() >= 5 ? ar.readI32() : AlignTop;
    const int32_t unpackedLength = ar.readI32();
    const int32_t packedLength = ar.readI32();
    // Checked before the cast to size_t, which would turn a negative length into a huge one.
    if (packedLength < 0)
        throw ArchiveError(ArchiveError::Cause::BadRecord, "callout text of negative length");
    const QByteArray packed = ar.readBytes(size_t(packedLength));
    const std::optional<UnpackedRichText> block =
        UnpackRichText(packed, packedLength, unpackedLength, ar.documentVersion() >= 7);
    if (!block)
        throw ArchiveError(ArchiveError::Cause::BadRecord, "callout text block");
    m_logFont = block->font;
    // Kept before the widget test below, so a callout read without a GUI still has its text to
    // save again or to load into an editor later.
    m_rtfSnapshot = block->rtf;
    m_strText.clear();
    if (!CanMakeWidgets())
        return;
    QWidget* view = DocumentViewWidget(ar);
    if (!CreateEditControl(view ? ClientWidgetOf(view) : nullptr, TextRect()))
        return;
    if (!LoadKeptText())
        throw ArchiveError(ArchiveError::Cause::BadRecord, "callout text is not RTF");
    // Comes after the text is loaded, since it resizes the characters that are in the editor at
    // that moment. The zoom is that of the view holding the editor, or 1 when there is none.
    ApplyFontHeight(EditorZoom());
    ApplyTextColor();
}

// --- The editor's life -----------------------------------------------------

int CCallout::CreateEditControl(QWidget* parent, const Rect& rect)
{
    if (!CanMakeWidgets())
        return 0;
    // An existing editor is reused and at most moved to the new parent, so calling this again
    // makes no second widget.
    if (!m_pEditCtrl)
        m_pEditCtrl = new platform::RichTextEdit(parent);
    else if (m_pEditCtrl->parentWidget() != parent)
        m_pEditCtrl->setParent(parent);
    m_pEditCtrl->setGeometry(rect.toQRect());
    if (COutline* outline = GetOutline())
        m_pEditCtrl->setBackgroundColor(platform::toQColor(outline->GetFillColor1()));
    m_pEditCtrl->hide();
    SetCharFormat(BuildCharFormat(1.0f));
    SetParaFormat(g_nParaAlign, 0);
    // Only the plain text is cleared. The RTF snapshot stays, because callers follow up with
    // LoadKeptText, which streams it in and refills m_strText from the editor.
    m_strText.clear();
    return 1;
}

// Having no editor, or an empty snapshot, counts as success; false means only that the editor
// refused the RTF. In that case m_strText keeps its former value.
bool CCallout::LoadKeptText()
{
    if (!m_pEditCtrl)
        return true;
    if (!m_rtfSnapshot.isEmpty() && !m_pEditCtrl->setRtf(m_rtfSnapshot))
        return false;
    m_strText = m_pEditCtrl->toPlainText();
    return true;
}

void CCallout::AttachEditor(QWidget* viewClient)
{
    SetEffectStale(true);
    if (!m_pEditCtrl) {
        if (!CreateEditControl(viewClient, TextRect()))
            return;
        LoadKeptText();
        ApplyFontHeight(EditorZoom());
        // Closed; an object the view already selected stays selected.
        Select(IsSelected(), 1);
        // Select has just set this flag for a selected object although the editor stays closed, so
        // it is cleared again here.
        m_bTextActive = 0;
    } else if (m_pEditCtrl->parentWidget() != viewClient) {
        SetEditParent(viewClient);
    }
    const Point origin = EditorOrigin();
    PositionEditControl(origin.x, origin.y);
    UpdateLayout();
}

// This and AttachEditor call each other but cannot loop: this one hands over only when there is no
// editor, and AttachEditor calls back only when there is one.
void CCallout::SetEditParent(QWidget* parent)
{
    QWidget* client = parent ? ClientWidgetOf(parent) : nullptr;
    if (!m_pEditCtrl) {
        if (client)
            AttachEditor(client);
        return;
    }
    // Qt hides a widget when its parent changes, so the state is noted first and an open editor is
    // shown again. Without a client it stays hidden, as it would otherwise become a top-level
    // window.
    const bool shown = !m_pEditCtrl->isHidden();
    m_pEditCtrl->setParent(client);
    if (shown && client)
        m_pEditCtrl->show();
}

void CCallout::RecalcBounds(CImgEditView* view)
{
    SetEffectStale(true);
    if (view)
        AttachEditor(view->viewport());
}

int CCallout::Refresh(int32_t originX, int32_t originY)
{
    PositionEditControl(originX, originY);
    UpdateLayout();
    return 1;
}

// Climbs the parent chain because the editor sits in the view's viewport and not directly in the
// view. Null means no editor or a parent outside any view; EditorZoom then answers 1 and
// EditorOrigin (0,0).
CanvasView* CCallout::EditorView() const
{
    if (!m_pEditCtrl)
        return nullptr;
    for (QWidget* w = m_pEditCtrl->parentWidget(); w; w = w->parentWidget())
        if (auto* view = dynamic_cast<CanvasView*>(w))
            return view;
    return nullptr;
}

float CCallout::EditorZoom() const
{
    const CanvasView* view = EditorView();
    return view ? view->GetZoom() : 1.0f;
}

Point CCallout::EditorOrigin() const
{
    const CanvasView* view = EditorView();
    return view ? view->DocumentToClient({0, 0}) : Point{};
}

Rect CCallout::TextRect() const
{
    const CDrawingObjectOutline* outline = DrawingOutline();
    if (!outline)
        return {};
    Rect r = outline->GetInnerRect();
    r.inflate(-outline->GetLineWidth(), -outline->GetLineWidth());
    return r;
}

void CCallout::PositionEditControl(int32_t originX, int32_t originY)
{
    const CDrawingObjectOutline* outline = DrawingOutline();
    if (!m_pEditCtrl || !outline)
        return;
    const Rect inner = outline->GetInnerRect();
    SetBoxFromRect(inner);
    PlaceEditWindow(inner, originX, originY);
}

void CCallout::PlaceEditWindow(const Rect& rect, int32_t originX, int32_t originY)
{
    if (!m_pEditCtrl)
        return;
    Rect r = rect;
    // Inside a view both corners are converted separately, so the window's size follows the view's
    // mapping as well as its position. The passed origin is used only outside a view, where the
    // rectangle is shifted without scaling.
    if (const CanvasView* view = EditorView()) {
        const Point topLeft = view->DocumentToClient(rect.topLeft());
        const Point bottomRight = view->DocumentToClient(rect.bottomRight());
        r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    } else {
        r.offset(originX, originY);
    }
    // The last line's descenders would otherwise be cut by the window.
    r.bottom -= m_pEditCtrl->fontMetrics().descent();
    m_pEditCtrl->setGeometry(r.toQRect());
    m_pEditCtrl->update();
}

int CCallout::ForwardMessage(QEvent* event)
{
    if (!m_pEditCtrl)
        return 0;
    QCoreApplication::sendEvent(m_pEditCtrl.data(), event);
    return 1;
}

// --- Editing state ---------------------------------------------------------

void CCallout::Select(bool selected, int keepClosed)
{
    SetEffectStale(true);
    CDrawable::Select(selected, 0);
    if (!m_pEditCtrl)
        return;
    const bool inView = EditorView() != nullptr;
    const Point origin = EditorOrigin();
    if (selected && !keepClosed) {
        if (inView) {
            ApplyFontHeight(EditorZoom());
            PositionEditControl(origin.x, origin.y);
        }
        UpdateLayout();
        // An editor outside any view would open as a window of its own.
        if (m_pEditCtrl->parentWidget()) {
            m_pEditCtrl->show();
            m_pEditCtrl->setFocus();
        }
    } else {
        m_pEditCtrl->hide();
        if (inView)
            PositionEditControl(origin.x, origin.y);
        UpdateLayout();
    }
    // Follows the selection even when keepClosed left the editor hidden; a caller that needs it
    // off must clear it afterwards, as AttachEditor does.
    m_bTextActive = selected ? 1 : 0;
}

// Closes the editor but leaves the object selected. Once hidden, the editor no longer paints the
// text and Draw takes over.
void CCallout::EndEdit()
{
    if (m_pEditCtrl)
        m_pEditCtrl->hide();
    m_bTextActive = 0;
}

int CCallout::IsEditing() const
{
    return m_bTextActive;
}

void CCallout::SetEditing(bool editing)
{
    m_bTextActive = editing ? 1 : 0;
}

void CCallout::Delete()
{
    MarkDeleted(true);
    Select(false, 0);
}

void CCallout::Undelete(int select)
{
    MarkDeleted(false);
    Select(select != 0, 0);
}

// Places the editor over the rectangle it is given and, unlike PositionEditControl, does not write
// that rectangle back into the object's box.
void CCallout::OnBoundsChanged(const Rect& rect)
{
    if (!m_pEditCtrl)
        return;
    const Point origin = EditorOrigin();
    PlaceEditWindow(rect, origin.x, origin.y);
    UpdateLayout();
}

// --- Formats ---------------------------------------------------------------

QTextCharFormat CCallout::BuildCharFormat(float zoom) const
{
    const COutline* outline = GetOutline();
    return ::BuildCharFormat(m_logFont, zoom, m_textColor, outline ? outline->GetFillColor1() : 0xFFFFFF);
}

void CCallout::SetCharFormat(const QTextCharFormat& format)
{
    if (m_pEditCtrl)
        m_pEditCtrl->setCharFormat(format);
}

QTextCharFormat CCallout::GetCharFormat() const
{
    return m_pEditCtrl ? m_pEditCtrl->selectionCharFormat() : QTextCharFormat();
}

// Works through the editor's selection, so the user's cursor is saved first and put back at the
// end; otherwise the whole text would stay selected and the next key would replace it.
void CCallout::ApplyCharFormatToAll(const QTextCharFormat& format)
{
    if (!m_pEditCtrl)
        return;
    const QTextCursor saved = m_pEditCtrl->textCursor();
    m_pEditCtrl->selectAll();
    SetCharFormat(format);
    // Empty paragraphs take their height from their marks.
    for (QTextBlock b = m_pEditCtrl->document()->begin(); b.isValid(); b = b.next())
        QTextCursor(b).mergeBlockCharFormat(format);
    m_pEditCtrl->setTextCursor(saved);
}

// Applies a format that holds only a size, to the whole text. A font height of 0 means no size is
// set, and the text keeps the sizes it has.
void CCallout::ApplyFontHeight(float zoom)
{
    SetEffectStale(true);
    if (!m_pEditCtrl || m_logFont.lfHeight == 0)
        return;
    ApplyCharFormatToAll(SizeOnlyFormat(FontHeightTwips(m_logFont.lfHeight, zoom)));
}

void CCallout::ApplyTextColor()
{
    SetEffectStale(true);
    if (!m_pEditCtrl)
        return;
    QTextCharFormat color;
    color.setForeground(platform::toQColor(m_textColor));
    SetCharFormat(color);
}

// The field is set first because ApplyFontHeight reads the height from it.
void CCallout::SetFontHeight(int32_t height, float zoom)
{
    m_logFont.lfHeight = height;
    ApplyFontHeight(zoom);
}

int CCallout::SetParaFormat(int32_t alignmentCode, int)
{
    if (m_pEditCtrl)
        m_pEditCtrl->setParagraphAlignment(ParagraphAlignmentFromCode(alignmentCode));
    return 1;
}

void CCallout::SetVerticalAlign(int32_t alignment)
{
    m_nVertAlign = alignment;
    ApplyVerticalAlignment();
    SetEffectStale(true);
}

void CCallout::UpdateLayout()
{
    ApplyVerticalAlignment();
}

// Measures the text as it is laid out now and lets AlignedFormattingRect work out where it goes
// within the client rectangle. It depends on the window's size and the line positions, so it has
// to run again after either changes.
void CCallout::ApplyVerticalAlignment()
{
    if (!m_pEditCtrl)
        return;
    platform::RichTextEdit& edit = *m_pEditCtrl;
    TextExtent text;
    text.lineCount = edit.lineCount();
    // Qt reports 0 when the format carries no point size; the document's default font then stands
    // in. A point is 20 twips, so 12 points become 240.
    double points = edit.selectionCharFormat().fontPointSize();
    if (points <= 0)
        points = edit.document()->defaultFont().pointSizeF();
    text.selectionTwips = int32_t(std::lround(points * 20));
    text.firstLineY = edit.positionFromChar(edit.lineIndex(0)).y();
    text.lastLineY = edit.positionFromChar(edit.lineIndex(text.lineCount - 1)).y();
    const Rect client = Rect::fromQRect(edit.rect());
    edit.setFormattingRect(AlignedFormattingRect(client, m_nVertAlign, text).toQRect());
}

QString CCallout::GetText() const
{
    return m_pEditCtrl ? m_pEditCtrl->toPlainText() : m_strText;
}

// --- Style setters -----------------------------------------------------------

int CCallout::SetFillColor1(platform::COLORREF color, int)
{
    SetEffectStale(true);
    COutline* outline = GetOutline();
    if (!m_pEditCtrl || !outline || outline->GetFillColor1() == color)
        return 0;
    m_pEditCtrl->setBackgroundColor(platform::toQColor(color));
    // Character backgrounds are cleared throughout the text, so that runs with a background of
    // their own do not cover the new fill colour.
    QTextCharFormat transparent;
    transparent.setBackground(QBrush(Qt::NoBrush));
    ApplyCharFormatToAll(transparent);
    outline->SetFillColor1(color);
    m_pEditCtrl->hide();
    return 1;
}

int CCallout::SetFillColor2(platform::COLORREF color)
{
    SetEffectStale(true);
    if (m_pEditCtrl)
        m_pEditCtrl->hide();
    if (COutline* outline = GetOutline())
        outline->SetFillColor2(color);
    return 0;
}

int CCallout::SetTextColor(platform::COLORREF color)
{
    SetEffectStale(true);
    m_textColor = color;
    ApplyTextColor();
    return 0;
}

// An equal font ends the call early. Otherwise the new font is stored before the two calls after
// it, which both read it: the first resizes the whole text, the second gives the full format to
// the selection and to new text.
int CCallout::SetFont(const platform::LOGFONTW& font, float zoom)
{
    SetEffectStale(true);
    if (FontEquals(font, m_logFont))
        return 0;
    m_logFont = font;
    ApplyFontHeight(zoom);
    SetCharFormat(BuildCharFormat(zoom));
    return 0;
}

// --- Drawing -----------------------------------------------------------------

void CCallout::DrawOutline(QPainter& painter, int32_t x, int32_t y, float zoom)
{
    if (COutline* outline = GetOutline())
        outline->DrawStyled(painter, x, y, zoom);
    if (m_pEditCtrl)
        m_pEditCtrl->update();
}

void CCallout::Draw(QImage& target, int32_t x, int32_t y, int flags)
{
    if (GetOutline() && GetOutline()->IsTracking())
        return;
    CDrawable::Draw(target, x, y, flags);
    // A visible editor shows the text itself, so rendering it here too would draw it twice.
    if (IsDeleted() || !m_pEditCtrl || !m_pEditCtrl->isHidden() || target.isNull())
        return;
    PositionEditControl(x, y);
    UpdateLayout();
    // For a target already in ARGB32 this shares the pixels with it. Painting detaches the copy,
    // which leaves the target as the untouched picture for the comparison below.
    QImage withText = target.convertToFormat(QImage::Format_ARGB32);
    RenderText(withText, x, y);
    // Text that lands where the balloon left the picture transparent is
    // made opaque; the balloon's own pixels keep their values.
    if (withText.size() == target.size() && target.format() == QImage::Format_ARGB32) {
        const size_t count = size_t(target.width()) * size_t(target.height());
        const auto* before = reinterpret_cast<const uint32_t*>(target.constBits());
        auto* after = reinterpret_cast<uint32_t*>(withText.bits());
        // A pixel that the text changed gets full alpha and keeps its colour bits: 0x40202020
        // becomes 0xFF202020. Equal pixels are skipped, so areas without text stay as transparent
        // as they were.
        for (size_t i = 0; i < count; ++i)
            if (after[i] != before[i])
                after[i] |= 0xFF000000u;
    }
    target = withText.convertToFormat(target.format());
}

void CCallout::RenderText(QImage& target, int32_t dx, int32_t dy)
{
    const CDrawingObjectOutline* outline = DrawingOutline();
    if (!m_pEditCtrl || !outline)
        return;
    Rect r = Rect::fromQRect(m_pEditCtrl->formattingRect());
    // The formatting rectangle is in editor pixels, which the view has scaled; dividing by the
    // zoom brings it back to document units. At zoom 2, a left edge of 20 becomes 10.
    if (EditorView()) {
        const double zoom = EditorZoom();
        r = {int32_t(r.left / zoom), int32_t(r.top / zoom), int32_t(r.right / zoom), int32_t(r.bottom / zoom)};
    }
    const Rect inner = outline->GetInnerRect();
    r.offset(inner.left + dx, inner.top + dy);
    // The size is taken at zoom 1 whatever the view shows, because the picture is drawn at
    // document scale. 0 is passed when the font has no height.
    const qreal points = m_logFont.lfHeight != 0 ? TwipsToPoints(FontHeightTwips(m_logFont.lfHeight, 1.0f)) : 0;
    QPainter painter(&target);
    m_pEditCtrl->renderContent(painter, QRectF(r.toQRect()), points);
}

// The outline's points, such as a balloon's tips, can lie outside the box, so they widen the area
// to repaint. Points (50,200) and (80,20) give a reach of 50,20,80,200 before the margin for a
// selected object is added.
Rect CCallout::GetInvalidRect() const
{
    Rect r = CDrawable::GetInvalidRect();
    std::vector<Point> points;
    if (const COutline* outline = GetOutline())
        outline->GetPoints(points);
    Rect reach{INT_MAX, INT_MAX, 0, 0};
    for (const Point& p : points) {
        reach.left = std::min(reach.left, p.x);
        reach.top = std::min(reach.top, p.y);
        reach.right = std::max(reach.right, p.x);
        reach.bottom = std::max(reach.bottom, p.y);
    }
    if (IsSelected())
        reach.inflate(8, 8);
    return r.united(reach);
}

// --- Undo states -------------------------------------------------------------

void CCallout::CloneCalloutInto(CCallout& clone) const
{
    CloneDrawingInto(clone);
    clone.m_logFont = m_logFont;
    clone.m_nVertAlign = m_nVertAlign;
    if (m_pEditCtrl) {
        clone.m_rtfSnapshot = m_pEditCtrl->rtf();
        clone.m_strText = m_pEditCtrl->toPlainText();
    } else {
        clone.m_rtfSnapshot = m_rtfSnapshot;
        clone.m_strText = m_strText;
    }
}

// The base part runs first, then the kept text is replaced and streamed into an existing editor. A
// state that is no callout restores the base part only.
void CCallout::RestoreStyle(const CDrawingObject& state)
{
    CDrawingObject::RestoreStyle(state);
    const auto* callout = dynamic_cast<const CCallout*>(&state);
    if (!callout)
        return;
    m_logFont = callout->m_logFont;
    m_rtfSnapshot = callout->m_rtfSnapshot;
    m_strText = callout->m_strText;
    if (!m_pEditCtrl)
        return;
    LoadKeptText();
    if (const COutline* outline = GetOutline())
        m_pEditCtrl->setBackgroundColor(platform::toQColor(outline->GetFillColor1()));
}

// Returns 1 when the states differ, in spite of its name. Colour, font and text are tested here,
// and whatever they do not settle is left to the base class.
int CCallout::EqualsState(const CDrawable& state) const
{
    const auto* callout = dynamic_cast<const CCallout*>(&state);
    if (!callout)
        return CDrawingObject::EqualsState(state);
    if (callout->m_textColor != m_textColor || !FontEquals(callout->m_logFont, m_logFont))
        return 1;
    // Tested only with a live editor, which is where the text can have changed since the state was
    // cloned.
    if (m_pEditCtrl && m_pEditCtrl->toPlainText() != callout->m_strText)
        return 1;
    return CDrawingObject::EqualsState(state);
}
