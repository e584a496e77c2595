/*
 * Implements a QTextEdit whose content travels as RTF and whose text is laid out at a fixed 96
 * dots per inch inside a formatting rectangle. Character formats from the keyboard and from
 * callers meet in setCharFormat, which updates the selection, the format for new typing and the
 * marks of empty paragraphs. The rectangle is turned into viewport margins, and the line and
 * position queries call ensureLayout first, so they also work while the editor is hidden. Painting
 * elsewhere uses a clone of the document, and the clipboard carries RTF beside the formats of the
 * base class.
 */
#include "platform/richtext/RichTextEdit.h"

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <optional>

namespace platform {
namespace {

// Copying offers the same bytes under both names; pasting tries this one first.
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlt = QStringLiteral("application/rtf");

// Point sizes become pixels at 96 per inch whatever the screen says, so
// that the text a document carries wraps and renders alike everywhere.
QPaintDevice* layoutDevice()
{
    // The image serves only for its resolution. 96 / 0.0254 rounds to 3780 dots per metre, which
    // makes 12 point text 16 pixels high. It is static because layouts hold on to the pointer.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

enum class Style { Bold, Italic, Underline };

// The modifiers must be exactly Ctrl, so Ctrl+Shift+B is not taken for bold.
std::optional<Style> styleKey(const QKeyEvent& key)
{
    if (key.modifiers() != Qt::ControlModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_B:
        return Style::Bold;
    case Qt::Key_I:
        return Style::Italic;
    case Qt::Key_U:
        return Style::Underline;
    default:
        return std::nullopt;
    }
}

}  // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Like the control it stands in for, it takes RTF and plain text from
    // the clipboard: HTML would bring tables and pictures that RTF written
    // for that control cannot keep, so they would vanish at the next save.
    setAcceptRichText(false);
    // Qt's default document margin would shift the text inside the formatting rectangle and narrow
    // its lines.
    document()->setDocumentMargin(0);
    document()->documentLayout()->setPaintDevice(layoutDevice());
}

QByteArray RichTextEdit::rtf() const
{
    return WriteRtf(*document());
}

// On failure it returns before the cursor is touched, so caret and selection stay too. On success
// the caret goes to the start, with nothing selected.
bool RichTextEdit::setRtf(QByteArrayView rtf, QString* error)
{
    if (!ReadRtf(rtf, document(), error))
        return false;
    QTextCursor start(document());
    setTextCursor(start);
    return true;
}

void RichTextEdit::setCharFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    // This also sets the format for the next typed text, which a change through the copied cursor
    // alone would not do.
    mergeCurrentCharFormat(format);
    // An empty paragraph keeps its format in its mark, so that typing into
    // it, and saving it, uses the new format.
    if (cursor.block().length() <= 1)
        cursor.mergeBlockCharFormat(format);
}

