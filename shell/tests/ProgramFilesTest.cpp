#include "capture/ShutterSound.h"
#include "common/CommandIds.h"
#include "platform/core/MessageRecorder.h"
#include "settings/ApplicationGlobals.h"
#include "shell/UserGuide.h"
#include "shell/XMainFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The test program is built beside quorvane, so its folder is the program's.
class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder_ = g_szModuleFolder;
        g_szModuleFolder = QCoreApplication::applicationDirPath();
        savedOpener_ = SetUrlOpener([this](const QUrl& url) {
            opened_.append(url);
            return openerAnswer_;
        });
    }
    void TearDown() override
    {
        SetUrlOpener(std::move(savedOpener_));
        g_szModuleFolder = savedFolder_;
    }

    QString savedFolder_;
    UrlOpener savedOpener_;
    QList<QUrl> opened_;
    bool openerAnswer_ = true;
    platform::MessageRecorder messages_;
};

}  // namespace

TEST_F(ProgramFiles, EveryShutterSoundTheSettingsNameIsBesideTheProgramAndPlayable)
{
    for (int value = 1; value <= 4; ++value) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(ShutterSoundPath(value).startsWith(g_szModuleFolder + "/sounds/"));
        EXPECT_EQ(ShutterSoundProblem(value), QString());
        EXPECT_LT(QFile(ShutterSoundPath(value)).size(), 64 * 1024) << "a short sound, not a recording";
    }
}

TEST_F(ProgramFiles, UserGuideCommandOpensTheGuideBesideTheProgramInTheBrowser)
{
    ASSERT_TRUE(QFile::exists(g_szModuleFolder + "/UserGuide.html"));
    QFile guide(g_szModuleFolder + "/UserGuide.html");
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QByteArray page = guide.readAll();
    for (const char* heading : {"<html", "Capturing", "Annotating", "My Work", "Hotkeys", "not do yet"})
        EXPECT_TRUE(page.contains(heading)) << heading;

    XMainFrame frame;
    EXPECT_TRUE(frame.commands().execute(ID_USER_GUIDE));
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(g_szModuleFolder + "/UserGuide.html")});
    EXPECT_TRUE(messages_.requests().isEmpty());
}

TEST_F(ProgramFiles, UserGuideCommandSaysWhatIsWrongWhenItCannotShowTheGuide)
{
    QTemporaryDir elsewhere;
    XMainFrame frame;
    struct Case {
        const char* what;
        bool guidePresent;
        bool desktopOpens;
        const char* said;
    };
    for (const Case& c :
         {Case{"guide missing", false, true, "is not installed"}, Case{"no browser", true, false, "web browser"}}) {
        SCOPED_TRACE(c.what);
        g_szModuleFolder = c.guidePresent ? QCoreApplication::applicationDirPath() : elsewhere.path();
        openerAnswer_ = c.desktopOpens;
        opened_.clear();
        messages_.clear();
        EXPECT_TRUE(frame.commands().execute(ID_USER_GUIDE));
        ASSERT_EQ(messages_.requests().size(), 1);
        EXPECT_TRUE(messages_.requests().first().text.contains(c.said))
            << messages_.requests().first().text.toStdString();
        EXPECT_TRUE(messages_.requests().first().text.contains(g_szModuleFolder + "/UserGuide.html"));
        EXPECT_EQ(opened_.size(), c.guidePresent ? 1 : 0);
    }
}
