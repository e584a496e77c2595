/*
 * Drives property rows, the object properties dialog and the effects pane through their in-place
 * editors, and tests the shadow angle conversions on their own. The helper pick opens a row's
 * editor, sets the widget and closes it, so change handling runs as it does for a user. Rows are
 * found by group and item position, so a new row order breaks these tests. The dialog is checked
 * through its getters after accept or reject, while the pane writes to the global
 * g_ImageEffectSettings, which its fixture resets first.
 */
#include "annotation/IconListProp.h"
#include "annotation/ObjectPropertiesDlg.h"
#include "annotation/PropertiesViewBar.h"
#include "annotation/ShadowAngle.h"
#include "annotation/ShadowDirectionIcons.h"
#include "annotation/SliderProp.h"
#include "common/CommandIds.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ColorPropertyItem.h"
#include "platform/ui/PropertyGrid.h"
#include "settings/ImageEffectSettings.h"
#include "settings/SettingsLoader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QSlider>
#include <gtest/gtest.h>

using platform::PropertyGrid;
using platform::PropertyItem;

namespace {

// The object dialog's groups are 0 opacity, 1 colours and 2 shadow; the effects pane's are 0
// shadow, 1 stroke, 2 tear and 3 glare, with item 0 as the switch. In both shadow groups item 2 is
// the angle and item 3 the direction.
PropertyItem* row(PropertyGrid& grid, int group, int item)
{
    return grid.property(group)->subItem(item);
}

// Picks a value in a row's in-place editor, as the user does.
void pick(PropertyGrid& grid, PropertyItem* item, int value)
{
    // The value is a slider position or a combo box index, depending on the editor. A failed
    // ASSERT_NE leaves pick alone, and the calling test goes on.
    QWidget* editor = grid.beginEdit(item);
    ASSERT_NE(editor, nullptr);
    if (auto* slider = qobject_cast<QSlider*>(editor))
        slider->setValue(value);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(value);
    grid.endEdit();
}

}  // namespace

TEST(ShadowAngle, WholeDegreesSnapToThePresetsAndPercentsRound)
{
    // Angles close to a diagonal preset snap to it, as 313 to 315 and 44 to 45; 100 is near none
    // and stays.
    const struct {
        float radians;
        int degrees;
    } angles[] = {{ShadowRadiansFromDegrees(315), 315},
                  {313 * 6.2831855f / 360, 315},
                  {44 * 6.2831855f / 360, 45},
                  {134 * 6.2831855f / 360, 135},
                  {224 * 6.2831855f / 360, 225},
                  {ShadowRadiansFromDegrees(100), 100},
                  {0, 0}};
    for (const auto& a : angles)
        EXPECT_EQ(ShadowDegreesFromRadians(a.radians), a.degrees) << a.degrees;
    // Indexes 0 to 3 stand for 315, 225, 45 and 135 degrees. Index 4 means no preset, so asking
    // for its angle gives -1.
    EXPECT_EQ(ShadowDirectionOfDegrees(315), 0);
    EXPECT_EQ(ShadowDirectionOfDegrees(225), 1);
    EXPECT_EQ(ShadowDirectionOfDegrees(45), 2);
    EXPECT_EQ(ShadowDirectionOfDegrees(135), 3);
    EXPECT_EQ(ShadowDirectionOfDegrees(100), 4);
    EXPECT_EQ(ShadowDegreesOfDirection(4), -1);
    // 0.57f lies just below 0.57, so cutting instead of rounding could give 56.
    EXPECT_EQ(PercentFromFraction(0.57f), 57);
    EXPECT_EQ(PercentFromFraction(0.95f), 95);
}

