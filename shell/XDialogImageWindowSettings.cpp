/*
 * Lets the user choose the full-screen monitors and four colours, and stores them after OK. Each
 * colour button writes its own field as soon as a colour is chosen, while the monitor is read from
 * the radio buttons in accept. EditImageWindowSettings fills the dialog from two global settings
 * objects and copies the fields back on OK, so Cancel has nothing to undo.
 */
#include "shell/XDialogImageWindowSettings.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ColorButton.h"
#include "settings/AnnotationSettings.h"
#include "settings/SettingsLoader.h"
#include "settings/ViewSettings.h"
#include "shell/SettingsDialogRunner.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr platform::COLORREF kDefaultCanvas = 0xFFFFFF;
constexpr platform::COLORREF kDefaultHandle = 0x00FF00;
constexpr platform::COLORREF kDefaultGradient1 = 0xC9978D;
constexpr platform::COLORREF kDefaultGradient2 = 0xE0E0E0;

bool HasOneMonitor()
{
    // The virtual size spans all screens of the desktop: two of 1920 by 1080 side by side give
    // 3840 by 1080, which differs from one screen's size. Mirrored screens of equal size count as
    // one monitor, and so does having no primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->size() == screen->virtualSize();
}

}  // namespace

XDialogImageWindowSettings::XDialogImageWindowSettings(int monitor, platform::COLORREF canvas,
                                                       platform::COLORREF handle, platform::COLORREF gradient1,
                                                       platform::COLORREF gradient2, QWidget* parent)
    : QDialog(parent),
      m_nMonitor(monitor),
      m_crCanvas(canvas),
      m_crHandle(handle),
      m_crGradient1(gradient1),
      m_crGradient2(gradient2),
      m_primary(new QRadioButton(tr("Use the &primary monitor only"))),
      m_allMonitors(new QRadioButton(tr("Use &all available monitors"))),
      m_canvas(MakeColorButton(canvas, kDefaultCanvas, m_crCanvas)),
      m_handle(MakeColorButton(handle, kDefaultHandle, m_crHandle)),
      m_gradient1(MakeColorButton(gradient1, kDefaultGradient1, m_crGradient1)),
      m_gradient2(MakeColorButton(gradient2, kDefaultGradient2, m_crGradient2)),
      m_reset(new QPushButton(tr("&Reset")))
{
    setWindowTitle(tr("Image Window Settings"));

    auto* monitors = new QButtonGroup(this);
    monitors->addButton(m_primary, 0);
    monitors->addButton(m_allMonitors, 1);
    (monitor == 1 ? m_allMonitors : m_primary)->setChecked(true);
    // Disabling does not uncheck: a stored 1 stays selected on a single monitor and goes back
    // unchanged on OK, unless the user picks the primary monitor.
    m_allMonitors->setEnabled(!HasOneMonitor());

    auto* fullScreen = new QGroupBox(tr("Full Screen View"));
    auto* fullScreenLayout = new QVBoxLayout(fullScreen);
    fullScreenLayout->addWidget(m_primary);
    fullScreenLayout->addWidget(m_allMonitors);

    auto* canvasBox = new QGroupBox(tr("Canvas"));
    auto* canvasLayout = new QFormLayout(canvasBox);
    canvasLayout->addRow(tr("Color:"), m_canvas);
    canvasLayout->addRow(tr("Handle:"), m_handle);

    auto* background = new QGroupBox(tr("Background"));
    auto* backgroundLayout = new QHBoxLayout(background);
    backgroundLayout->addWidget(m_gradient1);
    backgroundLayout->addWidget(m_gradient2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->addButton(m_reset, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fullScreen);
    layout->addWidget(canvasBox);
    layout->addWidget(background);
    layout->addWidget(buttons);
}

// Called from the constructor's initializer list, so it may rely on the QDialog base and the
// colour fields, which are declared before the buttons, but not on later members.
platform::ColorButton* XDialogImageWindowSettings::MakeColorButton(platform::COLORREF color,
                                                                   platform::COLORREF automatic,
                                                                   platform::COLORREF& member)
{
    auto* button = new platform::ColorButton;
    button->enableAutomaticButton(platform::LoadString(7182), automatic);
    button->enableOtherButton(platform::LoadString(7181));
    button->setColor(color);
    // The capture refers to the dialog's own field, not to the parameter, so it stays valid after
    // this returns. Connecting after setColor keeps the starting colour from running the handler.
    connect(button, &platform::ColorButton::colorChosen, this,
            [button, &member] { member = button->effectiveColor(); });
    return button;
}

void XDialogImageWindowSettings::OnReset()
{
    // Pairs each button with its field, so that what is shown and what OK returns change together.
    // The entries hold references, which is why the fields can be written through a const element.
    const struct {
        platform::ColorButton* button;
        platform::COLORREF& member;
        platform::COLORREF color;
    } defaults[] = {{m_canvas, m_crCanvas, kDefaultCanvas},
                    {m_handle, m_crHandle, kDefaultHandle},
                    {m_gradient1, m_crGradient1, kDefaultGradient1},
                    {m_gradient2, m_crGradient2, kDefaultGradient2}};
    for (const auto& d : defaults) {
        d.member = d.color;
        d.button->setAutomatic(false);
        d.button->setColor(d.color);
    }
}

void XDialogImageWindowSettings::accept()
{
    // Anything but "all monitors" is stored as 0, so a value other than 0 or 1 handed in comes
    // back as one of the two.
    m_nMonitor = m_allMonitors->isChecked() ? 1 : 0;
    QDialog::accept();
}

void EditImageWindowSettings(QWidget* parent)
{
    XDialogImageWindowSettings dialog(g_ViewSettings.monitor, g_AnnotationSettings.canvasColor,
                                      g_AnnotationSettings.handleColor, g_ViewSettings.gradient1,
                                      g_ViewSettings.gradient2, parent);
    if (RunSettingsDialog(dialog) != QDialog::Accepted)
        return;
    // The canvas and handle colours belong to the annotation settings, the rest to the view
    // settings. SaveViewOptions takes no arguments, so the globals must be set before it is
    // called.
    g_ViewSettings.monitor = dialog.m_nMonitor;
    g_AnnotationSettings.canvasColor = dialog.m_crCanvas;
    g_AnnotationSettings.handleColor = dialog.m_crHandle;
    g_ViewSettings.gradient1 = dialog.m_crGradient1;
    g_ViewSettings.gradient2 = dialog.m_crGradient2;
    SaveViewOptions();
    if (parent)
        parent->update();
}
