#include "settings/SettingsSeams.h"

#include "settings/DisplayMetrics.h"

#include <QDir>
#include <QStandardPaths>

namespace {
SettingsSeams& seams()
{
    static SettingsSeams s;
    return s;
}
}  // namespace

void SetSettingsSeams(SettingsSeams s)
{
    seams() = std::move(s);
}

const SettingsSeams& GetSettingsSeams()
{
    return seams();
}

QString DocumentsFolder()
{
    QString folder = seams().documentsFolder ? seams().documentsFolder() : QString();
    // File names are built on this folder: it must be a whole path, else
    // they would name files in whatever folder the program works in.
    if (QDir::isRelativePath(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QDir::isRelativePath(folder))
        folder = QDir::homePath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

void RebuildSnapshotButtons()
{
    if (seams().buildSnapshotButtons)
        seams().buildSnapshotButtons();
}
