#include "shell/ribbon/GalleryPictures.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/GalleryItemObjects.h"

#include "annotation/Drawable.h"
#include "annotation/TextDrawing.h"

#include <QPainter>

#include <functional>

namespace {

constexpr int Width = 64;
constexpr int Height = 40;
constexpr int StripHeight = 16;

QPixmap strip(int count, int height, const std::function<void(QPainter&, QRect, int)>& draw)
{
    QPixmap pixmap(Width * count, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i)
        draw(painter, QRect(i * Width, 0, Width, height).adjusted(6, 5, -6, -5), i);
    return pixmap;
}

// The part of the image that is drawn on.
QRect drawnPart(const QImage& image)
{
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                drawn |= QRect(x, y, 1, 1);
    }
    return drawn;
}

// The object drawn at its own size, shrunk to fit the area if it is larger,
// and centred in it. Some shapes draw beyond their bounds (a cloud's
// bubbles), so it is drawn with room around and cut to what it drew.
void drawObject(QPainter& painter, QRect area, std::unique_ptr<CDrawable> object)
{
    const COutline* outline = object->GetOutline();
    if (!outline)
        return;
    const QRect shape = outline->GetBounds(true).toQRect();
    const QRect bounds = shape.adjusted(-shape.width(), -shape.height(), shape.width(), shape.height());
    QImage image(bounds.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (auto* text = dynamic_cast<CTextDrawing*>(object.get())) {
        // A text box shows nothing until text is typed into it: its picture
        // is the frame it shows while it is dragged, with a word in its colour.
        text->GetOutline()->SetTracking(true);
        QPainter framePainter(&image);
        text->DrawOutline(framePainter, -bounds.left(), -bounds.top(), 1.0f);
        framePainter.setPen(platform::toQColor(text->GetTextColor()));
        framePainter.drawText(shape.translated(-bounds.topLeft()), Qt::AlignCenter, QStringLiteral("Text"));
    } else {
        object->Draw(image, -bounds.left(), -bounds.top(), 0);
    }
    image = image.copy(drawnPart(image));
    if (image.width() > area.width() || image.height() > area.height())
        image = image.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect placed(QPoint(), image.size());
    placed.moveCenter(area.center());
    painter.drawImage(placed.topLeft(), image);
}

}  // namespace

QPixmap HighlightStrip(int strength)
{
    return strip(8, Height, [strength](QPainter& painter, QRect area, int i) {
        const uint32_t argb = HighlightColorOf(strength * 8 + i);
        painter.fillRect(area, QColor::fromRgba(argb));
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Abc"));
    });
}

QPixmap DrawingStrip(const AnnotationToolState& state)
{
    return strip(DrawingItemCount, Height, [&state](QPainter& painter, QRect area, int i) {
        drawObject(painter, area, DrawingItemObject(state, i));
    });
}

QPixmap CalloutStrip(const AnnotationToolState& state)
{
    return strip(CalloutItemCount, Height, [&state](QPainter& painter, QRect area, int i) {
        drawObject(painter, area, CalloutItemObject(state, i));
    });
}

QPixmap LabelStrip(const AnnotationToolState& state)
{
    return strip(LabelItemCount, Height, [&state](QPainter& painter, QRect area, int i) {
        drawObject(painter, area, LabelItemObject(state, i));
    });
}

QPixmap LineWidthStrip()
{
    // A mid-tone that shows on the light and the dark skins alike.
    const QColor line(0x6b, 0x70, 0x78);
    return strip(LineWidthItemCount, StripHeight, [line](QPainter& painter, QRect area, int i) {
        painter.fillRect(QRect(area.left(), area.center().y() - i / 2, area.width(), i + 1), line);
    });
}

QPixmap TailStyleStrip(const AnnotationToolState& state)
{
    return strip(TailStyleItemCount, StripHeight, [&state](QPainter& painter, QRect area, int i) {
        drawObject(painter, area, TailStyleItemObject(state, i));
    });
}
