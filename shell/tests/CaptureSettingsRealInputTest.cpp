#include "capture/options/XPropertySheetCaptureOptions.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/CaptureSettings.h"
#include "settings/RunSettings.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/tests/GeneralSettingsMenu.h"
#include "shell/tests/RealInput.h"
#include "shell/tests/ScriptedSettingsDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWindowPage = 2;

QCheckBox* clipboardBox(QWidget& sheet)
{
    for (QCheckBox* box : sheet.findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("&Clipboard"))
            return box;
    return nullptr;
}

// The size of the PNG picture on the clipboard, as ImageMagick reads it; the
// owner is this process, so events are handled while xclip asks for it.
QString clipboardPictureSize(const QString& file)
{
    QProcess xclip;
    xclip.setStandardOutputFile(file);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-o")});
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 5000)) {
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    QProcess identify;
    identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), file});
    identify.waitForFinished(10000);
    return QString::fromUtf8(identify.readAllStandardOutput()).trimmed();
}

}  // namespace

// Capture Settings as a user reaches it: from the ribbon's settings menu with
// clicks, its Capture page chosen in the page list, the clipboard ticked by
// its mnemonic and OK by Return. The next Screen Capture by its hotkey puts
// the whole screen on the clipboard, and the sheet then opens on the page it
// was closed on.
TEST(CaptureSettingsRealInput, ClipboardTickedByItsMnemonicReceivesTheNextScreenCapture)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 display harness";
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::SettingsStore& store = platform::userSettings();
    store.writeInt(QStringLiteral("SendtoPage"), QStringLiteral("CurrentPage"), kWindowPage);
    store.writeInt(QStringLiteral("NotifyPage"), QStringLiteral("SoundEffect"), 0);
    store.writeInt(QStringLiteral("NotifyPage"), QStringLiteral("VisualEffect"), 0);
    store.writeInt(QStringLiteral("CapturePage"), QStringLiteral("BringTop"), 0);
    platform::MessageRecorder messages;
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    g_RunSettings.showRunInBgMsg = 0;
    XMainFrame& frame = *app.GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(frame.winId())});
    ASSERT_EQ(g_CaptureSettings.sendClip, 0);

    // The sheet comes up on the page it was closed on; the Capture page is
    // chosen with a click first, then the clipboard is ticked there.
    int openedOn = -1;
    bool ticked = false;
    EXPECT_TRUE(chooseGeneralSettingsItem(frame, QStringLiteral("&Capture..."), [&] {
        auto* sheet = dynamic_cast<XPropertySheetCaptureOptions*>(QApplication::activeModalWidget());
        if (openedOn < 0) {
            if (sheet && sheet->isActiveWindow()) {
                openedOn = sheet->GetActiveIndex();
                QListWidget& pages = *sheet->navigation();
                clickAt(pages.viewport()->mapToGlobal(pages.visualItemRect(pages.item(0)).center()));
            }
            return false;
        }
        if (!sheet || sheet->GetActiveIndex() != 0)
            return false;
        xdotool({QStringLiteral("keydown"), QStringLiteral("alt")});
        xdotool({QStringLiteral("key"), QStringLiteral("c")});
        xdotool({QStringLiteral("keyup"), QStringLiteral("alt")});
        ticked = waitFor([sheet] { return clipboardBox(*sheet)->isChecked(); });
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return true;
    }));
    EXPECT_EQ(openedOn, kWindowPage);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(g_CaptureSettings.sendClip, 1);
    EXPECT_EQ(g_CaptureSettings.currentPage, 0);

    xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
    xdotool({QStringLiteral("key"), QStringLiteral("1")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    const QString expected = QStringLiteral("%1 %2").arg(screen.width()).arg(screen.height());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("clipboard.png"));
    QString found;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (found = clipboardPictureSize(file)) == expected; }, 20000))
        << found.toStdString();

    int reopenedOn = -1;
    ScriptedSettingsDialogs dialogs([&reopenedOn](QDialog& dialog) {
        reopenedOn = dynamic_cast<XPropertySheetCaptureOptions&>(dialog).GetActiveIndex();
        return false;
    });
    EXPECT_TRUE(frame.commands().execute(ID_SETTINGS_CAPTURE));
    EXPECT_EQ(reopenedOn, 0);
    EXPECT_EQ(app.ExitInstance(), 0);
    g_RunSettings = RunSettings();
    g_CaptureSettings = CaptureSettings();
    platform::setUserSettings(platform::SettingsStore::inMemory());
}
