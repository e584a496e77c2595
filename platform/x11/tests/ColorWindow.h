#pragma once

#include "platform/core/Geometry.h"

#include <QRgb>

#include <memory>
#include <vector>

namespace platform::test {

// A window of known colours for grab tests: a grid of rows x columns cells,
// each a child window whose background the X server paints itself, so the
// screen shows exactly these colours as soon as the window is mapped. It is
// override-redirect: the window manager neither moves nor decorates it.
class ColorWindow {
public:
    // colors holds rows x columns values (0xRRGGBB), row by row; the last row
    // and column take what remains of the size.
    ColorWindow(const Rect& rect, int rows, int columns, std::vector<QRgb> colors);
    ~ColorWindow();

    ColorWindow(const ColorWindow&) = delete;
    ColorWindow& operator=(const ColorWindow&) = delete;

    // Mapped and viewable on the display named by DISPLAY.
    bool isShown() const;
    // The colour the window shows at a point inside it (window coordinates).
    QRgb colorAt(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::test
