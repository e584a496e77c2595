#include "capture/ScrollOffset.h"

#include "capture/CaptureCompletion.h"
#include "capture/CaptureState.h"
#include "capture/ScreenRectSource.h"
#include "capture/ShutterSound.h"
#include "capture/UniquePixelMap.h"
#include "imaging/XImage.h"
#include "settings/CaptureSettings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kSmallStripHeight = 40;
constexpr int kMinDisplacement = 5;
// How many pixels ahead the slot of a value is asked for.
constexpr int kPrefetchDistance = 16;

int columnsOf(const ProbeStrip& strip)
{
    if (strip.columnWidth <= 0)
        return 0;
    return std::min(strip.rect.width() / strip.columnWidth, ProbeStrip::kMaxColumns);
}

// Compares the strip's flagged columns with the candidate whose top row is
// row `top` of `view` (a grab as wide as the strip). A strip moved by 4
// pixels or less is no result: such a match is as likely the still frame
// around the content.
int matchInView(const ProbeStrip& strip, const XImage& view, int top, int displacement, bool lenient)
{
    const XImage& probe = *strip.image;
    const int height = probe.m_nHeight;
    if (view.m_nWidth != probe.m_nWidth || top < 0 || top + height > view.m_nHeight)
        return 0;
    const int columns = columnsOf(strip);
    const size_t columnBytes = size_t(strip.columnWidth) * 3;
    int matched = 0;
    for (int column = 0; column < columns; ++column) {
        if (!strip.columnFlags[size_t(column)])
            continue;
        const size_t offset = size_t(column) * columnBytes;
        bool equal = true;
        for (int row = 0; row < height && equal; ++row)
            equal = std::memcmp(probe.GetDibRow(row) + offset, view.GetDibRow(top + row) + offset, columnBytes) == 0;
        if (!equal) {
            if (strip.colorCount < 100)
                break;
            continue;
        }
        ++matched;
        if (!lenient && strip.colorful() && columns > 3 && matched >= columns / 2 && displacement >= kMinDisplacement)
            return displacement;
    }
    if (matched == strip.nonUniformCount && strip.nonUniformCount != 0 && displacement >= kMinDisplacement)
        return displacement;
    return 0;
}

// The tops a search tries, in order: from `from` to `to` by `step` (1 or
// -1); empty when `to` lies behind `from`.
struct SearchRange {
    int from, to, step;
};

// Tries the strip at each top of the range against one grab of the rows they
// cover: while the screen is still, that is the same as one grab per
// candidate, at the cost of one server round trip instead of hundreds.
int searchStrip(const ProbeStrip& strip, SearchRange range, bool lenient, const ScreenRectSource& source)
{
    if (!strip.image)
        return 0;
    const auto [from, to, step] = range;
    const int height = strip.rect.height();
    if ((to - from) * step < 0 || height <= 0)
        return 0;
    const int first = std::min(from, to), last = std::max(from, to);
    XImage view;
    if (!source.Grab({strip.rect.left, first, strip.rect.right, last + height}, view))
        return 0;
    for (int y = from;; y += step) {
        if (const int d = matchInView(strip, view, y - first, strip.rect.top - y, lenient); d > 0)
            return d;
        if (y == to)
            return 0;
    }
}

// Strategy 1 takes the first small strip that matches, strategy 2 the first
// colourful one that does.
template <typename RangeOf>
int searchSmallStrips(int strategy, const RangeOf& rangeOf, const ScreenRectSource& source)
{
    for (int j = 1; j <= g_ScrollCapture.probeCount; ++j) {
        const ProbeStrip& strip = g_ScrollCapture.probes[size_t(j)];
        const int d = searchStrip(strip, rangeOf(strip), false, source);
        if (d > 0 && (strategy == 1 || strip.colorful()))
            return d;
    }
    return 0;
}

template <typename RangeOf>
int searchProbes(const RangeOf& rangeOf, const ScreenRectSource& source)
{
    const int strategy = ChooseProbeStrategy();
    if (strategy == 3) {
        const ProbeStrip& strip = g_ScrollCapture.probes[0];
        return searchStrip(strip, rangeOf(strip), true, source);
    }
    return searchSmallStrips(strategy, rangeOf, source);
}

uint64_t mixedIn(uint64_t hash, const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    return hash ^ hash >> 32;
}

