/*
 * Turns the index rows of a 4- or 8-bit picture into a run-length stream and back. Both directions
 * work from the bottom row up, and the codes start with two bytes: a count and a value, or a zero
 * and an escape. The encoder cuts a row into runs and literal stretches, reading through pixelAt;
 * the decoder follows the codes with a position x, y, checks it against the picture and writes
 * through putPixel.
 */
#include "platform/imaging/DibRunLength.h"

#include <algorithm>

namespace platform {

namespace {

// The count of a run or a literal stretch is stored in one byte.
constexpr int kMaxRun = 255;
// A literal stretch must hold at least three pixels: 0 0, 0 1 and 0 2 are
// the escape codes.
constexpr int kMinLiteral = 3;

// Two 4-bit pixels share a byte, the left one in the high half: of 0x3A, x = 0 gives 3 and x = 1
// gives 10.
uint8_t pixelAt(const uint8_t* row, int x, int bitCount)
{
    if (bitCount == 8)
        return row[x];
    return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
}

// Counts the equal pixels from x on, x included, so the result is at least 1. 300 equal pixels
// give 255 here and 45 on the next call.
int runLength(const uint8_t* row, int x, int width, int bitCount)
{
    const uint8_t value = pixelAt(row, x, bitCount);
    int n = 1;
    while (x + n < width && n < kMaxRun && pixelAt(row, x + n, bitCount) == value)
        ++n;
    return n;
}

void appendLiteral(QByteArray& out, const uint8_t* row, int x, int count, int bitCount)
{
    out.append(char(0));
    out.append(char(count));
    qsizetype bytes = 0;
    if (bitCount == 8) {
        out.append(reinterpret_cast<const char*>(row + x), count);
        bytes = count;
    } else {
        for (int i = 0; i < count; i += 2) {
            const uint8_t high = pixelAt(row, x + i, 4);
            // An odd count leaves the last low half without a pixel; it is filled with 0.
            const uint8_t low = i + 1 < count ? pixelAt(row, x + i + 1, 4) : 0;
            out.append(char((high << 4) | low));
            ++bytes;
        }
    }
    // DecodeRle skips this padding by the same rule. Three 8-bit pixels take 2 + 3 + 1 bytes.
    if (bytes & 1)
        out.append(char(0));
}

void appendRun(QByteArray& out, uint8_t value, int count, int bitCount)
{
    out.append(char(count));
    // A 4-bit run alternates between the halves of the value byte, so both hold the index: 0xA
    // becomes 0xAA.
    out.append(char(bitCount == 8 ? value : (value << 4) | value));
}

// Runs of two or more pixels are coded as runs; everything between them
// goes into literal stretches, or into single-pixel runs when shorter than
// the escape codes allow.
QByteArray encode(const PackedDib& dib, int bitCount)
{
    QByteArray out;
    const int width = dib.width();
    const int height = dib.height();
    out.reserve(dib.bits.size() / 2 + 16);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = dib.scanLine(y);
        int x = 0;
        while (x < width) {
            const int run = runLength(row, x, width, bitCount);
            if (run >= 2) {
                appendRun(out, pixelAt(row, x, bitCount), run, bitCount);
                x += run;
                continue;
            }
            // The stretch grows until a run of two or more begins. The 8-bit row 7 7 7 1 2 3
            // becomes 3 7, then 0 3 1 2 3 and a padding 0.
            int end = x + 1;
            while (end < width && end - x < kMaxRun && runLength(row, end, width, bitCount) < 2)
                ++end;
            const int count = end - x;
            if (count >= kMinLiteral) {
                appendLiteral(out, row, x, count, bitCount);
            } else {
                // Pixels 1 and 2 alone between runs become 1 1 1 2.
                for (int i = 0; i < count; ++i)
                    appendRun(out, pixelAt(row, x + i, bitCount), 1, bitCount);
            }
            x = end;
        }
        out.append(char(0));
        out.append(char(0));
    }
    out.append(char(0));
    out.append(char(1));
    return out;
}

void putPixel(PackedDib& dib, int rowFromBottom, int x, uint8_t value, int bitCount)
{
    // Counts rows in storage order, bottom row first, unlike scanLine in the encoder, which is
    // given the row from the top.
    uint8_t* row = reinterpret_cast<uint8_t*>(dib.bits.data()) + rowFromBottom * dib.stride();
    if (bitCount == 8) {
        row[x] = value;
    } else if (x & 1) {
        // The other half of the byte belongs to the neighbouring pixel and must be kept.
        row[x / 2] = uint8_t((row[x / 2] & 0xF0) | (value & 0x0F));
    } else {
        row[x / 2] = uint8_t((row[x / 2] & 0x0F) | (value << 4));
    }
}

}  // namespace

QByteArray EncodeRle8(const PackedDib& dib)
{
    return encode(dib, 8);
}

QByteArray EncodeRle4(const PackedDib& dib)
{
    return encode(dib, 4);
}

bool DecodeRle(QByteArrayView stream, int bitCount, PackedDib& dib)
{
    const int width = dib.width();
    const int height = dib.height();
    const auto* p = reinterpret_cast<const uint8_t*>(stream.data());
    const qsizetype size = stream.size();
    qsizetype at = 0;
    int x = 0;
    int y = 0;  // from the bottom
    while (true) {
        if (at + 2 > size)
            return false;
        const uint8_t first = p[at];
        const uint8_t second = p[at + 1];
        at += 2;
        if (first > 0) {
            if (y >= height)
                return false;
            // Runs that would run off the row are clipped, as other readers do.
            const int count = std::min<int>(first, width - x);
            // x is at most width at this point, so the clipped count can be 0 but not negative.
            for (int i = 0; i < count; ++i) {
                const uint8_t value = bitCount == 8 ? second : ((i & 1) ? second & 0x0F : second >> 4);
                putPixel(dib, y, x + i, value, bitCount);
            }
            x += count;
            continue;
        }
        switch (second) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return true;
        // A delta moves the position right and up without writing, so the skipped pixels keep what
        // dib held before the call.
        case 2:
            if (at + 2 > size)
                return false;
            x += p[at];
            y += p[at + 1];
            at += 2;
            if (x > width || y > height)
                return false;
            break;
        default: {
            const int count = second;
            const qsizetype bytes = bitCount == 8 ? count : (count + 1) / 2;
            if (at + bytes > size || y >= height || x + count > width)
                return false;
            for (int i = 0; i < count; ++i) {
                const uint8_t value = bitCount == 8 ? p[at + i] : ((i & 1) ? p[at + i / 2] & 0x0F : p[at + i / 2] >> 4);
                putPixel(dib, y, x + i, value, bitCount);
            }
            x += count;
            // The padding byte is not part of the length check above; if it is missing, the next
            // read of a code fails.
            at += bytes + (bytes & 1);
            break;
        }
        }
        if (y > height)
            return false;
        if (y == height)
            return true;  // a stream without the closing code ends with the last row
    }
}

}  // namespace platform
