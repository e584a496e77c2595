#pragma once

#include "annotation/ViewGeometry.h"

#include <QImage>

class CCanvas;
class CDrawableArray;

// The editor view's cached pictures of the document: the document at zoom 1
// and the same stretched to the zoom, each rendered on demand in bands of
// rows as they become visible. Scrolling reuses the bands; an edit marks
// both for a rebuild, a zoom change only the zoomed one.
class ViewBuffers {
public:
    enum class Coverage {
        // The zoomed buffer holds the whole zoomed canvas.
        Whole,
        // Too large to hold whole: the zoomed buffer holds the visible part.
        VisibleOnly,
        // Not even the visible part could be had.
        Failed,
    };

    void SetDirty() { m_dirty = true; }
    // Brings the buffers up to date for the visible document rectangle
    // (already clamped to the canvas).
    Coverage Update(const CCanvas& canvas, const CDrawableArray& objects, const platform::Rect& canvasRect,
                    const platform::Rect& visible, float zoom);

    // The zoomed picture; its top-left lies at ZoomedOffset() from the
    // zoomed canvas's top-left.
    const QImage& Zoomed() const { return m_zoom == 1.0f && m_coverage == Coverage::Whole ? m_document : m_zoomed; }
    platform::Point ZoomedOffset() const { return m_zoomedOffset; }
    // The zoomed picture darkened, as the crop and eraser previews show what
    // lies outside their area; made again whenever the zoomed picture changed.
    const QImage& Dimmed();
    Coverage LastCoverage() const { return m_coverage; }
    // How many times rows were rendered into the document buffer.
    int RenderCalls() const { return m_renderCalls; }

private:
    bool RenderDocumentRows(const CCanvas& canvas, const CDrawableArray& objects, const platform::Rect& canvasRect,
                            const platform::Rect& visible);
    void StretchRows(const platform::Rect& canvasRect, int32_t first, int32_t last);
    Coverage UpdateZoomed(const platform::Rect& canvasRect, const platform::Rect& visible, float zoom);
    Coverage StretchVisible(const platform::Rect& canvasRect, const platform::Rect& visible, float zoom);

    bool m_dirty = true;
    QImage m_document;
    RowBand m_documentBand;
    QImage m_zoomed;
    RowBand m_zoomedBand;
    float m_zoom = 0.0f;
    platform::Point m_zoomedOffset;
    bool m_wholeZoomed = false;
    Coverage m_coverage = Coverage::Whole;
    int m_renderCalls = 0;
    QImage m_dimmed;
    bool m_dimmedStale = true;
};

// Black at alpha 0x33 over each pixel made opaque: every channel loses a
// fifth, and alpha becomes 0xFF. A null image stays null.
QImage DimmedCopy(const QImage& image);
