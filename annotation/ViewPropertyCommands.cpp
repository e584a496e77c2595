#include "annotation/ImgEditView.h"

#include "annotation/Callout.h"
#include "annotation/Canvas.h"
#include "annotation/EditDialogRunner.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ObjectPropertiesDlg.h"
#include "shell/settings/CalloutEffectSettings.h"

namespace {

CImgEditView::CanvasPropertiesDialog& canvasPropertiesDialog()
{
    static CImgEditView::CanvasPropertiesDialog dialog;
    return dialog;
}

}  // namespace

void CImgEditView::SetCanvasPropertiesDialog(CanvasPropertiesDialog dialog)
{
    canvasPropertiesDialog() = std::move(dialog);
}

void CImgEditView::OnObjectProperties()
{
    CDrawable* object = GetFocusedObject();
    if (!object)
        return;
    const COutline* outline = object->GetOutline();
    CObjectPropertiesDlg dialog(this, object->GetOpacity(), object->IsShadowOn(), object->GetShadow(),
                                HasTextObjects(), outline ? outline->GetFillColor1() : 0,
                                outline ? outline->GetFillColor2() : 0, outline ? outline->GetLineColor() : 0);
    if (!RunEditDialog(dialog))
        return;
    object->SetOpacity(dialog.GetOpacity());
    ShadowRecord shadow;
    const bool shadowOn = dialog.GetShadow(shadow);
    object->SetShadow(shadow);
    object->SetShadowOn(shadowOn);
    object->SetFillColor1(dialog.GetFillColor1(), 0);
    object->SetFillColor2(dialog.GetFillColor2());
    object->SetLineColor(dialog.GetLineColor());
    if (dynamic_cast<CCallout*>(object))
        g_CalloutEffectSettings.opacity = dialog.GetOpacity();
    object->SetEffectStale(true);
    RefreshView();
}

void CImgEditView::OnCanvasProperties()
{
    CancelInsertTool();
    CCanvas* canvas = document_->GetCanvas();
    if (!canvas || !canvasPropertiesDialog())
        return;
    const CanvasProperties current{canvas->GetWidth(), canvas->GetHeight(), canvas->GetBackgroundColor(),
                                   document_->m_canvasFollowsObjects ? 1 : 0};
    if (const std::optional<CanvasProperties> chosen = canvasPropertiesDialog()(this, current))
        ApplyCanvasProperties(*chosen);
}

void CImgEditView::ApplyCanvasProperties(const CanvasProperties& chosen)
{
    CCanvas* canvas = document_->GetCanvas();
    // A canvas has at least one pixel each way.
    if (!canvas || chosen.width < 1 || chosen.height < 1)
        return;
    document_->m_canvasFollowsObjects = chosen.followsObjects == 1;
    SetBufferDirty();
    viewport()->update(DocumentRectToClient(canvas->GetInvalidRect()).toQRect());
    RecalcLayout();
    viewport()->update();
    emit LayersChanged();
    const bool resized = chosen.width != canvas->GetWidth() || chosen.height != canvas->GetHeight();
    if (!resized && chosen.color == canvas->GetBackgroundColor())
        return;
    // The entry is taken before the change, so that Undo brings back the
    // former size and colour.
    selection_.PushUndoFor(CSelectedObjs(canvas));
    canvas->SetEffectStale(true);
    canvas->SetSize({chosen.width, chosen.height});
    canvas->SetBackgroundColor(chosen.color);
    if (resized)
        RecalcLayout();
    canvas->Relayout(this);
    SetBufferDirty();
    viewport()->update();
}
