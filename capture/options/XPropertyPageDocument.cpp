/*
 * Edits the scrolling settings for document windows on private copies of the record's document
 * block and scroll delay. The line adjustments group is built from the same m_values that it later
 * reads back into, and WriteBack then stores both copies.
 */
#include "capture/options/XPropertyPageDocument.h"

#include "capture/options/LineAdjustmentsGroup.h"
#include "capture/options/PageControls.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/HotkeySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kDocumentButton = 5;

}  // namespace

XPropertyPageDocument::XPropertyPageDocument(CaptureSettings& record, const CaptureSheetRunners& runners,
                                             QWidget* parent)
    : XPropertyPage(QStringLiteral("Document"), parent),
      m_record(record),
      m_values(record.document),
      m_scrollDelay(record.scrollDelay),
      m_panel(new SnapshotHotkeyPanel(kHotkeyDocument, kDocumentButton, QStringLiteral("Change &Hotkey..."), runners,
                                      this)),
      m_addFrame(new QCheckBox(QStringLiteral("&Add a frame around the captured document"), this)),
      m_delay(new QComboBox(this)),
      m_adjustments(new LineAdjustmentsGroup(m_values, this))
{
    m_addFrame->setChecked(m_values.addFrame != 0);
    // The stored value is a position in this list, not a time: "0.5" is stored as 1 and "4" as 5.
    FillValueCombo(*m_delay, {{"No delay", 0}, {"0.5", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}}, m_scrollDelay);

    auto* delay = new QHBoxLayout;
    delay->addWidget(new QLabel(QStringLiteral("Delay in seconds:"), this));
    delay->addWidget(m_delay);
    delay->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(m_addFrame);
    layout->addLayout(delay);
    layout->addWidget(m_adjustments);
    layout->addStretch(1);
}

bool XPropertyPageDocument::OnKillActive()
{
    // The adjustments can refuse their input, so they are read first; on failure the frame and
    // delay copies keep their earlier values.
    if (!m_adjustments->Read(m_values))
        return false;
    m_values.addFrame = m_addFrame->isChecked() ? 1 : 0;
    m_scrollDelay = ComboValue(*m_delay);
    return true;
}

// Replaces the whole document block but touches no other part of the record except the scroll
// delay.
void XPropertyPageDocument::WriteBack()
{
    m_record.document = m_values;
    m_record.scrollDelay = m_scrollDelay;
}
