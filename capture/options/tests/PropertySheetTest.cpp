/*
 * Tests the property sheet with three fake pages that count how often they are checked and written
 * back. The rule behind the tests is that the page in front must agree before the user leaves it
 * or before OK, and that OK then writes back all pages or, after a refusal, none. The list beside
 * the pages has to show the same index as the sheet at any of these points.
 */
#include "capture/options/XPropertyPage.h"
#include "capture/options/XPropertySheet.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The test sets through accepts how the page answers when it is checked; it agrees unless told
// otherwise.
class FakePage final : public XPropertyPage {
public:
    explicit FakePage(const QString& caption) : XPropertyPage(caption) {}
    bool OnKillActive() override
    {
        ++checks;
        return accepts;
    }
    void WriteBack() override { ++writes; }

    bool accepts = true;
    int checks = 0;
    int writes = 0;
};

struct Sheet {
    Sheet()
    {
        for (FakePage*& page : pages) {
            // The loop variable is a reference to the array element, so the new page is stored
            // there, and its distance from the start of the array gives the captions Page 0 to
            // Page 2.
            page = new FakePage(QStringLiteral("Page %1").arg(&page - pages));
            sheet.AddPage(page);
        }
    }
    void clickOk() { sheet.buttons()->button(QDialogButtonBox::Ok)->click(); }

    XPropertySheet sheet{QStringLiteral("Sheet")};
    FakePage* pages[3]{};
};

TEST(PropertySheet, ThePageListIsWiderAwayFromNinetySixDotsPerInch)
{
    // The width has two steps and does not scale: 110 when both values are 96, and 130 as soon as
    // either of them differs.
    EXPECT_EQ(XPropertySheet::NavigationWidth(96, 96), 110);
    EXPECT_EQ(XPropertySheet::NavigationWidth(120, 120), 130);
    EXPECT_EQ(XPropertySheet::NavigationWidth(96, 120), 130);
    EXPECT_EQ(XPropertySheet::NavigationWidth(120, 96), 130);
}

TEST(PropertySheet, OpensOnTheGivenPageAndOnTheFirstForAnIndexItHasNot)
{
    for (const int index : {0, 2}) {
        Sheet s;
        s.sheet.SetActivePage(index);
        EXPECT_EQ(s.sheet.GetActiveIndex(), index);
        EXPECT_EQ(s.sheet.navigation()->currentRow(), index);
    }
    for (const int index : {-1, 3, 100}) {
        Sheet s;
        // Moving to page 2 first makes sure that the 0 expected below comes from the bad index and
        // not from the state the sheet opens in.
        s.sheet.SetActivePage(2);
        s.sheet.SetActivePage(index);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 0) << index;
        EXPECT_EQ(s.sheet.navigation()->currentRow(), 0) << index;
    }
}

TEST(PropertySheet, APageThatRefusesToBeLeftStaysInFront)
{
    Sheet s;
    s.pages[0]->accepts = false;
    // The list has already moved to row 2 when the page refuses, so the sheet must set the row
    // back to 0 or the list and the page would disagree.
    s.sheet.navigation()->setCurrentRow(2);
    EXPECT_EQ(s.pages[0]->checks, 1);
    EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
    EXPECT_EQ(s.sheet.navigation()->currentRow(), 0);

    s.pages[0]->accepts = true;
    s.sheet.navigation()->setCurrentRow(2);
    EXPECT_EQ(s.sheet.GetActiveIndex(), 2);
    EXPECT_EQ(s.sheet.navigation()->currentRow(), 2);
    // Only the page being left is asked, not the one coming to the front.
    EXPECT_EQ(s.pages[2]->checks, 0);
}

TEST(PropertySheet, OkChecksThePageInFrontBeforeAnyPageIsWrittenBack)
{
    Sheet s;
    s.sheet.SetActivePage(1);
    s.pages[1]->accepts = false;
    s.sheet.accept();
    EXPECT_EQ(s.pages[1]->checks, 1);
    // Rejected is also the result of a dialog that has not finished, so this says that the refusal
    // kept the sheet from being accepted.
    EXPECT_EQ(s.sheet.result(), QDialog::Rejected);
    for (const FakePage* page : s.pages)
        EXPECT_EQ(page->writes, 0);

    s.pages[1]->accepts = true;
    s.clickOk();
    EXPECT_EQ(s.sheet.result(), QDialog::Accepted);
    for (const FakePage* page : s.pages)
        EXPECT_EQ(page->writes, 1) << page->caption().toStdString();
    // Page 0 was in front at first, so SetActivePage moved away from it without a check, unlike a
    // change through the list.
    EXPECT_EQ(s.pages[0]->checks, 0);
}

TEST(PropertySheet, CancelWritesNothingBack)
{
    Sheet s;
    s.sheet.buttons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(s.sheet.result(), QDialog::Rejected);
    for (const FakePage* page : s.pages)
        EXPECT_EQ(page->writes + page->checks, 0);
}

}  // namespace
