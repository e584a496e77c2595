/*
 * Builds a styled round rectangle once on a transparent layer, trims it to its painted pixels and
 * blends that layer onto the target at each Draw. The layer and its offset stay valid while the
 * size is the same, so moving the rectangle costs only a blend.
 */
#include "shell/mywork/EffectLayer.h"

#include "imaging/EffectRect.h"

#include <algorithm>

namespace {

// The smallest rectangle holding every pixel that is not fully transparent:
// laid over a picture, the others change nothing.
QRect PaintedBounds(const QImage& layer)
{
    int left = layer.width(), top = layer.height(), right = -1, bottom = -1;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// With stroke 1, shadow distance -2 and shadow size 3, the margin is 1 + 2 + 6 + 4 = 13 pixels on
// each side.
EffectLayer::EffectLayer(const Style& style)
    : m_style(style),
      // Room for everything the shape paints around its rectangle.
      m_nMargin(std::max(style.strokeWidth, 0) + std::abs(style.shadowDistance) + 2 * std::abs(style.shadowSize) + 4)
{
}

void EffectLayer::Draw(QImage& target, const QRect& rect)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    if (rect.size() != m_size || m_layer.isNull()) {
        m_size = rect.size();
        m_layer = QImage(rect.width() + 2 * m_nMargin, rect.height() + 2 * m_nMargin, QImage::Format_ARGB32);
        if (m_layer.isNull())
            return;
        m_layer.fill(0u);
        const Style& s = m_style;
        DrawEffectRoundRect(m_layer, m_nMargin, m_nMargin, m_nMargin + rect.width(), m_nMargin + rect.height(),
                            s.corner, s.fill, s.strokeWidth, s.strokeColour, s.shadowOpacity, s.shadowDistance,
                            s.shadowSize, s.shadowAngle);
        const QRect painted = PaintedBounds(m_layer);
        // When nothing was painted the rectangle is null, and copy then keeps the whole
        // transparent layer.
        m_layer = m_layer.copy(painted);
        // With margin 10 and painted pixels from (7, 8), the offset is (-3, -2), so a shape at
        // (50, 40) is blended at (47, 38).
        m_offset = painted.topLeft() - QPoint(m_nMargin, m_nMargin);
    }
    if (!m_layer.isNull())
        BlendOverAsStored(target, m_layer, rect.x() + m_offset.x(), rect.y() + m_offset.y());
}
