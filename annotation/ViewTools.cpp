#include "annotation/DDBImage.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QScrollBar>

namespace {

bool HoldsImageLayer(const CDrawableArray& objects)
{
    for (int i = 0; i < objects.GetSize(); ++i)
        if (dynamic_cast<const CDDBImage*>(objects.GetAt(i)))
            return true;
    return false;
}

}  // namespace

void CImgEditView::SetTool(int state)
{
    if (toolState_ == kCropAreaPending)
        document_->m_canvasFollowsObjects = true;
    pointerOverCanvas_ = false;
    CancelInsertTool();
    if (HasFocusedSelection())
        GetFocusedObject()->EndEdit();
    toolState_ = state;
    RefreshView();
}

void CImgEditView::SelectDrawTool()
{
    pointerOverCanvas_ = false;
    toolState_ = kInsertDrawing;
    hitCode_ = HitCreate;
}

void CImgEditView::SelectCalloutTool()
{
    pointerOverCanvas_ = false;
    toolState_ = kInsertCallout;
    hitCode_ = HitCreate;
}

void CImgEditView::SelectLabelTool()
{
    pointerOverCanvas_ = false;
    toolState_ = kInsertLabel;
    ClearSelection();
}

void CImgEditView::SelectBlurTool()
{
    SetTool(kBlurTool);
}

void CImgEditView::SelectHighlightTool()
{
    SetTool(kHighlightTool);
}

void CImgEditView::SelectEraserTool()
{
    SetTool(kEraserTool);
}

void CImgEditView::SelectCropTool()
{
    document_->m_canvasFollowsObjects = false;
    SetTool(kCropTool);
}

void CImgEditView::SelectColorCheckerTool()
{
    SetTool(kColorChecker);
}

void CImgEditView::CancelInsertTool()
{
    if (toolState_ != kRubberBandSelect && toolState_ != kInsertCallout && toolState_ != kInsertDrawing &&
        toolState_ != kInsertLabel)
        return;
    viewport()->unsetCursor();
    toolState_ = kSelect;
}

void CImgEditView::RegisterToolUpdates(platform::CommandRegistry& registry)
{
    // The ribbon runs these commands; the view decides their states.
    registry.overrideUpdate(ID_TOOL_ERASER, [this](platform::CommandUpdate& u) {
        u.setCheck(toolState_ == kEraserTool || toolState_ == kEraserAreaPending);
        u.enable(HoldsImageLayer(document_->GetObjects()));
    });
    registry.overrideUpdate(ID_TOOL_CROP, [this](platform::CommandUpdate& u) {
        u.setCheck(toolState_ == kCropTool || toolState_ == kCropAreaPending);
        u.enable(HasPicture());
    });
    registry.overrideUpdate(ID_GROUP_SELECTION, [this](platform::CommandUpdate& u) {
        u.setCheck(toolState_ >= kRubberBandSelect && toolState_ <= kTrackingGroup);
        u.enable(document_->HasAnnotations());
    });
}

void CImgEditView::MoveSelectionBy(int32_t dx, int32_t dy)
{
    if (HasFocusedSelection()) {
        GetFocusedObject()->Offset(dx, dy);
        GetFocusedObject()->SetEffectStale(true);
    } else {
        for (CDrawable* object : selection_.GetSelection()) {
            object->Offset(dx, dy);
            object->SetEffectStale(true);
        }
    }
    SetBufferDirty();
    RecalcLayout();
    viewport()->update();
    emit LayersChanged();
}
