/*
 * Places a picture and paints it through QPainter. The placement methods store source and
 * destination rectangles in m_paintRects; Draw later hands these to PaintBitmap, which takes
 * either the current animation frame or the still bitmap, and then adds the crop marks. Those
 * marks are measured from m_rcDisplay, which CenterInRect sets while FitInRect and DrawInRect
 * leave it alone. The animation player is built on first use, so painting an animated picture is
 * enough to start it.
 */
#include "imaging/XImage.h"

#include "platform/core/MulDiv.h"
#include "platform/imaging/AnimationPlayer.h"
#include "settings/ViewSettings.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

using platform::Rect;

namespace {

// Inverts what lies below the rectangle, as DSTINVERT does.
void invertRect(QPainter& painter, const Rect& r)
{
    if (r.isEmpty())
        return;
    // The caller must have set RasterOp_NotDestination: that mode ignores the source colour, while
    // under the default mode this would paint solid black.
    painter.fillRect(r.toQRect(), Qt::black);
}

// The dotted pen of the crop frame: three pixels on, three off, running on
// around the corners.
constexpr int kDotLength = 3;

}  // namespace

void XImage::ApplyResolution()
{
    if (!m_pBitmap)
        return;
    m_pBitmap->setXResolution(m_nXResolution);
    m_pBitmap->setYResolution(m_nYResolution);
}

void XImage::ApplyZoomMode(int mode)
{
    m_nZoomMode = mode;
    // The other modes need no call here, since PaintBitmap passes the destination size to the
    // player at each paint.
    if (m_pAnimationPlayer && mode == 0)
        m_pAnimationPlayer->setScaledSize({});
}

void XImage::SetZoomMode(int mode)
{
    if (!m_pBitmap || mode == m_nZoomMode)
        return;
    ApplyZoomMode(mode);
}

void XImage::StopAnimation()
{
    // Events are handled between attempts, so other code may run in here; the player pointer is
    // therefore tested again on each round.
    while (m_pAnimationPlayer && m_pAnimationPlayer->isPlaying()) {
        m_pAnimationPlayer->stop();
        QCoreApplication::processEvents();
    }
}

void XImage::ApplyDisplayRect()
{
    m_paintRects.destination = m_rcDisplay;
    m_paintRects.clipDestination = m_rcDisplay;
}

void XImage::CenterInRect(int xMin, int yMin, const Rect& area)
{
    // Only right and bottom are read, so the area is taken to start at 0, 0. A width of 100 in 300
    // gives x = 100; a width of 400 gives -50, and xMin wins, keeping the left edge in view.
    const int x = std::max(xMin, (area.right - m_nWidth) / 2);
    const int y = std::max(yMin, (area.bottom - m_nHeight) / 2);
    const Rect whole{0, 0, m_nWidth, m_nHeight};
    m_paintRects.source = whole;
    m_paintRects.clipSource = whole;
    m_rcDisplay = {x, y, x + m_nWidth, y + m_nHeight};
    ApplyDisplayRect();
}

void XImage::FitInRect(const Rect& area)
{
    const int w = m_nWidth;
    const int h = m_nHeight;
    // Both sides serve as divisors below. Returning here leaves the previous rectangles in force.
    if (w <= 0 || h <= 0)
        return;
    const int W = area.right;
    const int H = area.bottom;
    const int mx = g_ViewSettings.xOrigin;
    const int my = g_ViewSettings.yOrigin;
    Rect destination;
    // Tries the full width first and falls back to the full height. With both origins 0 and a 400
    // x 400 area, a 200 x 100 picture needs 200 rows, so off = 100 and it lands at {0, 100, 400,
    // 300}. A 100 x 200 picture would need 800 rows, so it takes the other branch and lands at
    // {100, 0, 300, 400}.
    if (platform::MulDiv(W, h, w) < H) {
        const int d = platform::MulDiv(W - mx, h, w);
        const int off = (H - my - d) / 2;
        destination = {mx, my + off, W - mx, d - my + off};
    } else {
        const int d = platform::MulDiv(H - my, w, h);
        const int off = (W - mx - d) / 2;
        destination = {mx + off, my, d - mx + off, H - my};
    }
    const Rect whole{0, 0, w, h};
    m_paintRects = {whole, whole, destination, destination};
}

