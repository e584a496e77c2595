/*
 * Takes a snapshot of the primary screen's depth, size and title-bar measures and publishes it in
 * three globals. InitDefaultFont gets the snapshot from CurrentDisplayMetrics, which prefers an
 * installed source over the real screen. Until it runs the globals hold built-in defaults, and a
 * later screen change reaches them only when it is called again.
 */
#include "settings/DisplayMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

DisplayMetrics g_DisplayMetrics;
int32_t g_nScreenBitsPerPixel = 24;
uint32_t g_nScreenColors = 1u << 24;

namespace {
std::function<DisplayMetrics()>& metricsSource()
{
    static std::function<DisplayMetrics()> source;
    return source;
}
}  // namespace

uint32_t ScreenColorCount(int32_t bitsPerPixel)
{
    // The cap also keeps the shift below within the type: shifting a 32-bit value by 32 is
    // undefined. A depth of 16 gives 65536.
    if (bitsPerPixel >= 24)
        return 1u << 24;
    if (bitsPerPixel <= 0)
        return 1;
    return 1u << bitsPerPixel;
}

DisplayMetrics QueryDisplayMetrics()
{
    DisplayMetrics m;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return m;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return m;
    m.planes = 1;
    m.bitsPerPlane = screen->depth();
    m.bitsPerPixel = m.planes * m.bitsPerPlane;
    m.colorCount = ScreenColorCount(m.bitsPerPixel);
    m.primaryScreen = {screen->geometry().width(), screen->geometry().height()};
    m.primaryOrigin = platform::Point::fromQPoint(screen->geometry().topLeft());
    m.virtualScreen = platform::Rect::fromQRect(screen->virtualGeometry());
    // At 120 dpi the scale is 1.25, so the caption is 28.75 rounded to 29 and the button 45.
    const double scale = screen->logicalDotsPerInchY() / 96.0;
    m.captionHeight = int32_t(std::lround(23 * scale));
    m.captionButtonWidth = int32_t(std::lround(36 * scale));
    return m;
}

DisplayMetrics CurrentDisplayMetrics()
{
    const auto& source = metricsSource();
    return source ? source() : QueryDisplayMetrics();
}

void SetDisplayMetricsSource(std::function<DisplayMetrics()> source)
{
    metricsSource() = std::move(source);
}

void InitDefaultFont()
{
    g_DisplayMetrics = CurrentDisplayMetrics();
    // Recomputed so that the count agrees with the depth even when an installed source filled in
    // only bitsPerPixel.
    g_DisplayMetrics.colorCount = ScreenColorCount(g_DisplayMetrics.bitsPerPixel);
    g_nScreenBitsPerPixel = g_DisplayMetrics.bitsPerPixel;
    g_nScreenColors = g_DisplayMetrics.colorCount;
}
