#include "annotation/ImgEditView.h"

#include <algorithm>

using platform::Point;
using platform::Rect;

void CImgEditView::StartRubberBand(Point client)
{
    rubberBandState_ = toolState_;
    bandRect_ = {client.x, client.y, client.x, client.y};
    delete rubberBand_;
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    rubberBand_->setGeometry(bandRect_.toQRect());
    rubberBand_->show();
    viewport()->grabMouse();
}

void CImgEditView::MoveRubberBand(Point client)
{
    bandRect_ = {std::min(pressPoint_.x, client.x), std::min(pressPoint_.y, client.y),
                 std::max(pressPoint_.x, client.x), std::max(pressPoint_.y, client.y)};
    rubberBand_->setGeometry(bandRect_.toQRect());
}

void CImgEditView::FinishRubberBand(bool cancelled)
{
    delete rubberBand_;
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    std::optional<Rect> band;
    if (!cancelled && !bandRect_.isEmpty())
        band = ClientRectToDocument(bandRect_);
    if (band)
        viewport()->setCursor(Qt::ArrowCursor);

    switch (rubberBandState_) {
    case kRubberBandSelect:
        if (band) {
            SelectObjectsInRect(*band);
            RefreshView();
        }
        CancelInsertTool();
        toolState_ = kGroupReady;
        break;
    case kBlurTool:
    case kHighlightTool:
        if (band && rubberBandState_ == kBlurTool)
            ApplyBlur(*band);
        else if (band)
            ApplyHighlight(*band, CurrentDocumentHost().HighlightColor());
        buttonDown_ = false;
        CancelInsertTool();
        ClearSelection();
        RefreshView();
        break;
    case kCropTool:
    case kEraserTool:
        if (band) {
            area_ = *band;
            SetTool(rubberBandState_ == kCropTool ? kCropAreaPending : kEraserAreaPending);
        }
        buttonDown_ = false;
        ClearSelection();
        RefreshView();
        if (rubberBandState_ == kEraserTool)
            CancelInsertTool();
        break;
    default:
        break;
    }
    SetBufferDirty();
}
