/*
 * Edits a canvas's size, auto-stretch flag and colour through public fields. Showing the dialog
 * copies the fields into the widgets, and accept copies size and flag back. The colour takes a
 * shorter path: OnColorChosen writes m_color at once, before OK, so a caller should use the fields
 * only when the dialog was accepted.
 */
#include "annotation/AnnotationProperty.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ColorButton.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t IDS_MORE_COLORS = 7181;
constexpr uint32_t IDS_AUTOMATIC_COLOR = 7182;
constexpr platform::COLORREF kWhite = 0xFFFFFF;

QSpinBox* sizeSpin(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGroupSeparatorShown(false);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

}  // namespace

CAnnotationProperty::CAnnotationProperty(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Canvas Properties"));
    auto* group = new QGroupBox(tr("Canvas "), this);
    m_widthSpin = sizeSpin(group, "widthSpin");
    m_heightSpin = sizeSpin(group, "heightSpin");
    m_autoStretchBox = new QCheckBox(tr("Auto-Stretch Canvas"), group);
    m_colorButton = new platform::ColorButton(group);
    m_colorButton->enableAutomaticButton(platform::LoadString(IDS_AUTOMATIC_COLOR), kWhite);
    m_colorButton->enableOtherButton(platform::LoadString(IDS_MORE_COLORS));

    auto* form = new QFormLayout(group);
    form->addRow(tr("&Width in pixel:"), m_widthSpin);
    form->addRow(tr("&Height in pixel:"), m_heightSpin);
    form->addRow(m_autoStretchBox);
    form->addRow(tr("Color:"), m_colorButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // clicked is not emitted by setChecked, so OnInitDialog has to enable or disable the spins
    // itself.
    connect(m_autoStretchBox, &QCheckBox::clicked, this, &CAnnotationProperty::OnAutoStretch);
    connect(m_colorButton, &platform::ColorButton::colorChosen, this, &CAnnotationProperty::OnColorChosen);
}

void CAnnotationProperty::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Reloading the fields then would discard what the user has typed.
    if (!event->spontaneous())
        OnInitDialog();
    QDialog::showEvent(event);
}

void CAnnotationProperty::OnInitDialog()
{
    m_colorButton->setColor(m_color);
    // The range goes first because a spin box clamps its value: with the default upper end of 99,
    // a width of 800 would become 99. A minimum of 0 or less is raised to 1.
    m_widthSpin->setRange(std::max(1, m_minWidth), kMaxSize);
    m_widthSpin->setValue(m_width);
    m_heightSpin->setRange(std::max(1, m_minHeight), kMaxSize);
    m_heightSpin->setValue(m_height);
    // Only 1 counts as on; accept writes back 0 or 1.
    m_autoStretchBox->setChecked(m_autoStretch == 1);
    EnableSizeControls(m_autoStretch != 1);
}

void CAnnotationProperty::EnableSizeControls(bool enable)
{
    m_widthSpin->setEnabled(enable);
    m_heightSpin->setEnabled(enable);
}

void CAnnotationProperty::OnAutoStretch()
{
    EnableSizeControls(!m_autoStretchBox->isChecked());
}

void CAnnotationProperty::OnColorChosen()
{
    m_color = m_colorButton->effectiveColor();
}

void CAnnotationProperty::accept()
{
    m_autoStretch = m_autoStretchBox->isChecked() ? 1 : 0;
    // The spins' positions, not their texts: a number typed beyond the
    // range leaves the last valid size.
    m_width = m_widthSpin->value();
    // Both sizes are stored even when auto-stretch has disabled the spins, which keep their
    // values.
    m_height = m_heightSpin->value();
    QDialog::accept();
}
