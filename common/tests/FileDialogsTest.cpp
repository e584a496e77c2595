/*
 * Opens the real open and save dialogs and plays the user's part, then checks the returned path,
 * the remembered settings and the questions asked. The Ask functions block while a dialog is
 * shown, so a DialogDriver is created first and its timer plays the steps from inside the dialog's
 * event loop. Questions about replacing a file are answered by the MessageRecorder's script, not
 * by steps. The fixture supplies a temporary folder and puts back the settings that the tests
 * change.
 */
#include "common/FileDialogs.h"

#include "platform/core/MessageRecorder.h"
#include "platform/core/StringTable.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/RunSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

using DialogStep = std::function<void(QFileDialog&)>;

// Plays one step on each file dialog that opens, as a user would. A dialog
// that opens with no step left is cancelled, so a test never hangs.
class DialogDriver {
public:
    explicit DialogDriver(QList<DialogStep> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    int stepsLeft() const { return int(m_steps.size()); }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The timer keeps firing while a dialog is open; without the second check, later ticks
        // would play further steps on a dialog already answered.
        if (!dialog || m_showing == dialog)
            return;
        // The same dialog may be shown again for a second answer.
        m_showing = dialog;
        // Connected once per dialog. Its finish clears the mark, so the next showing of the same
        // dialog gets the next step.
        if (!m_watched.contains(dialog)) {
            m_watched.insert(dialog);
            // The timer is the context object, so the connection ends with the driver and a dialog
            // that outlives it cannot call back into it.
            QObject::connect(dialog, &QDialog::finished, &m_timer, [this] { m_showing = nullptr; });
        }
        if (m_steps.isEmpty()) {
            ADD_FAILURE() << "a dialog more than the test expected";
            dialog->reject();
            return;
        }
        // The step leaves the list before it runs, so stepsLeft counts those not yet started.
        m_steps.takeFirst()(*dialog);
    }

    QList<DialogStep> m_steps;
    QTimer m_timer;
    QFileDialog* m_showing = nullptr;
    QSet<QFileDialog*> m_watched;
};

DialogStep choose(const QString& path, const QString& nameFilter = {})
{
    // Captures by copy, because the step runs after this function has returned.
    return [=](QFileDialog& dialog) {
        if (!nameFilter.isEmpty())
            dialog.selectNameFilter(nameFilter);
        // Typed into the name box: selectFile() leaves a focused box alone.
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(nameBox);
        nameBox->setText(path);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // still reaches the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    };
}

const DialogStep cancel = [](QFileDialog& dialog) { dialog.reject(); };

void touch(const QString& path)
{
    // Opening for writing is enough to create an empty file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedNames = g_FileNameSettings;
        m_savedLastOpen = g_FileDialogState.lastOpen;
        m_savedLowerCase = g_RunSettings.lowerCase;
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT ended the test early, so changed settings do not reach
        // the next test.
        g_FileNameSettings = m_savedNames;
        g_FileDialogState.lastOpen = m_savedLastOpen;
        g_RunSettings.lowerCase = m_savedLowerCase;
    }

    QTemporaryDir m_dir;
    MessageRecorder m_messages;
    FileNameSettings m_savedNames;
    int32_t m_savedLastOpen = 0;
    int32_t m_savedLowerCase = 0;
};

}  // namespace

TEST(FileDialogFilters, StoredPairsBecomeNameFilters)
{
    // The three texts are joined before they are split, so positions run on across them, up to
    // "All Formats" at index 19.
    const QStringList open = NameFiltersFromPairs(LoadString(3002) + LoadString(3003) + LoadString(3004));
    ASSERT_EQ(open.size(), 20) << "the remembered filter index counts these";
    EXPECT_EQ(open[0], "BMP Format (*.bmp)");
    EXPECT_EQ(open[3], "JPG Format (*.jpg *.jpeg)");
    EXPECT_EQ(open[18], "Quorvane Doc (*.qvd)");
    EXPECT_TRUE(open[19].startsWith("All Formats (*.bmp *.dib "));
    EXPECT_TRUE(open[19].endsWith(" *.ico *.qvd)"));
    EXPECT_EQ(open[19].count(u'*'), 20);
}

