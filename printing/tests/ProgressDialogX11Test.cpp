#include "imaging/XImage.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XDialogPrinting.h"
#include "printing/tests/support/PrintJobFixture.h"
#include "printing/tests/support/TestImages.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class ProgressDialogX11Test : public PrintJobFixture {};

// A printer that takes 20 ms for each band: the user sees the dialog and
// clicks its Cancel with the mouse.
TEST_F(ProgressDialogX11Test, ClickingCancelStopsALongPrintWithAbortAndNoMessage)
{
    usePage(QSize(6000, 6000));
    auto image = MakeSolidImage(6000, 6000, 600, 0x336699);
    m_target->setKeepImages(false);
    int bands = 0;
    bool visible = false;
    QProcess click;
    m_target->setOnImage([&](const RecordingPrintTarget::Image&) {
        ++bands;
        QThread::msleep(20);
        const XDialogPrinting* dialog = g_PrintState.printingDialog;
        if (bands == 10) {
            visible = dialog->isVisible();
            const QWidget* cancel = dialog->CancelButton();
            const QPoint at = cancel->mapToGlobal(cancel->rect().center());
            click.start("xdotool",
                        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        }
        ASSERT_LT(bands, 2000) << "the click never cancelled";
    });

    m_job.PrintImage(image.get(), 2, 0);
    click.waitForFinished(5000);

    EXPECT_TRUE(visible);
    EXPECT_EQ(m_target->steps(), (QStringList{"begin Quorvane", "abort"}));
    EXPECT_TRUE(m_messages.ids().isEmpty());
    EXPECT_GT(bands, 10);
    EXPECT_LT(g_PrintState.printPercent, 100);
}

}  // namespace
