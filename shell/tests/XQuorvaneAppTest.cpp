/*
 * Runs the application object from InitInstance to ExitInstance inside the test process and checks
 * what a start leaves behind in globals, settings and the main frame. Each test puts an in-memory
 * settings store in place before it creates the application, so the user's own settings are
 * neither read nor changed, and a message recorder takes the message boxes. Commands go through
 * the main frame as they would from a menu, and modal sheets are answered by scripted functions.
 * The printing tests point CUPS at a missing socket or at a private server. Stores and changed
 * globals are reset at the end, because the tests share one process.
 */
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "appui/VisualThemes.h"
#include "capture/CaptureState.h"
#include "capture/SnapshotButtons.h"
#include "common/CommandIds.h"
#include "common/VisualThemeSource.h"
#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintDialogRunner.h"
#include "printing/PrintSettings.h"
#include "printing/PrintState.h"
#include "printing/XPropertySheetPrintOne.h"
#include "printing/tests/support/PrivateCupsServer.h"
#include "settings/ApplicationGlobals.h"
#include "settings/CaptureSettings.h"
#include "settings/FileNameSettings.h"
#include "shell/LoadedSettings.h"
#include "shell/XMainFrame.h"
#include "shell/XQuorvaneApp.h"
#include "shell/ribbon/MainFrameRibbon.h"
#include "shell/tests/NamedDocumentsFolder.h"
#include "shell/tests/ScriptedSettingsDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// Comparing two QImages also compares their formats, so the result is brought to RGB32, the format
// of the test picture. A document that yields no picture gives a null image, which fails the
// comparison instead of crashing.
QImage flattened(CImgEditDoc& document)
{
    const std::unique_ptr<QImage> picture = document.FlattenToBitmap();
    return picture ? picture->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The whole application in this process: a picture named on the command
// line, saved as a document, cleared and opened again.
TEST(XQuorvaneAppTest, PictureSavedAsDocumentOpensAgainWithTheSamePixels)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    QTemporaryDir folder;
    const QString picturePath = folder.filePath(QStringLiteral("a picture.png"));
    QImage picture(23, 17, QImage::Format_RGB32);
    // The colour depends on the position, so a shifted, mirrored or cropped picture would not
    // compare equal. The largest values are 22 * 11 = 242, 16 * 15 = 240 and 38 * 5 = 190, which
    // all fit a colour channel.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 11, y * 15, (x + y) * 5));
    }
    ASSERT_TRUE(picture.save(picturePath));

    {
        // The path contains a space and is passed in quotes, which the application has to remove
        // before it opens the file.
        XQuorvaneApp app({QStringLiteral("quorvane"), QLatin1Char('"') + picturePath + QLatin1Char('"')});
        ASSERT_TRUE(app.InitInstance());
        CImgEditDoc& document = *app.GetActiveDocument();
        ASSERT_TRUE(document.m_hasContents);
        EXPECT_EQ(flattened(document), picture);
        EXPECT_EQ(app.GetMainFrame()->statusText(402), QStringLiteral("23 x 17"));
        EXPECT_NE(app.GetMainFrame()->ribbon().annotationCategory(), nullptr) << "the picture brought the tools";
        EXPECT_TRUE(app.GetMainFrame()->commands().query(ID_TOOL_CALLOUT).enabled());

        const QString documentPath = folder.filePath(QStringLiteral("a picture.qvd"));
        ASSERT_TRUE(document.DoSave(documentPath));
        // Clearing first makes sure that the pixels compared after the reopening come from the
        // saved file. The document object stays the same throughout, so the reference remains
        // usable.
        app.OnEditClear();
        EXPECT_FALSE(document.m_hasContents);
        EXPECT_TRUE(document.GetPathName().isEmpty());
        EXPECT_FALSE(app.GetMainFrame()->commands().query(ID_TOOL_CALLOUT).enabled());

        ASSERT_TRUE(app.OpenDocumentFile(documentPath));
        EXPECT_EQ(document.GetPathName(), documentPath);
        EXPECT_EQ(flattened(document), picture);
        EXPECT_TRUE(QFileInfo(g_szTempFolder).isDir());
        // The temporary folder lasts as long as the run: it exists just before this call and is
        // gone after it.
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(QFileInfo::exists(g_szTempFolder));
    }
    // The streamed text is evaluated just when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(messages.requests().isEmpty()) << messages.requests().first().text.toStdString();
    // The fallback is 1, so reading 0 proves that the run wrote the value.
    EXPECT_EQ(platform::userSettings().readInt(QStringLiteral("ListDrive"), QStringLiteral("FirstLoad"), 1), 0);
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

