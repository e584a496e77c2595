/*
 * Shows one annotation's values in a property grid and, on OK, reads the grid back into the
 * dialog's members. The constructor copies the values, build turns them into grid items, and
 * accept writes the edited values back, so after Cancel the getters still return what was passed
 * in. Meanwhile onPropertyChanged links the shadow angle with its direction preset. Opacities are
 * shown as percentages and angles as degrees, while the members hold fractions and radians.
 */
#include "annotation/ObjectPropertiesDlg.h"

#include "annotation/IconListProp.h"
#include "annotation/ShadowAngle.h"
#include "annotation/ShadowDirectionIcons.h"
#include "annotation/SliderProp.h"
#include "platform/ui/ColorPropertyItem.h"
#include "platform/ui/PropertyGrid.h"
#include "settings/AnnotationSettings.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ColorPropertyItem;
using platform::COLORREF;
using platform::PropertyItem;

namespace {

// An item can hold kAutomatic in place of a real colour, so it is read back through colorOf with
// the same default that is given here.
std::unique_ptr<ColorPropertyItem> colorItem(const QString& name, COLORREF color, COLORREF defaultColor,
                                             const QString& description)
{
    auto item = std::make_unique<ColorPropertyItem>(name, color, description);
    item->enableOtherButton(QStringLiteral("Other..."));
    item->enableAutomaticButton(QStringLiteral("Default"), defaultColor);
    return item;
}

}  // namespace

CObjectPropertiesDlg::CObjectPropertiesDlg(QWidget* parent, float opacity, bool shadowOn, const ShadowRecord& shadow,
                                           bool hasFillColors, COLORREF fill1, COLORREF fill2, COLORREF line)
    : QDialog(parent),
      m_opacity(opacity),
      m_shadowOn(shadowOn),
      m_shadow(shadow),
      m_hasFillColors(hasFillColors),
      m_fill1(fill1),
      m_fill2(fill2),
      m_line(line)
{
    setWindowTitle(QStringLiteral("Object Properties"));
    m_grid = new platform::PropertyGrid(this);
    m_grid->setHeaderTitles(QStringLiteral("Property"), QStringLiteral("Settings"));
    m_grid->setDescriptionVisible(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ResetRole raises neither accepted nor rejected, so this button needs its own connection and
    // leaves the dialog open.
    QPushButton* reset = buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &CObjectPropertiesDlg::OnReset);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    resize(360, 420);
    build();
    // Connected after build because the handler uses m_direction and m_angle, which are null until
    // the items exist.
    connect(m_grid, &platform::PropertyGrid::propertyChanged, this, &CObjectPropertiesDlg::onPropertyChanged);
    m_initialized = true;
}

CObjectPropertiesDlg::~CObjectPropertiesDlg() = default;

// Items are handed to their group and groups to the grid; the raw pointers kept here own nothing.
// Each cast holds because the item passed in the same call has that type.
void CObjectPropertiesDlg::build()
{
    auto transparency = std::make_unique<PropertyItem>(QStringLiteral("Object Transparency"));
    m_objectOpacity = static_cast<CXSliderProp*>(transparency->addSubItem(
        std::make_unique<CXSliderProp>(QStringLiteral("Opacity"), PercentFromFraction(m_opacity), 0, 100,
                                       QStringLiteral("Adjusts the amount of opacity for this particular object"))));

    auto colors = std::make_unique<PropertyItem>(QStringLiteral("Object Colors"));
    if (m_hasFillColors) {
        m_fill1Item = static_cast<ColorPropertyItem*>(
            colors->addSubItem(colorItem(QStringLiteral("Fill Color 1"), m_fill1, g_AnnotationSettings.fillColor,
                                         QStringLiteral("Specifies the first fill color for the object"))));
        m_fill2Item = static_cast<ColorPropertyItem*>(
            colors->addSubItem(colorItem(QStringLiteral("Fill Color 2"), m_fill2, g_AnnotationSettings.gradColor,
                                         QStringLiteral("Specifies the second fill color for the object"))));
    }
    m_lineItem = static_cast<ColorPropertyItem*>(
        colors->addSubItem(colorItem(QStringLiteral("Line Color"), m_line, g_AnnotationSettings.lineColor,
                                     QStringLiteral("Specifies the outline color for the object"))));

    // The slider and the direction list both start from this one whole number, so they agree when
    // the dialog opens. A fraction of a degree in the record is lost on OK, even if nothing was
    // edited.
    const int degrees = ShadowDegreesFromRadians(m_shadow.angle);
    auto shadow = std::make_unique<PropertyItem>(QStringLiteral("Drop Shadow"));
    m_enable = shadow->addSubItem(
        std::make_unique<PropertyItem>(QStringLiteral("Enable"), m_shadowOn,
                                       QStringLiteral("Specifies whether or not this object will have a shadow")));
    m_shadowOpacity = static_cast<CXSliderProp*>(shadow->addSubItem(
        std::make_unique<CXSliderProp>(QStringLiteral("Opacity"), PercentFromFraction(m_shadow.opacity), 0, 100,
                                       QStringLiteral("Adjusts the amount of opacity for this shadow"))));
    m_angle = static_cast<CXSliderProp*>(shadow->addSubItem(std::make_unique<CXSliderProp>(
        QStringLiteral("Angle"), degrees, 0, 360, QStringLiteral("Adjusts the angle of the shadow in degrees"))));
    m_direction = static_cast<CIconListProp*>(shadow->addSubItem(std::make_unique<CIconListProp>(
        QStringLiteral("Direction"), ShadowDirectionIcons(), ShadowDirectionOfDegrees(degrees), ShadowDirectionNames(),
        QStringLiteral("Allows for a preset angle for the shadow. An alternative to quickly adjust the angle "
                       "parameter."))));
    m_distance = static_cast<CXSliderProp*>(shadow->addSubItem(std::make_unique<CXSliderProp>(
        QStringLiteral("Distance"), m_shadow.distance, 0, 20,
        QStringLiteral("Adjusts the simulated distance of the shadow from its background"))));
    m_size = static_cast<CXSliderProp*>(shadow->addSubItem(std::make_unique<CXSliderProp>(
        QStringLiteral("Size"), m_shadow.size, 0, 20, QStringLiteral("Adjusts the simulated size of the shadow"))));

    m_grid->addProperty(std::move(transparency));
    m_grid->addProperty(std::move(colors));
    m_grid->addProperty(std::move(shadow));
}

