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
    const QImage premultiplied(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                               QImage::Format_ARGB32_Premultiplied);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, premultiplied, source);
    painter.restore();
}

void DrawOpaque(QPainter& painter, QPoint at, const QImage& image)
{
    DrawOpaque(painter, QRect(at, image.size()), image, image.rect());
}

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
    CCanvas* canvas = document_->GetCanvas();
    if (!HasPicture() || !canvas) {
        FillViewBackground(painter, client);
        return;
    }
    const Point canvasAt = document_->GetCanvasOrigin();
    const platform::Size canvasSize = document_->GetCanvasSize();
    const Rect canvasRect{canvasAt.x, canvasAt.y, canvasAt.x + canvasSize.cx, canvasAt.y + canvasSize.cy};
    Rect visible = ClientRectToDocument({0, 0, client.width(), client.height()});
    visible.inflate(kVisibleMargin, kVisibleMargin);
    visible = ClampedToCanvas(visible, canvasRect);

    const Point scroll = GetScrollPosition();
    const Point pictureAt{canvasOrigin_.x - scroll.x, canvasOrigin_.y - scroll.y};
    std::optional<ViewBuffers::Coverage> coverage;
    if (!visible.isEmpty())
        coverage = buffers_.Update(*canvas, document_->GetObjects(), canvasRect, visible, zoom_);
    QRect picture;
    if (coverage && *coverage != ViewBuffers::Coverage::Failed) {
        const Point offset = buffers_.ZoomedOffset();
        picture = QRect(QPoint(pictureAt.x + offset.x, pictureAt.y + offset.y), buffers_.Zoomed().size());
    }
    FillViewBackground(painter, client, picture);
    if (coverage)
        DrawPicture(painter, picture.topLeft(), *coverage);
    if (rulerShown_) {
        DrawCanvasRuler(painter, pictureAt, ZoomedSize(canvasSize, zoom_), client, document_->GetResolution(), zoom_,
                        palette());
    }
    if (!document_->m_canvasFollowsObjects)
        canvas->DrawResizeHandles(painter, *this);
    if (ViewTracker().IsTrackingFor(*this)) {
        const Point offset = DocumentOffset();
        ViewTracker().DrawBand(painter, offset.x, offset.y, zoom_);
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
    if (toolState_ == kCropAreaPending || toolState_ == kEraserAreaPending) {
        DrawAreaPreview(painter, at);
        return;
    }
    DrawOpaque(painter, at, buffers_.Zoomed());
    const Point handles = DocumentOffset();
    DrawSelectedHandles(painter, document_->GetObjects(), g_AnnotationSettings.handleColor, handles.x, handles.y,
                        zoom_);
}

void CImgEditView::DrawAreaPreview(QPainter& painter, QPoint at)
{
    DrawOpaque(painter, at, buffers_.Dimmed());
    const Rect area = DocumentRectToClient(area_);
    const QRect bright = area.toQRect().intersected(QRect(at, buffers_.Zoomed().size()));
    DrawOpaque(painter, bright, buffers_.Zoomed(), bright.translated(-at));
    DrawAreaFrame(painter, area);
}
