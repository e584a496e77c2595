/*
 * Runs the property dialogs of the focused object and of the canvas. Each dialog is filled from
 * the current values, and a cancelled one changes no property. Accepted object values are written
 * straight to the object, while canvas values go through ApplyCanvasProperties, which checks them
 * and takes an undo entry only when size or colour differ.
 */
#include "annotation/ImgEditView.h"

#include "annotation/AnnotationProperty.h"
#include "annotation/Callout.h"
#include "annotation/Canvas.h"
#include "annotation/EditDialogRunner.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ObjectPropertiesDlg.h"
#include "settings/CalloutEffectSettings.h"

void CImgEditView::OnObjectProperties()
{
    CDrawable* object = GetFocusedObject();
    if (!object)
        return;
    // Not every object has an outline; without one the dialog starts with 0 for all three colours.
    const COutline* outline = object->GetOutline();
    CObjectPropertiesDlg dialog(this, object->GetOpacity(), object->IsShadowOn(), object->GetShadow(), HasTextObjects(),
                                outline ? outline->GetFillColor1() : 0, outline ? outline->GetFillColor2() : 0,
                                outline ? outline->GetLineColor() : 0);
    if (!RunEditDialog(dialog))
        return;
    object->SetOpacity(dialog.GetOpacity());
    // The dialog fills the record and returns the switch separately. Both are stored, so the
    // shadow's settings are kept even when it is off.
    ShadowRecord shadow;
    const bool shadowOn = dialog.GetShadow(shadow);
    object->SetShadow(shadow);
    object->SetShadowOn(shadowOn);
    object->SetFillColor1(dialog.GetFillColor1(), 0);
    object->SetFillColor2(dialog.GetFillColor2());
    object->SetLineColor(dialog.GetLineColor());
    // For a callout the chosen opacity also goes into the shared callout settings, beyond this one
    // object.
    if (dynamic_cast<CCallout*>(object))
        g_CalloutEffectSettings.opacity = dialog.GetOpacity();
    // Set before the refresh, so that the redraw does not reuse an effect made with the old
    // values.
    object->SetEffectStale(true);
    RefreshView();
}

void CImgEditView::OnCanvasProperties()
{
    // An insertion tool is left first, even if the dialog is then cancelled.
    CancelInsertTool();
    CCanvas* canvas = m_document->GetCanvas();
    if (!canvas)
        return;
    CAnnotationProperty dialog(this);
    dialog.m_width = canvas->GetWidth();
    dialog.m_height = canvas->GetHeight();
    dialog.m_color = canvas->GetBackgroundColor();
    dialog.m_autoStretch = m_document->m_canvasFollowsObjects ? 1 : 0;
    if (RunEditDialog(dialog))
        ApplyCanvasProperties({dialog.m_width, dialog.m_height, dialog.m_color, dialog.m_autoStretch});
}

// A width or height below 1 refuses the whole change, the follow flag and the colour included.
void CImgEditView::ApplyCanvasProperties(const CanvasProperties& chosen)
{
    CCanvas* canvas = m_document->GetCanvas();
    // A canvas has at least one pixel each way.
    if (!canvas || chosen.width < 1 || chosen.height < 1)
        return;
    // Only the value 1 turns following on. This comes before the comparison below, so switching
    // the flag alone still updates the layout and emits LayersChanged.
    m_document->m_canvasFollowsObjects = chosen.followsObjects == 1;
    SetBufferDirty();
    viewport()->update(DocumentRectToClient(canvas->GetInvalidRect()).toQRect());
    RecalcLayout();
    viewport()->update();
    emit LayersChanged();
    // Both answers are taken before SetSize, since afterwards the old size could no longer be
    // compared. Accepting the same size and colour takes no undo entry.
    const bool resized = chosen.width != canvas->GetWidth() || chosen.height != canvas->GetHeight();
    if (!resized && chosen.color == canvas->GetBackgroundColor())
        return;
    // The entry is taken before the change, so that Undo brings back the
    // former size and colour.
    m_selection.PushUndoFor(CSelectedObjs(canvas));
    canvas->SetEffectStale(true);
    canvas->SetSize({chosen.width, chosen.height});
    canvas->SetBackgroundColor(chosen.color);
    // A new colour alone moves nothing, so the layout is worked out again only for a new size.
    if (resized)
        RecalcLayout();
    canvas->Relayout(this);
    SetBufferDirty();
    viewport()->update();
}
