#pragma once

#include "capture/CaptureDib.h"
#include "capture/SessionSources.h"

#include <QImage>

#include <functional>
#include <map>
#include <vector>

// A desktop held in memory for the session shots: a screen picture, the
// active window and its frame, the windows under points, and the flashes
// shown.
class MemoryDesktop final : public SessionSources {
public:
    // A screen of the size whose every pixel tells its place: red the
    // column, green the row, blue 0x80.
    explicit MemoryDesktop(int width = 320, int height = 200) : screen(width, height, QImage::Format_RGB32)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                screen.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x80));
    }

    platform::Rect ScreenRect() const override { return {0, 0, screen.width(), screen.height()}; }
    bool CopyScreen(XImage& picture, const platform::Rect& from, platform::Point to) const override
    {
        ++grabs;
        CopyImageIntoDib(picture, screen, from, to);
        return true;
    }
    platform::WindowId ActiveWindow() const override { return active; }
    bool IsMinimized(platform::WindowId window) const override { return window == minimized; }
    std::optional<platform::Rect> FrameRect(platform::WindowId window) const override
    {
        const auto found = frames.find(window);
        return found == frames.end() ? std::nullopt : std::optional(found->second);
    }
    platform::WindowId WindowAt(platform::Point point) const override { return windowAt ? windowAt(point) : active; }
    void ShowEffect(int visualEffect) const override { effects.push_back(visualEffect); }

    QImage screen;
    platform::WindowId active = 0;
    platform::WindowId minimized = 0;
    std::map<platform::WindowId, platform::Rect> frames;
    std::function<platform::WindowId(platform::Point)> windowAt;
    mutable std::vector<int> effects;
    mutable int grabs = 0;
};
