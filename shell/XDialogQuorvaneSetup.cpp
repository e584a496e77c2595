/*
 * Shows the run settings in a form and turns the controls back into settings on request. The
 * constructor fills the controls from the settings handed in, works out the dependent enabled and
 * visible states once, and then connects the click handlers that keep those states current.
 * Nothing is stored or applied here: values() reads the controls into a new copy, so a caller that
 * leaves the result unused after Cancel changes nothing.
 */
#include "shell/XDialogQuorvaneSetup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

// Stacks the widgets in the order given. They are created without a parent: the layout hands them
// to the box, and the box gets its own owner when the finished layout is set on the dialog.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> widgets)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return box;
}

// A radio button with the key that switches to its mode while the program runs.
QWidget* withShortcut(QRadioButton* button, const QString& keys)
{
    // The stretch keeps the key text at the right edge whatever the length of the button's text.
    // The label only displays the keys; no shortcut is bound here.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addStretch(1);
    layout->addWidget(new QLabel(keys));
    return row;
}

}  // namespace

XDialogQuorvaneSetup::XDialogQuorvaneSetup(const RunSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_autoStart(new QCheckBox(tr("&Start Quorvane when I log in"))),
      m_minimized(new QCheckBox(tr("&Load Quorvane minimized"))),
      m_maximized(new QCheckBox(tr("Load Quorvane &maximized"))),
      m_tray(new QCheckBox(tr("Send Quorvane to System &Tray"))),
      m_foreground(new QRadioButton(tr("Start Quorvane in &foreground (normal)"))),
      m_background(new QRadioButton(tr("Start Quorvane in &background (hidden)"))),
      m_desktopIcon(new QCheckBox(tr("Create Quorvane icon on the &desktop"))),
      m_iconPreview(new QWidget),
      m_associate(new QCheckBox(tr("&Associate .qvd files with Quorvane"))),
      m_lowerCase(new QRadioButton(tr("L&ower Case"))),
      m_upperCase(new QRadioButton(tr("&Upper Case"))),
      m_switchAnnoTab(new QCheckBox(tr("Swit&ch to Annotation Tab")))
{
    setWindowTitle(tr("Quorvane Run Settings"));

    // withShortcut puts the two run mode buttons into separate row widgets. Qt makes radio buttons
    // exclusive by themselves only among siblings, so without this group both could be ticked at
    // once.
    auto* runMode = new QButtonGroup(this);
    runMode->addButton(m_foreground, 0);
    runMode->addButton(m_background, 1);
    auto* extension = new QButtonGroup(this);
    extension->addButton(m_lowerCase, 0);
    extension->addButton(m_upperCase, 1);

    auto* icon = new QLabel;
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    auto* iconLayout = new QVBoxLayout(m_iconPreview);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(icon, 0, Qt::AlignHCenter);
    iconLayout->addWidget(new QLabel(tr("Quorvane 10")), 0, Qt::AlignHCenter);

    auto* desktop = new QGroupBox(tr("Desktop"));
    auto* desktopLayout = new QHBoxLayout(desktop);
    desktopLayout->addWidget(m_desktopIcon, 1);
    desktopLayout->addWidget(m_iconPreview);

    auto* columns = new QGridLayout;
    columns->addWidget(group(tr("Loading"), {m_autoStart, m_minimized, m_maximized}), 0, 0);
    columns->addWidget(group(tr("Closing Application"), {m_tray}), 1, 0);
    columns->addWidget(group(tr("Running"), {withShortcut(m_foreground, tr("Ctrl+Shift+Alt+F")),
                                             withShortcut(m_background, tr("Ctrl+Shift+Alt+B"))}),
                       2, 0);
    columns->addWidget(desktop, 0, 1);
    columns->addWidget(group(tr("File Association"), {m_associate}), 1, 1);
    columns->addWidget(group(tr("File Extension"), {m_lowerCase, m_upperCase}), 2, 1);
    columns->addWidget(group(tr("When Opening an Image"), {m_switchAnnoTab}), 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    m_autoStart->setChecked(settings.autoStart != 0);
    m_minimized->setChecked(settings.runMinimized != 0);
    m_maximized->setChecked(settings.runMaximized != 0);
    m_tray->setChecked(settings.systemTrayIcon != 0);
    (settings.runMode == 1 ? m_background : m_foreground)->setChecked(true);
    m_desktopIcon->setChecked(settings.desktopIcon != 0);
    m_associate->setChecked(settings.qvdAssoc != 0);
    (settings.lowerCase != 0 ? m_lowerCase : m_upperCase)->setChecked(true);
    m_switchAnnoTab->setChecked(settings.switchAnnoTab != 0);

    // setChecked does not emit clicked, so the handlers connected below do not run for the initial
    // values and the dependent states are set here by hand. With runMinimized 1 and runMaximized
    // 0, Maximized starts disabled while Minimized stays enabled and can be unticked.
    m_iconPreview->setVisible(m_desktopIcon->isChecked());
    m_maximized->setEnabled(!m_minimized->isChecked());
    m_minimized->setEnabled(!m_maximized->isChecked());

    connect(m_maximized, &QCheckBox::clicked, this, &XDialogQuorvaneSetup::OnMaximizedClicked);
    connect(m_minimized, &QCheckBox::clicked, this, &XDialogQuorvaneSetup::OnMinimizedClicked);
    connect(m_desktopIcon, &QCheckBox::clicked, this, &XDialogQuorvaneSetup::OnDesktopIconClicked);
}

RunSettings XDialogQuorvaneSetup::values() const
{
    // Starting from the settings handed in carries over whatever has no control in this dialog; a
    // default-constructed object would lose it.
    RunSettings chosen = m_settings;
    chosen.autoStart = m_autoStart->isChecked() ? 1 : 0;
    chosen.runMinimized = m_minimized->isChecked() ? 1 : 0;
    chosen.runMaximized = m_maximized->isChecked() ? 1 : 0;
    chosen.systemTrayIcon = m_tray->isChecked() ? 1 : 0;
    // One button of the pair is enough to read, because the group keeps the other one opposite:
    // Background ticked gives 1, Foreground ticked gives 0. The letter case below works the same
    // way.
    chosen.runMode = m_background->isChecked() ? 1 : 0;
    chosen.desktopIcon = m_desktopIcon->isChecked() ? 1 : 0;
    chosen.qvdAssoc = m_associate->isChecked() ? 1 : 0;
    chosen.lowerCase = m_lowerCase->isChecked() ? 1 : 0;
    chosen.switchAnnoTab = m_switchAnnoTab->isChecked() ? 1 : 0;
    return chosen;
}

void XDialogQuorvaneSetup::OnMaximizedClicked()
{
    // Only the availability of the other box changes, not its tick. Unticking this box makes the
    // other one selectable again.
    m_minimized->setEnabled(!m_maximized->isChecked());
}

void XDialogQuorvaneSetup::OnMinimizedClicked()
{
    m_maximized->setEnabled(!m_minimized->isChecked());
}

void XDialogQuorvaneSetup::OnDesktopIconClicked()
{
    // A hidden widget takes no room in the layout, so the check box beside it gets the full width
    // of the group.
    m_iconPreview->setVisible(m_desktopIcon->isChecked());
}
