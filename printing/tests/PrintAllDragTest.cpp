#include "common/ProgramCursors.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/x11/tests/Xdotool.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPropertySheetPrintAll.h"
#include "printing/XWndPrintAllPreview.h"
#include "printing/tests/PrintAllSheetFixture.h"

#include <QTest>

namespace {

using platform::test::waitFor;
using platform::test::xdotool;

QStringList pointerTo(QPoint at)
{
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

// Drags with the real pointer and buttons through the large preview; the
// press lands on an image, the release wherever the test says.
class PrintAllDragTest : public PrintAllSheetFixture {
protected:
    void SetUp() override { g_PrintSettings.printAll.preview = 2; }

    std::unique_ptr<XPropertySheetPrintAll> showSheet()
    {
        auto sheet = openSheet();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(sheet->winId())});
        EXPECT_TRUE(waitFor([&] { return !sheet->Preview().ImageRects().empty(); }));
        return sheet;
    }

    QPoint onScreen(const XPropertySheetPrintAll& sheet, platform::Point at) const
    {
        return sheet.Preview().mapToGlobal(at.toQPoint());
    }

    // Presses on the image of `cell`, moves in steps to `to` and, once the
    // preview shows the cursor `over`, releases.
    void drag(XPropertySheetPrintAll& sheet, int cell, QPoint to, int over)
    {
        const QPoint from = onScreen(sheet, sheet.Preview().ImageRects()[size_t(cell)].center());
        xdotool(pointerTo(from));
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        xdotool(pointerTo((from + to) / 2));
        xdotool(pointerTo(to));
        EXPECT_TRUE(waitFor(
            [&] { return sheet.Preview().cursor().pixmap().cacheKey() == ProgramCursor(over).pixmap().cacheKey(); }));
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTest::qWait(100);
    }

    // A point left of the preview, over the pages: off the printed page.
    QPoint offThePage(const XPropertySheetPrintAll& sheet) const
    {
        return sheet.Preview().mapToGlobal(QPoint(-40, sheet.Preview().height() / 2));
    }
};

// The second of three images dropped on the empty fourth cell moves to the
// end of the list.
TEST_F(PrintAllDragTest, DropOnAnEmptyCellMovesTheImageToTheEnd)
{
    offerImages(3);
    const auto sheet = showSheet();
    const QPoint emptyCell = onScreen(*sheet, sheet->Preview().CellRects()[3].center());
    drag(*sheet, 1, emptyCell, kCursorImageLayer);

    ASSERT_EQ(g_PrintState.printList.size(), 3);
    EXPECT_EQ(g_PrintState.printList[0], m_images[0].get());
    EXPECT_EQ(g_PrintState.printList[1], m_images[2].get());
    EXPECT_EQ(g_PrintState.printList[2], m_images[1].get());
    EXPECT_EQ(g_PrintState.printCount, 3);
}

// The only image dropped off the page is refused with 3190 and stays.
TEST_F(PrintAllDragTest, TheOnlyImageCannotBeDroppedOff)
{
    offerImages(1);
    platform::MessageRecorder messages;
    const auto sheet = showSheet();
    drag(*sheet, 0, offThePage(*sheet), kCursorDropOut);

    EXPECT_EQ(messages.ids(), QList<uint32_t>{3190});
    ASSERT_EQ(g_PrintState.printList.size(), 1);
    EXPECT_EQ(g_PrintState.printCount, 1);
}

// Of two images, one dropped off the page leaves the list when the user
// agrees, and stays when the user cancels; the image itself is not deleted.
TEST_F(PrintAllDragTest, DroppingOffAsksBeforeRemoving)
{
    offerImages(2);
    platform::MessageRecorder messages;
    messages.scriptAnswers({platform::IDCANCEL, platform::IDOK});
    const auto sheet = showSheet();
    drag(*sheet, 0, offThePage(*sheet), kCursorDropOut);
    EXPECT_EQ(g_PrintState.printList.size(), 2);
    EXPECT_EQ(g_PrintState.printCount, 2);

    drag(*sheet, 0, offThePage(*sheet), kCursorDropOut);
    ASSERT_EQ(messages.requests().size(), 2);
    EXPECT_EQ(messages.requests()[1].text, QStringLiteral("Remove this image?"));
    EXPECT_EQ(messages.requests()[1].caption, QStringLiteral("Print"));
    EXPECT_EQ(messages.requests()[1].type, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    ASSERT_EQ(g_PrintState.printList.size(), 1);
    EXPECT_EQ(g_PrintState.printList[0], m_images[1].get());
    EXPECT_EQ(g_PrintState.printCount, 1);
    EXPECT_EQ(m_images[0]->GetWidth(), 600);
}

}  // namespace
