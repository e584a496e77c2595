/*
 * Applies colours, line styles, fonts, shadow and text formats to the focused object or, without
 * one, to the whole selection. A ribbon command reads its value from g_AnnotationToolState and
 * goes to a setter, which through ApplyToTargets records undo before changing anything. Callout
 * text commands go straight to one callout; character effects and vertical alignment take their
 * values from globals, which must be up to date before the call.
 */
#include "annotation/ImgEditView.h"

#include "annotation/Callout.h"
#include "annotation/CalloutShapes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/LineDrawing.h"
#include "common/CommandIds.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"

#include <QFont>
#include <QTextCharFormat>

namespace {

constexpr int32_t kBoldWeight = 700;

// Paragraph alignment codes of callout text.
constexpr int32_t kAlignLeft = 1;
// Right comes before centre in these codes, so they do not follow the order of positions across
// the line.
constexpr int32_t kAlignRight = 2;
constexpr int32_t kAlignCentre = 3;

// Passed to ApplyCalloutCharFormat as an int, because that member is declared outside this file
// and cannot name this local type.
enum class CharEffect { Bold, Italic, Underline };

// Matches the choice made in ApplyToTargets: a focused selected object, or else a group that is
// not empty.
bool HasTarget(const CImgEditView& view)
{
    return view.HasFocusedSelection() || !view.Selection().GetSelection().IsEmpty();
}

// The style setters' common course: the state before goes on the undo
// stack, then the focused selected object, or else every selected one,
// takes the value.
template <typename ToObject, typename ToSelection>
void ApplyToTargets(CImgEditView& view, ToObject toObject, ToSelection toSelection)
{
    view.SetBufferDirty();
    // Must precede the setters, because the recorded states are the ones Undo returns to.
    view.PushUndo();
    if (view.HasFocusedSelection())
        toObject(*view.GetFocusedObject());
    else
        toSelection(view.Selection().GetSelection());
}

bool HasLineEnds(const CDrawable& object)
{
    return dynamic_cast<const CLineDrawing*>(&object) || dynamic_cast<const CLineCallout*>(&object);
}

// The ribbon keeps line widths as gallery items; item 0 is one pixel.
int32_t WidthOfItem(int32_t item)
{
    return item + 1;
}

}  // namespace

void CImgEditView::ApplyRibbonStyle(uint commandId)
{
    // Comes before the target check, so a pending insert tool ends even when nothing is selected.
    CancelInsertTool();
    if (!HasTarget(*this))
        return;
    const AnnotationToolState& ribbon = g_AnnotationToolState;
    switch (commandId) {
    case ID_DRAWING_LINE_COLOR:
        SetLineColor(ribbon.drawLineColor);
        break;
    case ID_DRAWING_LINE_WIDTH:
        // The ribbon holds a gallery item and SetLineWidth takes pixels: item 2 becomes a width of
        // 3.
        SetLineWidth(WidthOfItem(ribbon.drawLineWidth));
        break;
    case ID_CALLOUT_LINE_WIDTH:
        SetLineWidth(WidthOfItem(ribbon.calloutLineWidth));
        break;
    case ID_LABEL_LINE_WIDTH:
        SetLineWidth(WidthOfItem(ribbon.labelLineWidth));
        break;
    case ID_LABEL_LINE_COLOR:
        SetLineColor(ribbon.labelLineColor);
        break;
    case ID_CALLOUT_FILL_COLOR1:
        SetFillColor1(ribbon.calloutFillColor1);
        break;
    case ID_CALLOUT_LINE_COLOR:
        SetLineColor(ribbon.calloutLineColor);
        break;
    case ID_FONT_COLOR:
        SetTextColor(ribbon.fontColor);
        break;
    case ID_CALLOUT_FILL_COLOR2:
        SetFillColor2(ribbon.calloutFillColor2);
        break;
    default:
        // An unknown command changed nothing, so it skips the refresh and the save.
        return;
    }
    // The colour setters only record and set, so their refresh and save happen here; SetLineWidth
    // also does both itself.
    RefreshFocusOrSelection();
    AutoSaveChanges();
}

void CImgEditView::SetTextColor(platform::COLORREF color)
{
    if (!HasTarget(*this))
        return;
    ApplyToTargets(
        *this, [color](CDrawable& o) { o.SetTextColor(color); }, [color](CSelectedObjs& s) { s.SetTextColor(color); });
}

// Expects a target: unlike SetTextColor it does not check for one, and ApplyRibbonStyle has
// already done so.
void CImgEditView::SetFillColor1(platform::COLORREF color)
{
    ApplyToTargets(
        *this, [color](CDrawable& o) { o.SetFillColor1(color, 0); },
        [color](CSelectedObjs& s) { s.SetFillColor1(color); });
}

void CImgEditView::SetFillColor2(platform::COLORREF color)
{
    ApplyToTargets(
        *this, [color](CDrawable& o) { o.SetFillColor2(color); },
        [color](CSelectedObjs& s) { s.SetFillColor2(color); });
}

