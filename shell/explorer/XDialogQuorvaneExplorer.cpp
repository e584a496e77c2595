/*
 * Lays out one check box per choice in three groups and turns the boxes back into a plain set of
 * values. The constructor sets the boxes from choices and takes only names, mount points and the
 * drive count from settings. A box's place in m_formats or m_drives is the index of its value, and
 * choices() reads by that same index. Nothing here writes to the settings; the caller takes the
 * result after OK.
 */
#include "shell/explorer/XDialogQuorvaneExplorer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In ImageFileType order; the last is the program's own document.
constexpr std::array<const char*, FileDialogState::kFormatCount> kFormatCaptions = {
    "BMP", "DIB", "EPS", "GIF", "JPG", "PCD", "PCT", "PCX", "PNG", "PSD",
    "RAS", "RLE", "TGA", "TIF", "WMF", "WPG", "CUR", "ICO", "QVD",
};

// Fills the grid row by row: index 7 in 3 columns lands in row 2, column 1. The box has no parent
// until addWidget gives it the one that owns the grid.
QCheckBox* addBox(QGridLayout* grid, int index, int columns, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    grid->addWidget(box, index / columns, index % columns);
    return box;
}

QCheckBox* folderBox(QGridLayout* grid, int index, const QString& name, int32_t shown)
{
    QCheckBox* box = addBox(grid, index, 2, name, shown != 0);
    // Comes after addBox because setVisible(true) on a box without a parent would open it as a
    // window. A hidden box keeps its check mark, so choices() still hands back the value it was
    // given.
    box->setVisible(!name.isEmpty());
    return box;
}

}  // namespace

XDialogQuorvaneExplorer::XDialogQuorvaneExplorer(const ExplorerChoices& choices, const ExplorerSettings& settings,
                                                 QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quorvane Explorer Settings"));
    auto* layout = new QVBoxLayout(this);

    auto* folders = new QGroupBox(QStringLiteral("Folders"));
    auto* folderGrid = new QGridLayout(folders);
    const SpecialFolders& f = settings.folders;
    m_desktop = folderBox(folderGrid, 0, f.desktopName, choices.showDesktop);
    m_documents = folderBox(folderGrid, 1, f.documentsName, choices.showDocuments);
    m_downloads = folderBox(folderGrid, 2, f.downloadsName, choices.showDownloads);
    m_pictures = folderBox(folderGrid, 3, f.picturesName, choices.showPictures);
    layout->addWidget(folders);

    auto* drives = new QGroupBox(QStringLiteral("Drives"));
    auto* driveGrid = new QGridLayout(drives);
    for (int i = 0; i < ExplorerSettings::kDriveCount; ++i) {
        const QString& root = settings.drives[size_t(i)].root;
        m_drives[size_t(i)] = addBox(driveGrid, i, 3, root, choices.drives[size_t(i)] != 0);
        m_drives[size_t(i)]->setVisible(i < settings.driveCount && !root.isEmpty());
    }
    auto* allDrives = new QPushButton(QStringLiteral("All &Drives"));
    connect(allDrives, &QPushButton::clicked, this, [this] {
        // Hidden boxes are checked too, so after OK records without a volume also count as shown.
        for (QCheckBox* box : m_drives)
            box->setChecked(true);
    });
    driveGrid->addWidget(allDrives, driveGrid->rowCount(), 0);
    layout->addWidget(drives);

    auto* formats = new QGroupBox(QStringLiteral("Formats"));
    auto* formatGrid = new QGridLayout(formats);
    for (int i = 0; i < FileDialogState::kFormatCount; ++i)
        m_formats[size_t(i)] =
            addBox(formatGrid, i, 5, QString::fromLatin1(kFormatCaptions[size_t(i)]), choices.formats[size_t(i)] != 0);
    auto* allFormats = new QPushButton(QStringLiteral("All &Formats"));
    connect(allFormats, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : m_formats)
            box->setChecked(true);
    });
    // rowCount() is the first free row: 19 formats in 5 columns fill rows 0 to 3, and the button
    // goes to row 4.
    formatGrid->addWidget(allFormats, formatGrid->rowCount(), 0);
    layout->addWidget(formats);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ExplorerChoices XDialogQuorvaneExplorer::choices() const
{
    ExplorerChoices c;
    for (size_t i = 0; i < m_formats.size(); ++i)
        c.formats[i] = m_formats[i]->isChecked() ? 1 : 0;
    for (size_t i = 0; i < m_drives.size(); ++i)
        c.drives[i] = m_drives[i]->isChecked() ? 1 : 0;
    c.showDesktop = m_desktop->isChecked() ? 1 : 0;
    c.showDocuments = m_documents->isChecked() ? 1 : 0;
    c.showDownloads = m_downloads->isChecked() ? 1 : 0;
    c.showPictures = m_pictures->isChecked() ? 1 : 0;
    return c;
}
