/*
 * Turns a picture the owner has painted into a faded, premultiplied copy and shows that copy in a
 * floating window. The constructor decides once whether translucent windows can be shown, and
 * Create refuses when they cannot. The owner paints into the plain image first, since Show makes
 * the faded copy and paintEvent draws only that copy.
 */
#include "annotation/DragDropWnd.h"

#include "platform/x11/Composition.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPeakAlpha = 160;

// |v - half| / half, 0 where the picture has no middle to fade from.
double distanceFromMiddle(int v, int half)
{
    return half == 0 ? 0.0 : std::abs(v - half) / double(half);
}

// Translucent windows are drawn see-through only by a compositing manager;
// elsewhere they would show a black box.
bool translucentWindowsShown()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    return platform::CompositionManagerRunning(platform::X11Connection::shared());
}

}  // namespace

QImage FadeDragImage(const QImage& image)
{
    // A fixed 32-bit format lets the loops read each pixel as one uint32_t.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage faded(source.size(), QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    const int hw = width / 2;
    const int hh = height / 2;
    for (int i = 0; i < height; ++i) {
        const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(i));
        auto* out = reinterpret_cast<uint32_t*>(faded.scanLine(i));
        const double dy = std::pow(distanceFromMiddle(i, hh), 4);
        for (int j = 0; j < width; ++j) {
            // The top byte of an RGB32 pixel carries no colour, so it is masked off before the
            // test for black.
            const uint32_t rgb = in[j] & 0x00FFFFFFu;
            if (rgb == 0) {
                out[j] = 0;
                continue;
            }
            const double dx = std::pow(distanceFromMiddle(j, hw), 4);
            // In a picture 100 wide, column 25 of the middle row gives dx 0.0625, root 0.25, r 40
            // and so alpha 120. At a corner the root reaches about 1.41; without the cap the
            // unsigned alpha would wrap.
            const int r = std::min(kPeakAlpha, int(std::trunc(kPeakAlpha * std::sqrt(dx + dy))));
            const uint32_t a = uint32_t(kPeakAlpha - r);
            const uint32_t red = ((rgb >> 16) & 0xFF) * a / 255;
            const uint32_t green = ((rgb >> 8) & 0xFF) * a / 255;
            const uint32_t blue = (rgb & 0xFF) * a / 255;
            out[j] = (a << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    return faded;
}

CDragDropWnd::CDragDropWnd(int32_t width, int32_t height)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus),
      m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_image(m_width, m_height, QImage::Format_RGB32),
      m_layered(translucentWindowsShown())
{
    m_image.fill(0);
    setObjectName(QString::fromLatin1(kClassName));
    setWindowTitle(QString::fromLatin1(kClassName));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setEnabled(false);
}

CDragDropWnd::~CDragDropWnd() = default;

bool CDragDropWnd::Create(int32_t x, int32_t y)
{
    if (!m_layered)
        return false;
    setGeometry(x, y, m_width, m_height);
    return true;
}

void CDragDropWnd::Show()
{
    // Rebuilt at each Show, so later painting into the image appears only after another Show.
    if (m_layered)
        m_faded = FadeDragImage(m_image);
    show();
    raise();
    update();
}

void CDragDropWnd::Hide()
{
    hide();
}

void CDragDropWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode replaces the window's pixels, alpha included, instead of blending over what was
    // there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (m_faded.isNull())
        painter.fillRect(rect(), Qt::transparent);
    else
        painter.drawImage(0, 0, m_faded);
}
