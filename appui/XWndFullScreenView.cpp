#include "appui/XWndFullScreenView.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ViewBackground.h"
#include "imaging/XImage.h"
#include "settings/DisplayMetrics.h"
#include "settings/ViewSettings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

XWndFullScreenView::XWndFullScreenView(int left, int top, int width, int height, DocumentSource document,
                                       std::function<void()> closed)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      m_document(std::move(document)),
      m_closed(std::move(closed))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(left, top, width, height);
}

XWndFullScreenView::~XWndFullScreenView()
{
    releaseKeyboard();
}

void XWndFullScreenView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The grab needs a mapped window, and the window is mapped only after
    // this event; the request that follows the map on the connection finds
    // it viewable.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            grabKeyboard();
    });
}

void XWndFullScreenView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FillViewBackground(painter, size());

    CImgEditDoc* document = m_document();
    if (!document || !document->CanUsePictureCommands())
        return;
    // The picture is rendered without the conversion's message box: a box
    // opened under this window, which holds the keyboard, could be neither
    // seen nor closed.
    XImage picture;
    if (!document->RenderToImage(&picture))
        return;

    const platform::Rect client{0, 0, width(), height()};
    const int marginX = picture.m_nWidth >= width() ? 0 : g_ViewSettings.xOrigin;
    const int marginY = picture.m_nHeight >= height() ? 0 : g_ViewSettings.yOrigin;
    const auto* view = dynamic_cast<const CImgEditView*>(document->GetView());
    if (view && view->IsFitToWindow())
        picture.FitInRect(client);
    else
        picture.CenterInRect(marginX, marginY, client);
    picture.Draw(painter);
}

void XWndFullScreenView::keyPressEvent(QKeyEvent*)
{
    CloseView();
}

void XWndFullScreenView::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
    case Qt::MiddleButton:
    case Qt::RightButton:
        CloseView();
        break;
    default:
        break;
    }
}

void XWndFullScreenView::CloseView()
{
    releaseKeyboard();
    hide();
    m_closed();
}

platform::Rect FullScreenViewRect(int monitor, const DisplayMetrics& metrics)
{
    if (monitor == 1)
        return metrics.virtualScreen;
    return platform::Rect::fromXYWH(metrics.primaryOrigin.x, metrics.primaryOrigin.y, metrics.primaryScreen.cx,
                                    metrics.primaryScreen.cy);
}
