/*
 * Draws the band dragged out with the mouse and, on release, hands the marked rectangle to the
 * tool that was active at the press. Start captures that tool and the mouse, Move stretches the
 * band, and Finish tears it down and acts on m_bandRect in document coordinates.
 */
#include "annotation/ImgEditView.h"

#include <algorithm>

using platform::Point;
using platform::Rect;

void CImgEditView::StartRubberBand(Point client)
{
    // Kept apart because CancelInsertTool and SetTool change m_toolState, while FinishRubberBand
    // still needs the tool that began the drag.
    m_rubberBandState = m_toolState;
    m_bandRect = {client.x, client.y, client.x, client.y};
    delete m_rubberBand;
    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_rubberBand->setGeometry(m_bandRect.toQRect());
    m_rubberBand->show();
    viewport()->grabMouse();
}

void CImgEditView::MoveRubberBand(Point client)
{
    // Sorting the corners lets the drag go any way: a press at (50, 40) and a pointer at (20, 90)
    // give 20, 40, 50, 90.
    m_bandRect = {std::min(m_pressPoint.x, client.x), std::min(m_pressPoint.y, client.y),
                  std::max(m_pressPoint.x, client.x), std::max(m_pressPoint.y, client.y)};
    m_rubberBand->setGeometry(m_bandRect.toQRect());
}

void CImgEditView::FinishRubberBand(bool cancelled)
{
    delete m_rubberBand;
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    std::optional<Rect> band;
    if (!cancelled && !m_bandRect.isEmpty())
        band = ClientRectToDocument(m_bandRect);
    if (band)
        viewport()->setCursor(Qt::ArrowCursor);

    switch (m_rubberBandState) {
    case kRubberBandSelect:
        if (band) {
            SelectObjectsInRect(*band);
            RefreshView();
        }
        CancelInsertTool();
        // Set after CancelInsertTool, which would leave kSelect behind; a cancelled band ends here
        // too.
        m_toolState = kGroupReady;
        break;
    case kBlurTool:
    case kHighlightTool:
        if (band && m_rubberBandState == kBlurTool)
            ApplyBlur(*band);
        else if (band)
            ApplyHighlight(*band, CurrentDocumentHost().HighlightColor());
        m_buttonDown = false;
        CancelInsertTool();
        ClearSelection();
        RefreshView();
        break;
    case kCropTool:
    case kEraserTool:
        if (band) {
            // Set before SetTool, whose RefreshView would otherwise run with the former area.
            m_area = *band;
            SetTool(m_rubberBandState == kCropTool ? kCropAreaPending : kEraserAreaPending);
        }
        m_buttonDown = false;
        ClearSelection();
        RefreshView();
        if (m_rubberBandState == kEraserTool)
            CancelInsertTool();
        break;
    default:
        break;
    }
    SetBufferDirty();
}
