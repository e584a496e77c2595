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

    void SetDirty() { dirty_ = true; }
    // Brings the buffers up to date for the visible document rectangle
    // (already clamped to the canvas).
    Coverage Update(const CCanvas& canvas, const CDrawableArray& objects, const platform::Rect& canvasRect,
                    const platform::Rect& visible, float zoom);

    // The zoomed picture; its top-left lies at ZoomedOffset() from the
    // zoomed canvas's top-left.
    const QImage& Zoomed() const { return zoom_ == 1.0f && coverage_ == Coverage::Whole ? document_ : zoomed_; }
    platform::Point ZoomedOffset() const { return zoomedOffset_; }
    // The zoomed picture darkened, as the crop and eraser previews show what
    // lies outside their area; made again whenever the zoomed picture changed.
    const QImage& Dimmed();
    Coverage LastCoverage() const { return coverage_; }
    // How many times rows were rendered into the document buffer.
    int RenderCalls() const { return renderCalls_; }

private:
    bool RenderDocumentRows(const CCanvas& canvas, const CDrawableArray& objects, const platform::Rect& canvasRect,
                            const platform::Rect& visible);
    void StretchRows(const platform::Rect& canvasRect, int32_t first, int32_t last);
    Coverage UpdateZoomed(const platform::Rect& canvasRect, const platform::Rect& visible, float zoom);
    Coverage StretchVisible(const platform::Rect& canvasRect, const platform::Rect& visible, float zoom);

    bool dirty_ = true;
    QImage document_;
    RowBand documentBand_;
    QImage zoomed_;
    RowBand zoomedBand_;
    float zoom_ = 0.0f;
    platform::Point zoomedOffset_;
    bool wholeZoomed_ = false;
    Coverage coverage_ = Coverage::Whole;
    int renderCalls_ = 0;
    QImage dimmed_;
    bool dimmedStale_ = true;
};

// Black at alpha 0x33 over each pixel made opaque: every channel loses a
// fifth, and alpha becomes 0xFF. A null image stays null.
QImage DimmedCopy(const QImage& image);