TEST_F(FileDialogsTest, SaveFilterIsLowerCasedByTheSetting)
{
    g_RunSettings.lowerCase = 0;
    const QString filter = BuildSaveFileFilter();
    EXPECT_TRUE(filter.startsWith("Quorvane Doc (*.qvd)|*.qvd|PDF Format (*.pdf)|*.pdf|BMP Format"));
    EXPECT_EQ(NameFiltersFromPairs(filter).size(), 16);
    g_RunSettings.lowerCase = 1;
    // The whole text is lower-cased, the format names as well as the patterns.
    EXPECT_EQ(BuildSaveFileFilter(), filter.toLower());
}

TEST_F(FileDialogsTest, OpenRemembersFolderNameAndFilterWithoutChangingTheCurrentFolder)
{
    touch(m_dir.filePath("shot.png"));
    g_FileNameSettings.pathNameOpen = m_dir.path();
    g_FileNameSettings.fileNameOpen = "earlier.bmp";
    g_FileDialogState.lastOpen = 20;
    const QString before = QDir::currentPath();

    QString path;
    {
        // The block ends this driver before the next one starts; two live timers would both play
        // steps on the same dialog.
        DialogDriver driver({cancel});
        EXPECT_EQ(AskOpenFileName(path), OPEN_CANCELLED);
    }
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(g_FileNameSettings.fileNameOpen, "earlier.bmp");

    {
        DialogDriver driver({choose(m_dir.filePath("shot.png"), "PNG Format (*.png)")});
        EXPECT_EQ(AskOpenFileName(path), OPEN_CHOSEN);
    }
    EXPECT_EQ(path, m_dir.filePath("shot.png"));
    EXPECT_EQ(g_FileNameSettings.fileNameOpen, "shot.png");
    EXPECT_EQ(g_FileNameSettings.pathNameOpen, m_dir.path());
    // Choosing the PNG filter replaces the 20 set above, so the new value has to come from the
    // dialog.
    EXPECT_EQ(g_FileDialogState.lastOpen, 7);
    EXPECT_EQ(QDir::currentPath(), before);
}

// The program no longer works in its own folder, and the current folder is
// wherever it was started: the first Open must not start there.
TEST_F(FileDialogsTest, TheFirstOpenStartsInPicturesOrElseHomeNotInTheCurrentFolder)
{
    const QString home = m_dir.filePath("home");
    const QString elsewhere = m_dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(elsewhere));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toUtf8());
    // Both variables point into the temporary folder, so the lookup of the Pictures folder does
    // not read the real user's configuration.
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    // Without a remembered folder, the next Open counts as the first.
    g_FileNameSettings.pathNameOpen.clear();
    g_FileNameSettings.fileNameOpen.clear();

    QStringList startedIn;
    const DialogStep note = [&startedIn](QFileDialog& dialog) {
        startedIn << dialog.directory().absolutePath();
        dialog.reject();
    };
    QString path;
    // The first pass has no Pictures folder and must fall back to home; the second creates it. The
    // step cancels the dialog, so no folder is remembered and the second pass is a first Open
    // again.
    for (const bool withPictures : {false, true}) {
        if (withPictures) {
            ASSERT_TRUE(QDir().mkpath(home + "/Pictures"));
        }
        DialogDriver driver({note});
        EXPECT_EQ(AskOpenFileName(path), OPEN_CANCELLED);
    }
    QDir::setCurrent(cwd);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(startedIn, (QStringList{home, home + "/Pictures"}));
}

TEST_F(FileDialogsTest, SaveAsksBeforeReplacingAFile)
{
    const QString existing = m_dir.filePath("old.qvd");
    touch(existing);
    // No to the first question brings the dialog back for the second step; Yes then accepts the
    // same file.
    m_messages.scriptAnswers({IDNO, IDYES});

    QString path;
    {
        DialogDriver driver({choose(existing), choose(existing)});
        EXPECT_TRUE(AskSaveFileName(path, "Shot.qvd"));
        EXPECT_EQ(driver.stepsLeft(), 0) << "No went back to the dialog";
    }
    EXPECT_EQ(path, existing);
    // One question for each of the two choices of the existing file.
    EXPECT_EQ(m_messages.requests().size(), 2);

    {
        DialogDriver driver({choose(m_dir.filePath("fresh"))});
        EXPECT_TRUE(AskSaveFileName(path, "Shot.qvd"));
    }
    // Compared as std::string, which the test library prints readably on a mismatch.
    EXPECT_EQ(path.toStdString(), m_dir.filePath("fresh.qvd").toStdString()) << "the document type by default";
    EXPECT_EQ(m_messages.requests().size(), 2) << "nothing to replace";

    {
        DialogDriver driver({cancel});
        EXPECT_FALSE(AskSaveFileName(path, "Shot.qvd"));
    }
}
