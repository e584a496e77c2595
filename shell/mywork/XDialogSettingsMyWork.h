#pragma once

#include "settings/MyWorkOptions.h"

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ColorButton;
class SettingsStore;
}  // namespace platform

// "My Work Settings": edits a copy of the My Work options and offers the
// move of the store to another data folder, which happens at once.
class XDialogSettingsMyWork final : public QDialog {
    Q_OBJECT
public:
    // The pane's theme colours, the automatic header and text colours.
    struct PaneColors {
        platform::COLORREF colorA = 0xFFFFFF;
        platform::COLORREF colorB = 0xFFFFFF;
        platform::COLORREF text = 0;
    };
    // Asks for the data folder to move the store into, starting at the
    // store's folder; nothing when cancelled.
    using DataFolderPrompt = std::function<std::optional<QString>(QWidget* parent, const QString& storeFolder)>;
    using FolderCopy = std::function<bool(const QString& source, const QString& target)>;

    struct Controls {
        QCheckBox* autoSaveCapture;
        QCheckBox* autoSavePaste;
        QCheckBox* autoSaveOpen;
        QCheckBox* autoSaveChanges;
        QCheckBox* moveChangeToTop;
        QCheckBox* confirmDelete;
        QCheckBox* displayWarning;
        QLineEdit* warningPoint;
        QButtonGroup* exitOption;
        platform::ColorButton* activeColor;
        QLineEdit* imageHeight;
        QButtonGroup* imageAlign;
        QCheckBox* gradient;
        QCheckBox* showImageIndex;
        QCheckBox* customizeHeader;
        platform::ColorButton* headerColor1;
        platform::ColorButton* headerColor2;
        platform::ColorButton* textColor;
        QLabel* textColorLabel;
        QPushButton* reset;
        QPushButton* dataFolder;
    };

    // storeLoaded: only a loaded store may move.
    XDialogSettingsMyWork(const MyWorkOptions& options, const QString& folder, const PaneColors& colors,
                          bool storeLoaded, platform::SettingsStore& settings, QWidget* parent = nullptr);

    const MyWorkOptions& Options() const { return m_options; }
    const QString& Folder() const { return m_strFolder; }
    const Controls& ui() const { return m_ui; }
    void SetDataFolderPrompt(DataFolderPrompt prompt) { m_promptDataFolder = std::move(prompt); }
    void SetFolderCopy(FolderCopy copy) { m_copy = std::move(copy); }
    // Runs after the store's files moved, with the new store folder.
    void SetMovedHandler(std::function<void(const QString&)> moved) { m_moved = std::move(moved); }

    void OnDataFolder();
    void OnReset();
    void accept() override;

private:
    void BuildControls();
    void WriteControls();
    void ReadControls();
    void ShowHeaderColors(bool shown);

    MyWorkOptions m_options;
    QString m_strFolder;
    PaneColors m_colors;
    platform::SettingsStore& m_settings;
    Controls m_ui{};
    DataFolderPrompt m_promptDataFolder;
    FolderCopy m_copy;
    std::function<void(const QString&)> m_moved;
};
