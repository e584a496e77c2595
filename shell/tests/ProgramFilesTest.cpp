/*
 * Checks the files installed beside the program: the shutter sounds and the user guide, along with
 * the command that opens the guide. The fixture points g_szModuleFolder at the test program's
 * folder and swaps the URL opener for one that records each URL and gives a chosen answer, so no
 * browser starts. Message boxes are recorded as well, which lets the tests tell a quiet success
 * from a reported failure.
 */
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
        m_savedFolder = g_szModuleFolder;
        g_szModuleFolder = QCoreApplication::applicationDirPath();
        // SetUrlOpener returns the opener it replaces, which is kept for TearDown. The lambda
        // reads m_openerAnswer at each call, so a test can change the answer at any time.
        m_savedOpener = SetUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return m_openerAnswer;
        });
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address, so it must be gone before the fixture
        // is destroyed.
        SetUrlOpener(std::move(m_savedOpener));
        g_szModuleFolder = m_savedFolder;
    }

    QString m_savedFolder;
    UrlOpener m_savedOpener;
    QList<QUrl> m_opened;
    bool m_openerAnswer = true;
    platform::MessageRecorder m_messages;
};

}  // namespace

TEST_F(ProgramFiles, EveryShutterSoundTheSettingsNameIsBesideTheProgramAndPlayable)
{
    for (int value = 1; value <= 4; ++value) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(ShutterSoundPath(value).startsWith(g_szModuleFolder + "/sounds/"));
        // An empty string means that no problem was found.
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
    EXPECT_EQ(m_opened, QList<QUrl>{QUrl::fromLocalFile(g_szModuleFolder + "/UserGuide.html")});
    EXPECT_TRUE(m_messages.requests().isEmpty());
}

TEST_F(ProgramFiles, UserGuideCommandSaysWhatIsWrongWhenItCannotShowTheGuide)
{
    QTemporaryDir elsewhere;
    // One frame serves both cases, so the command has to look up the folder each time it runs.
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
        // The temporary folder is empty, so no guide is found there.
        g_szModuleFolder = c.guidePresent ? QCoreApplication::applicationDirPath() : elsewhere.path();
        m_openerAnswer = c.desktopOpens;
        m_opened.clear();
        // Both records are emptied, so that the counts below belong to this case alone.
        m_messages.clear();
        EXPECT_TRUE(frame.commands().execute(ID_USER_GUIDE));
        ASSERT_EQ(m_messages.requests().size(), 1);
        EXPECT_TRUE(m_messages.requests().first().text.contains(c.said))
            << m_messages.requests().first().text.toStdString();
        EXPECT_TRUE(m_messages.requests().first().text.contains(g_szModuleFolder + "/UserGuide.html"));
        // A missing guide is noticed before the opener is called, so nothing is recorded; with the
        // guide present the opener is asked once and refuses.
        EXPECT_EQ(m_opened.size(), c.guidePresent ? 1 : 0);
    }
}
