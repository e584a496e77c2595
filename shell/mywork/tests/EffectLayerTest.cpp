/*
 * Compares the pixels an EffectLayer draws with those of a direct DrawEffectRoundRect call, for
 * two styles at four places each.
 */
#include "shell/mywork/EffectLayer.h"

#include "imaging/EffectRect.h"

#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <numbers>

namespace {

// The gradient varies the colours beneath the effect, so a layer blended wrongly or shifted shows
// up in the comparison.
QImage Backdrop()
{
    QImage picture(320, 240, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 320, 240);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// The kept layer paints what the effect paints, wherever it is laid and
// whichever size comes next, also cut at the picture's edges.
TEST(EffectLayer, PaintsExactlyWhatTheEffectRectanglePaints)
{
    const float up = -std::numbers::pi_v<float> / 2;
    const EffectLayer::Style styles[] = {
        {5, 0xA06065A0, 0, 0, 0.5f, 5, 5, up},
        {5, 0xFFFFFFEE, 1, 0xFF000000, 0.35f, 5, 5, 3 * std::numbers::pi_v<float> / 2}};
    // The first two places share a size, so only the position changes. The third has a new size
    // and crosses the left and bottom edges, the fourth the right and top ones.
    const QRect places[] = {{20, 30, 200, 100}, {60, 10, 200, 100}, {-10, 200, 120, 62}, {250, -20, 90, 62}};
    for (const EffectLayer::Style& style : styles) {
        // One layer serves all places of a style, so whatever it keeps from one drawing is carried
        // into the next.
        EffectLayer layer(style);
        for (const QRect& place : places) {
            SCOPED_TRACE(testing::Message()
                         << place.x() << "," << place.y() << " " << place.width() << " x " << place.height());
            QImage kept = Backdrop();
            layer.Draw(kept, place);
            QImage drawn = Backdrop();
            DrawEffectRoundRect(drawn, place.left(), place.top(), place.left() + place.width(),
                                place.top() + place.height(), style.corner, style.fill, style.strokeWidth,
                                style.strokeColour, style.shadowOpacity, style.shadowDistance, style.shadowSize,
                                style.shadowAngle);
            EXPECT_EQ(kept, drawn);
            // Without this, the comparison would also pass if both sides drew nothing.
            EXPECT_NE(kept, Backdrop());
        }
    }
}

}  // namespace
