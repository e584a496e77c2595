/*
 * Composes the view's frame, for the screen and for an image alike: paintEvent and RenderFrame
 * both hand their painter to ComposeFrame. It paints from back to front: background, picture,
 * ruler, canvas handles, tracker band. The picture comes from the view's cached buffers, which are
 * brought up to date for the visible part of the canvas first. The coverage they report then
 * decides whether DrawPicture shows a message, the area preview, or the picture with the handles
 * of the selected objects.
 */
#include "annotation/ImgEditView.h"

#include "annotation/Canvas.h"
#include "annotation/CanvasRuler.h"
#include "annotation/HandlePainter.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ViewBackground.h"
#include "platform/core/StringTable.h"
#include "settings/AnnotationSettings.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

using platform::Point;
using platform::Rect;

namespace {

constexpr uint32_t kInsufficientMemory = 3129;
// Rows and columns beyond the client area rendered with it, so that the
// edges of what is visible are whole.
constexpr int32_t kVisibleMargin = 5;
// The frames round the area's corner and edge handles.
constexpr int32_t kAreaHandleHalf = 4;
const QColor kAreaHandleColor(51, 51, 51);
// The cross at the area's centre: strokes from 4 to 8 pixels out.
constexpr int32_t kCrossFrom = 4;
constexpr int32_t kCrossTo = 8;

// The rendered pictures lie on the opaque canvas, so every pixel has alpha
// 0xFF and reads the same as premultiplied: read so, it is copied as it is
// rather than converted and blended.
void DrawOpaque(QPainter& painter, const QRect& target, const QImage& image, const QRect& source)
{
    // This QImage only wraps the pixels of `image` without copying them, so `image` has to stay
    // alive and unchanged until the drawing below is done.
    const QImage premultiplied(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                               QImage::Format_ARGB32_Premultiplied);
    // The save and restore keep Source mode from leaking out: whatever is drawn later with the
    // same painter would otherwise replace pixels instead of blending.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, premultiplied, source);
    painter.restore();
}

void DrawOpaque(QPainter& painter, QPoint at, const QImage& image)
{
    DrawOpaque(painter, QRect(at, image.size()), image, image.rect());
}

// Without an overlap the edges cross: 120..150 against a canvas of 0..100 gives left 120 and right
// 100. The caller has to test the result for emptiness.
Rect ClampedToCanvas(Rect r, const Rect& canvas)
{
    r.left = std::max(r.left, canvas.left);
    r.top = std::max(r.top, canvas.top);
    r.right = std::min(r.right, canvas.right);
    r.bottom = std::min(r.bottom, canvas.bottom);
    return r;
}

void DrawAreaFrame(QPainter& painter, const Rect& area)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kAreaHandleColor);
    const int32_t midX = area.left + area.width() / 2;
    const int32_t midY = area.top + area.height() / 2;
    // A one-pixel pen paints one pixel more than the rectangle's size, so a side of 7 gives a
    // frame of 8 pixels: a handle at x = 100 covers 96 to 103.
    for (const Point p : {Point{area.left, area.top}, Point{midX, area.top}, Point{area.right, area.top},
                          Point{area.right, midY}, Point{area.right, area.bottom}, Point{midX, area.bottom},
                          Point{area.left, area.bottom}, Point{area.left, midY}})
        painter.drawRect(
            QRect(p.x - kAreaHandleHalf, p.y - kAreaHandleHalf, 2 * kAreaHandleHalf - 1, 2 * kAreaHandleHalf - 1));
    // The halftone drag frame: every other pixel dark.
    painter.setPen(QPen(QBrush(Qt::black, Qt::Dense4Pattern), 1));
    painter.drawRect(QRect(area.left, area.top, area.width() - 1, area.height() - 1));
    painter.setPen(Qt::black);
    for (const int sign : {-1, 1}) {
        painter.drawLine(midX + sign * kCrossFrom, midY, midX + sign * kCrossTo, midY);
        painter.drawLine(midX, midY + sign * kCrossFrom, midX, midY + sign * kCrossTo);
    }
    painter.restore();
}

}  // namespace

QImage CImgEditView::RenderFrame()
{
    QImage frame(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // A viewport without a size gives a null image, on which no painter can begin.
    if (frame.isNull())
        return frame;
    QPainter painter(&frame);
    ComposeFrame(painter, frame.size());
    return frame;
}

void CImgEditView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    ComposeFrame(painter, viewport()->size());
}

