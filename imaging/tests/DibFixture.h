/*
 * Keeps a packed DIB as two byte vectors, a 40-byte header with its colour table and the pixel
 * rows, zeroed at construction and then filled through setters that store blue, green, red.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Packed DIB blocks built by hand for the quantiser tests.
struct DibFixture {
    std::vector<uint8_t> header;
    std::vector<uint8_t> bits;
    int width = 0;
    int height = 0;
    int depth = 0;

    DibFixture(int w, int h, int bpp) : width(w), height(h), depth(bpp)
    {
        const int entries = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
        header.assign(40 + 4 * entries, 0);
        auto put32 = [&](int at, int32_t v) { std::memcpy(header.data() + at, &v, 4); };
        auto put16 = [&](int at, uint16_t v) { std::memcpy(header.data() + at, &v, 2); };
        put32(0, 40);
        put32(4, w);
        put32(8, h);
        put16(12, 1);
        put16(14, uint16_t(bpp));
        bits.assign(stride() * size_t(h), 0);
    }

    // Rounds a row up to whole 4-byte units: 7 pixels at 24 bits are 168 bits, (168 + 31) / 32 = 6
    // units, 24 bytes.
    size_t stride() const { return (size_t(depth) * size_t(width) + 31) / 32 * 4; }
    uint8_t* row(int y) { return bits.data() + stride() * size_t(y); }

    // index is not checked and must lie below the table's size, which is zero at 24 bits.
    void setEntry(int index, uint8_t r, uint8_t g, uint8_t b, uint8_t reserved = 0)
    {
        uint8_t* e = header.data() + 40 + 4 * index;
        e[0] = b;
        e[1] = g;
        e[2] = r;
        e[3] = reserved;
    }
    void setRGB(int x, int y, uint8_t r, uint8_t g, uint8_t b)
    {
        uint8_t* p = row(y) + 3 * size_t(x);
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
};
