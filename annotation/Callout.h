#pragma once

#include "annotation/DrawingObject.h"
#include "annotation/DrawingStyle.h"
#include "platform/richtext/RichTextEdit.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>

class CanvasView;
class CCalloutOutline;
class QEvent;
class QWidget;

// The base of every annotation that carries text: the balloon callouts, the
// cloud, the line callouts and the text box. The text lives in an in-place
// rich-text editor, a child of the editor view's client area, shown over
// the balloon while the user types and hidden otherwise; then the callout
// renders the editor's content into its effect image, so that the text
// takes part in the object's opacity and shadow.
//
// A callout without an editor (an undo state, a copy on the object
// clipboard, one read where no widgets can be made) keeps its text as RTF
// and plain text; the editor is made, and the kept text streamed into it,
// when the callout is attached to a view.
class CCallout : public CDrawingObject {
    QV_DECLARE_SERIAL(CCallout)

public:
    CCallout();
    explicit CCallout(const DrawingStyle& style);
    ~CCallout() override;

    void Serialize(platform::Archive& ar) override;

    int Refresh(int32_t originX, int32_t originY) override;
    void Draw(QImage& target, int32_t x, int32_t y, int flags) override;
    void DrawOutline(QPainter& painter, int32_t x, int32_t y, float zoom) override;
    void Undelete(int select) override;
    int SetFillColor1(platform::COLORREF color, int unused) override;
    int SetFillColor2(platform::COLORREF color) override;
    int SetTextColor(platform::COLORREF color) override;
    int SetFont(const platform::LOGFONTW& font, float zoom) override;
    void RecalcBounds(CImgEditView* view) override;
    platform::Rect GetInvalidRect() const override;
    void EndEdit() override;
    int IsEditing() const override;
    void SetEditing(bool editing) override;
    void Select(bool selected, int keepClosed) override;
    int EqualsState(const CDrawable& state) const override;
    void OnBoundsChanged(const platform::Rect& rect) override;
    void RestoreStyle(const CDrawingObject& state) override;

    virtual void SetFontHeight(int32_t height, float zoom);
    // Paragraph alignment of the selected paragraphs: 1 left, 2 right,
    // 3 centre. Returns 1.
    virtual int SetParaFormat(int32_t alignmentCode, int unused);
    virtual void SetVerticalAlign(int32_t alignment);
    // The selection and the format of new text take the format's set
    // properties.
    virtual void SetCharFormat(const QTextCharFormat& format);
    virtual QTextCharFormat GetCharFormat() const;
    virtual QString GetText() const;
    virtual void Delete();
    virtual void UpdateLayout();
    // Draws the text at document scale with the document origin at (dx, dy).
    virtual void RenderText(QImage& target, int32_t dx, int32_t dy);
    virtual void ApplyCharFormatToAll(const QTextCharFormat& format);

    // Makes the editor as a hidden child of `parent` over `rect` (parent
    // coordinates); 0 when no editor can be made.
    int CreateEditControl(QWidget* parent, const platform::Rect& rect);
    // The box becomes the text rectangle and the editor is placed over it;
    // the origin is the canvas origin in the parent's coordinates, used
    // when the parent is not a view.
    void PositionEditControl(int32_t originX, int32_t originY) override;
    void PlaceEditWindow(const platform::Rect& rect, int32_t originX, int32_t originY);
    QTextCharFormat BuildCharFormat(float zoom) const;
    void ApplyFontHeight(float zoom);
    void ApplyTextColor();
    void ApplyVerticalAlignment();
    // Moves the editor into another view's client area (or out of any with
    // null); an editor-less callout gets its editor there.
    void SetEditParent(QWidget* parent);
    // Hands a key or other event to the editor; 0 when there is none.
    int ForwardMessage(QEvent* event);
    // Makes the editor in the view's client area when there is none yet and
    // places it; what attaching to a view means.
    void AttachEditor(QWidget* viewClient);

    platform::RichTextEdit* EditControl() const { return m_pEditCtrl.data(); }
    const platform::LOGFONTW& GetLogFont() const { return m_logFont; }
    int32_t GetVerticalAlign() const { return m_nVertAlign; }
    CCalloutOutline* CalloutOutline() const;

protected:
    // The callout part of a clone: the drawing object, font, alignment,
    // shadow switch and the text as RTF and plain text; never an editor.
    void CloneCalloutInto(CCallout& clone) const;
    template <class Callout>
    std::unique_ptr<CDrawable> CloneAs() const
    {
        auto clone = std::make_unique<Callout>();
        CloneCalloutInto(*clone);
        return clone;
    }
    // The view whose client area holds the editor; null when none does.
    CanvasView* EditorView() const;
    float EditorZoom() const;
    // The text rectangle: the outline's inner rectangle less the line width.
    platform::Rect TextRect() const;

    QPointer<platform::RichTextEdit> m_pEditCtrl;  // owned; see the destructor
    int m_bTextActive = 0;
    platform::LOGFONTW m_logFont;
    int32_t m_nVertAlign = 1;
    QString m_strText;
    QByteArray m_rtfSnapshot;

private:
    // Streams the kept RTF into the editor; false when it is not RTF.
    bool LoadKeptText();
    // The canvas origin in the editor parent's coordinates.
    platform::Point EditorOrigin() const;
};

// The widget whose coordinates a view's document-to-client conversion
// answers in: the viewport of a scroll area, else the widget itself.
QWidget* ClientWidgetOf(QWidget* view);
