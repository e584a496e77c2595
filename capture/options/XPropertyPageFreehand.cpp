/*
 * Shows the freehand mode's button and hotkey, and carries three settings from the record through
 * the page unchanged. With no controls to read, leaving the page has nothing to check.
 */
#include "capture/options/XPropertyPageFreehand.h"

#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"

#include <QVBoxLayout>

namespace {

constexpr int kFreehandButton = 4;

}  // namespace

XPropertyPageFreehand::XPropertyPageFreehand(CaptureSettings& record, const CaptureSheetRunners& runners,
                                             QWidget* parent)
    : XPropertyPage(QStringLiteral("Freehand"), parent),
      m_record(record),
      m_border(record.fhandBorder),
      m_invert(record.fhandInvert),
      m_color(record.fhandColor),
      m_panel(
          new SnapshotHotkeyPanel(kHotkeyFreehand, kFreehandButton, QStringLiteral("Change &Hotkey..."), runners, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addStretch(1);
}

// Stores the values taken at construction, so a change made to these three fields while the page
// exists is replaced by the older ones.
void XPropertyPageFreehand::WriteBack()
{
    m_record.fhandBorder = m_border;
    m_record.fhandInvert = m_invert;
    m_record.fhandColor = m_color;
}
