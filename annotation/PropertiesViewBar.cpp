/*
 * Keeps a toolbar of four toggles and a property grid in step with the global
 * g_ImageEffectSettings. A grid edit runs through onPropertyChanged into ApplyEffectProperties,
 * which stores the values; a toolbar click arrives at OnCommand, which changes the settings and
 * then refills the grid. An effect shows as on when both its own switch and the master flag
 * enableFX are set. Both routes end by setting the toolbar checks from the settings.
 */
#include "annotation/PropertiesViewBar.h"

#include "annotation/IconListProp.h"
#include "annotation/ShadowAngle.h"
#include "annotation/ShadowDirectionIcons.h"
#include "annotation/SliderProp.h"
#include "common/CommandIds.h"
#include "platform/ui/ColorPropertyItem.h"
#include "platform/ui/PropertyGrid.h"
#include "settings/ImageEffectSettings.h"
#include "settings/SettingsLoader.h"

#include <QAction>
#include <QVBoxLayout>

using platform::PropertyItem;

// Swaps red and blue, since a COLORREF keeps red in its low byte, and sets full alpha: 0x00112233
// becomes 0xFF332211.
uint32_t StrokeArgbFromColorref(uint32_t c)
{
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Alpha is dropped, so 0xFF332211 and 0x80332211 both give 0x00112233, and writing the colour back
// makes it opaque.
uint32_t ColorrefFromStrokeArgb(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

namespace {

struct ToggleButton {
    // Stored as the action's data, by which CPropertiesToolBar::action finds the button again.
    int command;
    // Goes to the status tip; the tooltip repeats the button's text instead.
    const char* tip;
    const char* text;
};

constexpr ToggleButton kToggles[] = {
    {ID_EFFECT_DROP_SHADOW, "Apply a drop shadow to all future captures", "Drop Shadow"},
    {ID_EFFECT_STROKE, "Apply a stroke effect to all future captures", "Stroke/Frame"},
    {ID_EFFECT_TEAR, "Apply a tear effect to all future captures", "Tear"},
    {ID_EFFECT_GLARE, "Apply a glare effect to all future captures", "Glare"},
};

PropertyItem* boolItem(PropertyItem& group, const char* name, const char* description)
{
    return group.addSubItem(
        std::make_unique<PropertyItem>(QString::fromLatin1(name), false, QString::fromLatin1(description)));
}

CXSliderProp* sliderItem(PropertyItem& group, const char* name, int lo, int hi, const char* description)
{
    // The cast relies on addSubItem handing back the item it was given. The group owns the row, so
    // the returned pointer must not be deleted. A new slider starts at its lower limit.
    return static_cast<CXSliderProp*>(group.addSubItem(
        std::make_unique<CXSliderProp>(QString::fromLatin1(name), lo, lo, hi, QString::fromLatin1(description))));
}

bool on(const PropertyItem* item)
{
    return item->value().toBool();
}
int number(const PropertyItem* item)
{
    return item->value().toInt();
}

}  // namespace

CPropertiesToolBar::CPropertiesToolBar(QWidget* parent) : QToolBar(QStringLiteral("Image Effects"), parent)
{
    setIconSize(QSize(20, 20));
    setMovable(false);
    for (const ToggleButton& t : kToggles) {
        QAction* a = addAction(QString::fromLatin1(t.text));
        a->setCheckable(true);
        a->setToolTip(QString::fromLatin1(t.text));
        a->setStatusTip(QString::fromLatin1(t.tip));
        a->setData(t.command);
        const int command = t.command;
        // QAction emits triggered on activation but not from setChecked, so the marks set by
        // UpdateToolbarChecks do not come back as commands.
        connect(a, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    }
}

QAction* CPropertiesToolBar::action(int command) const
{
    for (QAction* a : actions())
        if (a->data().toInt() == command)
            return a;
    // UpdateToolbarChecks uses the result without a null check, so the four commands it asks for
    // have to stay in kToggles.
    return nullptr;
}

CPropertiesViewBar::CPropertiesViewBar(QWidget* parent)
    : QWidget(parent), m_toolBar(new CPropertiesToolBar(this)), m_grid(new platform::PropertyGrid(this))
{
    setWindowTitle(QStringLiteral("Effects Settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    m_grid->setDescriptionVisible(true);
    // The rows have to exist before UpdateEffectProperties below, which writes through the row
    // pointers set here.
    build();
    connect(m_grid, &platform::PropertyGrid::propertyChanged, this, &CPropertiesViewBar::onPropertyChanged);
    connect(m_toolBar, &CPropertiesToolBar::commandTriggered, this, &CPropertiesViewBar::OnCommand);
    UpdateEffectProperties(true);
}

void CPropertiesViewBar::build()
{
    auto shadow = std::make_unique<PropertyItem>(QStringLiteral("Drop Shadow"));
    m_shadowEnable = boolItem(*shadow, "Enable", "Specifies whether or not this object will have a shadow");
    // Opacity, tear limits and glare amount are whole percents in the grid but fractions in the
    // settings, so 50 here is 0.5 there.
    m_shadowOpacity = sliderItem(*shadow, "Opacity", 1, 100, "Adjusts the amount of opacity for this shadow");
    m_shadowAngle = sliderItem(*shadow, "Angle", 0, 360, "Adjusts the angle of the shadow in degrees");
    m_shadowDirection = static_cast<CIconListProp*>(shadow->addSubItem(std::make_unique<CIconListProp>(
        QStringLiteral("Direction"), ShadowDirectionIcons(), 4, ShadowDirectionNames(),
        QStringLiteral("Allows for a preset angle for the shadow. An alternative to quickly adjust the angle "
                       "parameter."))));
    m_shadowDistance =
        sliderItem(*shadow, "Distance", 0, 20, "Adjusts the simulated distance of the shadow from its background");
    m_shadowSize = sliderItem(*shadow, "Size", 0, 20, "Adjusts the simulated size of the shadow");

    auto stroke = std::make_unique<PropertyItem>(QStringLiteral("Stroke/Frame Effect"));
    m_strokeEnable = boolItem(*stroke, "Enable", "Specifies whether or not this object will have a stroke around it");
    m_strokeWidth = sliderItem(*stroke, "Width", 1, 15, "Adjusts the width of the stroke");
    auto color = std::make_unique<platform::ColorPropertyItem>(QStringLiteral("Color"), 0,
                                                               QStringLiteral("Specifies the color of the stroke"));
    color->enableOtherButton(QStringLiteral("Other..."));
    m_strokeColor = static_cast<platform::ColorPropertyItem*>(stroke->addSubItem(std::move(color)));

    auto tear = std::make_unique<PropertyItem>(QStringLiteral("Tear Effect"));
    m_tearEnable = boolItem(*tear, "Enable", "Specifies whether or not this object will have a tear effect");
    m_tearMin = sliderItem(*tear, "Min", 1, 100, "Adjusts how far up the tear can be (minimum amount of image)");
    m_tearMax = sliderItem(*tear, "Max", 1, 100, "Adjusts how far down the tear can be (maximum amount of image)");
    m_tearSize = sliderItem(*tear, "Size", 1, 20, "Slightly adjusts the randomness of the tear");
    // The index is the bit number in the stored side mask: bottom 1, top 2, right 4, left 8.
    // Reordering these rows would change what a saved mask means.
    m_tearSides[0] = boolItem(*tear, "Bottom", "Check to tear bottom");
    m_tearSides[1] = boolItem(*tear, "Top", "Check to tear top");
    m_tearSides[2] = boolItem(*tear, "Right", "Check to tear right");
    m_tearSides[3] = boolItem(*tear, "Left", "Check to tear left");
    m_tearUniform = boolItem(*tear, "Uniform", "Specifies whether or not this tear will have uniform teeth");

    auto glare = std::make_unique<PropertyItem>(QStringLiteral("Glare Effect"));
    m_glareEnable = boolItem(*glare, "Enable", "Specifies whether or not this object will have a glare applied");
    m_glareAmount = sliderItem(*glare, "Amount", 1, 100, "Adjusts the amount of glare");

    // Moving a group hands over its ownership without relocating the object, so the row pointers
    // collected above remain valid.
    m_grid->addProperty(std::move(shadow));
    m_grid->addProperty(std::move(stroke));
    m_grid->addProperty(std::move(tear));
    m_grid->addProperty(std::move(glare));
}

// Refills the grid from the settings. Pass true to derive the direction preset from the angle as
// well, as on first display and after a reset; false leaves that row as it stands.
void CPropertiesViewBar::UpdateEffectProperties(bool direction)
{
    const ImageEffectSettings& s = g_ImageEffectSettings;
    const bool fx = s.enableFX != 0;
    const int degrees = ShadowDegreesFromRadians(s.dropShadow.angle);
    // With the master flag down this row reads off even if the effect's own switch is set, so the
    // row alone does not tell what is stored.
    m_shadowEnable->setValue(s.dropShadow.enabled && fx);
    m_shadowOpacity->setValue(PercentFromFraction(s.dropShadow.opacity));
    m_shadowAngle->setValue(degrees);
    m_shadowDistance->setValue(s.dropShadow.distance);
    m_shadowSize->setValue(s.dropShadow.size);
    if (direction)
        m_shadowDirection->setValue(ShadowDirectionOfDegrees(degrees));

    m_tearEnable->setValue(s.tear.enabled && fx);
    m_tearMin->setValue(PercentFromFraction(s.tear.min));
    m_tearMax->setValue(PercentFromFraction(s.tear.max));
    m_tearSize->setValue(s.tear.size);
    // A mask of 5 has bits 0 and 2 set, so bottom and right are checked.
    for (int bit = 0; bit < 4; ++bit)
        m_tearSides[bit]->setValue(((s.tear.sides >> bit) & 1) != 0);
    m_tearUniform->setValue(s.tear.uniform != 0);

    m_strokeEnable->setValue(s.stroke.enabled && fx);
    m_strokeWidth->setValue(s.stroke.radius);
    m_strokeColor->setColor(ColorrefFromStrokeArgb(s.stroke.color));

    m_glareEnable->setValue(s.glare.enabled && fx);
    m_glareAmount->setValue(PercentFromFraction(s.glare.amount));
    UpdateToolbarChecks();
}

// Stores the plain values whichever row changed, but a switch only for its own row. With no
// changed item the switches are left alone, since the row pointers are non-null once build has
// run.
void CPropertiesViewBar::ApplyEffectProperties(const PropertyItem* changed)
{
    ImageEffectSettings& s = g_ImageEffectSettings;
    s.dropShadow.flag = 1;
    s.dropShadow.angle = ShadowRadiansFromDegrees(number(m_shadowAngle));
    s.dropShadow.opacity = float(number(m_shadowOpacity)) / 100;
    s.dropShadow.distance = number(m_shadowDistance);
    s.dropShadow.size = number(m_shadowSize);
    s.dropShadow.size2 = 0;

    s.tear.min = float(number(m_tearMin)) / 100;
    s.tear.max = float(number(m_tearMax)) / 100;
    s.tear.size = number(m_tearSize);
    // The reverse of the loop in UpdateEffectProperties: bottom and left checked give 1 | 8 = 9.
    s.tear.sides = uint8_t((on(m_tearSides[0]) ? 1 : 0) | (on(m_tearSides[1]) ? 2 : 0) | (on(m_tearSides[2]) ? 4 : 0) |
                           (on(m_tearSides[3]) ? 8 : 0));
    s.tear.uniform = on(m_tearUniform);

    s.stroke.radius = number(m_strokeWidth);
    s.stroke.color = StrokeArgbFromColorref(m_strokeColor->color());

    s.glare.amount = float(number(m_glareAmount)) / 100;

    // While effects are off every "Enable" row shows off; writing the rows
    // back would switch off effects the user never touched.
    const std::pair<const PropertyItem*, void (*)(bool)> switches[] = {
        {m_shadowEnable, SetDropShadowEnabled},
        {m_tearEnable, SetTearEnabled},
        {m_strokeEnable, SetStrokeEnabled},
        {m_glareEnable, SetGlareEnabled},
    };
    for (const auto& [item, set] : switches) {
        if (item != changed)
            continue;
        set(on(item));
        // Raising the master flag also brings back other effects whose own switch was still set,
        // so the rows are read again to show them. The plain values were stored further up, so the
        // refill does not undo the user's edits. Switching an effect off leaves the master flag
        // up.
        if (on(item) && !s.enableFX) {
            s.enableFX = 1;
            UpdateEffectProperties(false);
        }
    }
    UpdateToolbarChecks();
}

// Direction and angle are two rows for one stored value, the angle. They are matched before
// ApplyEffectProperties runs, because that reads the angle row; applying first would store the old
// angle after a preset is picked.
void CPropertiesViewBar::onPropertyChanged(PropertyItem* item)
{
    if (item == m_shadowDirection) {
        const int degrees = ShadowDegreesOfDirection(number(m_shadowDirection));
        // A negative result means the chosen entry has no angle of its own, so the slider keeps
        // its value.
        if (degrees >= 0)
            m_shadowAngle->setValue(degrees);
    } else if (item == m_shadowAngle) {
        // Entry 4 is selected after an edit of the angle row, even if the new angle equals one of
        // the presets.
        m_shadowDirection->setValue(4);
    }
    ApplyEffectProperties(item);
}

void CPropertiesViewBar::OnCommand(int command)
{
    switch (command) {
    case ID_EFFECT_DROP_SHADOW:
        g_ImageEffectSettings.enableFX = 1;
        SetDropShadowEnabled(!IsDropShadowEnabled());
        break;
    case ID_EFFECT_STROKE:
        g_ImageEffectSettings.enableFX = 1;
        SetStrokeEnabled(!IsStrokeEnabled());
        break;
    case ID_EFFECT_TEAR:
        g_ImageEffectSettings.enableFX = 1;
        SetTearEnabled(!IsTearEnabled());
        break;
    case ID_EFFECT_GLARE:
        g_ImageEffectSettings.enableFX = 1;
        SetGlareEnabled(!IsGlareEnabled());
        break;
    case ID_EFFECTS_RESTORE_DEFAULT:
        ResetImageEffectSettings();
        // A reset can change the angle, so the direction row is derived again too. This refill
        // also updates the toolbar, hence the early return.
        UpdateEffectProperties(true);
        return;
    default:
        // An unknown command leaves settings and grid untouched.
        return;
    }
    // Qt has already flipped the clicked button's own mark; the refresh sets it again from the
    // settings, along with the matching "Enable" row.
    UpdateEffectProperties(false);
}

void CPropertiesViewBar::UpdateToolbarChecks()
{
    // Uses the same rule as the "Enable" rows, so a button and its row agree: with the master flag
    // down, all four are unchecked.
    const bool fx = g_ImageEffectSettings.enableFX != 0;
    m_toolBar->action(ID_EFFECT_DROP_SHADOW)->setChecked(fx && IsDropShadowEnabled());
    m_toolBar->action(ID_EFFECT_STROKE)->setChecked(fx && IsStrokeEnabled());
    m_toolBar->action(ID_EFFECT_TEAR)->setChecked(fx && IsTearEnabled());
    m_toolBar->action(ID_EFFECT_GLARE)->setChecked(fx && IsGlareEnabled());
}
