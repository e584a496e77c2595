#pragma once

#include "capture/ScrollCaptureState.h"

#include <cstdint>
#include <vector>

class ScreenRectSource;
class XImage;

// How far the content of the capture area moved between two grabs: an
// estimate that votes on pixel values found exactly once in each grab, and a
// fallback search for the probe strips taken before the scroll step. The
// state is g_ScrollCapture and the area g_rcCapture.

// The values of a blurred copy of an image that occur exactly once in it,
// with their places: an open-addressing table sized to the image.
class UniquePixelMap {
public:
    struct Slot {
        uint32_t value = 0;
        // y * width + x of the one occurrence; kEmpty for a free slot,
        // kRepeated once the value was seen again.
        uint32_t place = kEmpty;
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr uint32_t kRepeated = 0xFFFFFFFEu;

    // Empties the table and makes room for that many distinct values.
    void reset(int width, size_t values);
    // Counts one more occurrence of the value at the place.
    void add(uint32_t value, uint32_t place);
    // Asks the memory for the value's slot ahead of an add or find: the
    // table is far larger than the caches, and waiting for each slot in turn
    // would cost most of the estimate.
    void prefetch(uint32_t value) const { __builtin_prefetch(&m_slots[homeSlot(value)]); }
    // The place of a value that occurs once; kEmpty otherwise.
    uint32_t find(uint32_t value) const;
    int width() const { return m_width; }
    // Every slot, in the table's own order (by hash of the value, then by
    // probing): a fixed order for a given image.
    const std::vector<Slot>& entries() const { return m_slots; }

private:
    // The high bits of the product mix every bit of the value; blurred
    // pixels differ mostly in their low bits.
    size_t homeSlot(uint32_t value) const { return size_t((uint64_t(value) * 0x9E3779B97F4A7C15ull) >> m_shift); }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    int m_width = 0;
};

// The strips' rectangles and column widths and the probe count from the area
// and the margin.
void LayOutProbeStrips();
// Grabs strip 0, and strips 1 to k unless the scroll method is 1; a failed
// grab leaves that strip and the later ones without an image. In mode 14 a
// complete grab is marked with the shutter sound and the on-screen effect.
void GrabProbeStrips(const ScreenRectSource& source);
void FreeProbeStrips();
void ComputeColumnFlags(ProbeStrip& strip);

// The unique values of the image, blurred with radius 3, inside a border of
// 3 pixels; an image without pixels gives an empty map.
void BuildUniquePixelMap(const XImage& image, UniquePixelMap& result);
// The upward movement in pixels from the previous grab to the current one
// (0 or negative when there is none).
int EstimateScrollOffset(const XImage& previous, const XImage& current);

// 1 (the first matching small strip), 2 (the first colourful one) or 3
// (strip 0 alone).
int ChooseProbeStrategy();
// The upward displacement of the probe strips, at least 5 pixels, or 0: over
// the whole range above each strip, or within the expected step only.
int SearchScrollOffset(const ScreenRectSource& source);
int SearchScrollOffsetBounded(const ScreenRectSource& source);
// Whether the strip's content lies with its top at row y of the screen now:
// the displacement (at least 5 pixels) or 0.
int MatchProbeAt(int y, const ProbeStrip& strip, bool lenient, const ScreenRectSource& source);
