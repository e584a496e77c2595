/*
 * Switches the active editing tool, tells the ribbon which tools are checked and enabled, and
 * moves the selection. m_toolState is the shared state: the tool methods set it, some directly and
 * others through SetTool, CancelInsertTool takes the insert tools back to kSelect, and the ribbon
 * callbacks read it.
 */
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
    // SelectCropTool stops the canvas from following the objects; leaving a pending crop area
    // turns that on again.
    if (m_toolState == kCropAreaPending)
        m_document->m_canvasFollowsObjects = true;
    m_pointerOverCanvas = false;
    // Runs before the new state is stored, or it could put kSelect in its place.
    CancelInsertTool();
    if (HasFocusedSelection())
        GetFocusedObject()->EndEdit();
    m_toolState = state;
    RefreshView();
}

void CImgEditView::SelectDrawTool()
{
    m_pointerOverCanvas = false;
    m_toolState = kInsertDrawing;
    m_hitCode = HitCreate;
}

void CImgEditView::SelectCalloutTool()
{
    m_pointerOverCanvas = false;
    m_toolState = kInsertCallout;
    m_hitCode = HitCreate;
}

void CImgEditView::SelectLabelTool()
{
    m_pointerOverCanvas = false;
    m_toolState = kInsertLabel;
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
    m_document->m_canvasFollowsObjects = false;
    SetTool(kCropTool);
}

void CImgEditView::SelectColorCheckerTool()
{
    SetTool(kColorChecker);
}

void CImgEditView::CancelInsertTool()
{
    // Other tools, such as blur or crop, keep their state, so this can be called whatever tool is
    // active.
    if (m_toolState != kRubberBandSelect && m_toolState != kInsertCallout && m_toolState != kInsertDrawing &&
        m_toolState != kInsertLabel)
        return;
    viewport()->unsetCursor();
    m_toolState = kSelect;
}

// The callbacks capture this, so the view must outlive their use by the registry.
void CImgEditView::RegisterToolUpdates(platform::CommandRegistry& registry)
{
    // The ribbon runs these commands; the view decides their states.
    registry.overrideUpdate(ID_TOOL_ERASER, [this](platform::CommandUpdate& u) {
        // The button stays checked from the drag through the pending area.
        u.setCheck(m_toolState == kEraserTool || m_toolState == kEraserAreaPending);
        u.enable(HoldsImageLayer(m_document->GetObjects()));
    });
    registry.overrideUpdate(ID_TOOL_CROP, [this](platform::CommandUpdate& u) {
        u.setCheck(m_toolState == kCropTool || m_toolState == kCropAreaPending);
        u.enable(HasPicture());
    });
    registry.overrideUpdate(ID_GROUP_SELECTION, [this](platform::CommandUpdate& u) {
        // A range test: the group states must stay next to each other in the enum, between these
        // two.
        u.setCheck(m_toolState >= kRubberBandSelect && m_toolState <= kTrackingGroup);
        u.enable(m_document->HasAnnotations());
    });
}

void CImgEditView::MoveSelectionBy(int32_t dx, int32_t dy)
{
    // A focused object moves alone; the group moves only without one.
    if (HasFocusedSelection()) {
        GetFocusedObject()->Offset(dx, dy);
        GetFocusedObject()->SetEffectStale(true);
    } else {
        for (CDrawable* object : m_selection.GetSelection()) {
            object->Offset(dx, dy);
            object->SetEffectStale(true);
        }
    }
    SetBufferDirty();
    RecalcLayout();
    viewport()->update();
    emit LayersChanged();
}
