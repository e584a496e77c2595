/*
 * Copies an outline's segments by index into a vector that no longer depends on the outline.
 */
#include "annotation/tests/OutlineSegments.h"

std::vector<CSegment> Segments(const COutline& outline)
{
    std::vector<CSegment> segments;
    for (int32_t i = 0; i < outline.GetSegmentCount(); ++i)
        segments.push_back(outline.GetSegment(i));
    return segments;
}
