#pragma once

#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"

#include <QDialog>

#include <array>

class QCheckBox;

// What the explorer settings dialog edits: the listed formats, the shown
// drive records and the shown special folders.
struct ExplorerChoices {
    FileDialogState::Formats formats{};
    std::array<int32_t, ExplorerSettings::kDriveCount> drives{};
    int32_t showDesktop = 0;
    int32_t showDocuments = 0;
    int32_t showDownloads = 0;
    int32_t showPictures = 0;

    bool operator==(const ExplorerChoices&) const = default;
};

// "Quorvane Explorer Settings": one box per format, per drive record (the
// volume's mount point; records without a volume hidden) and per special
// folder (its name; hidden when it has none).
class XDialogQuorvaneExplorer : public QDialog {
    Q_OBJECT
public:
    XDialogQuorvaneExplorer(const ExplorerChoices& choices, const ExplorerSettings& settings,
                            QWidget* parent = nullptr);

    ExplorerChoices choices() const;
    QCheckBox* formatBox(int format) const { return m_formats[size_t(format)]; }
    QCheckBox* driveBox(int record) const { return m_drives[size_t(record)]; }

private:
    std::array<QCheckBox*, FileDialogState::kFormatCount> m_formats{};
    std::array<QCheckBox*, ExplorerSettings::kDriveCount> m_drives{};
    QCheckBox* m_desktop;
    QCheckBox* m_documents;
    QCheckBox* m_downloads;
    QCheckBox* m_pictures;
};
