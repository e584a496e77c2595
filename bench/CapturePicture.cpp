/*
 * Computes each pixel from its position, layering desktop, window and photo so that the later one
 * covers the earlier. Text and grain draw on one pseudo-random sequence with a fixed seed, so
 * changing the order or number of draws changes everything after them.
 */
#include "bench/CapturePicture.h"

#include <algorithm>
#include <cstdlib>

Dib MakeCapturePicture(int width, int height)
{
    Dib dib = *Dib::allocate(width, height, 24);
    uint32_t seed = 20240601u;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        return seed >> 8;
    };
    for (int y = 0; y < height; ++y) {
        uint8_t* p = dib.row(height - 1 - y);
        for (int x = 0; x < width; ++x, p += 3) {
            int r = 40 + 60 * y / height, g = 70 + 80 * x / width, b = 140 + 60 * y / height;
            // At 1920 x 1080 the window spans x 241 to 1199 and y 109 to 755.
            const bool window = x > width / 8 && x < width * 5 / 8 && y > height / 10 && y < height * 7 / 10;
            const bool photo = x > width * 9 / 16 && x < width * 15 / 16 && y > height / 3 && y < height * 9 / 10;
            if (window) {
                r = g = b = 240;
                if (y < height / 10 + 30) {
                    r = 30;
                    g = 90;
                    b = 200;
                } else if ((y / 18) % 2 == 0 && (x / 7 + y) % 5 != 0 && next() % 3 == 0) {
                    r = g = b = 20;
                }
            }
            if (photo) {
                // From -12 to 11, shared by the three channels, so it alters brightness. Red can
                // thus reach -12 or 267, hence the clamping below.
                const int grain = int(next() % 24) - 12;
                r = std::abs((x * 3 + y) % 512 - 256) + grain;
                g = 100 + 100 * y / height + grain;
                b = std::abs((x - 2 * y) % 300) / 2 + grain;
            }
            p[0] = uint8_t(std::clamp(b, 0, 255));
            p[1] = uint8_t(std::clamp(g, 0, 255));
            p[2] = uint8_t(std::clamp(r, 0, 255));
        }
    }
    return dib;
}
