#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// A rounded effect rectangle of one style, built once per size and laid over
// a picture as often as it is asked for: the shape with its stroke and shadow
// is drawn over transparent pixels, which gives it as an ARGB layer, and the
// layer's blend then paints exactly what DrawEffectRoundRect paints there.
// Worth it where the same shape is drawn on every paint: the blur of the
// shadow is the costly part.
class EffectLayer {
public:
    struct Style {
        int corner = 0;
        uint32_t fill = 0;
        int strokeWidth = 0;
        uint32_t strokeColour = 0;
        float shadowOpacity = 0;
        int shadowDistance = 0;
        int shadowSize = 0;
        float shadowAngle = 0;
    };

    explicit EffectLayer(const Style& style);

    // Paints the shape over rect of target as DrawEffectRoundRect would.
    void Draw(QImage& target, const QRect& rect);

private:
    Style m_style;
    int m_nMargin;
    QSize m_size;
    // The layer holds only the painted pixels; this is its corner's place
    // relative to the shape's.
    QImage m_layer;
    QPoint m_offset;
};