// The start finds the user's folders as the XDG user directories name them;
// the Documents folder found there is where the default file names point.
TEST(XQuorvaneAppTest, StartTakesTheDefaultFileNamesFromTheUserDocumentsFolder)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    QTemporaryDir folder;
    const QString documents = folder.filePath(QStringLiteral("Eigene Dateien"));
    // Stays in scope around the application, which looks the folder up during InitInstance.
    const NamedDocumentsFolder named(documents);
    ASSERT_TRUE(named.isNamed());

    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(g_FileNameSettings.fileNameLastSave, documents);
        EXPECT_EQ(g_FileNameSettings.fileNameAutoSave, documents + QStringLiteral("/SHOT0000.JPG"));
        EXPECT_EQ(g_SessionCaptureSettings.saveTo, documents + QStringLiteral("/temp.jpg"));
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    const platform::SettingsStore& settings = platform::userSettings();
    EXPECT_EQ(settings.readInt(QStringLiteral("Explorer"), QStringLiteral("FirstLoad"), 1), 0);
    EXPECT_EQ(settings.readInt(QStringLiteral("Explorer"), QStringLiteral("Drive00"), 0), 1) << "the root file system";
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

// The settings library only reads values: the start applies them after the
// load, the buttons and then its own printing module's groups and print time.
// The wires the application fills are filled while it lives and empty again
// after it.
TEST(XQuorvaneAppTest, StartAppliesTheLoadedSettingsAndFillsItsWiresOnlyWhileItLives)
{
    platform::setUserSettings(platform::SettingsStore::inMemory());
    // Stored before the start, so that the value found in g_PrintSettings later must have come
    // through the load.
    platform::userSettings().writeInt("PrintOnePage", "Copy", 5);
    platform::MessageRecorder messages;
    // Both flags are left on as if by an unfinished capture; the start has to clear them.
    g_bGrabBusy = g_bCapturePending = true;
    const QString startFolder = QDir::currentPath();
    // Taken before the start, so the print time can be checked to lie between this moment and the
    // time of the check.
    const time_t before = std::time(nullptr);
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        EXPECT_GT(g_SnapshotButtons().StripWidth(), 0) << "the default buttons were built";
        EXPECT_EQ(g_PrintSettings.printOne.copy, 5);
        EXPECT_GE(g_PrintState.printTime, before);
        EXPECT_LE(g_PrintState.printTime, std::time(nullptr));
        EXPECT_FALSE(g_bGrabBusy || g_bCapturePending);
        EXPECT_EQ(QDir::currentPath(), startFolder) << "the program stays in the folder it was started in";
        const QStringList installed = platform::InstalledWires();
        for (const char* wire : {"DocumentHost", "PrintingModule", "SnapshotButtons", "VisualThemeSource"})
            EXPECT_TRUE(installed.contains(wire)) << wire;
        // A theme from the end of the table is applied so that GetVisualTheme has a definite value
        // to return while its source is installed. After the application is gone the same call
        // gives 0.
        ASSERT_TRUE(ApplyVisualTheme(kVisualThemes.back().theme));
        EXPECT_EQ(GetVisualTheme(), kVisualThemes.back().theme);
        EXPECT_EQ(&CurrentDocumentHost(), &g_DocumentHost());
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    QDir::setCurrent(startFolder);
    // Asked again, because the list above describes the wires as they were while the application
    // lived.
    const QStringList installed = platform::InstalledWires();
    EXPECT_FALSE(installed.contains("DocumentHost"));
    EXPECT_FALSE(installed.contains("PrintingModule"));
    EXPECT_FALSE(installed.contains("SnapshotButtons"));
    EXPECT_FALSE(installed.contains("VisualThemeSource"));
    EXPECT_EQ(GetVisualTheme(), 0);
    ApplyVisualTheme(kDefaultVisualTheme);
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

// The capture sheet as the Set Print tests use it: Set Print pressed, then
// the sheet cancelled.
bool pressSetPrintThenCancel(QDialog& sheet)
{
    // The text has to match with its ampersand, which marks the shortcut letter. click() runs the
    // button's handler before it returns, so whatever Set Print opens is finished before the sheet
    // is cancelled.
    for (QPushButton* button : sheet.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Set Print..."))
            button->click();
    return false;
}

// A print system without a server: there is no printer at all.
class XQuorvaneAppWithoutPrinter : public testing::Test {
protected:
    void SetUp() override
    {
        platform::setUserSettings(platform::SettingsStore::inMemory());
        // CUPS takes its server from this variable. The path lies in a fresh temporary folder
        // where no socket exists, so a printer set up on the machine can't be found.
        qputenv("CUPS_SERVER", m_folder.filePath(QStringLiteral("no-server.sock")).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("CUPS_SERVER");
        g_CaptureSettings = CaptureSettings();
        platform::setUserSettings(platform::SettingsStore::inMemory());
    }

    QTemporaryDir m_folder;
    platform::MessageRecorder m_messages;
};

// Print Setup without any printer says so instead of opening the dialog.
TEST_F(XQuorvaneAppWithoutPrinter, PrintSetupShowsThatNoneIsAvailable)
{
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    // The command counts as handled even though it ends in a message.
    EXPECT_TRUE(app.GetMainFrame()->commands().execute(ID_PRINT_SETUP));
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3127});
    EXPECT_EQ(app.ExitInstance(), 0);
}

// The capture sheet's Set Print without any printer says so and opens nothing.
TEST_F(XQuorvaneAppWithoutPrinter, CaptureSheetSetPrintShowsThatNoneIsAvailable)
{
    XQuorvaneApp app({QStringLiteral("quorvane")});
    ASSERT_TRUE(app.InitInstance());
    // Set after the start, so that nothing loaded there can replace it.
    g_CaptureSettings.sendPrinter = 1;
    ScriptedSettingsDialogs dialogs(pressSetPrintThenCancel);
    EXPECT_TRUE(app.GetMainFrame()->commands().execute(ID_SETTINGS_CAPTURE));
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(m_messages.ids(), QList<uint32_t>{3127});
    EXPECT_EQ(app.ExitInstance(), 0);
}

// With a queue, Set Print opens the print-one sheet over the settings alone
// (its four pages, no notepad), and its OK prints nothing.
TEST(XQuorvaneAppTest, CaptureSheetSetPrintOpensThePrintOneSheetOverTheSettingsAlone)
{
    // Declared outside the block of the application, so the server outlives it and can still be
    // checked for jobs at the end.
    const PrivateCupsServer cups;
    if (const QString reason = cups.record().skipReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    ASSERT_TRUE(cups.record().use());
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::MessageRecorder messages;
    {
        XQuorvaneApp app({QStringLiteral("quorvane")});
        ASSERT_TRUE(app.InitInstance());
        g_CaptureSettings.sendPrinter = 1;
        int pages = 0;
        int context = 0;
        // Replaces the running of print dialogs: it notes what was opened and accepts at once,
        // with no event loop. pages stays 0 if the dialog is of another type.
        const PrintDialogRunner previous = SetPrintDialogRunner([&](QDialog& dialog) {
            if (auto* sheet = dynamic_cast<XPropertySheetPrintOne*>(&dialog))
                pages = sheet->Pages().count();
            // Read while the sheet is open, because the context is back at the image value once
            // Set Print has finished.
            context = g_PrintState.printContext;
            dialog.accept();
            return dialog.result();
        });
        ScriptedSettingsDialogs dialogs(pressSetPrintThenCancel);
        EXPECT_TRUE(app.GetMainFrame()->commands().execute(ID_SETTINGS_CAPTURE));
        // The runner refers to local variables of this block, so the previous one is put back
        // before they go out of scope.
        SetPrintDialogRunner(previous);
        EXPECT_EQ(pages, 4);
        EXPECT_EQ(context, int(kPrintContextSettingsOnly));
        EXPECT_EQ(g_PrintState.printContext, int(kPrintContextImage));
        EXPECT_TRUE(messages.ids().isEmpty());
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // Printing is asynchronous, so a job sent by mistake gets a second to arrive before the folder
    // is checked.
    QTest::qWait(1000);
    EXPECT_TRUE(QDir(cups.record().jobsFolder()).entryList(QDir::Files).isEmpty());
    g_CaptureSettings = CaptureSettings();
    platform::setUserSettings(platform::SettingsStore::inMemory());
}

}  // namespace
