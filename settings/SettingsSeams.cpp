#include "settings/SettingsSeams.h"

#include "settings/DisplayMetrics.h"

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
    QString folder = seams().documentsFolder ? seams().documentsFolder()
                                             : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

void RebuildSnapshotButtons()
{
    if (seams().buildSnapshotButtons)
        seams().buildSnapshotButtons();
}
