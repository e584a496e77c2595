#include "common/TypeFileDialog.h"

#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/PathNames.h"
#include "platform/core/MessageService.h"
#include "settings/FileDialogState.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "JPG Format (*.jpg *.jpeg)" -> "jpg": the suffix a typed name without one
// receives while this type is chosen.
QString firstSuffix(const QString& nameFilter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.([^ ;)*?]+))"));
    const auto match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

CTypeFileDialog::CTypeFileDialog(bool open, const QString& defaultExtension, const QString& fileName,
                                 const QString& filter, QWidget* parent)
    : QFileDialog(parent), m_filter(filter), m_nameFilters(NameFiltersFromPairs(filter))
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly, false);
    // Replacing is asked through the message service in DoModal, so tests
    // never meet a blocking box.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setSizeGripEnabled(true);
    setNameFilters(m_nameFilters);
    setDefaultSuffix(defaultExtension.startsWith(u'.') ? defaultExtension.mid(1) : defaultExtension);

    m_startType = StartType(fileName, filter, g_FileDialogState.lastSave);
    if (m_startType >= 1 && m_startType <= m_nameFilters.size()) {
        const QString& start = m_nameFilters[m_startType - 1];
        selectNameFilter(start);
        if (const QString suffix = firstSuffix(start); !suffix.isEmpty())
            setDefaultSuffix(suffix);
    }
    if (!fileName.isEmpty())
        ProposeName(fileName);
    connect(this, &QFileDialog::filterSelected, this, &CTypeFileDialog::OnTypeChosen);
}

void CTypeFileDialog::ProposeName(const QString& fileName)
{
    // Given a name in a folder that does not exist, Qt's dialog stays in the
    // current folder and drops the name's leading "/". It shows the nearest
    // folder that exists instead, with the rest of the path as the name.
    const QFileInfo proposed(fileName);
    QString existing = proposed.absolutePath();
    while (!QFileInfo(existing).isDir() && existing != QLatin1String("/"))
        existing = QFileInfo(existing).path();
    if (proposed.isRelative() || existing == proposed.absolutePath()) {
        selectFile(fileName);
        return;
    }
    setDirectory(existing);
    selectFile(QDir(existing).relativeFilePath(proposed.absoluteFilePath()));
}

int CTypeFileDialog::StartType(const QString& fileName, const QString& filter, int remembered)
{
    const QString namePart = QFileInfo(fileName).fileName();
    const qsizetype dot = namePart.lastIndexOf(u'.');
    if (dot < 0)
        return remembered;
    const QString extension = namePart.mid(dot);
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() || parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.remove(u'*');
        for (const QString& piece : patterns.split(u';'))
            if (piece.compare(extension, Qt::CaseInsensitive) == 0)
                return int(i / 2 + 1);
    }
    return remembered;
}

void CTypeFileDialog::OnTypeChosen(const QString& nameFilter)
{
    const qsizetype index = m_nameFilters.indexOf(nameFilter);
    if (index >= 0)
        g_FileDialogState.lastSave = int32_t(index + 1);
    if (const QString suffix = firstSuffix(nameFilter); !suffix.isEmpty())
        setDefaultSuffix(suffix);
}

bool CTypeFileDialog::DoModal(QString& path)
{
    for (;;) {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return false;
        const QString chosen = selectedFiles().constFirst();
        if (acceptMode() == QFileDialog::AcceptOpen) {
            path = chosen;
            return true;
        }
        if (!QFileInfo::exists(chosen) || ConfirmReplaceFile(chosen) == platform::IDYES) {
            // A folder the user named is made now; when that fails, the save
            // says why.
            CreateFolderPath(QFileInfo(chosen).absolutePath());
            path = chosen;
            return true;
        }
    }
}