TEST(SliderProp, ReportsEveryThumbPositionOnceWithinItsRange)
{
    PropertyGrid grid;
    QList<int> reported;
    QObject::connect(&grid, &PropertyGrid::propertyChanged,
                     [&](PropertyItem* item) { reported.append(item->value().toInt()); });
    auto group = std::make_unique<PropertyItem>("G");
    // The group, and later the grid, owns the rows; these raw pointers are valid while the grid
    // lives.
    auto* angle = group->addSubItem(std::make_unique<CXSliderProp>("Angle", 250, 0, 360));
    auto* level = group->addSubItem(std::make_unique<CXSliderProp>("Level", 10, 0, 100));
    grid.addProperty(std::move(group));
    grid.show();

    auto* slider = qobject_cast<QSlider*>(grid.beginEdit(angle));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->maximum(), 360);
    // A QSlider starts with the range 0 to 99, so setting 250 before the maximum of 360 would
    // leave it at 99.
    EXPECT_EQ(slider->value(), 250) << "the range is set before the position";
    EXPECT_GT(slider->geometry().left(), grid.valueRect(angle).left()) << "the value's text stays visible";
    EXPECT_TRUE(reported.isEmpty());

    slider = qobject_cast<QSlider*>(grid.beginEdit(level));
    // Ten single steps go from 10 to 20. Setting 20 again changes nothing, so it must add no
    // second report.
    for (int i = 0; i < 10; ++i)
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    slider->setValue(20);
    EXPECT_EQ(reported, (QList<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST(IconListProp, IndexAndValueStayInStepAndNamelessRowsDrawIconsOnly)
{
    PropertyGrid grid;
    auto group = std::make_unique<PropertyItem>("G");
    auto* named = static_cast<CIconListProp*>(group->addSubItem(
        std::make_unique<CIconListProp>("Direction", ShadowDirectionIcons(), 4, ShadowDirectionNames())));
    auto* bare = static_cast<CIconListProp*>(
        group->addSubItem(std::make_unique<CIconListProp>("Bare", ShadowDirectionIcons(), 1, QStringList())));
    grid.addProperty(std::move(group));
    grid.show();

    ASSERT_EQ(named->icons().size(), 5);
    EXPECT_EQ(named->icons()[0].toImage().pixel(0, 0) >> 24, 0u) << "the grey mask is transparent";
    pick(grid, named, 2);
    EXPECT_EQ(named->value().toInt(), 2);
    auto* combo = qobject_cast<QComboBox*>(grid.beginEdit(named));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->itemText(2), "Upper Right");
    combo = qobject_cast<QComboBox*>(grid.beginEdit(bare));
    EXPECT_EQ(combo->count(), 5);
    EXPECT_TRUE(combo->itemText(1).isEmpty());

    QImage withName(200, 20, QImage::Format_ARGB32), withoutName(200, 20, QImage::Format_ARGB32);
    withName.fill(Qt::white);
    withoutName.fill(Qt::white);
    {
        QPainter p1(&withName), p2(&withoutName);
        named->paintValue(p1, withName.rect());
        bare->paintValue(p2, withoutName.rect());
    }
    // The icon fits in the first 25 columns, so the other 175 show whether a name was drawn.
    QImage blank(175, 20, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(withoutName.copy(25, 0, 175, 20), blank);
    EXPECT_NE(withName.copy(25, 0, 175, 20), blank);
}

class ObjectPropertiesTest : public ::testing::Test {
protected:
    ShadowRecord shadow;  // the defaults: 315 degrees, 75%, 5, 5
};

TEST_F(ObjectPropertiesTest, OpensOnThePresetAndKeepsAngleAndDirectionInStep)
{
    // The arguments are opacity, shadow on, shadow record, fill rows shown, then fill colour 1,
    // fill colour 2 and line colour.
    CObjectPropertiesDlg dlg(nullptr, 0.57f, true, shadow, true, 1, 2, 3);
    PropertyGrid& grid = dlg.grid();
    EXPECT_EQ(row(grid, 0, 0)->value().toInt(), 57);
    EXPECT_EQ(row(grid, 2, 2)->value().toInt(), 315);
    EXPECT_EQ(row(grid, 2, 3)->value().toInt(), 0);

    // A preset direction sets the angle. An angle off the presets sets direction 4, which has no
    // angle of its own and so must not write back over 140.
    pick(grid, row(grid, 2, 3), 3);
    EXPECT_EQ(row(grid, 2, 2)->value().toInt(), 135);
    EXPECT_EQ(row(grid, 2, 3)->value().toInt(), 3);
    pick(grid, row(grid, 2, 2), 140);
    EXPECT_EQ(row(grid, 2, 3)->value().toInt(), 4);
    EXPECT_EQ(row(grid, 2, 2)->value().toInt(), 140);
}

TEST_F(ObjectPropertiesTest, ResetThenCancelChangesNothing)
{
    // These differ from the defaults, so a reset that leaked through cancel would show.
    shadow.reserved = 9;
    shadow.flag = false;
    CObjectPropertiesDlg dlg(nullptr, 0.3f, false, shadow, true, 1, 2, 3);
    dlg.OnReset();
    dlg.reject();
    ShadowRecord out;
    EXPECT_FALSE(dlg.GetShadow(out));
    EXPECT_EQ(out, shadow);
    EXPECT_FLOAT_EQ(dlg.GetOpacity(), 0.3f);
    EXPECT_EQ(dlg.GetFillColor1(), 1u);
    EXPECT_EQ(dlg.GetLineColor(), 3u);
}

TEST_F(ObjectPropertiesTest, OkReadsBackFlagReservedRadiansAndDefaults)
{
    shadow.reserved = 9;
    shadow.flag = false;
    CObjectPropertiesDlg dlg(nullptr, 0.5f, false, shadow, true, 1, 2, 3);
    PropertyGrid& grid = dlg.grid();
    pick(grid, row(grid, 2, 3), 2);
    static_cast<platform::ColorPropertyItem*>(row(grid, 1, 1))->setColor(platform::ColorPropertyItem::kAutomatic);
    dlg.accept();
    ShadowRecord out;
    EXPECT_FALSE(dlg.GetShadow(out));
    // OK sets the flag and clears the reserved field whatever came in, while cancel hands both
    // back unchanged.
    EXPECT_TRUE(out.flag);
    EXPECT_EQ(out.reserved, 0);
    EXPECT_FLOAT_EQ(out.angle, 45 * 2 * 3.1415927f / 360);
    EXPECT_FLOAT_EQ(dlg.GetOpacity(), 0.5f);
    EXPECT_EQ(dlg.GetFillColor2(), platform::RGB(155, 155, 155)) << "\"Default\" gives the default colour";
}

TEST_F(ObjectPropertiesTest, TextBoxesShowOnlyTheLineColour)
{
    CObjectPropertiesDlg dlg(nullptr, 1.0f, false, shadow, false, 1, 2, 3);
    PropertyItem* colors = dlg.grid().property(1);
    ASSERT_EQ(colors->subItemCount(), 1);
    EXPECT_EQ(colors->subItem(0)->name(), "Line Color");
    // With no fill rows to read, OK must keep the fill colour that was passed in.
    dlg.accept();
    EXPECT_EQ(dlg.GetFillColor1(), 1u);
}

class EffectsPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory store keeps the tests away from the user's saved settings.
        platform::setUserSettings(platform::SettingsStore::inMemory());
        g_ImageEffectSettings = ImageEffectSettings();
    }
    static QByteArray snapshot()
    {
        // Fields are added one by one because comparing whole structs would include padding bytes.
        // Floats are compared bit for bit, and a new setting goes unchecked until it is added
        // here.
        const ImageEffectSettings& s = g_ImageEffectSettings;
        QByteArray b;
        auto add = [&b](const auto& v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
        add(s.enableFX), add(s.dropShadow.enabled), add(s.dropShadow.angle), add(s.dropShadow.opacity);
        add(s.dropShadow.distance), add(s.dropShadow.size), add(s.stroke.enabled), add(s.stroke.color);
        add(s.stroke.radius), add(s.tear.enabled), add(s.tear.uniform), add(s.tear.max), add(s.tear.min);
        add(s.tear.size), add(s.tear.sides), add(s.glare.enabled), add(s.glare.amount);
        return b;
    }
    static constexpr uint kEffectSwitches[] = {ID_EFFECT_DROP_SHADOW, ID_EFFECT_STROKE, ID_EFFECT_TEAR,
                                               ID_EFFECT_GLARE};
};

TEST_F(EffectsPaneTest, UpdateThenApplyLeavesEverySettingUnchanged)
{
    ResetImageEffectSettings();
    g_ImageEffectSettings.tear.min = 0.95f;
    g_ImageEffectSettings.glare.amount = 0.57f;
    g_ImageEffectSettings.dropShadow.angle = ShadowRadiansFromDegrees(315);
    const QByteArray before = snapshot();
    CPropertiesViewBar pane;
    EXPECT_EQ(row(pane.grid(), 2, 1)->value().toInt(), 95);
    EXPECT_EQ(row(pane.grid(), 0, 2)->value().toInt(), 315);
    EXPECT_EQ(row(pane.grid(), 0, 3)->value().toInt(), 0);
    // Applying, updating and applying again would reveal losses in the percent and degree
    // conversions, including those that add up over repeated trips.
    pane.ApplyEffectProperties();
    pane.UpdateEffectProperties(true);
    pane.ApplyEffectProperties();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EffectsPaneTest, SidesColourAndDirectionAreWrittenAtOnce)
{
    CPropertiesViewBar pane;
    PropertyGrid& grid = pane.grid();
    for (int side : {4, 5, 6, 7})
        row(grid, 2, side)->setValue(false);
    QWidget* editor = grid.beginEdit(row(grid, 2, 5));
    qobject_cast<QCheckBox*>(editor)->setChecked(true);
    editor = grid.beginEdit(row(grid, 2, 7));
    qobject_cast<QCheckBox*>(editor)->setChecked(true);
    // Rows 5 and 7 supply the bits 2 and 8 between them; a sum of exactly 10 also shows that the
    // other two sides are off.
    EXPECT_EQ(g_ImageEffectSettings.tear.sides, 10);

    auto* color = static_cast<platform::ColorPropertyItem*>(row(grid, 1, 2));
    color->setColor(0x0000FF);
    pane.ApplyEffectProperties();
    // The row keeps red in the low byte while the setting is ARGB, so 0x0000FF becomes 0xFFFF0000
    // with full alpha added.
    EXPECT_EQ(g_ImageEffectSettings.stroke.color, 0xFFFF0000u);

    pick(grid, row(grid, 0, 3), 2);
    EXPECT_FLOAT_EQ(g_ImageEffectSettings.dropShadow.angle, ShadowRadiansFromDegrees(45));
    pick(grid, row(grid, 0, 2), 50);
    EXPECT_EQ(row(grid, 0, 3)->value().toInt(), 4);
}

TEST_F(EffectsPaneTest, WithEffectsOffOnlyTheTouchedSwitchChanges)
{
    // With the main switch off, the pane shows these two effects as off although they are stored
    // as on.
    g_ImageEffectSettings.enableFX = 0;
    SetDropShadowEnabled(true);
    SetStrokeEnabled(true);
    CPropertiesViewBar pane;
    PropertyGrid& grid = pane.grid();
    for (int group = 0; group < 4; ++group)
        EXPECT_FALSE(row(grid, group, 0)->value().toBool()) << group;
    for (const uint command : kEffectSwitches)
        EXPECT_FALSE(pane.toolBar().action(command)->isChecked()) << command;

    // The switch rows show false at this point, so writing them back along with the slider would
    // clear the stored switches.
    pick(grid, row(grid, 3, 1), 30);
    EXPECT_TRUE(IsDropShadowEnabled()) << "a slider change leaves the switches alone";
    EXPECT_TRUE(IsStrokeEnabled());

    // The command flips the stored switch, not the shown one, so the shadow goes from on to off.
    // It also turns effects on, and the stored stroke shows again.
    pane.toolBar().action(ID_EFFECT_DROP_SHADOW)->trigger();
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 1);
    EXPECT_FALSE(IsDropShadowEnabled());
    EXPECT_TRUE(IsStrokeEnabled());
    EXPECT_TRUE(pane.toolBar().action(ID_EFFECT_STROKE)->isChecked());
    EXPECT_TRUE(row(grid, 1, 0)->value().toBool());

    g_ImageEffectSettings.enableFX = 0;
    pane.UpdateEffectProperties(false);
    QWidget* editor = grid.beginEdit(row(grid, 3, 0));
    // The box has to start unticked, since ticking one that is already ticked sends no change.
    qobject_cast<QCheckBox*>(editor)->setChecked(true);
    EXPECT_TRUE(IsGlareEnabled());
    EXPECT_EQ(g_ImageEffectSettings.enableFX, 1) << "ticking an effect turns effects on";
    EXPECT_TRUE(IsStrokeEnabled());
}

TEST_F(EffectsPaneTest, RestoreDefaultShowsTheDefaults)
{
    SetGlareEnabled(true);
    g_ImageEffectSettings.stroke.radius = 9;
    CPropertiesViewBar pane;
    pane.OnCommand(ID_EFFECTS_RESTORE_DEFAULT);
    PropertyGrid& grid = pane.grid();
    EXPECT_FALSE(IsGlareEnabled());
    EXPECT_EQ(row(grid, 1, 1)->value().toInt(), 1);
    EXPECT_EQ(static_cast<platform::ColorPropertyItem*>(row(grid, 1, 2))->color(), 0u);
    // Checks that angle and direction agree without fixing what the default angle is.
    EXPECT_EQ(row(grid, 0, 3)->value().toInt(), ShadowDirectionOfDegrees(row(grid, 0, 2)->value().toInt()));
    EXPECT_TRUE(row(grid, 2, 4)->value().toBool());
    EXPECT_FALSE(row(grid, 2, 5)->value().toBool());
    for (const uint command : kEffectSwitches)
        EXPECT_FALSE(pane.toolBar().action(command)->isChecked()) << command;
}
