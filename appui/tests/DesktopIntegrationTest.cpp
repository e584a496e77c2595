/*
 * Tests desktop registration and shortcuts with real files in a temporary home, and asks the gio
 * and desktop-file-validate programs what they make of the result. The base fixture redirects
 * three environment variables before a test and restores them after it. Programs started meanwhile
 * inherit those variables and so read the files just written. The shortcut fixture builds on this
 * and also protects the global run settings.
 */
#include "annotation/ImgEditDoc.h"
#include "appui/DesktopEntries.h"
#include "appui/DocumentType.h"
#include "appui/ShortcutFiles.h"
#include "platform/core/MessageRecorder.h"
#include "settings/RunSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Desktop files go to a home of the test's own, never to the user's; what
// the desktop's tools read follows the same variables.
class PrivateHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each variable gets a folder of its own, named after it, below the temporary home. Only
        // the path is set here; the folder itself is not created.
        for (const char* variable : kVariables) {
            // Whether the variable was set is stored apart from its value, because qgetenv returns
            // an empty array both for an unset and for an empty variable. TearDown needs the
            // difference to choose between setting and unsetting.
            m_saved.push_back({variable, qEnvironmentVariableIsSet(variable), qgetenv(variable)});
            qputenv(variable, (m_home.path() + u'/' + QLatin1String(variable)).toLocal8Bit());
        }
    }
    void TearDown() override
    {
        for (const Saved& saved : m_saved) {
            if (saved.set)
                qputenv(saved.variable, saved.value);
            else
                qunsetenv(saved.variable);
        }
    }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    struct Saved {
        const char* variable;
        bool set;
        QByteArray value;
    };
    // Deleted with the fixture object, which happens after TearDown, so the variables no longer
    // point into the folder when it goes.
    QTemporaryDir m_home;
    std::vector<Saved> m_saved;
};

// A file that cannot be opened reads as an empty string, so a check that some text is absent also
// holds when the whole file is gone.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed assertion leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What another program makes of a file: the content type GLib reads from
// the user's mime database.
QString contentTypeOf(const QString& path)
{
    QProcess gio;
    gio.start(QStringLiteral("gio"),
              {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), path});
    // If the program does not start, the output stays empty and the function returns an empty
    // string.
    gio.waitForFinished(15000);
    const QString out = QString::fromUtf8(gio.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("standard::content-type: "));
    // 24 is the length of the label searched for, including its final space. From
    // "standard::content-type: image/png" the rest of that line, "image/png", remains.
    return at < 0 ? QString() : out.mid(at + 24).section(u'\n', 0, 0).trimmed();
}

TEST(DesktopEntriesTest, ExecArgumentIsQuotedAndEscapedForBothRuleSets)
{
    // Two rules apply one after the other. Quoting puts a backslash before a quote, dollar sign,
    // backtick or backslash, and the desktop file's string escaping then doubles each backslash. A
    // dollar sign thus gets two backslashes in front, and a single backslash becomes four. A
    // percent sign is doubled because it would otherwise start a field code such as %f.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/usr/bin/quorvane"), QStringLiteral("\"/usr/bin/quorvane\"")},
        {QStringLiteral("/opt/my apps/quorvane"), QStringLiteral("\"/opt/my apps/quorvane\"")},
        {QStringLiteral("/opt/a\"b/q"), QStringLiteral("\"/opt/a\\\\\"b/q\"")},
        {QStringLiteral("/opt/$HOME/`x`"), QStringLiteral("\"/opt/\\\\$HOME/\\\\`x\\\\`\"")},
        {QStringLiteral("/opt/back\\slash"), QStringLiteral("\"/opt/back\\\\\\\\slash\"")},
        {QStringLiteral("/opt/100%/q"), QStringLiteral("\"/opt/100%%/q\"")},
    };
    for (const auto& [argument, quoted] : cases)
        EXPECT_EQ(QuoteExecArgument(argument), quoted) << argument.toStdString();
}

TEST(DesktopEntriesTest, DefaultApplicationChangesOnlyItsOwnLine)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("mimeapps.list"));
    writeFile(list,
              "[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
              "text/plain=editor.desktop;\napplication/x-quorvane-document=old.desktop;\n");

    // The old entry is replaced where it stands, and the other section and the neighbouring line
    // must come through unchanged.
    ASSERT_TRUE(SetDefaultApplication(list, QStringLiteral("application/x-quorvane-document"),
                                      QStringLiteral("quorvane.desktop")));
    EXPECT_EQ(readFile(list), QStringLiteral("[Added Associations]\nimage/png=viewer.desktop;\n\n"
                                             "[Default Applications]\ntext/plain=editor.desktop;\n"
                                             "application/x-quorvane-document=quorvane.desktop;\n"));

    // An empty application name removes the line but leaves the section heading.
    ASSERT_TRUE(SetDefaultApplication(list, QStringLiteral("application/x-quorvane-document"), QString()));
    EXPECT_EQ(readFile(list), QStringLiteral("[Added Associations]\nimage/png=viewer.desktop;\n\n"
                                             "[Default Applications]\ntext/plain=editor.desktop;\n"));

    // Neither the folder "new" nor the list exists yet, so the call has to create both and write
    // the heading itself.
    const QString fresh = folder.filePath(QStringLiteral("new/mimeapps.list"));
    ASSERT_TRUE(SetDefaultApplication(fresh, QStringLiteral("a/b"), QStringLiteral("q.desktop")));
    EXPECT_EQ(readFile(fresh), QStringLiteral("[Default Applications]\na/b=q.desktop;\n"));
}

using DocumentTypeTest = PrivateHomeTest;