void CImgEditView::SetLineColor(platform::COLORREF color)
{
    ApplyToTargets(
        *this, [color](CDrawable& o) { o.SetLineColor(color); }, [color](CSelectedObjs& s) { s.SetLineColor(color); });
}

void CImgEditView::SetLineWidth(int32_t width)
{
    ApplyToTargets(
        *this, [width](CDrawable& o) { o.SetLineWidth(width); }, [width](CSelectedObjs& s) { s.SetLineWidth(width); });
    // Kept in the settings whether or not an object took it.
    g_AnnotationSettings.lineWidth = width;
    RefreshFocusOrSelection();
    AutoSaveChanges();
}

void CImgEditView::SetLineEndStyle(int32_t style)
{
    ApplyToTargets(
        *this,
        [style](CDrawable& o) {
            // The cast is unchecked and rests on HasLineEnds: any type added there must derive
            // from CDrawingObject.
            if (HasLineEnds(o))
                static_cast<CDrawingObject&>(o).SetLineEndStyle(style);
        },
        [style](CSelectedObjs& s) {
            if (s.HasLines())
                s.SetLineEndStyle(style);
        });
    g_AnnotationSettings.lineEndStyle = style;
    RefreshFocusOrSelection();
    AutoSaveChanges();
}

void CImgEditView::ApplyFont(const platform::LOGFONTW& font)
{
    CancelInsertTool();
    if (!HasTarget(*this))
        return;
    const float zoom = m_zoom;
    // The lambdas may hold the font by reference, as ApplyToTargets runs them before it returns.
    ApplyToTargets(
        *this, [&font, zoom](CDrawable& o) { o.SetFont(font, zoom); },
        [&font, zoom](CSelectedObjs& s) { s.SetFont(font, zoom); });
    RefreshFocusOrSelection();
    AutoSaveChanges();
}

void CImgEditView::SetObjectShadow(bool on)
{
    CancelInsertTool();
    if (!HasTarget(*this))
        return;
    if (HasFocusedSelection()) {
        GetFocusedObject()->SetShadowOn(on);
        GetFocusedObject()->SetEffectStale(true);
    } else {
        m_selection.GetSelection().SetShadowOn(on);
    }
    RefreshFocusOrSelection();
    AutoSaveChanges();
}

// --- Callout text -----------------------------------------------------------

void CImgEditView::ApplyCalloutCharFormat(int effect)
{
    CCallout* callout = EditedCallout();
    if (!callout)
        return;
    // This global is the source of the new state, so it must be set before the command runs: a
    // non-zero lfItalic switches italic on, 0 switches it off.
    const platform::LOGFONTW& font = g_lfAnnotationFont;
    QTextCharFormat format;
    switch (CharEffect(effect)) {
    case CharEffect::Bold:
        // Compared for equality, so a weight of 600 or 800 gives normal text.
        format.setFontWeight(font.lfWeight == kBoldWeight ? QFont::Bold : QFont::Normal);
        break;
    case CharEffect::Italic:
        format.setFontItalic(font.lfItalic != 0);
        break;
    case CharEffect::Underline:
        format.setFontUnderline(font.lfUnderline != 0);
        break;
    }
    callout->SetCharFormat(format);
}

void CImgEditView::SetCalloutTextBold()
{
    ApplyCalloutCharFormat(int(CharEffect::Bold));
}

void CImgEditView::SetCalloutTextItalic()
{
    ApplyCalloutCharFormat(int(CharEffect::Italic));
}

void CImgEditView::SetCalloutTextUnderline()
{
    ApplyCalloutCharFormat(int(CharEffect::Underline));
}

void CImgEditView::AlignCalloutText(int32_t alignment)
{
    // A dynamic_cast of a null pointer gives null, so one check covers both no focus and a focused
    // object of another kind.
    auto* callout = dynamic_cast<CCallout*>(GetFocusedObject());
    if (!callout)
        return;
    callout->SetParaFormat(alignment, 0);
    SetBufferDirty();
    callout->SetEffectStale(true);
    g_nParaAlign = alignment;
    viewport()->update();
}

void CImgEditView::AlignCalloutTextLeft()
{
    AlignCalloutText(kAlignLeft);
}

void CImgEditView::AlignCalloutTextCenter()
{
    AlignCalloutText(kAlignCentre);
}

void CImgEditView::AlignCalloutTextRight()
{
    AlignCalloutText(kAlignRight);
}

// Top, middle and bottom all end here; the choice itself is read from g_nVertAlign, which has to
// hold it beforehand.
void CImgEditView::AlignCalloutTextVertically()
{
    auto* callout = dynamic_cast<CCallout*>(GetFocusedObject());
    if (!callout)
        return;
    callout->SetVerticalAlign(g_nVertAlign);
    SetBufferDirty();
    viewport()->update();
}

void CImgEditView::AlignCalloutTextTop()
{
    AlignCalloutTextVertically();
}

void CImgEditView::AlignCalloutTextMiddle()
{
    AlignCalloutTextVertically();
}

void CImgEditView::AlignCalloutTextBottom()
{
    AlignCalloutTextVertically();
}
