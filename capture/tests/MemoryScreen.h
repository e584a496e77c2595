#pragma once

#include "capture/CaptureDib.h"
#include "capture/ScreenRectSource.h"
#include "imaging/XImage.h"
#include "platform/x11/BgrxRowPacking.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <random>

// A screen served from a picture in memory (Format_RGB32, its top-left pixel
// at the screen's origin): black off the picture, like a grab of the real
// screen, and packed by the same row packer. Counts its grabs; can be told
// to fail.
class MemoryScreen final : public ScreenRectSource {
public:
    explicit MemoryScreen(QImage picture) : screen(std::move(picture)) {}

    bool Grab(const platform::Rect& rect, XImage& image) const override
    {
        ++grabs;
        const int width = screen.width(), height = screen.height();
        const bool covered = rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
        if (failing || rect.isEmpty() || !AllocateCaptureDib(image, rect.width(), rect.height(), covered))
            return false;
        static const platform::BgrxRowPacker pack = platform::FastestBgrxRowPacker();
        const int first = std::clamp(-rect.left, 0, rect.width());
        const int last = std::clamp(width - rect.left, first, rect.width());
        for (int y = 0; y < rect.height(); ++y) {
            const int sy = rect.top + y;
            if (sy < 0 || sy >= height || last == first)
                continue;
            const auto* src = reinterpret_cast<const uint32_t*>(screen.constScanLine(sy)) + rect.left + first;
            pack(reinterpret_cast<const uint8_t*>(src), image.GetDibRow(y) + 3 * first, last - first);
        }
        return true;
    }

    QImage screen;
    bool failing = false;
    mutable int grabs = 0;
};

// A picture of random pixels, the same for the same seed.
inline QImage NoiseImage(int width, int height, uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

// A screen of one colour with the document's rows from `scrolled` on shown in
// the area.
inline QImage ScreenShowing(const QImage& document, const platform::Rect& area, int scrolled, QSize size = {800, 600},
                            QRgb background = 0xFF808080u)
{
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(background);
    QPainter painter(&screen);
    painter.drawImage(QPoint(area.left, area.top), document, QRect(0, scrolled, area.width(), area.height()));
    return screen;
}
