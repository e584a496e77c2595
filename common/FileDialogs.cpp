/*
 * Asks the user for the file to save or open and builds the type filters for both dialogs. Filter
 * strings are pairs of label and patterns divided by "|": the Save dialog receives such a string
 * directly, while the Open dialog gets it through NameFiltersFromPairs as a list for Qt. The Open
 * dialog starts from the folder, file name and filter kept in the global settings, and the choice
 * is stored there once a file is accepted.
 */
#include "common/FileDialogs.h"

#include "common/TypeFileDialog.h"
#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserFolders.h"
#include "settings/FileDialogState.h"
#include "settings/FileNameSettings.h"
#include "settings/RunSettings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr uint32_t IDS_FILTER_RASTER_1 = 3002;
constexpr uint32_t IDS_FILTER_RASTER_2 = 3003;
constexpr uint32_t IDS_FILTER_OTHERS = 3004;

// Where an Open dialog without a remembered folder starts: the user's
// Pictures folder, or the home folder without one; never the current folder,
// which is wherever the program happened to be started.
QString firstOpenFolder()
{
    const QString pictures = platform::userFolderPath(platform::UserFolder::Pictures);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

}  // namespace

QStringList NameFiltersFromPairs(const QString& filter)
{
    // Strips the patterns shown at a label's end, since they are appended again from the second
    // half of the pair: "PDF Format (*.pdf)|*.pdf" gives "PDF Format (*.pdf)" and not the patterns
    // twice.
    static const QRegularExpression shownPatterns(QStringLiteral(R"(\s*\([^()]*\)\s*$)"));
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList nameFilters;
    // A last label without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        label.remove(shownPatterns);
        QString patterns = parts[i + 1];
        // Qt wants the patterns inside the parentheses separated by blanks.
        patterns.replace(u';', u' ');
        nameFilters.append(label + QStringLiteral(" (") + patterns + u')');
    }
    return nameFilters;
}

QString BuildSaveFileFilter()
{
    QString filter = QStringLiteral("Quorvane Doc (*.qvd)|*.qvd|PDF Format (*.pdf)|*.pdf|") +
                     platform::LoadString(IDS_FILTER_RASTER_1) + platform::LoadString(IDS_FILTER_RASTER_2);
    // This lowers the labels along with the patterns.
    return g_RunSettings.lowerCase ? filter.toLower() : filter;
}

bool AskSaveFileName(QString& path, const QString& initialName)
{
    CTypeFileDialog dialog(false, QStringLiteral(".qvd"), initialName, BuildSaveFileFilter(),
                           QApplication::activeWindow());
    return dialog.DoModal(path);
}

int AskOpenFileName(QString& path)
{
    const QStringList nameFilters =
        NameFiltersFromPairs(platform::LoadString(IDS_FILTER_RASTER_1) + platform::LoadString(IDS_FILTER_RASTER_2) +
                             platform::LoadString(IDS_FILTER_OTHERS));
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters);
    // The remembered filter index counts from 1, as stored.
    const int filterIndex = g_FileDialogState.lastOpen - 1;
    // A stored index of 0, or one beyond the list, leaves the dialog's default filter selected.
    if (filterIndex >= 0 && filterIndex < nameFilters.size())
        dialog.selectNameFilter(nameFilters[filterIndex]);
    // The folder goes in first, as the remembered file name is stored without one.
    dialog.setDirectory(g_FileNameSettings.pathNameOpen.isEmpty() ? firstOpenFolder()
                                                                  : g_FileNameSettings.pathNameOpen);
    if (!g_FileNameSettings.fileNameOpen.isEmpty())
        dialog.selectFile(g_FileNameSettings.fileNameOpen);

    // Cancelling leaves path and the remembered settings as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return OPEN_CANCELLED;

    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    g_FileNameSettings.fileNameOpen = chosen.fileName();
    g_FileNameSettings.pathNameOpen = chosen.absolutePath();
    const qsizetype chosenFilter = nameFilters.indexOf(dialog.selectedNameFilter());
    if (chosenFilter >= 0)
        g_FileDialogState.lastOpen = int32_t(chosenFilter + 1);
    path = chosen.absoluteFilePath();
    return OPEN_CHOSEN;
}
