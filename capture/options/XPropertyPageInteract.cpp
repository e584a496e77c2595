/*
 * Edits the interactive scrolling capture on copies of the record's interact block and direction.
 * OnKillActive brings the adjustments, the frame box and the direction radios into the copies, and
 * WriteBack hands them to the record.
 */
#include "capture/options/XPropertyPageInteract.h"

#include "capture/options/LineAdjustmentsGroup.h"
#include "capture/options/PageControls.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/HotkeySettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kInteractiveButton = 6;

}  // namespace

XPropertyPageInteract::XPropertyPageInteract(CaptureSettings& record, const CaptureSheetRunners& runners,
                                             QWidget* parent)
    : XPropertyPage(QStringLiteral("Interactive"), parent),
      m_record(record),
      m_values(record.interact),
      m_directionValue(record.direction),
      m_panel(new SnapshotHotkeyPanel(kHotkeyInteractive, kInteractiveButton, QStringLiteral("&Change Hotkey..."),
                                      runners, this)),
      m_addFrame(new QCheckBox(QStringLiteral("&Add a frame around the captured document"), this)),
      m_direction(new QButtonGroup(this)),
      m_adjustments(new LineAdjustmentsGroup(m_values, this))
{
    m_addFrame->setChecked(m_values.addFrame != 0);

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto* directionLayout = new QVBoxLayout(direction);
    for (const char* text : {"&Vertical Scrolling", "&Horizontal Scrolling"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), direction);
        // Ids follow the order of the texts, vertical 0 and horizontal 1, and are stored directly
        // as the direction.
        m_direction->addButton(radio, int(m_direction->buttons().size()));
        directionLayout->addWidget(radio);
    }
    CheckRadioValue(*m_direction, m_directionValue);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(m_addFrame);
    layout->addWidget(direction);
    layout->addWidget(m_adjustments);
    layout->addStretch(1);
}

bool XPropertyPageInteract::OnKillActive()
{
    // Read before the other controls because it alone can refuse; a false result keeps the page in
    // front with the frame and direction copies unchanged.
    if (!m_adjustments->Read(m_values))
        return false;
    m_values.addFrame = m_addFrame->isChecked() ? 1 : 0;
    // checkedId is -1 while no radio is checked; the copy then keeps the direction it had, so -1
    // never reaches the record from here.
    if (m_direction->checkedId() >= 0)
        m_directionValue = m_direction->checkedId();
    return true;
}

// Writes just the interact block and the direction, leaving the fields of the other pages alone.
void XPropertyPageInteract::WriteBack()
{
    m_record.interact = m_values;
    m_record.direction = m_directionValue;
}