TEST_F(DocumentTypeTest, RegisteredTypeIsFoundByNameAndBySignatureAndLeavesAgain)
{
    platform::MessageRecorder messages;
    ASSERT_EQ(RegisterDocumentType(QStringLiteral("/opt/my apps")), 1);
    EXPECT_TRUE(messages.requests().isEmpty());

    const QString entry = readFile(ProgramDesktopEntryPath());
    // The folder contains a space, which is why the program path has to be in quotes; %f stays
    // outside them so that it is still replaced by the opened file.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/my apps/quorvane\" %f\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-quorvane-document;\n")));
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {ProgramDesktopEntryPath()});
    validate.waitForFinished(15000);
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    EXPECT_TRUE(
        readFile(MimeAppsListPath()).contains(QStringLiteral("application/x-quorvane-document=quorvane.desktop;")));

    QTemporaryDir folder;
    const QString byName = folder.filePath(QStringLiteral("other bytes.qvd"));
    const QString bySignature = folder.filePath(QStringLiteral("document.bin"));
    // The two files separate the two ways of recognition: this one has the right extension but not
    // the signature, the next one has the signature under a foreign extension.
    writeFile(byName, QByteArray(64, '\1'));
    writeFile(bySignature, CImgEditDoc::Signature() + QByteArray(64, '\7'));
    EXPECT_EQ(contentTypeOf(byName), QStringLiteral("application/x-quorvane-document"));
    EXPECT_EQ(contentTypeOf(bySignature), QStringLiteral("application/x-quorvane-document"));

    // Removal has to undo the type package, the launcher and the default application line alike.
    UnregisterDocumentType();
    EXPECT_FALSE(QFile::exists(DocumentTypePackagePath()));
    EXPECT_FALSE(QFile::exists(ProgramDesktopEntryPath()));
    EXPECT_FALSE(readFile(MimeAppsListPath()).contains(QStringLiteral("quorvane")));
    EXPECT_NE(contentTypeOf(bySignature), QStringLiteral("application/x-quorvane-document"));
}

TEST_F(DocumentTypeTest, UnwritableFolderIsReportedOnce)
{
    platform::MessageRecorder messages;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("file"));
    writeFile(blocker, "not a folder");
    // A regular file stands where the data folder should be, so nothing can be created below it,
    // whatever rights the user running the test has.
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    EXPECT_EQ(RegisterDocumentType(QStringLiteral("/opt/q")), 0);
    qputenv("XDG_DATA_HOME", saved);
    // Comparing the whole list makes a second message fail the test as well as a missing one.
    EXPECT_EQ(messages.ids(), QList<uint32_t>{1409});
}

class ShortcutFilesTest : public PrivateHomeTest {
protected:
    void SetUp() override
    {
        // The base must redirect the home first; otherwise the two removals below would delete the
        // user's own shortcuts.
        PrivateHomeTest::SetUp();
        m_saved = g_RunSettings;
        QFile::remove(StartupShortcutPath());
        QFile::remove(DesktopShortcutPath());
    }
    void TearDown() override
    {
        g_RunSettings = m_saved;
        PrivateHomeTest::TearDown();
    }
    // Separate from the private member of the same name in the base class, which holds the
    // environment variables.
    RunSettings m_saved;
};

TEST_F(ShortcutFilesTest, WantedShortcutsAreMadeUnwantedOnesDeletedExistingOnesKept)
{
    ASSERT_EQ(UpdateShortcuts(1, 1), 1);
    ASSERT_TRUE(QFile::exists(StartupShortcutPath()));
    ASSERT_TRUE(QFile::exists(DesktopShortcutPath()));
    // Only the start of the line is compared, since the path of the running test program differs
    // from build to build.
    EXPECT_TRUE(readFile(StartupShortcutPath()).contains(QStringLiteral("\nExec=\"")));
    EXPECT_TRUE(QFile::permissions(DesktopShortcutPath()) & QFile::ExeOwner);

    // A shortcut that exists is never rewritten.
    writeFile(StartupShortcutPath(), "[Desktop Entry]\nName=moved\n");
    // The hand-written text serves as a marker: it would be lost if the wanted start-up file were
    // written again.
    ASSERT_EQ(UpdateShortcuts(1, 0), 1);
    EXPECT_EQ(readFile(StartupShortcutPath()), QStringLiteral("[Desktop Entry]\nName=moved\n"));
    EXPECT_FALSE(QFile::exists(DesktopShortcutPath()));

    // The desktop file is already gone by now, so this also shows that deleting a missing file is
    // reported as success.
    ASSERT_EQ(UpdateShortcuts(0, 0), 1);
    EXPECT_FALSE(QFile::exists(StartupShortcutPath()));
}

TEST_F(ShortcutFilesTest, MissingShortcutsTurnTheirSettingOffButNeverOn)
{
    // The last row has both files present and both settings off, which must stay off.
    const struct {
        int startupFile, desktopFile, autoStart, desktopIcon, autoStartAfter, desktopIconAfter;
    } cases[] = {
        {1, 1, 1, 1, 1, 1},
        {0, 1, 1, 1, 0, 1},
        {1, 0, 1, 1, 1, 0},
        {1, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Brings the files into the row's state whatever the previous row left. The third row, for
        // example, makes the start-up file again and deletes the desktop one.
        UpdateShortcuts(c.startupFile, c.desktopFile);
        g_RunSettings.autoStart = c.autoStart;
        g_RunSettings.desktopIcon = c.desktopIcon;
        SyncShortcutSettings();
        EXPECT_EQ(g_RunSettings.autoStart, c.autoStartAfter) << c.startupFile << c.desktopFile;
        EXPECT_EQ(g_RunSettings.desktopIcon, c.desktopIconAfter) << c.startupFile << c.desktopFile;
    }
}

}  // namespace
