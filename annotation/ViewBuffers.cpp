/*
 * Turns the document into a picture at the current zoom in two steps: rows are rendered at zoom 1
 * into one buffer, then stretched into a second. Update() keeps that order, since the stretch
 * reads the rows just rendered. Each buffer has a band recording which rows it already holds, so
 * only newly visible rows cost work. At zoom 1 the document buffer itself is the result, and a
 * zoomed canvas too large to hold is stretched afresh for the visible part.
 */
#include "annotation/ViewBuffers.h"

#include "annotation/Canvas.h"

#include <QPainter>

#include <algorithm>

namespace {

// Rows rendered beyond a band on each side, so that shadows and anti-aliased
// edges that straddle a band boundary are complete.
constexpr int32_t kDocumentOverlap = 5;
constexpr int32_t kZoomedOverlap = 1;
// A larger zoomed buffer is not kept whole (a big canvas at zoom 5 would need
// gigabytes); the visible part is stretched at each paint instead.
constexpr int64_t kMaxZoomedBytes = int64_t(256) << 20;
// Below this zoom plain pixel picking looks no worse and costs less.
constexpr float kSmoothFromZoom = 0.15f;

// A null image when the memory cannot be had.
QImage NewBuffer(platform::Size size)
{
    return QImage(size.cx, size.cy, QImage::Format_ARGB32);
}

void SetScaling(QPainter& painter, float zoom)
{
    // Source mode replaces pixels, alpha included. A new QImage holds uninitialised data and bands
    // overlap, so blending would mix in garbage or earlier pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom >= kSmoothFromZoom);
}

}  // namespace

ViewBuffers::Coverage ViewBuffers::Update(const CCanvas& canvas, const CDrawableArray& objects,
                                          const platform::Rect& canvasRect, const platform::Rect& visible, float zoom)
{
    // A zoom of 0 differs from the one passed in, so UpdateZoomed() discards its band. This must
    // precede RenderDocumentRows(), which clears m_dirty.
    if (m_dirty)
        m_zoom = 0.0f;
    if (!RenderDocumentRows(canvas, objects, canvasRect, visible))
        return m_coverage = Coverage::Failed;
    return m_coverage = UpdateZoomed(canvasRect, visible, zoom);
}

bool ViewBuffers::RenderDocumentRows(const CCanvas& canvas, const CDrawableArray& objects,
                                     const platform::Rect& canvasRect, const platform::Rect& visible)
{
    const platform::Size size = AtLeastOnePixel({canvasRect.width(), canvasRect.height()});
    if (m_dirty || m_document.width() != size.cx || m_document.height() != size.cy) {
        // Every row is rendered again as it comes into view; a buffer of
        // the right size is written over rather than made anew.
        if (m_document.width() != size.cx || m_document.height() != size.cy) {
            // The old buffer is released first so that the two are not held in memory together.
            m_document = QImage();
            m_document = NewBuffer(size);
        }
        m_documentBand = {};
        m_dirty = false;
    }
    if (m_document.isNull())
        return false;
    if (const auto rows = ExtendBand(m_documentBand, visible.top, visible.bottom)) {
        // The offsets put the canvas's top-left corner at buffer pixel (0, 0): a canvas starting
        // at x = -20 is shifted right by 20.
        canvas.RenderObjects(m_document, objects, -canvasRect.left, -canvasRect.top, rows->first - kDocumentOverlap,
                             rows->last + kDocumentOverlap);
        ++m_renderCalls;
        m_dimmedStale = true;
    }
    return true;
}

