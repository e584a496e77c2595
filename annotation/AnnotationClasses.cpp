#include "annotation/AnnotationClasses.h"

#include "annotation/AlphaImage.h"
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/Drawable.h"
#include "annotation/Outline.h"
#include "annotation/RectOutline.h"
#include "annotation/Segment.h"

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
         })
        registry.add(*cls);
}
