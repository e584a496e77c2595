/*
 * Lets the user pick the shape of a region capture and hands the choice back in two steps. The
 * constructor copies the whole record and fills the combo from the copy, OnKillActive moves the
 * combo's value into the copy, and WriteBack moves the copy's region fields into the record. Until
 * WriteBack runs, the record keeps its old shape.
 */
#include "capture/options/XPropertyPageRegion.h"

#include "capture/options/PageControls.h"
#include "capture/options/SnapshotHotkeyPanel.h"
#include "settings/HotkeySettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

constexpr int kRegionButton = 3;

}  // namespace

XPropertyPageRegion::XPropertyPageRegion(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent)
    : XPropertyPage(QStringLiteral("Region"), parent),
      m_record(record),
      m_copy(record),
      m_panel(
          new SnapshotHotkeyPanel(kHotkeyRegion, kRegionButton, QStringLiteral("Change &Hotkey..."), runners, this)),
      m_shape(new QComboBox(this))
{
    FillValueCombo(*m_shape, {{"Rectangle", 0}, {"Rounded Rectangle", 1}, {"Ellipse", 2}}, m_copy.shapeOption);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Sh&ape:"), m_shape);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addLayout(form);
    layout->addStretch(1);
}

bool XPropertyPageRegion::OnKillActive()
{
    // A combo choice has nothing to validate, so leaving this page is never refused.
    m_copy.shapeOption = ComboValue(*m_shape);
    return true;
}

// The region's other values have no control here and go back as they came.
void XPropertyPageRegion::WriteBack()
{
    m_record.invertColor = m_copy.invertColor;
    m_record.imageSize = m_copy.imageSize;
    m_record.coordinate = m_copy.coordinate;
    m_record.shapeOption = m_copy.shapeOption;
    m_record.rgnColor = m_copy.rgnColor;
}
