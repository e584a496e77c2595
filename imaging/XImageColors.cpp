/*
 * Counts the distinct colours of the DIB, derives from the count the smallest depth that fits, and
 * reads and compares pixels. Rows come from GetDibRow, so row 0 is the top one whichever way the
 * block is stored. CountDibColors picks a counter by depth and changes nothing; GetColorCount and
 * GetLeastBitsPerPixel build the DIB first and hand the result to KeepColorCount, which stores it
 * in m_nColorCount. GetPixel resolves table indices to colours, and the near-colour test and the
 * mixed-depth comparison rest on it.
 */
#include "imaging/XImage.h"

#include "platform/core/MessageService.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

using platform::COLORREF;

namespace {

// One bit for each of the 2^24 colours, in 256 planes of 8 KB (one per blue
// value: 256 rows of 32 bytes, the row the green value, the bit the red
// value). A plane is made the first time its blue value is met, so a
// picture with few blues needs little memory. The colours are counted as
// their bits are set: counting the bits afterwards would read every plane
// again.
class ColorBitPlanes {
public:
    static constexpr size_t kPlaneBytes = 256 * 32;

    // False when a plane cannot be had.
    bool set(uint8_t blue, uint8_t green, uint8_t red)
    {
        std::unique_ptr<uint8_t[]>& plane = m_planes[blue];
        if (!plane) {
            // The trailing parentheses zero the plane; without them stray bits would pass for
            // colours already met. A failed allocation gives null here instead of throwing.
            plane.reset(new (std::nothrow) uint8_t[kPlaneBytes]());
            if (!plane)
                return false;
        }
        // Green 2 and red 10 give byte 2 * 32 + 1 = 65 and bit 0x80 >> 2 = 0x20.
        uint8_t& byte = plane[size_t(green) * 32 + red / 8];
        const uint8_t bit = uint8_t(0x80 >> (red % 8));
        m_count += (byte & bit) ? 0 : 1;
        byte |= bit;
        return true;
    }

