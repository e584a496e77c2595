/*
 * Moves a segment and stores or loads its end points.
 */
#include "annotation/Segment.h"

#include "platform/framework/Archive.h"

QV_IMPLEMENT_SERIAL(CSegment, platform::CObject, 1)

void CSegment::Offset(int32_t dx, int32_t dy)
{
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
}

void CSegment::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        // Both branches must keep the order x1, y1, x2, y2, or stored segments load with their
        // coordinates swapped.
        ar.writeI32(x1);
        ar.writeI32(y1);
        ar.writeI32(x2);
        ar.writeI32(y2);
        return;
    }
    x1 = ar.readI32();
    y1 = ar.readI32();
    x2 = ar.readI32();
    y2 = ar.readI32();
}
