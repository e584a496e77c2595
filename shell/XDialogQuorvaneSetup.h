#pragma once

#include "settings/RunSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;

// "Quorvane Run Settings": how the program starts, closes and runs, its
// desktop icon, the document type and the case of file extensions. The
// caller hands in the run settings and takes the chosen ones after OK.
class XDialogQuorvaneSetup : public QDialog {
    Q_OBJECT
public:
    explicit XDialogQuorvaneSetup(const RunSettings& settings, QWidget* parent = nullptr);

    // The settings as the controls stand (ShowRunInBgMsg as handed in).
    RunSettings values() const;

    QCheckBox* autoStartBox() const { return m_autoStart; }
    QCheckBox* minimizedBox() const { return m_minimized; }
    QCheckBox* maximizedBox() const { return m_maximized; }
    QCheckBox* trayBox() const { return m_tray; }
    QRadioButton* foregroundButton() const { return m_foreground; }
    QRadioButton* backgroundButton() const { return m_background; }
    QCheckBox* desktopIconBox() const { return m_desktopIcon; }
    QCheckBox* associateBox() const { return m_associate; }
    QRadioButton* lowerCaseButton() const { return m_lowerCase; }
    QRadioButton* upperCaseButton() const { return m_upperCase; }
    QCheckBox* switchAnnoTabBox() const { return m_switchAnnoTab; }
    // The desktop icon's preview, shown while the icon is wanted.
    QWidget* iconPreview() const { return m_iconPreview; }

    // At most one of minimised and maximised can be ticked: each disables the other.
    void OnMaximizedClicked();
    void OnMinimizedClicked();
    void OnDesktopIconClicked();

private:
    RunSettings m_settings;
    QCheckBox* m_autoStart;
    QCheckBox* m_minimized;
    QCheckBox* m_maximized;
    QCheckBox* m_tray;
    QRadioButton* m_foreground;
    QRadioButton* m_background;
    QCheckBox* m_desktopIcon;
    QWidget* m_iconPreview;
    QCheckBox* m_associate;
    QRadioButton* m_lowerCase;
    QRadioButton* m_upperCase;
    QCheckBox* m_switchAnnoTab;
};