    int count() const { return m_count; }

private:
    std::array<std::unique_ptr<uint8_t[]>, 256> m_planes;
    int m_count = 0;
};

// The limits stay within a byte: a target of 5 accepts 0 to 15, a target of 250 accepts 240 to
// 255.
bool isNear(uint8_t value, uint8_t target)
{
    constexpr int kTolerance = 10;
    return value >= std::max(target - kTolerance, 0) && value <= std::min(target + kTolerance, 255);
}

// The counts below read the DIB only, so that a worker thread may count
// while the image stays unchanged.
int count4(const XImage& image)
{
    // Marks table indices, not colours: two entries holding the same colour count as two when
    // pixels use both.
    std::array<bool, 16> used{};
    for (int y = 0; y < image.m_nHeight; ++y) {
        const uint8_t* row = image.GetDibRow(y);
        if (!row)
            break;
        for (int x = 0; x < image.m_nWidth; ++x)
            used[(x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F] = true;
    }
    return int(std::count(used.begin(), used.end(), true));
}

int count8(const XImage& image)
{
    std::array<bool, 256> used{};
    for (int y = 0; y < image.m_nHeight; ++y) {
        const uint8_t* row = image.GetDibRow(y);
        if (!row)
            break;
        for (int x = 0; x < image.m_nWidth; ++x)
            used[row[x]] = true;
    }
    return int(std::count(used.begin(), used.end(), true));
}

std::optional<int> count24(const XImage& image)
{
    // CountColors24 comes here without checking the depth, so a picture with a colour table is
    // turned away before its indices are read as colour bytes.
    if (image.m_nBitsPerPixel != 24 && image.m_nBitsPerPixel != 32)
        return 0;
    // A 32-bit ARGB picture keeps its colour bytes in the same order, with
    // alpha after them.
    const int step = image.m_nBitsPerPixel / 8;
    ColorBitPlanes planes;
    for (int y = 0; y < image.m_nHeight; ++y) {
        const uint8_t* p = image.GetDibRow(y);
        if (!p)
            return 0;
        for (int x = 0; x < image.m_nWidth; ++x, p += step) {
            if (!planes.set(p[0], p[1], p[2]))
                return std::nullopt;
        }
    }
    return planes.count();
}

}  // namespace

std::optional<int> XImage::CountDibColors() const
{
    switch (m_nBitsPerPixel) {
    case 1:
        // Taken from the depth without reading a pixel, so an all-white picture counts 2 as well.
        return 2;
    case 2:
    case 3:
    case 4:
        return count4(*this);
    case 5:
    case 6:
    case 7:
    case 8:
        return count8(*this);
    case 24:
    case 32:
        return count24(*this);
    default:
        return 0;
    }
}

void XImage::KeepColorCount(std::optional<int> counted)
{
    if (!counted)
        platform::messageBox(uint32_t(IDS_INSUFFICIENT_MEMORY));
    m_nColorCount = counted.value_or(0);
}

int XImage::GetColorCount()
{
    if (!MakeDIB())
        return 0;
    // Zero doubles as "not yet counted", so a failed count is tried again on the next call. A
    // stored count is returned as it is, so code that changes pixels has to clear the field.
    if (m_nColorCount == 0)
        KeepColorCount(CountDibColors());
    return m_nColorCount;
}

void XImage::CountColors24()
{
    KeepColorCount(count24(*this));
}

int XImage::LeastBitsPerPixel(int bitsPerPixel, int colours)
{
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return bitsPerPixel;
    // The result is never below 4. With 200 colours both depths give 8; with 257, a depth of 24
    // stays 24.
    if (colours <= 16)
        return 4;
    if (bitsPerPixel == 8 || colours <= 256)
        return 8;
    return 24;
}

int XImage::GetLeastBitsPerPixel(int bitsPerPixel)
{
    if (!MakeDIB())
        return bitsPerPixel;
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return bitsPerPixel;
    // Counted at the depth the DIB really has, whatever the caller believes.
    KeepColorCount(CountDibColors());
    return LeastBitsPerPixel(bitsPerPixel, m_nColorCount);
}

COLORREF XImage::GetPixel(int x, int y) const
{
    // Black is 0 too, so a caller that must tell it from a miss checks the range first.
    if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight)
        return 0;
    const uint8_t* row = GetDibRow(y);
    if (!row)
        return 0;
    switch (m_nBitsPerPixel) {
    case 24:
    case 32: {
        const uint8_t* p = row + size_t(x) * size_t(m_nBitsPerPixel / 8);
        return platform::RGB(p[2], p[1], p[0]);
    }
    case 1:
    case 4:
    case 8: {
        const platform::RGBQUAD* table = GetColorTable();
        if (!table || m_hDibHeader.size() < size_t(GetHeaderSize()))
            return 0;
        // Pixels fill a byte from its high bits down. At 4 bits, x = 3 gives offset 12: byte 1,
        // shift 8 - 4 - 4 = 0, mask 0x0F, the low half. At 1 bit, x = 10 gives byte 1, shift 5,
        // mask 1.
        const int bitOffset = x * m_nBitsPerPixel;
        const int index = (row[bitOffset / 8] >> (8 - m_nBitsPerPixel - bitOffset % 8)) & ((1 << m_nBitsPerPixel) - 1);
        return platform::RGB(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
    }
    default:
        return 0;
    }
}

bool XImage::IsPixelNearColor(int x, int y, COLORREF color) const
{
    const COLORREF pixel = GetPixel(x, y);
    return isNear(platform::GetRValue(pixel), platform::GetRValue(color)) &&
           isNear(platform::GetGValue(pixel), platform::GetGValue(color)) &&
           isNear(platform::GetBValue(pixel), platform::GetBValue(color));
}

bool XImage::IsSameImage(const XImage& other) const
{
    if (m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight)
        return false;
    if (!HasDIB() || !other.HasDIB())
        return false;
    const bool bothDirect24 = m_nBitsPerPixel == 24 && other.m_nBitsPerPixel == 24;
    for (int y = 0; y < m_nHeight; ++y) {
        const uint8_t* a = GetDibRow(y);
        const uint8_t* b = other.GetDibRow(y);
        if (!a || !b)
            return false;
        // Compares the pixel bytes alone and leaves out the padding that ends a row, which may
        // differ between equal pictures: at width 5 that is 15 of 16 bytes.
        if (bothDirect24) {
            if (std::memcmp(a, b, size_t(m_nWidth) * 3) != 0)
                return false;
            continue;
        }
        // Other depths are compared by resolved colour, so an 8-bit and a 24-bit image can be
        // equal; alpha plays no part.
        for (int x = 0; x < m_nWidth; ++x)
            if (GetPixel(x, y) != other.GetPixel(x, y))
                return false;
    }
    return true;
}

void XImage::MarkMaskPixels(XImage& mask) const
{
    const auto direct = [](int depth) { return depth == 24 || depth == 32; };
    if (!direct(m_nBitsPerPixel) || !direct(mask.m_nBitsPerPixel) || mask.m_nWidth != m_nWidth ||
        mask.m_nHeight != m_nHeight)
        return;
    const int step = m_nBitsPerPixel / 8;
    const int maskStep = mask.m_nBitsPerPixel / 8;
    for (int y = 0; y < m_nHeight; ++y) {
        const uint8_t* p = GetDibRow(y);
        uint8_t* m = mask.GetDibRow(y);
        if (!p || !m)
            return;
        for (int x = 0; x < m_nWidth; ++x, p += step, m += maskStep) {
            const bool pureRed = p[2] == 255 && p[1] == 0 && p[0] == 0;
            const bool pureBlue = p[2] == 0 && p[1] == 0 && p[0] == 255;
            // Fills the whole mask pixel, at 32 bits its alpha too. Other mask pixels keep their
            // value, so marks from several images add up in one mask.
            if (pureRed || pureBlue)
                std::memset(m, 0xFF, size_t(maskStep));
        }
    }
}
