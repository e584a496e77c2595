/*
 * Holds a segment as two public end points that can be moved, compared and serialized.
 */
#pragma once

#include "platform/framework/RuntimeClass.h"

#include <cstdint>

// One straight piece of an outline, from (x1, y1) to (x2, y2).
class CSegment : public platform::CObject {
    QV_DECLARE_SERIAL(CSegment)

public:
    // Gives a segment of zero length at the origin.
    CSegment() = default;
    CSegment(int32_t ax1, int32_t ay1, int32_t ax2, int32_t ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

    void Offset(int32_t dx, int32_t dy);
    void Serialize(platform::Archive& ar) override;

    // Direction counts: (0, 0) to (5, 0) differs from (5, 0) to (0, 0).
    friend bool operator==(const CSegment& a, const CSegment& b)
    {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    }

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};
