#pragma once

#include <QImage>
#include <QSize>

#include <map>
#include <tuple>

// Thumbnails smoothly scaled to the sizes the pane draws them at, so that a
// repaint scales no picture it has scaled before. A picture that changes is
// a new QImage (a new cache key) and is scaled again.
class ScaledThumbnails {
public:
    // More sizes than the pane's rows could ever show: past it, start afresh.
    static constexpr size_t kMaxKept = 512;

    const QImage& Scaled(const QImage& picture, QSize size);

private:
    std::map<std::tuple<qint64, int, int>, QImage> m_scaled;
};
