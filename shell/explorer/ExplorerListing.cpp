/*
 * Reads folders into sorted entries for the explorer, skipping the contents of those on pseudo
 * file systems. The mount table is parsed once into PseudoMounts, which ListFolder asks before it
 * opens a folder. ListFolder then classifies and filters the names, sorts them and calls itself
 * for subfolders while depth remains. Paths stay encoded bytes for system calls and become QString
 * for names and comparisons.
 */
#include "shell/explorer/ExplorerListing.h"

#include "common/ImageFormats.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Kernel and system file systems whose folders describe the running system:
// reading them is slow, endless or has side effects, and holds no pictures.
const QStringList kPseudoTypes{
    QStringLiteral("proc"),        QStringLiteral("sysfs"),      QStringLiteral("devtmpfs"),
    QStringLiteral("devpts"),      QStringLiteral("cgroup"),     QStringLiteral("cgroup2"),
    QStringLiteral("debugfs"),     QStringLiteral("tracefs"),    QStringLiteral("securityfs"),
    QStringLiteral("pstore"),      QStringLiteral("bpf"),        QStringLiteral("configfs"),
    QStringLiteral("fusectl"),     QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),
    QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),   QStringLiteral("selinuxfs"),
    QStringLiteral("autofs"),      QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),
};

// Mount tables escape blanks and backslashes as octal.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash: "\040" is octal for 32, a blank. Anything
        // that does not parse as octal is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

bool isFolderEntry(const QByteArray& path, unsigned char type)
{
    if (type == DT_DIR)
        return true;
    // Links and entries of unknown type need a stat, which follows links; a dangling link fails it
    // and does not count as a folder.
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

void sortEntries(std::vector<FolderEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return ExplorerOrder(a.name, a.isFolder, b.name, b.isFolder);
    });
}

}  // namespace

bool ExplorerOrder(const QString& leftName, bool leftIsFolder, const QString& rightName, bool rightIsFolder)
{
    if (leftIsFolder != rightIsFolder)
        return leftIsFolder;
    const int byText = QString::compare(leftName, rightName, Qt::CaseInsensitive);
    // Names that differ only in case fall back to an exact comparison, so "A.png" sorts before
    // "a.png" and the order does not depend on how the folder was read.
    return byText != 0 ? byText < 0 : leftName < rightName;
}

PseudoMounts PseudoMounts::current()
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    // Without a table no mount is known, so contains() answers false for every folder.
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return fromMountTable(table.readAll());
}

PseudoMounts PseudoMounts::fromMountTable(const QByteArray& table)
{
    PseudoMounts mounts;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Also drops the empty piece after the table's final newline.
        if (fields.size() < 3)
            continue;
        const QString point = unescapeMountField(fields[1]);
        const bool pseudo = kPseudoTypes.contains(QString::fromLatin1(fields[2]));
        // A later mount over the same point hides the earlier one.
        std::erase_if(mounts.m_mounts, [&](const Mount& m) { return m.point == point; });
        mounts.m_mounts.push_back({point, pseudo});
    }
    return mounts;
}

bool PseudoMounts::contains(const QString& folder) const
{
    const Mount* best = nullptr;
    for (const Mount& m : m_mounts) {
        // The longest leading mount point decides: with "/" on a disk and "/proc" on proc,
        // "/proc/1" matches both and counts as pseudo.
        if (LeadsPath(m.point, folder) && (!best || m.point.size() > best->point.size()))
            best = &m;
    }
    return best && best->pseudo;
}

std::vector<FolderEntry> ListFolder(const QString& folder, int depth, const ListingRules& rules, std::stop_token stop)
{
    std::vector<FolderEntry> entries;
    // The parent still lists a pseudo folder by name; only its own contents come back empty.
    if (depth < 1 || rules.pseudo.contains(folder))
        return entries;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    if (!dir)
        return entries;
    const QByteArray prefix = encoded.endsWith('/') ? encoded : encoded + '/';
    while (const dirent* entry = ::readdir(dir)) {
        if (stop.stop_requested())
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (isFolderEntry(prefix + name, entry->d_type)) {
            entries.push_back({QFile::decodeName(name), true, {}});
            continue;
        }
        const QString text = QFile::decodeName(name);
        const int format = GetFormatIndexFromExtension(text);
        // The range is checked before the format serves as an index into the array.
        if (format != IFT_UNKNOWN && format < IFT_COUNT && rules.formats[size_t(format)] != 0)
            entries.push_back({text, false, {}});
    }
    ::closedir(dir);
    // Sorting comes before the descent, so a stop during it leaves this level complete and in
    // order, with the later folders lacking children.
    sortEntries(entries);
    if (depth >= 2) {
        for (FolderEntry& entry : entries) {
            if (stop.stop_requested())
                break;
            // Passing depth - 1 ends the recursion: depth 2 reads each subfolder with depth 1,
            // which goes no further.
            if (entry.isFolder)
                entry.children = ListFolder(JoinPath(folder, entry.name), depth - 1, rules, stop);
        }
    }
    return entries;
}

QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool LeadsPath(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || !path.startsWith(folder))
        return false;
    // A folder ending in "/" already closes its last component: "/" leads "/a", although the next
    // character is "a". The equal-length test comes first, so the index stays inside the path.
    return path.size() == folder.size() || folder.endsWith(u'/') || path[folder.size()] == u'/';
}
