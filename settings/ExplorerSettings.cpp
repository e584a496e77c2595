#include "settings/ExplorerSettings.h"

#include "platform/settings/SettingsStore.h"

#include <QSysInfo>

#include <algorithm>

ExplorerSettings g_ExplorerSettings;

namespace {

const QString kGroup = QStringLiteral("Explorer");

QString driveValue(const char* prefix, int index)
{
    return QString::asprintf("%s%02d", prefix, index);
}

void findUserFolder(platform::UserFolder folder, QString& name, QString& path)
{
    path = platform::userFolderPath(folder);
    name = platform::folderDisplayName(path);
}

}  // namespace

SpecialFolders FindSpecialFolders()
{
    SpecialFolders f;
    f.computerName = QSysInfo::machineHostName();
    findUserFolder(platform::UserFolder::Desktop, f.desktopName, f.desktopPath);
    findUserFolder(platform::UserFolder::Documents, f.documentsName, f.documentsPath);
    findUserFolder(platform::UserFolder::Downloads, f.downloadsName, f.downloadsPath);
    findUserFolder(platform::UserFolder::Pictures, f.picturesName, f.picturesPath);
    return f;
}

void ExplorerSettings::load(platform::SettingsStore& s, const std::vector<platform::BrowsableVolume>& volumes)
{
    driveCount = int32_t(std::min<size_t>(volumes.size(), kDriveCount));
    for (int i = 0; i < kDriveCount; ++i) {
        drives[size_t(i)].root = i < driveCount ? volumes[size_t(i)].root : QString();
        m_fixed[size_t(i)] = i < driveCount && volumes[size_t(i)].fixed;
    }
    showDesktop = s.readIntInRange(kGroup, QStringLiteral("ShowDesktop"), 1, 0, 1);
    showDocuments = s.readIntInRange(kGroup, QStringLiteral("ShowDocuments"), 1, 0, 1);
    showPictures = s.readIntInRange(kGroup, QStringLiteral("ShowPictures"), 1, 0, 1);
    showDownloads = s.readIntInRange(kGroup, QStringLiteral("ShowDownloads"), 0, 0, 1);
    if (s.readInt(kGroup, QStringLiteral("FirstLoad"), 1) != 0) {
        for (int i = 0; i < kDriveCount; ++i) {
            drives[size_t(i)].shown = m_fixed[size_t(i)] ? 1 : 0;
            drives[size_t(i)].state = 0;
        }
        save(s);
        return;
    }
    for (int i = 0; i < kDriveCount; ++i) {
        drives[size_t(i)].shown = s.readIntInRange(kGroup, driveValue("Drive", i), 1, 0, 1);
        drives[size_t(i)].state = s.readInt(kGroup, driveValue("State", i), kExpanded);
    }
}

void ExplorerSettings::save(platform::SettingsStore& s) const
{
    s.writeInt(kGroup, QStringLiteral("FirstLoad"), 0);
    for (int i = 0; i < kDriveCount; ++i)
        s.writeInt(kGroup, driveValue("Drive", i), drives[size_t(i)].shown);
    s.writeInt(kGroup, QStringLiteral("ShowDesktop"), showDesktop);
    s.writeInt(kGroup, QStringLiteral("ShowDocuments"), showDocuments);
    s.writeInt(kGroup, QStringLiteral("ShowDownloads"), showDownloads);
    s.writeInt(kGroup, QStringLiteral("ShowPictures"), showPictures);
    s.sync();
}

bool ExplorerSettings::isFixedDrive(int index) const
{
    return index >= 0 && index < kDriveCount && m_fixed[size_t(index)];
}