// A 64-bit digest of the image's size and pixel bytes, in four lanes that
// the processor works on at once.
uint64_t fingerprintOf(const XImage& image)
{
    const uint64_t size64 = uint64_t(uint32_t(image.m_nWidth)) << 32 | uint32_t(image.m_nHeight);
    uint64_t a = size64 ^ 0x9E3779B97F4A7C15ull, b = size64 ^ 0xC2B2AE3D27D4EB4Full, c = size64 ^ 0x165667B19E3779F9ull,
             d = size64 ^ 0x27D4EB2F165667C5ull;
    if (image.HasDIB()) {
        const uint8_t* bytes = image.m_hDibBits.data();
        const size_t size = std::min(image.m_hDibBits.size(), size_t(image.GetBitsSize()));
        size_t i = 0;
        for (; i + 32 <= size; i += 32) {
            a = mixedIn(a, bytes + i);
            b = mixedIn(b, bytes + i + 8);
            c = mixedIn(c, bytes + i + 16);
            d = mixedIn(d, bytes + i + 24);
        }
        for (; i < size; ++i)
            a = (a ^ bytes[i]) * 0xC4CEB9FE1A85EC53ull;
    }
    uint64_t hash = a;
    for (const uint64_t lane : {b, c, d})
        hash = (hash ^ lane) * 0xFF51AFD7ED558CCDull;
    return hash ^ hash >> 29;
}

}  // namespace

void LayOutProbeStrips()
{
    ScrollCaptureState& s = g_ScrollCapture;
    const platform::Rect area = g_rcCapture;
    const int width = area.width(), height = area.height();
    int inset = 0;
    if (!s.controlClass)
        inset = width > 900 ? 120 : width > 500 ? 40 : 0;
    const int left = area.left + inset, right = area.right - inset;
    const int bottom = area.bottom - s.margin;

    ProbeStrip& large = s.probes[0];
    const int n = width >= 200 ? std::min(height / 3, 150) : height / 2 - 10;
    large.columnWidth = width >= 200 ? 60 : width;
    large.rect = {left, bottom - n, right, bottom};

    s.probeCount = std::clamp(n / kSmallStripHeight, 0, 5);
    int stripBottom = bottom;
    for (int j = 1; j <= s.probeCount; ++j) {
        ProbeStrip& strip = s.probes[size_t(j)];
        strip.rect = {left, stripBottom - kSmallStripHeight, right, stripBottom};
        strip.columnWidth = kSmallStripHeight;
        stripBottom = strip.rect.top - 1;
    }
}

void FreeProbeStrips()
{
    for (ProbeStrip& strip : g_ScrollCapture.probes)
        strip.image.reset();
}

void ComputeColumnFlags(ProbeStrip& strip)
{
    strip.columnFlags.fill(0);
    strip.nonUniformCount = 0;
    if (!strip.image)
        return;
    const XImage& image = *strip.image;
    const int columns = std::min(columnsOf(strip), image.m_nWidth / std::max(1, strip.columnWidth));
    const platform::COLORREF reference = image.GetPixel(0, 0);
    for (int column = 0; column < columns; ++column) {
        bool differs = false;
        for (int y = 0; y < image.m_nHeight && !differs; ++y)
            for (int x = column * strip.columnWidth; x < (column + 1) * strip.columnWidth && !differs; ++x)
                differs = image.GetPixel(x, y) != reference;
        strip.columnFlags[size_t(column)] = differs ? 1 : 0;
        strip.nonUniformCount += differs ? 1 : 0;
    }
}

void GrabProbeStrips(const ScreenRectSource& source)
{
    FreeProbeStrips();
    ScrollCaptureState& s = g_ScrollCapture;
    const int last = s.scrollMethod == 1 ? 0 : s.probeCount;
    for (int j = 0; j <= last; ++j) {
        ProbeStrip& strip = s.probes[size_t(j)];
        auto image = std::make_unique<XImage>();
        if (!source.Grab(strip.rect, *image))
            return;
        image->CountColors24();
        strip.colorCount = image->m_nColorCount;
        strip.image = std::move(image);
        ComputeColumnFlags(strip);
    }
    if (g_nCaptureMode == 14) {
        PlayShutterSound(g_CaptureSettings.soundEffect);
        const platform::Rect area = g_rcCapture;
        ShowCaptureEffect(g_CaptureSettings.visualEffect);
        g_rcCapture = area;
    }
}