void CImgEditView::ComposeFrame(QPainter& painter, QSize client)
{
    CCanvas* canvas = m_document->GetCanvas();
    if (!HasPicture() || !canvas) {
        FillViewBackground(painter, client);
        return;
    }
    const Point canvasAt = m_document->GetCanvasOrigin();
    const platform::Size canvasSize = m_document->GetCanvasSize();
    const Rect canvasRect{canvasAt.x, canvasAt.y, canvasAt.x + canvasSize.cx, canvasAt.y + canvasSize.cy};
    Rect visible = ClientRectToDocument({0, 0, client.width(), client.height()});
    // The margin is in document pixels, so at zoom 2 it is 10 client pixels wide. Inflating before
    // clamping keeps it from reaching beyond the canvas.
    visible.inflate(kVisibleMargin, kVisibleMargin);
    visible = ClampedToCanvas(visible, canvasRect);

    const Point scroll = GetScrollPosition();
    // The client point of the whole zoomed canvas's top-left corner; it turns negative when
    // scrolled, as an origin of 40 with a scroll of 100 gives -60.
    const Point pictureAt{m_canvasOrigin.x - scroll.x, m_canvasOrigin.y - scroll.y};
    // No value means that no part of the canvas is in view, and nothing is drawn for it; Failed
    // means that there was something to show, and brings up the message.
    std::optional<ViewBuffers::Coverage> coverage;
    if (!visible.isEmpty())
        coverage = m_buffers.Update(*canvas, m_document->GetObjects(), canvasRect, visible, m_zoom);
    QRect picture;
    if (coverage && *coverage != ViewBuffers::Coverage::Failed) {
        // The buffer may begin inside the zoomed picture: with pictureAt.x at -60 and an offset of
        // 50 it is drawn from client x = -10.
        const Point offset = m_buffers.ZoomedOffset();
        picture = QRect(QPoint(pictureAt.x + offset.x, pictureAt.y + offset.y), m_buffers.Zoomed().size());
    }
    FillViewBackground(painter, client, picture);
    if (coverage)
        DrawPicture(painter, picture.topLeft(), *coverage);
    if (m_rulerShown) {
        DrawCanvasRuler(painter, pictureAt, ZoomedSize(canvasSize, m_zoom), client, m_document->GetResolution(), m_zoom,
                        palette());
    }
    if (!m_document->m_canvasFollowsObjects)
        canvas->DrawResizeHandles(painter, *this);
    if (ViewTracker().IsTrackingFor(*this)) {
        // The band is in document coordinates, so it needs the offset that also takes out the
        // canvas position. With zoom 2, canvas position 10, origin 40 and no scroll the offset is
        // 20, and document x = 10 lands on 2 x 10 + 20 = 40, the canvas edge.
        const Point offset = DocumentOffset();
        ViewTracker().DrawBand(painter, offset.x, offset.y, m_zoom);
    }
}

void CImgEditView::DrawPicture(QPainter& painter, QPoint at, ViewBuffers::Coverage coverage)
{
    if (coverage == ViewBuffers::Coverage::Failed) {
        // Not even the visible part of the picture could be held: say so
        // where it would be, rather than show nothing.
        painter.save();
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), viewport()->size()), Qt::AlignCenter,
                         platform::LoadString(kInsufficientMemory));
        painter.restore();
        return;
    }
    // While an area is pending, the preview takes the place of the picture and returns early, so
    // selected objects show no handles.
    if (m_toolState == kCropAreaPending || m_toolState == kEraserAreaPending) {
        DrawAreaPreview(painter, at);
        return;
    }
    DrawOpaque(painter, at, m_buffers.Zoomed());
    const Point handles = DocumentOffset();
    DrawSelectedHandles(painter, m_document->GetObjects(), g_AnnotationSettings.handleColor, handles.x, handles.y,
                        m_zoom);
}

void CImgEditView::DrawAreaPreview(QPainter& painter, QPoint at)
{
    DrawOpaque(painter, at, m_buffers.Dimmed());
    const Rect area = DocumentRectToClient(m_area);
    const QRect bright = area.toQRect().intersected(QRect(at, m_buffers.Zoomed().size()));
    // Moving the rectangle by -at turns client points into buffer pixels: with the buffer at x =
    // 30, client x = 50 reads column 20. The frame below uses the uncut area, so its handles stay
    // on the true edges.
    DrawOpaque(painter, bright, m_buffers.Zoomed(), bright.translated(-at));
    DrawAreaFrame(painter, area);
}
