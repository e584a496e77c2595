/*
 * Checks how the PDF dialog scales and places a picture on the page, using blank pictures of
 * chosen size and resolution. A picture's size in points is pixels times 72 divided by dpi, and
 * the scale is a percentage of that. The tests change the dialog's controls, let UpdatePreview
 * settle the layout, then read the scale and rectangles back.
 */
#include "imaging/XImage.h"
#include "platform/imaging/LibraryBitmap.h"
#include "settings/PdfSettings.h"
#include "shell/XDialogPDF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<XImage> Picture(int width, int height, int dpi)
{
    auto image = std::make_unique<XImage>();
    image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(width, height, 24);
    image->UpdateInfo();
    // Set after UpdateInfo, so that the value given here stands; 0 means a picture without a
    // resolution.
    image->m_nXResolution = image->m_nYResolution = dpi;
    return image;
}

// Letter is 612 by 792 points, so margins of 36 on every side leave 540 by 720 for the picture.
PdfSettings Letter(bool fit, int scale = 100)
{
    PdfSettings settings;
    settings.paper = 2;
    settings.orientation = 1;
    settings.fitPage = fit ? 1 : 0;
    settings.scale = scale;
    settings.leftMargin = settings.topMargin = 36;
    return settings;
}

// The preview must be updated first, since that is where a scale that does not fit gets replaced.
int ShownScale(XDialogPDF& dialog)
{
    dialog.UpdatePreview();
    EXPECT_EQ(dialog.scaleEdit()->value(), dialog.values().scale) << "the edit shows the scale";
    return dialog.values().scale;
}

// Fitting, by picture: the formula's cases and its ends held to what OK accepts.
TEST(XDialogPDF, FitToPageGivesTheScaleThatFitsWithinWhatOkAccepts)
{
    const struct Case {
        const char* what;
        int width, height, dpi, expected;
    } cases[] = {
        {"750 x 750 points on Letter less margins", 1000, 1000, 96, 72},
        {"one pixel: far above 9999", 1, 1, 96, 9999},
        {"10 x 65,536 pixels at 48 dpi, 98,304 points tall: the formula gives 0", 10, 65536, 48, 1},
        {"no resolution counts as 96 dpi", 1000, 1000, 0, 72},
    };
    // In the first case 540 / 750 gives 72 percent. One pixel is 0.75 points, so 72,000 percent is
    // held to 9999; the tall picture's 720 / 98,304 is under one percent and is raised to 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = Picture(c.width, c.height, c.dpi);
        XDialogPDF dialog(*image, Letter(true));
        EXPECT_EQ(ShownScale(dialog), c.expected);
        EXPECT_FALSE(dialog.scaleEdit()->isEnabled());
    }
}

TEST(XDialogPDF, APictureWithoutResolutionIsLaidOutAt96Dpi)
{
    const auto image = Picture(960, 480, 0);
    XDialogPDF dialog(*image, Letter(false));
    EXPECT_FLOAT_EQ(dialog.imageWidthPoints(), 720.0f);
    EXPECT_FLOAT_EQ(dialog.imageHeightPoints(), 360.0f);
}

TEST(XDialogPDF, AScaleThatDoesNotFitSwitchesToTheFittingOneInTheEditToo)
{
    const auto image = Picture(1000, 1000, 96);
    XDialogPDF dialog(*image, Letter(false, 100));
    // At 200 percent the picture is 1500 points wide against 540 available. The edit stays enabled
    // because fitting to the page was not switched on.
    dialog.scaleEdit()->setValue(200);
    EXPECT_EQ(ShownScale(dialog), 72);
    EXPECT_TRUE(dialog.scaleEdit()->isEnabled());
}

TEST(XDialogPDF, AWideCentredPictureStartsAtTheLeftMarginAndCentresVertically)
{
    const auto image = Picture(760, 100, 96);  // 570 points: wider than Letter less its margins
    XDialogPDF dialog(*image, Letter(false));
    dialog.centerBox()->click();
    dialog.UpdatePreview();
    const platform::Rect page = dialog.pageRect();
    const platform::Rect picture = dialog.previewImageRect();
    // At full size, centring 570 points on a 612-point page would start at 21, inside the 36-point
    // margin, so the margin wins. Vertically the whole page height counts, without margins.
    EXPECT_EQ(picture.left, page.left + dialog.leftMarginPixels());
    EXPECT_EQ(picture.top, page.top + (page.bottom - page.top - picture.height()) / 2);
}

TEST(XDialogPDF, ChangingThePaperKeepsTheScaleAndChangesThePage)
{
    // At 150 percent this picture is only 225 by 112.5 points, small enough that fitting does not
    // interfere with the scale.
    const auto image = Picture(200, 100, 96);
    XDialogPDF dialog(*image, Letter(false, 150));
    dialog.UpdatePreview();
    const platform::Rect letter = dialog.pageRect();
    dialog.paperList()->setCurrentIndex(0);
    EXPECT_EQ(ShownScale(dialog), 150);
    EXPECT_NE(dialog.pageRect(), letter);
    EXPECT_EQ(dialog.values().paper, 0);

    // The page rectangle is read without calling UpdatePreview, so the change of orientation must
    // take effect by itself.
    dialog.orientationList()->setCurrentIndex(0);
    const platform::Rect landscape = dialog.pageRect();
    EXPECT_GT(landscape.width(), landscape.height());
    EXPECT_EQ(dialog.values().orientation, 0);
}

}  // namespace
