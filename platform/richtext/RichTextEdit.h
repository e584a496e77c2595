#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QTextCharFormat>
#include <QTextEdit>

class QPainter;

namespace platform {

// Text is laid out at this resolution, as the stored font sizes expect.
inline constexpr int kLayoutDpi = 96;

// The in-place text editor of callouts and text boxes: a multi-line editor
// without frame or scroll bars whose text is laid out inside a formatting
// rectangle, that reads and writes its content as RTF and copies and pastes
// RTF alongside plain text.
class RichTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget* parent = nullptr);

    // The content as RTF (the rich-edit dialect), and back. A stream that is
    // not RTF, or too deeply nested, leaves the content as it was.
    QByteArray rtf() const;
    bool setRtf(QByteArrayView rtf, QString* error = nullptr);

    // The properties set in `format` go to the selection and become the
    // format of new text; properties it leaves unset stay as they are.
    void setCharFormat(const QTextCharFormat& format);
    // The format of the selection's first character (of the character
    // before the caret when nothing is selected).
    QTextCharFormat selectionCharFormat() const;
    // setCharFormat on the whole text; the selection is kept.
    void applyCharFormatToAll(const QTextCharFormat& format);
    // Alignment of the paragraphs the selection touches.
    void setParagraphAlignment(Qt::Alignment alignment);
    Qt::Alignment paragraphAlignment() const;

    // Where the text is laid out, in widget coordinates; by default the
    // whole widget. Text beyond the rectangle's height is clipped.
    void setFormattingRect(const QRect& rect);
    QRect formattingRect() const;

    // Laid-out lines of the whole text (at least 1).
    int lineCount() const;
    // Character position of the first character of a line; -1 past the end.
    int lineIndex(int line) const;
    // Top-left corner of a character's cell in widget coordinates.
    QPoint positionFromChar(int position) const;

    // The colour behind the text while the editor is shown.
    void setBackgroundColor(const QColor& color);

    // Paints the whole text as laid out for the rectangle's width, clipped
    // to the rectangle and without background. Every character is drawn at
    // `pointSize` when it is positive, else at the size it holds now; the
    // widget itself is not touched either way.
    void renderContent(QPainter& painter, const QRectF& target, qreal pointSize = 0) const;

protected:
    // Ctrl+B, Ctrl+I and Ctrl+U switch bold, italic and underline of the
    // selection, as in the control this stands in for; the editor claims
    // them before any shortcut of its window.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool toggleStyleByKey(const QKeyEvent& key);
    void ensureLayout() const;
    void applyFormattingRect();

    QRect m_formattingRect;  // null: the whole widget
};

}  // namespace platform