ViewBuffers::Coverage ViewBuffers::UpdateZoomed(const platform::Rect& canvasRect, const platform::Rect& visible,
                                                float zoom)
{
    const platform::Size canvasSize = AtLeastOnePixel({canvasRect.width(), canvasRect.height()});
    if (zoom != m_zoom) {
        m_zoom = zoom;
        m_zoomedBand = {};
        m_zoomedOffset = {};
        const platform::Size size = ZoomedSize(canvasSize, zoom);
        // At 4 bytes a pixel, 8192 x 8192 comes to exactly 256 MiB and is still kept whole. The
        // 64-bit cast keeps the product from overflowing. Zoom 1 needs no second buffer.
        const bool heldWhole = zoom != 1.0f && int64_t(size.cx) * size.cy * 4 <= kMaxZoomedBytes;
        if (!heldWhole || m_zoomed.width() != size.cx || m_zoomed.height() != size.cy) {
            m_zoomed = QImage();
            if (heldWhole)
                m_zoomed = NewBuffer(size);
        }
        // Also false after a failed allocation, so the view falls back to stretching the visible
        // part.
        m_wholeZoomed = !m_zoomed.isNull();
        m_dimmedStale = true;
    }
    if (zoom == 1.0f)
        return Coverage::Whole;
    if (!m_wholeZoomed)
        return StretchVisible(canvasRect, visible, zoom);
    if (const auto rows = ExtendBand(m_zoomedBand, visible.top, visible.bottom))
        StretchRows(canvasRect, rows->first - kZoomedOverlap, rows->last + kZoomedOverlap);
    return Coverage::Whole;
}

void ViewBuffers::StretchRows(const platform::Rect& canvasRect, int32_t first, int32_t last)
{
    first = std::max(first, canvasRect.top);
    last = std::min(last, canvasRect.top + m_document.height());
    if (first >= last)
        return;
    // With the canvas top at 0 and zoom 1.5, rows 19 to 41 go to 28 (28.5 cut) up to 61 (28 + 33).
    // The canvas's last row is pinned to the buffer's full height, so cutting fractions leaves no
    // unpainted strip at the bottom.
    const int32_t destTop = first == canvasRect.top ? 0 : int32_t(float(first - canvasRect.top) * m_zoom);
    const int32_t destBottom = last == canvasRect.top + m_document.height()
                                   ? m_zoomed.height()
                                   : destTop + int32_t(m_zoom * float(last - first));
    m_dimmedStale = true;
    QPainter painter(&m_zoomed);
    SetScaling(painter, m_zoom);
    painter.drawImage(QRect(0, destTop, m_zoomed.width(), destBottom - destTop), m_document,
                      QRect(0, first - canvasRect.top, m_document.width(), last - first));
}

ViewBuffers::Coverage ViewBuffers::StretchVisible(const platform::Rect& canvasRect, const platform::Rect& visible,
                                                  float zoom)
{
    const int32_t left = int32_t(float(visible.left - canvasRect.left) * zoom);
    const int32_t top = int32_t(float(visible.top - canvasRect.top) * zoom);
    const platform::Size size =
        AtLeastOnePixel({int32_t(float(visible.width()) * zoom) + 1, int32_t(float(visible.height()) * zoom) + 1});
    if (m_zoomed.width() != size.cx || m_zoomed.height() != size.cy)
        m_zoomed = NewBuffer(size);
    m_zoomedOffset = {left, top};
    if (m_zoomed.isNull()) {
        // Marks the next update to try again rather than keep a stale offset.
        m_zoom = 0.0f;
        return Coverage::Failed;
    }
    m_dimmedStale = true;
    QPainter painter(&m_zoomed);
    SetScaling(painter, zoom);
    // The source is worked back from the whole-pixel offset, not from `visible`: a left of 101 at
    // zoom 2.5 becomes 252 and reads from 100.8, so the scale stays the zoom itself.
    painter.drawImage(QRectF(0, 0, size.cx, size.cy), m_document,
                      QRectF(left / zoom, top / zoom, size.cx / zoom, size.cy / zoom));
    return Coverage::VisibleOnly;
}

const QImage& ViewBuffers::Dimmed()
{
    if (m_dimmedStale) {
        m_dimmed = DimmedCopy(Zoomed());
        m_dimmedStale = false;
    }
    return m_dimmed;
}

QImage DimmedCopy(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage dimmed = image.convertToFormat(QImage::Format_ARGB32);
    if (dimmed.isNull())
        return {};
    for (int y = 0; y < dimmed.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x) {
            const uint32_t p = row[x];
            const uint32_t r = (p >> 16) & 0xFF;
            const uint32_t g = (p >> 8) & 0xFF;
            const uint32_t b = p & 0xFF;
            // Multiplying before dividing matters in integers, where 51 / 255 is 0: a channel of
            // 200 loses 40 and becomes 160.
            row[x] = 0xFF000000u | (r - r * 51 / 255) << 16 | (g - g * 51 / 255) << 8 | (b - b * 51 / 255);
        }
    }
    return dimmed;
}