bool RichTextEdit::event(QEvent* event)
{
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key arrive as a normal press, which keyPressEvent handles. The type is tested first because
    // the cast is valid only for key events. A read-only editor leaves the keys to its window.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly() && styleKey(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void RichTextEdit::keyPressEvent(QKeyEvent* event)
{
    // The read-only test must come first, since toggleStyleByKey already changes the text when it
    // recognises the key.
    if (!isReadOnly() && toggleStyleByKey(*event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextEdit::toggleStyleByKey(const QKeyEvent& key)
{
    const std::optional<Style> style = styleKey(key);
    if (!style)
        return false;
    // The first selected character decides for the whole selection: if it is bold and the rest is
    // not, Ctrl+B makes everything normal.
    const QTextCharFormat current = selectionCharFormat();
    // Holds just the toggled property, so the merge leaves fonts, sizes and colours as they are.
    QTextCharFormat change;
    switch (*style) {
    case Style::Bold:
        // Any weight above normal counts as bold, so semi-bold text goes to normal first.
        change.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Style::Italic:
        change.setFontItalic(!current.fontItalic());
        break;
    case Style::Underline:
        change.setFontUnderline(!current.fontUnderline());
        break;
    }
    setCharFormat(change);
    return true;
}

QTextCharFormat RichTextEdit::selectionCharFormat() const
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        const int start = cursor.selectionStart();
        // charFormat describes the character before the cursor. For a selection from 4 to 9,
        // position 5 gives the format of the character at 4. Only the local copy of the cursor
        // moves.
        cursor.setPosition(start + 1);
    }
    return cursor.charFormat();
}

void RichTextEdit::applyCharFormatToAll(const QTextCharFormat& format)
{
    const QTextCursor saved = textCursor();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // Paragraph marks have a format of their own, which empty paragraphs use for their height and
    // for new text, so it is merged separately.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor mark(b);
        mark.mergeBlockCharFormat(format);
    }
    setTextCursor(saved);
    // Comes after the selection is restored, because the typing format belongs to the editor's
    // current cursor.
    mergeCurrentCharFormat(format);
}

void RichTextEdit::setParagraphAlignment(Qt::Alignment alignment)
{
    // Only the alignment is set, so the merge keeps indents and other paragraph properties.
    QTextBlockFormat format;
    format.setAlignment(alignment);
    textCursor().mergeBlockFormat(format);
}

Qt::Alignment RichTextEdit::paragraphAlignment() const
{
    // With several paragraphs selected, this is the one holding the caret end of the selection.
    return textCursor().blockFormat().alignment();
}

void RichTextEdit::setFormattingRect(const QRect& rect)
{
    m_formattingRect = rect;
    applyFormattingRect();
}

QRect RichTextEdit::formattingRect() const
{
    // A null rectangle has zero width and height; setting one returns the editor to using the
    // whole widget.
    return m_formattingRect.isNull() ? rect() : m_formattingRect;
}

void RichTextEdit::applyFormattingRect()
{
    if (m_formattingRect.isNull()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const QRect r = m_formattingRect;
    // QRect::right() is left + width - 1, hence the extra 1. In a widget 200 wide, a rectangle at
    // 10 with width 150 has right() 159 and needs a margin of 40. A rectangle reaching past the
    // widget gets margin 0 there.
    setViewportMargins(r.left(), r.top(), std::max(0, width() - r.right() - 1), std::max(0, height() - r.bottom() - 1));
}

void RichTextEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // The right and bottom margins depend on the widget's size, so they are worked out again after
    // a resize.
    applyFormattingRect();
}

// The editor sets the text width only when its viewport gets a resize
// event, which a hidden editor never does; measuring must not wait for that.
void RichTextEdit::ensureLayout() const
{
    const qreal width = formattingRect().width();
    if (lineWrapMode() == WidgetWidth && document()->textWidth() != width)
        document()->setTextWidth(width);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    // The result is not needed: Qt lays out long documents step by step, and asking for the last
    // block forces everything before it to be finished.
    layout->blockBoundingRect(document()->lastBlock());
}

int RichTextEdit::lineCount() const
{
    ensureLayout();
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    return std::max(1, lines);
}

int RichTextEdit::lineIndex(int line) const
{
    if (line < 0)
        return -1;
    ensureLayout();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int count = b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
        if (line < count) {
            // textStart counts from the start of the paragraph, so the block's position is added
            // below.
            const int offset = b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineAt(line).textStart() : 0;
            return b.position() + offset;
        }
        line -= count;
    }
    return -1;
}

QPoint RichTextEdit::positionFromChar(int position) const
{
    ensureLayout();
    QTextCursor cursor(document());
    // characterCount includes the final paragraph mark, so the last valid position is one less; in
    // an empty document that is 0.
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    // cursorRect is relative to the viewport, which the formatting rectangle may have moved within
    // the widget.
    return cursorRect(cursor).topLeft() + viewport()->geometry().topLeft();
}

void RichTextEdit::setBackgroundColor(const QColor& color)
{
    // Only the viewport's palette changes; renderContent takes the widget's own.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, color);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
}

void RichTextEdit::renderContent(QPainter& painter, const QRectF& target, qreal pointSize) const
{
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDocumentMargin(0);
    // The clone has a layout of its own, which must be given the same resolution to wrap like the
    // editor.
    copy->documentLayout()->setPaintDevice(layoutDevice());
    if (pointSize > 0) {
        QTextCharFormat size;
        size.setFontPointSize(pointSize);
        QTextCursor all(copy.get());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(size);
        // Empty paragraphs take their height from their marks.
        for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
            QTextCursor(b).mergeBlockCharFormat(size);
    }
    copy->setTextWidth(target.width());
    painter.save();
    // The clip is set before the translation, while the target is still in the painter's
    // coordinates, and it only narrows a clip the caller has set.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The drawing clip is in document coordinates, which start at 0, 0 after the translation.
    context.clip = QRectF(QPointF(0, 0), target.size());
    copy->documentLayout()->draw(&painter, context);
    painter.restore();
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const
{
    // The editor's own data computes its formats lazily and lists only
    // those; copy them into plain data that can carry RTF as well.
    const std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& type : base->formats())
        data->setData(type, base->data(type));
    // WriteRtf takes a whole document, so the selection is put into a temporary one. It gets the
    // editor's default font, which applies to text that names no font itself.
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(textCursor().selection());
    const QByteArray rtf = WriteRtf(selection);
    data->setData(kRtfMime, rtf);
    data->setData(kRtfMimeAlt, rtf);
    return data;
}

// With rich text switched off, the base class looks only for plain text, so RTF has to be accepted
// here.
bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlt) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    for (const QString& type : {kRtfMime, kRtfMimeAlt}) {
        if (!source->hasFormat(type))
            continue;
        QTextCursor cursor = textCursor();
        // If the RTF cannot be inserted, the other type is tried and then the base class, which
        // falls back to plain text.
        if (InsertRtf(source->data(type), cursor)) {
            // The insertion worked on a copy of the cursor, so the editor has to be given its new
            // position.
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

}  // namespace platform
