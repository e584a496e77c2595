/*
 * Edits the rectangle, monitor choice and countdown of a screen capture. The constructor shows a
 * copy of the record in the controls, and a click on the full screen box fills the four edits from
 * the global display metrics and switches them on or off. OnKillActive checks the numbers and
 * moves the controls' state into the copy, and WriteBack moves the copy's screen fields into the
 * record. A WriteBack without a successful OnKillActive before it writes the values the page
 * opened with.
 */
#include "capture/options/XPropertyPageScreen.h"

#include "capture/SnapshotButtonTable.h"
#include "capture/options/PageControls.h"
#include "capture/options/PageNumbers.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/DisplayMetrics.h"
#include "settings/HotkeySettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kScreenButton = 0;
// Upper bound in seconds for the countdown edit, so ten minutes.
constexpr int32_t kLongestCountdown = 600;

// Turns the primary monitor's origin and size into edges. An origin of 0, 0 with a size of 1920 by
// 1080 gives right 1920 and bottom 1080, one past the last pixel.
platform::Rect primaryMonitor()
{
    const DisplayMetrics& metrics = g_DisplayMetrics;
    return {metrics.primaryOrigin.x, metrics.primaryOrigin.y, metrics.primaryOrigin.x + metrics.primaryScreen.cx,
            metrics.primaryOrigin.y + metrics.primaryScreen.cy};
}

// Compares sizes instead of counting monitors: the primary one is alone when it is as large as the
// whole virtual screen. Two 1920 by 1080 monitors side by side make the virtual screen 3840 wide,
// so the widths differ and this returns false.
bool oneMonitor()
{
    const platform::Rect& screen = g_DisplayMetrics.virtualScreen;
    return g_DisplayMetrics.primaryScreen.cx == screen.right - screen.left &&
           g_DisplayMetrics.primaryScreen.cy == screen.bottom - screen.top;
}

}  // namespace

XPropertyPageScreen::XPropertyPageScreen(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Screen"), parent),
      m_record(record),
      m_copy(record),
      m_panel(
          new SnapshotHotkeyPanel(kHotkeyScreen, kScreenButton, QStringLiteral("Change &Hotkey..."), runners, this)),
      m_fullScreen(new QCheckBox(QStringLiteral("Full Screen"), this)),
      m_monitors(new QButtonGroup(this)),
      m_primary(new QRadioButton(QStringLiteral("&Primary Monitor"), this)),
      m_allMonitors(new QRadioButton(QStringLiteral("&All Monitors"), this)),
      m_countdown(new QCheckBox(QStringLiteral("&Countdown"), this)),
      m_countdownTime(new QLineEdit(this))
{
    auto* area = new QGroupBox(QStringLiteral("Capture Area"), this);
    auto* areaGrid = new QGridLayout(area);
    const platform::Rect& stored = m_copy.screenArea;
    // The same order as m_area and the labels: left, top, right, bottom. The loop below pairs all
    // three by index.
    const std::array<int32_t, 4> values{stored.left, stored.top, stored.right, stored.bottom};
    const std::array<const char*, 4> labels{"&Left:", "&Top:", "&Right:", "&Bottom:"};
    for (size_t i = 0; i < m_area.size(); ++i) {
        m_area[i] = new QLineEdit(area);
        SetEditNumber(*m_area[i], values[i]);
        auto* label = new QLabel(QString::fromUtf8(labels[i]), area);
        label->setBuddy(m_area[i]);
        // Two label and edit pairs go in each row. Index 3, the bottom edge, gets row 1, with its
        // label in column 2 and its edit in column 3.
        areaGrid->addWidget(label, int(i / 2), int(i % 2) * 2);
        areaGrid->addWidget(m_area[i], int(i / 2), int(i % 2) * 2 + 1);
    }
    areaGrid->addWidget(m_fullScreen, 2, 0, 1, 4);
    m_fullScreen->setChecked(m_copy.autoScreen != 0);

    auto* monitors = new QGroupBox(QStringLiteral("Monitor Support"), this);
    auto* monitorColumn = new QVBoxLayout(monitors);
    // The radio buttons were made before this group box existed, so they move into it here.
    m_primary->setParent(monitors);
    m_allMonitors->setParent(monitors);
    m_monitors->addButton(m_primary, 0);
    m_monitors->addButton(m_allMonitors, 1);
    monitorColumn->addWidget(m_primary);
    monitorColumn->addWidget(m_allMonitors);
    // One monitor leaves nothing to choose.
    m_allMonitors->setEnabled(!oneMonitor());
    // With a single monitor the primary button is chosen whatever the record holds, and
    // OnKillActive then stores 0.
    CheckRadioValue(*m_monitors, oneMonitor() ? 0 : m_copy.monitorChoice);

    auto* countdown = new QGroupBox(this);
    auto* countdownForm = new QFormLayout(countdown);
    countdownForm->addRow(m_countdown);
    countdownForm->addRow(QStringLiteral("Time in &Seconds Before Capture"), m_countdownTime);
    m_countdown->setChecked(m_copy.screenCountdown != 0);
    SetEditNumber(*m_countdownTime, m_copy.countdownTimeScr);
    m_countdownTime->setMaximumWidth(80);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_panel, 0, 0, 1, 2);
    layout->addWidget(area, 1, 0);
    layout->addWidget(monitors, 1, 1);
    layout->addWidget(countdown, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);

    m_area[0]->selectAll();
    // The clicked signal comes from the user and not from setChecked, so opening the page keeps
    // the stored rectangle in the edits. The enabling therefore has to be set once by hand below.
    connect(m_fullScreen, &QCheckBox::clicked, this, &XPropertyPageScreen::OnFullScreen);
    ApplyEnabling();
}