int EstimateScrollOffset(const XImage& previous, const XImage& current)
{
    // Reused from tick to tick: the tables of a large area are tens of
    // megabytes, and the estimate runs ten times a second. Each tick's
    // current grab is the next tick's previous one, so the map of the last
    // current grab is kept with the fingerprint of its pixels and used again
    // when the same pixels come back.
    static UniquePixelMap maps[2];
    static uint64_t lastFingerprint = 0;
    static int last = 0;
    static std::vector<UniquePixelMap::Slot> entries;
    const uint64_t previousFingerprint = fingerprintOf(previous);
    if (previousFingerprint != lastFingerprint || !maps[last].built())
        BuildUniquePixelMap(previous, maps[last]);
    const UniquePixelMap& before = maps[last];
    UniquePixelMap& after = maps[1 - last];
    BuildUniquePixelMap(current, after);
    last = 1 - last;
    lastFingerprint = fingerprintOf(current);

    struct Displacement {
        int dx = 0, dy = 0;
        bool operator==(const Displacement&) const = default;
    };
    struct Candidate {
        uint32_t votes = 0;
        Displacement d;
    };
    // Votes per displacement, in an open-addressing table of its own.
    struct VoteSlot {
        uint64_t key = 0;
        uint32_t votes = 0;
    };
    static std::vector<VoteSlot> votes;
    votes.assign(std::bit_ceil(std::max<size_t>(64, size_t(previous.m_nHeight + current.m_nHeight) * 64)), {});
    const size_t mask = votes.size() - 1;
    size_t used = 0;

    Candidate best, second;
    const int w1 = std::max(1, before.width()), w2 = std::max(1, after.width());
    before.uniqueEntries(entries);
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index + kPrefetchDistance < entries.size())
            after.prefetch(entries[index + kPrefetchDistance].value);
        const UniquePixelMap::Slot& slot = entries[index];
        const uint32_t there = after.find(slot.value);
        if (there == UniquePixelMap::kEmpty)
            continue;
        const Displacement d{int(there % uint32_t(w2)) - int(slot.place % uint32_t(w1)),
                             int(there / uint32_t(w2)) - int(slot.place / uint32_t(w1))};
        const uint64_t key = (uint64_t(uint32_t(d.dx)) << 32 | uint32_t(d.dy)) + 1;
        size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (votes[i].key != 0 && votes[i].key != key)
            i = (i + 1) & mask;
        if (votes[i].key == 0) {
            // A table past half full would slow every probe: a displacement
            // first seen after that (a chance coincidence) gets no votes.
            if (++used > votes.size() / 2)
                continue;
            votes[i].key = key;
        }
        const uint32_t n = ++votes[i].votes;
        if (n >= best.votes) {
            if (d != best.d)
                second = best;
            best = {n, d};
        } else if (n >= second.votes && d != best.d) {
            second = {n, d};
        }
    }
    if (best.d.dy == 0 && second.d.dy != 0)
        return -second.d.dy;
    return -best.d.dy;
}

int ChooseProbeStrategy()
{
    const ScrollCaptureState& s = g_ScrollCapture;
    if (s.probes[0].rect.width() < 200 || s.scrollMethod == 1 || !s.browserClass || s.probeCount == 0)
        return 3;
    int colorful = 0;
    for (int j = 1; j <= s.probeCount; ++j)
        colorful += s.probes[size_t(j)].colorful() ? 1 : 0;
    if (colorful == s.probeCount)
        return 1;
    return colorful == 0 ? 3 : 2;
}

int SearchScrollOffset(const ScreenRectSource& source)
{
    const int areaTop = g_rcCapture.top;
    return searchProbes(
        [areaTop](const ProbeStrip& strip) {
            return SearchRange{strip.rect.top - 3, areaTop, -1};
        },
        source);
}

int SearchScrollOffsetBounded(const ScreenRectSource& source)
{
    const int areaTop = g_rcCapture.top, expected = g_ScrollCapture.expectedStep;
    return searchProbes(
        [areaTop, expected](const ProbeStrip& strip) {
            return SearchRange{std::max(strip.rect.top - expected, areaTop), strip.rect.top - 1, 1};
        },
        source);
}

int MatchProbeAt(int y, const ProbeStrip& strip, bool lenient, const ScreenRectSource& source)
{
    if (!strip.image)
        return 0;
    XImage view;
    if (!source.Grab({strip.rect.left, y, strip.rect.right, y + strip.rect.height()}, view))
        return 0;
    return matchInView(strip, view, 0, strip.rect.top - y, lenient);
}
