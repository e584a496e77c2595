/*
 * Builds the Window page from a private copy of the capture record and returns the user's choices
 * in two steps. OnKillActive reads the controls into m_copy and refuses a countdown outside 0 to
 * 600; WriteBack then carries the four fields from m_copy to the shared record. A page the user
 * never left or confirmed therefore writes back the values it was built with.
 */
#include "capture/options/XPropertyPageWindow.h"

#include "capture/options/PageControls.h"
#include "capture/options/PageNumbers.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/HotkeySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWindowButton = 1;
// In seconds, with both ends allowed: 600 passes and 601 is refused.
constexpr int32_t kLongestCountdown = 600;

}  // namespace

XPropertyPageWindow::XPropertyPageWindow(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Window"), parent),
      m_record(record),
      m_copy(record),
      m_panel(
          new SnapshotHotkeyPanel(kHotkeyWindow, kWindowButton, QStringLiteral("Change &Hotkey..."), runners, this)),
      m_frame(new QCheckBox(QStringLiteral("Window &Frame"), this)),
      m_client(new QCheckBox(QStringLiteral("&Workspace"), this)),
      m_countdown(new QCheckBox(QStringLiteral("Enable Count&down"), this)),
      m_countdownTime(new QLineEdit(this))
{
    auto* content = new QGroupBox(QStringLiteral("Content"), this);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(m_frame);
    contentColumn->addWidget(m_client);
    m_frame->setChecked(m_copy.wndFrame != 0);
    m_client->setChecked(m_copy.client != 0);

    auto* countdown = new QGroupBox(QStringLiteral("Countdown"), this);
    auto* countdownForm = new QFormLayout(countdown);
    countdownForm->addRow(m_countdown);
    countdownForm->addRow(QStringLiteral("&Time in Seconds Before Capture"), m_countdownTime);
    m_countdown->setChecked(m_copy.countdownWindow != 0);
    SetEditNumber(*m_countdownTime, m_copy.countdownTimeWnd);
    m_countdownTime->setMaximumWidth(80);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(content);
    layout->addWidget(countdown);
    layout->addStretch(1);
}

bool XPropertyPageWindow::OnKillActive()
{
    int32_t seconds = 0;
    // The number is read before anything is assigned, so a refusal leaves m_copy exactly as it was
    // and not half updated.
    if (!ReadPageUnsigned(*m_countdownTime, seconds, 0, kLongestCountdown))
        return false;
    m_copy.countdownTimeWnd = seconds;
    m_copy.wndFrame = m_frame->isChecked();
    m_copy.client = m_client->isChecked();
    m_copy.countdownWindow = m_countdown->isChecked();
    return true;
}

void XPropertyPageWindow::WriteBack()
{
    // Assign only this page's own fields. Copying all of m_copy would put back the values the
    // other pages had when the sheet was built and undo what they have just written.
    m_record.wndFrame = m_copy.wndFrame;
    m_record.client = m_copy.client;
    m_record.countdownWindow = m_copy.countdownWindow;
    m_record.countdownTimeWnd = m_copy.countdownTimeWnd;
}
