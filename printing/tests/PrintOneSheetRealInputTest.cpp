/*
 * Drives the print sheet with the real pointer and keyboard of an X11 display and checks that the
 * placement code and the preview follow. A fake spooler, an in-memory store and a recording target
 * stand behind the sheet, so no printer is needed. The image to print reaches the sheet through
 * g_PrintState. Input sent by xdotool arrives through the display server, so its effects are
 * waited for rather than read at once.
 */
#include "imaging/XImage.h"
#include "platform/settings/SettingsStore.h"
#include "platform/x11/tests/Xdotool.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPrinterSettings.h"
#include "printing/XPropertyPagePrintOne.h"
#include "printing/XPropertySheetPrintOne.h"
#include "printing/XWndPrintOnePreview.h"
#include "printing/tests/FakeSpooler.h"
#include "printing/tests/support/RecordingPrintTarget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::test::waitFor;
using platform::test::xdotool;

// Counts the paint events of the widget it is installed on. Returning false lets each event go on
// to that widget, which still paints.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A click on a placement box and a Tab into one each choose it, with the
// mouse and keyboard of the display, and the preview paints again.
TEST(PrintOneSheetRealInput, ClickAndTabChooseABoxAndRepaintThePreview)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    FakeSpooler spooler;
    const platform::PrinterRecord letter{"Letter", "Letter driver", "ipp://localhost/printers/Letter"};
    spooler.addPrinter({letter, FakeSpooler::defaultsFor("Letter")});
    spooler.setInstalled({letter});
    const auto store = platform::SettingsStore::inMemory();
    XPrinterSettings printers(spooler, *store);
    // The target has the same 5100 x 6600 page at 600 dpi whatever the device mode says.
    printers.SetTargetFactory(
        [](const platform::DevMode&) { return std::make_unique<RecordingPrintTarget>(QSize(5100, 6600), 600); });
    printers.Refresh();
    printers.SelectPrinter(0);
    g_PrintSettings = PrintSettings{};
    g_PrintState = PrintState{};
    XImage image;
    QImage pixels(320, 240, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    image.SetFromDDB(pixels);
    image.m_nXResolution = image.m_nYResolution = 96;
    g_PrintState.printContext = kPrintContextImage;
    g_PrintState.printImage = &image;

    XPropertySheetPrintOne sheet(printers, *store, nullptr, false);
    ASSERT_TRUE(sheet.CreatePrinterDC());
    sheet.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Keys go to the active window, so the sheet is activated first, and the wait below lets Qt
    // learn of it before input is sent.
    xdotool({"windowactivate", "--sync", QString::number(sheet.winId())});
    ASSERT_TRUE(waitFor([&sheet] { return sheet.isActiveWindow(); }));
    PaintCounter counter;
    sheet.Preview().installEventFilter(&counter);
    AlignmentBoxes& boxes = sheet.PrintOnePage().Alignment();
    // Starting from 4 makes the later wait for code 9 depend on the click.
    ASSERT_EQ(boxes.Code(), 4);

    // Landscape is stored by default: its top-left box is code 9.
    const QPoint topLeft = boxes.Box(9)->mapToGlobal(boxes.Box(9)->rect().center());
    xdotool({"mousemove", "--sync", QString::number(topLeft.x()), QString::number(topLeft.y()), "click", "1"});
    EXPECT_TRUE(waitFor([&] { return boxes.Code() == 9 && counter.paints > 0; }));

    // From the orientation radio Tab enters the grid at its first box, then
    // moves on to the next, which becomes the code.
    counter.paints = 0;
    auto* landscape = sheet.findChild<QRadioButton*>(QStringLiteral("landscape"));
    landscape->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([landscape] { return landscape->hasFocus(); }));
    xdotool({"key", "Tab"});
    // Box 9 is already the code after the click, so the first Tab shows only in the focus. The
    // second must change the code to 10 and cause a paint counted since the reset.
    EXPECT_TRUE(waitFor([&] { return boxes.Box(9)->hasFocus(); }));
    xdotool({"key", "Tab"});
    EXPECT_TRUE(waitFor([&] { return boxes.Code() == 10 && counter.paints > 0; }));
    // The global state points at the local image, so it is cleared before the image is destroyed.
    g_PrintState = PrintState{};
}

}  // namespace
