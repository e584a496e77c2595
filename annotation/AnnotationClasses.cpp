/*
 * Ties the drawing library's classes to the class registry and holds the shared object clipboard.
 * RegisterAnnotationClasses walks one fixed list of runtime class descriptions, covering pictures,
 * the canvas, outlines, drawings, labels and callouts, and adds each to the single ClassRegistry
 * instance. The long include list serves that table, since a class has to be declared before it
 * can be named there. The clipboard takes no part in the registration.
 */
#include "annotation/AnnotationClasses.h"

#include "annotation/AlphaImage.h"
#include "annotation/ArrowCalloutOutline.h"
#include "annotation/BracketDrawingOutline.h"
#include "annotation/CalloutShapes.h"
#include "annotation/Canvas.h"
#include "annotation/CloudCalloutOutline.h"
#include "annotation/DDBImage.h"
#include "annotation/Drawable.h"
#include "annotation/DrawingObject.h"
#include "annotation/DrawingObjectOutline.h"
#include "annotation/Drawings.h"
#include "annotation/EllipseDrawingOutline.h"
#include "annotation/Label.h"
#include "annotation/LabelOutline.h"
#include "annotation/LineCalloutOutline.h"
#include "annotation/LineDrawing.h"
#include "annotation/LineDrawingOutline.h"
#include "annotation/Outline.h"
#include "annotation/OvalCalloutOutline.h"
#include "annotation/RectOutline.h"
#include "annotation/RectangleDrawingOutline.h"
#include "annotation/RoundRectDrawingOutline.h"
#include "annotation/RoundedCalloutOutline.h"
#include "annotation/Segment.h"
#include "annotation/SquareBracketDrawingOutline.h"
#include "annotation/TextDrawing.h"

// One instance for the whole program. As a namespace-scope object it is destroyed after main
// returns, so anything still in it by then outlives main's local objects.
CDrawableArray g_ObjectClipboard;

void RegisterAnnotationClasses()
{
    auto& registry = platform::ClassRegistry::instance();
    // The list holds pointers because an initializer list cannot hold references. Shapes and their
    // outlines are separate classes with separate entries, such as CLabel and CLabelOutline. A new
    // serialisable class needs its own line, and a new shape with its own outline class needs two;
    // otherwise this function leaves them unregistered.
    for (const platform::RuntimeClass* cls : {
             QV_RUNTIME_CLASS(CDrawable),
             QV_RUNTIME_CLASS(CDDBImage),
             QV_RUNTIME_CLASS(CAlphaImage),
             QV_RUNTIME_CLASS(CCanvas),
             QV_RUNTIME_CLASS(COutline),
             QV_RUNTIME_CLASS(CSegment),
             QV_RUNTIME_CLASS(CRectOutline),
             QV_RUNTIME_CLASS(CDrawingObject),
             QV_RUNTIME_CLASS(CDrawingObjectOutline),
             QV_RUNTIME_CLASS(CLineDrawing),
             QV_RUNTIME_CLASS(CLineDrawingOutline),
             QV_RUNTIME_CLASS(CDrawings),
             QV_RUNTIME_CLASS(CRectangleDrawingOutline),
             QV_RUNTIME_CLASS(CRoundRectDrawingOutline),
             QV_RUNTIME_CLASS(CEllipseDrawingOutline),
             QV_RUNTIME_CLASS(CBracketDrawingOutline),
             QV_RUNTIME_CLASS(CSquareBracketDrawingOutline),
             QV_RUNTIME_CLASS(CLabel),
             QV_RUNTIME_CLASS(CLabelOutline),
             QV_RUNTIME_CLASS(CRectCallout),
             QV_RUNTIME_CLASS(CRectCalloutOutline),
             QV_RUNTIME_CLASS(CRoundedRectCallout),
             QV_RUNTIME_CLASS(CRoundedCalloutOutline),
             QV_RUNTIME_CLASS(COvalCallout),
             QV_RUNTIME_CLASS(COvalCalloutOutline),
             QV_RUNTIME_CLASS(CLeftArrowCallout),
             QV_RUNTIME_CLASS(CLeftArrowCalloutOutline),
             QV_RUNTIME_CLASS(CRightArrowCallout),
             QV_RUNTIME_CLASS(CRightArrowCalloutOutline),
             QV_RUNTIME_CLASS(CCloudCallout),
             QV_RUNTIME_CLASS(CCloudCalloutOutline),
             QV_RUNTIME_CLASS(CLineCallout),
             QV_RUNTIME_CLASS(CLine1Callout),
             QV_RUNTIME_CLASS(CLine1CalloutOutline),
             QV_RUNTIME_CLASS(CLine2Callout),
             QV_RUNTIME_CLASS(CLine2CalloutOutline),
             QV_RUNTIME_CLASS(CTextDrawing),
             QV_RUNTIME_CLASS(CTextDrawingOutline),
         })
        registry.add(*cls);
}