// Runs when the box is ticked and also when it is cleared. In both cases the edits receive the
// whole area, so after clearing the box the user starts from the full rectangle and can narrow it.
void XPropertyPageScreen::OnFullScreen()
{
    const platform::Rect whole = m_allMonitors->isChecked() ? g_DisplayMetrics.virtualScreen : primaryMonitor();
    const std::array<int32_t, 4> values{whole.left, whole.top, whole.right, whole.bottom};
    for (size_t i = 0; i < m_area.size(); ++i)
        SetEditNumber(*m_area[i], values[i]);
    ApplyEnabling();
}

void XPropertyPageScreen::ApplyEnabling()
{
    for (QLineEdit* edit : m_area)
        edit->setEnabled(!m_fullScreen->isChecked());
}

bool XPropertyPageScreen::OnKillActive()
{
    // Everything is read into locals first, so a refused number leaves m_copy untouched. The area
    // edits are read even when full screen has switched them off.
    std::array<int32_t, 4> area{};
    for (size_t i = 0; i < m_area.size(); ++i) {
        if (!ReadPageUnsigned(*m_area[i], area[i]))
            return false;
    }
    int32_t seconds = 0;
    if (!ReadPageUnsigned(*m_countdownTime, seconds, 0, kLongestCountdown))
        return false;
    m_copy.screenArea = {area[0], area[1], area[2], area[3]};
    m_copy.countdownTimeScr = seconds;
    m_copy.autoScreen = m_fullScreen->isChecked();
    // Only id 1, all monitors, gives 1. The primary button and the case of no checked button,
    // where the id is -1, both give 0.
    m_copy.monitorChoice = m_monitors->checkedId() == 1 ? 1 : 0;
    m_copy.screenCountdown = m_countdown->isChecked();
    return true;
}

void XPropertyPageScreen::WriteBack()
{
    // Copies these five fields and not the whole struct, so settings that belong to other pages
    // are not overwritten with old values.
    m_record.autoScreen = m_copy.autoScreen;
    m_record.screenArea = m_copy.screenArea;
    m_record.monitorChoice = m_copy.monitorChoice;
    m_record.screenCountdown = m_copy.screenCountdown;
    m_record.countdownTimeScr = m_copy.countdownTimeScr;
}
