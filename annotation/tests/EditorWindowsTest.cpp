/*
 * Covers the small helper windows of the editor: the faded drag picture and its window, the
 * docking bar and the tooltip. The fade is checked on exact premultiplied pixels, the windows
 * through their flags, sizes and visibility. The docking bar test sends a real context menu event
 * while a timer watches for a popup.
 */
#include "annotation/DragDropWnd.h"
#include "annotation/MyToolTipCtrl.h"
#include "annotation/XDockingControlBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

uint32_t pixel(const QImage& image, int x, int y)
{
    // Returns the stored 32-bit word, so premultiplied channels are compared as they lie in
    // memory. This holds only for 32-bit formats and for coordinates inside the image.
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

}  // namespace

TEST(DragImageFade, MostOpaqueInTheMiddleAndGoneAtTheCorners)
{
    QImage image(101, 51, QImage::Format_RGB32);
    image.fill(QColor(255, 128, 10));
    const QImage faded = FadeDragImage(image);
    ASSERT_EQ(faded.format(), QImage::Format_ARGB32_Premultiplied);
    // Alpha peaks at 160, and the premultiplied channels shrink with it: 255 * 160 / 255 = 160,
    // 128 * 160 / 255 = 80 and 10 * 160 / 255 = 6, rounded down.
    EXPECT_EQ(pixel(faded, 50, 25), (160u << 24) | (160u << 16) | (80u << 8) | 6u) << "c * 160 / 255";
    for (const QPoint corner : {QPoint(0, 0), QPoint(100, 0), QPoint(0, 50), QPoint(100, 50)})
        EXPECT_EQ(pixel(faded, corner.x(), corner.y()), 0u) << corner.x() << "," << corner.y();
    // Half way to a side: 160 * sqrt(0.5^4) = 40.
    EXPECT_EQ(qAlpha(pixel(faded, 25, 25)), 120);
    // On a side's middle the distance is 1: fully faded.
    EXPECT_EQ(qAlpha(pixel(faded, 0, 25)), 0);
}

TEST(DragImageFade, EmptyPixelsStayEmptyAndThinPicturesFadeAlongOneDirection)
{
    QImage image(1, 9, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    image.setPixel(0, 2, 0xFF000000u);
    const QImage faded = FadeDragImage(image);
    EXPECT_EQ(pixel(faded, 0, 2), 0u) << "black counts as empty";
    // Row 4 is the middle of the 9 rows and gets the full 160. The picture is one pixel wide, so
    // only the vertical distance may fade it.
    EXPECT_EQ(qAlpha(pixel(faded, 0, 4)), 160);
    EXPECT_EQ(qAlpha(pixel(faded, 0, 0)), 0);

    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    // A single pixel is its own middle and does not fade: white gives 255 * 160 / 255 = 160, which
    // is 0xA0 in each channel.
    EXPECT_EQ(pixel(FadeDragImage(dot), 0, 0), (160u << 24) | 0xA0A0A0u);
}

TEST(DragDropWnd, StartsEmptyAndFailsWithoutTranslucentWindows)
{
    CDragDropWnd window(40, 30);
    EXPECT_EQ(window.GetImageDC().size(), QSize(40, 30));
    // The mask leaves the alpha byte out of the comparison; only the colour has to be black.
    EXPECT_EQ(window.GetImageDC().pixel(20, 15) & 0xFFFFFFu, 0u);
    EXPECT_EQ(window.windowTitle(), CDragDropWnd::kClassName);
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTransparentForInput));
    // The offscreen platform composes nothing, as an X display without a
    // compositing manager.
    EXPECT_FALSE(window.IsLayered());
    EXPECT_FALSE(window.Create(10, 10));
    EXPECT_FALSE(window.isVisible());
}

TEST(XDockingControlBar, RightClickShowsNoMenu)
{
    QMainWindow frame;
    auto* pane = new XDockingControlBar(QStringLiteral("Layers"), &frame);
    pane->setWidget(new QWidget(pane));
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    frame.show();

    bool menuShown = false;
    QTimer watch;
    // A menu opened with exec() would block inside sendEvent, so the timer notes any popup and
    // closes it to let the test go on.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = true;
            menu->close();
        }
    });
    watch.start(5);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), pane->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane, &request);
    QApplication::processEvents();
    // An accepted event does not travel on to the QMainWindow, which would otherwise offer its own
    // menu of dock widgets.
    EXPECT_TRUE(request.isAccepted());
    EXPECT_FALSE(menuShown);
}

TEST(MyToolTipCtrl, IconOnlyForItemsAndBoldLabelAboveADescription)
{
    CMyToolTipCtrl tip;
    tip.SetIcon(QIcon(QPixmap(16, 16)));
    tip.ShowTip(QPoint(10, 10), QStringLiteral("Shot\t1"), QString(), 0);
    // The tab is shown as four spaces. Item 0 gets no icon area although an icon is set.
    EXPECT_EQ(tip.LabelText(), "Shot    1");
    EXPECT_FALSE(tip.HasIconArea());
    EXPECT_FALSE(tip.IsLabelBold());
    const QSize plain = tip.sizeHint();

    tip.ShowTip(QPoint(10, 10), QStringLiteral("Shot"), QStringLiteral("Taken today"), 7);
    EXPECT_TRUE(tip.HasIconArea());
    EXPECT_TRUE(tip.IsLabelBold());
    EXPECT_GE(tip.sizeHint().height(), CMyToolTipCtrl::kIconSize);
    EXPECT_GT(tip.sizeHint().height(), plain.height());
    tip.ShowTip(QPoint(10, 10), QStringLiteral("Shot"), QString(), -1);
    EXPECT_FALSE(tip.HasIconArea()) << "-1 stands for no item";
}
