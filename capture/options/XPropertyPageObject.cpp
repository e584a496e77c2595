/*
 * Shows the object mode's button and hotkey and edits one setting, whether overlapping content is
 * captured. The box starts from a copy of the record's value, OnKillActive reads it back into the
 * copy, and WriteBack stores it.
 */
#include "capture/options/XPropertyPageObject.h"

#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/HotkeySettings.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

constexpr int kObjectButton = 2;

}  // namespace

XPropertyPageObject::XPropertyPageObject(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Object"), parent),
      m_record(record),
      m_overlayWindow(record.overlayWindow),
      m_panel(
          new SnapshotHotkeyPanel(kHotkeyObject, kObjectButton, QStringLiteral("Change &Hotkey..."), runners, this)),
      m_overlay(new QCheckBox(QStringLiteral("Capture &Overlapping Content"), this))
{
    m_overlay->setChecked(m_overlayWindow != 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(m_overlay);
    layout->addStretch(1);
}

// A checkbox has no invalid state, so this just takes its value and lets the user leave.
bool XPropertyPageObject::OnKillActive()
{
    m_overlayWindow = m_overlay->isChecked();
    return true;
}

// Touches this one field only, so the other pages' settings in the shared record stay as they are.
void XPropertyPageObject::WriteBack()
{
    m_record.overlayWindow = m_overlayWindow;
}
