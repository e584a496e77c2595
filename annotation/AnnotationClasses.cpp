#include "annotation/AnnotationClasses.h"

#include "annotation/AlphaImage.h"
#include "annotation/ArrowCalloutOutline.h"
#include "annotation/CalloutShapes.h"
#include "annotation/Canvas.h"
#include "annotation/CloudCalloutOutline.h"
#include "annotation/DDBImage.h"
#include "annotation/Drawable.h"
#include "annotation/LineCalloutOutline.h"
#include "annotation/OvalCalloutOutline.h"
#include "annotation/Outline.h"
#include "annotation/RectOutline.h"
#include "annotation/RoundedCalloutOutline.h"
#include "annotation/Segment.h"
#include "annotation/TextDrawing.h"

CDrawableArray g_ObjectClipboard;

void RegisterAnnotationClasses()
{
    auto& registry = platform::ClassRegistry::instance();
    for (const platform::RuntimeClass* cls : {
             QV_RUNTIME_CLASS(CDrawable),
             QV_RUNTIME_CLASS(CDDBImage),
             QV_RUNTIME_CLASS(CAlphaImage),
             QV_RUNTIME_CLASS(CCanvas),
             QV_RUNTIME_CLASS(COutline),
             QV_RUNTIME_CLASS(CSegment),
             QV_RUNTIME_CLASS(CRectOutline),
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
