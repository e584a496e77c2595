#include "shell/ribbon/GalleryItemObjects.h"

#include "shell/ribbon/AnnotationToolRules.h"

#include "annotation/CalloutShapes.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/HitCodes.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/Label.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/ToolObjects.h"
#include "settings/AnnotationToolState.h"

namespace {

// The sizes the objects are made at, in document pixels: about what a
// gallery picture holds, so lines and borders keep their real widths.
constexpr platform::Rect ShapeBox{0, 0, 48, 26};
constexpr platform::Rect CalloutBody{0, 0, 44, 20};
constexpr platform::Rect LineBox{ShapeBox.left, ShapeBox.bottom / 2, ShapeBox.right, ShapeBox.bottom / 2};
constexpr int32_t LabelSize = 26;

// Placed as the creating drag leaves it: a line starts as a point at the
// press and its end follows the drag; a shape takes the box, and the last
// step of the drag lays out what depends on it (a callout's pointer, a
// cloud's bubbles).
std::unique_ptr<CDrawable> Placed(std::unique_ptr<CDrawable> object, const platform::Rect& box)
{
    object->SetOutlineRect(box);
    if (auto* outline = dynamic_cast<CDrawingObjectOutline*>(object->GetOutline())) {
        const bool line = dynamic_cast<CLineDrawingOutline*>(outline) != nullptr;
        int32_t dx = line ? box.width() : 0, dy = line ? box.height() : 0;
        outline->DragBy(dx, dy, HitCreate);
    }
    object->SetShadowOn(false);
    return object;
}

}  // namespace

std::unique_ptr<CDrawable> DrawingItemObject(const AnnotationToolState& state, int item)
{
    AnnotationToolState chosen = state;
    ChooseDrawStyle(chosen, item);
    const int shape = DrawingShapeCodeOf(item);
    return Placed(MakeDrawing(shape, DrawingToolStyle(chosen)),
                  shape == CImgEditDoc::kLineDrawing ? LineBox : ShapeBox);
}

std::unique_ptr<CDrawable> CalloutItemObject(const AnnotationToolState& state, int item)
{
    return Placed(MakeCallout(CalloutShapeCodeOf(item), CalloutToolStyle(state)), CalloutBody);
}

std::unique_ptr<CDrawable> LabelItemObject(const AnnotationToolState& state, int item)
{
    const CLabel::Placement placement{LabelStyleOf(item), LabelSize, 1, LabelSize / 2, LabelSize / 2};
    auto label = std::make_unique<CLabel>(LabelToolStyle(state), placement);
    label->SetShadowOn(false);
    return label;
}

std::unique_ptr<CDrawable> TailStyleItemObject(const AnnotationToolState& state, int item)
{
    DrawingStyle style = CalloutToolStyle(state);
    style.lineEndStyle = item + 1;
    return Placed(MakeDrawing(CImgEditDoc::kLineDrawing, style), LineBox);
}
