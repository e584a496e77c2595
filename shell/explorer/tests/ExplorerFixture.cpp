/*
 * Gives the explorer tests a private home folder and a tree built over it. The constructor points
 * the environment at the temporary folder and writes the user folder list before makeTree() looks
 * the special folders up. A test then adds files, calls makeTree() and fill(), and reads the
 * result with child(), texts() or dump(). Settings written to m_store before makeTree() are what
 * the new tree starts from.
 */
#include "shell/explorer/tests/ExplorerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <thread>

ExplorerFixture::ExplorerFixture()
{
    m_homeEnv = std::make_unique<ScopedEnv>("HOME", QFile::encodeName(m_home.path()));
    m_configEnv = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(home(".config")));
    QDir(m_home.path()).mkpath(".config");
    QFile dirs(home(".config/user-dirs.dirs"));
    EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME is written literally, for the reader of the file to expand. All four folders lie below
    // the temporary home, so the real user's folders stay out of the tests.
    dirs.write(
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
        "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    // Closing flushes the text to disk before anything reads the list.
    dirs.close();
    for (const char* folder : {"Desktop", "Documents", "Downloads", "Pictures", "vol", "media/STICK"})
        QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
}

QString ExplorerFixture::home(const QString& relative) const
{
    // An empty name gives the home path without a trailing slash, so it can serve as a mount
    // point.
    return relative.isEmpty() ? m_home.path() : m_home.filePath(relative);
}

void ExplorerFixture::makeFile(const QString& relative) const
{
    const QString path = home(relative);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    // The index is -1 for "sub" and 0 for ".hidden", which both become folders; "c.png" gives 1
    // and becomes a file.
    if (name.lastIndexOf(u'.') <= 0) {
        QDir().mkpath(path);
        return;
    }
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

std::vector<platform::BrowsableVolume> ExplorerFixture::volumes() const
{
    return {{home("media/STICK"), false}, {home("vol"), true}};
}

void ExplorerFixture::makeTree(std::vector<platform::BrowsableVolume> list)
{
    // The old tree goes before the settings it was made over are replaced.
    m_tree.reset();
    m_settings = ExplorerSettings();
    m_settings.folders = FindSpecialFolders();
    // An empty list stands for the default volumes, so a tree without volumes cannot be asked for
    // this way.
    m_settings.load(*m_store, list.empty() ? volumes() : list);
    m_tree = std::make_unique<XExplorerCtrl>(m_settings, m_formats,
                                             XExplorerCtrl::Links{[this](const QString& path) {
                                                                      // Opening only records the path and reports success.
                                                                      // The other link reads m_editor when it is called,
                                                                      // so a test may set the document after the tree is
                                                                      // made.
                                                                      m_opened.append(path);
                                                                      return true;
                                                                  },
                                                                  [this] { return m_editor; }});
}

void ExplorerFixture::fill()
{
    // StartFill() runs on the test's thread and its result on the new one, while waitForFill()
    // handles events here. The jthread joins when fill() returns.
    std::jthread thread(m_tree->StartFill());
    waitForFill();
}

void ExplorerFixture::waitForFill()
{
    QElapsedTimer waited;
    waited.start();
    // Gives up after 20 seconds; slices of at most 20 ms let the end of the fill be noticed soon.
    while (m_tree->IsFilling() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(m_tree->IsFilling()) << "the fill did not end";
}

QTreeWidgetItem* ExplorerFixture::child(QTreeWidgetItem* parent, const QString& text) const
{
    // A null parent has no children here, so nested calls need no check in between: one missing
    // level makes the whole chain null. Names are compared exactly, and the first match wins.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    }
    return nullptr;
}

QStringList ExplorerFixture::texts(QTreeWidgetItem* parent) const
{
    QStringList list;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        list.append(parent->child(i)->text(0));
    return list;
}

// Two dumps are equal only when the items have the same names, order and depth; whether an item is
// expanded does not show.
QString ExplorerFixture::dump(QTreeWidgetItem* parent, int depth) const
{
    QString text;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        text += QString(depth * 2, u' ') + parent->child(i)->text(0) + u'\n';
        text += dump(parent->child(i), depth + 1);
    }
    return text;
}