void CObjectPropertiesDlg::onPropertyChanged(PropertyItem* item)
{
    if (item == m_direction) {
        const int degrees = ShadowDegreesOfDirection(m_direction->value().toInt());
        // A negative answer means the chosen entry has no angle of its own, so the slider keeps
        // its value.
        if (degrees >= 0)
            m_angle->setValue(degrees);
    } else if (item == m_angle) {
        // A hand-set angle moves the list to entry 4 whatever the angle is, even when it equals
        // one of the presets.
        m_direction->setValue(4);
    }
}

// Changes only the controls. The members keep their values until accept, so Reset followed by
// Cancel changes nothing for the caller. The colours are fixed here and are not the
// g_AnnotationSettings defaults that the Default button offers.
void CObjectPropertiesDlg::OnReset()
{
    m_objectOpacity->setValue(75);
    if (m_hasFillColors) {
        m_fill1Item->setColor(platform::RGB(255, 255, 255));
        m_fill2Item->setColor(platform::RGB(155, 155, 155));
    }
    m_lineItem->setColor(platform::RGB(0, 0, 0));
    m_angle->setValue(315);
    m_shadowOpacity->setValue(75);
    m_distance->setValue(5);
    m_size->setValue(5);
    m_enable->setValue(true);
    m_direction->setValue(0);
}

COLORREF CObjectPropertiesDlg::colorOf(const ColorPropertyItem* item, COLORREF fallback)
{
    return item->color() == ColorPropertyItem::kAutomatic ? fallback : item->color();
}

void CObjectPropertiesDlg::accept()
{
    // The controls can be read only once the constructor has made them; before that the members
    // stay as passed in.
    if (m_initialized) {
        // The slider's whole percent becomes a fraction: 75 gives 0.75. The cast comes before the
        // division, since 75 / 100 in integers would be 0.
        m_opacity = float(m_objectOpacity->value().toInt()) / 100;
        if (m_hasFillColors) {
            m_fill1 = colorOf(m_fill1Item, g_AnnotationSettings.fillColor);
            m_fill2 = colorOf(m_fill2Item, g_AnnotationSettings.gradColor);
        }
        m_line = colorOf(m_lineItem, g_AnnotationSettings.lineColor);
        // Set even when the shadow is switched off; the on/off state travels apart from the
        // record, in m_shadowOn.
        m_shadow.flag = true;
        m_shadow.angle = ShadowRadiansFromDegrees(m_angle->value().toInt());
        m_shadow.opacity = float(m_shadowOpacity->value().toInt()) / 100;
        m_shadow.distance = m_distance->value().toInt();
        m_shadow.size = m_size->value().toInt();
        m_shadow.reserved = 0;
        m_shadowOn = m_enable->value().toBool();
    }
    QDialog::accept();
}

bool CObjectPropertiesDlg::GetShadow(ShadowRecord& shadow) const
{
    // The record is filled in also when the answer is false, so the caller must go by the return
    // value and not by the record's flag.
    shadow = m_shadow;
    return m_shadowOn;
}