// Returns null for a still picture. The object keeps ownership of the player, so callers only
// borrow the pointer.
platform::AnimationPlayer* XImage::Animation()
{
    if (!m_bAnimation || !m_pBitmap || !m_pBitmap->animation())
        return nullptr;
    if (!m_pAnimationPlayer) {
        m_pAnimationPlayer = std::make_unique<platform::AnimationPlayer>(m_pBitmap->animation()->gifBytes);
        m_pAnimationPlayer->start();
    }
    return m_pAnimationPlayer.get();
}

// Never creates the player, so the result is null until Animation() has built one.
QMovie* XImage::GetMovie() const
{
    return m_pAnimationPlayer ? m_pAnimationPlayer->movie() : nullptr;
}

void XImage::PaintBitmap(QPainter& painter, const PaintRects& rects)
{
    QImage image;
    if (platform::AnimationPlayer* player = Animation()) {
        const QSize destination = rects.destination.toQRect().size();
        player->setScaledSize(m_nZoomMode != 0 ? destination : QSize());
        image = player->currentImage();
    } else if (m_pBitmap) {
        image = m_pBitmap->toQImage();
    }
    if (image.isNull())
        return;
    // An animation frame comes at the size it is shown at.
    const Rect source = image.size() == QSize(m_nWidth, m_nHeight) ? rects.source.intersected(rects.clipSource)
                                                                   : Rect{0, 0, image.width(), image.height()};
    painter.save();
    // Intersecting keeps the clip the caller has already set; replacing it would let the picture
    // spill outside.
    painter.setClipRect(rects.clipDestination.toQRect(), Qt::IntersectClip);
    painter.drawImage(rects.destination.toQRect(), image, source.toQRect());
    painter.restore();
}

void XImage::Draw(QPainter& painter)
{
    PaintBitmap(painter, m_paintRects);
    if (m_bCropped) {
        DrawCropFrame(painter);
    } else if (m_bCropping && m_nZoomMode == 2) {
        // While the crop is being dragged its whole area is inverted, and DrawCropFrame then
        // inverts the dots a second time, which brings the picture's own colours back there.
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        invertRect(painter, {m_rcDisplay.left + m_rcCropMargins.left, m_rcDisplay.top + m_rcCropMargins.top,
                             m_rcDisplay.right - m_rcCropMargins.right, m_rcDisplay.bottom - m_rcCropMargins.bottom});
        painter.restore();
        DrawCropFrame(painter);
    }
}

void XImage::DrawCropFrame(QPainter& painter) const
{
    const int L = m_rcDisplay.left + m_rcCropMargins.left;
    const int T = m_rcDisplay.top + m_rcCropMargins.top;
    const int R = m_rcDisplay.right - m_rcCropMargins.right;
    const int B = m_rcDisplay.bottom - m_rcCropMargins.bottom;

    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);

    // The closed outline through (L, T), (R - 1, T), (R - 1, B - 1), (L, B - 1):
    // each segment stops short of its end point, so no pixel is inverted twice.
    int step = 0;
    const auto dot = [&](int x, int y) {
        // Steps 0 to 2 are drawn, 3 to 5 skipped, 6 to 8 drawn. The counter is shared by the four
        // loops, so they must follow the outline in order for the pattern to run on around the
        // corners.
        if ((step++ / kDotLength) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::black);
    };
    if (R - 1 > L && B - 1 > T) {
        for (int x = L; x < R - 1; ++x)
            dot(x, T);
        for (int y = T; y < B - 1; ++y)
            dot(R - 1, y);
        for (int x = R - 1; x > L; --x)
            dot(x, B - 1);
        for (int y = B - 1; y > T; --y)
            dot(L, y);
    }

    // The offsets mirror each other: a left handle covers L - 3 to L + 4, a right one R - 5 to R +
    // 2, so each reaches three pixels beyond the outline and four inside it.
    constexpr int kSquare = 8;
    for (const auto& corner : {platform::Point{L - 3, T - 3}, platform::Point{R - 5, T - 3},
                               platform::Point{L - 3, B - 5}, platform::Point{R - 5, B - 5}})
        invertRect(painter, Rect::fromXYWH(corner.x, corner.y, kSquare, kSquare));
    painter.restore();
}

void XImage::DrawInRect(QPainter& painter, const Rect& destination)
{
    const Rect whole{0, 0, m_nWidth, m_nHeight};
    const PaintRects rects{whole, whole, destination, destination};
    // An animation keeps its own rectangles; a still bitmap takes these.
    if (!Animation())
        m_paintRects = rects;
    PaintBitmap(painter, rects);
}
