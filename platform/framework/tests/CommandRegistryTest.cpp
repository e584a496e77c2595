/*
 * Checks how a command registry joins handlers, updaters and actions by command id. Many updaters
 * capture local variables by reference, so a test changes a variable and then calls updateActions
 * or execute, or shows a menu, to have the new state read. Actions are created by the registry or
 * bound to it, and triggering one runs the same command as execute does.
 */
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr uint ID_FILE_SAVE = 57603;
constexpr uint ID_VIEW_RULER = 32790;

}  // namespace

TEST(CommandRegistry, ActionsOfOneIdShowTheUpdatersDecision)
{
    CommandRegistry registry;
    bool canSave = false;
    bool ruler = true;
    registry.add(
        ID_FILE_SAVE, [] {}, [&](CommandUpdate& u) { u.enable(canSave); });
    registry.add(
        ID_VIEW_RULER, [] {},
        [&](CommandUpdate& u) {
            u.setCheck(ruler);
            u.setText(ruler ? "Hide Ruler" : "Show Ruler");
        });

    QObject owner;
    QAction* menuSave = registry.createAction(ID_FILE_SAVE, "Save", &owner);
    QAction* toolSave = registry.createAction(ID_FILE_SAVE, "Save", &owner);
    QAction* rulerAction = registry.createAction(ID_VIEW_RULER, "Ruler", &owner);
    QAction* unknown = registry.createAction(999, "Nothing handles this", &owner);
    // Its handler is added without an updater, which leaves the command enabled; 999 above has no
    // handler at all and is disabled.
    QAction plain("Handler only");
    registry.add(1000, [] {});
    registry.bind(&plain, 1000);

    registry.updateActions();
    EXPECT_FALSE(menuSave->isEnabled());
    EXPECT_FALSE(toolSave->isEnabled());
    EXPECT_TRUE(rulerAction->isCheckable());
    EXPECT_TRUE(rulerAction->isChecked());
    EXPECT_EQ(rulerAction->text(), "Hide Ruler");
    EXPECT_FALSE(unknown->isEnabled()) << "a command without a handler is disabled";
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_FALSE(plain.isCheckable()) << "no updater: check state untouched";
    EXPECT_EQ(registry.commandOf(toolSave), ID_FILE_SAVE);
    EXPECT_EQ(menuSave->data().toUInt(), ID_FILE_SAVE);

    canSave = true;
    ruler = false;
    registry.updateActions();
    EXPECT_TRUE(menuSave->isEnabled());
    EXPECT_TRUE(toolSave->isEnabled());
    EXPECT_FALSE(rulerAction->isChecked());
    EXPECT_EQ(rulerAction->text(), "Show Ruler");
}

TEST(CommandRegistry, TriggeringRunsTheHandlerOnlyWhileEnabled)
{
    CommandRegistry registry;
    bool enabled = true;
    int saves = 0;
    registry.add(
        ID_FILE_SAVE, [&] { ++saves; }, [&](CommandUpdate& u) { u.enable(enabled); });
    QList<uint> executed;
    QObject::connect(&registry, &CommandRegistry::executed, [&](uint id) { executed.append(id); });
    QAction action("Save");
    registry.bind(&action, ID_FILE_SAVE);
    registry.updateActions();

    action.trigger();
    EXPECT_EQ(saves, 1);

    // The action still shows the state of the last update; the command
    // checks again before it runs.
    enabled = false;
    ASSERT_TRUE(action.isEnabled());
    registry.execute(ID_FILE_SAVE);
    // Both paths must refuse: the action itself is still enabled, so only the registry's own check
    // can keep the count at 1.
    action.trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(registry.execute(999));
    EXPECT_EQ(executed, QList<uint>{ID_FILE_SAVE}) << "only the command that ran is announced";
}

TEST(CommandRegistry, RangesHandEachIdAndSingleIdsWin)
{
    CommandRegistry registry;
    QList<uint> ran;
    registry.addRange(
        100, 109, [&](uint id) { ran.append(id); }, [](CommandUpdate& u) { u.setRadio(u.id() == 103); });
    // 105 lies inside 100 to 109, so the single handler has to hide the range's; it records 5000
    // to show which one ran. Removing it below uncovers the range again.
    registry.add(105, [&] { ran.append(5000); });

    EXPECT_TRUE(registry.execute(100));
    EXPECT_TRUE(registry.execute(109));
    EXPECT_TRUE(registry.execute(105));
    EXPECT_FALSE(registry.execute(110));
    EXPECT_EQ(ran, (QList<uint>{100, 109, 5000}));
    // The range shares one updater, and the id in the update tells 103 from 104.
    EXPECT_EQ(registry.query(103).checked(), true);
    EXPECT_EQ(registry.query(104).checked(), false);

    registry.remove(105);
    EXPECT_TRUE(registry.execute(105));
    EXPECT_EQ(ran.back(), 105u);
}

TEST(CommandRegistry, MenusUpdateBeforeTheyShowIncludingLaterSubmenus)
{
    CommandRegistry registry;
    int state = 0;
    registry.add(
        1, [] {}, [&](CommandUpdate& u) { u.setCheck(state == 1); });
    registry.add(
        2, [] {}, [&](CommandUpdate& u) { u.enable(state == 1); });

    QMenu menu;
    QAction* first = registry.createAction(1, "One", &menu);
    menu.addAction(first);
    registry.watchMenu(&menu);
    QMenu* sub = menu.addMenu("More");
    QAction* second = registry.createAction(2, "Two", sub);
    sub->addAction(second);

    state = 1;
    // popup returns at once, unlike exec, so the state can be checked while the menu is open.
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(second->isEnabled()) << "never updated yet: default enabled";
    state = 0;
    sub->popup(QPoint(0, 0));
    EXPECT_FALSE(second->isEnabled()) << "submenu added after watchMenu";
    sub->hide();
    menu.hide();
}

TEST(CommandRegistry, TimerPostAndAHandlerThatDestroysTheRegistry)
{
    // On the heap because handler 8 deletes it at the end of the test, while execute is still
    // running.
    auto* registry = new CommandRegistry;
    bool on = false;
    int runs = 0;
    registry->add(
        7, [&] { ++runs; }, [&](CommandUpdate& u) { u.setCheck(on); });
    QAction action("Seven");
    registry->bind(&action, 7);
    registry->updateActions();
    ASSERT_FALSE(action.isChecked());

    registry->setUpdateInterval(5);
    on = true;
    // The timer fires only while events are processed, which qWaitFor does until the action is
    // checked or 2000 ms have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return action.isChecked(); }, 2000));
    registry->setUpdateInterval(0);

    registry->post(7);
    // post only queues the command; it runs once events are processed below.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));

    // execute still has to return true, so it may not touch the registry after the handler
    // returns. The action lives on the stack and outlives the registry it is bound to.
    registry->add(8, [&] { delete registry; });
    EXPECT_TRUE(registry->execute(8));
    action.trigger();  // its registry is gone: nothing happens
    EXPECT_EQ(runs, 1);
}

TEST(CommandRegistry, AnUpdateOverrideDecidesWhileTheHandlerStays)
{
    CommandRegistry registry;
    int runs = 0;
    registry.add(
        7, [&] { ++runs; }, [](CommandUpdate& u) { u.enable(true); });
    registry.overrideUpdate(7, [](CommandUpdate& u) {
        u.enable(false);
        u.setCheck(true);
    });
    // The override wins over the updater given to add, which would enable the command.
    EXPECT_FALSE(registry.query(7).enabled());
    EXPECT_EQ(registry.query(7).checked(), true);
    EXPECT_FALSE(registry.execute(7));

    // The handler added later keeps the override; an override alone makes no command.
    registry.add(7, [&] { ++runs; });
    registry.overrideUpdate(8, [](CommandUpdate& u) { u.enable(true); });
    EXPECT_FALSE(registry.query(7).enabled());
    EXPECT_FALSE(registry.query(8).enabled());
    EXPECT_FALSE(registry.execute(8));

    // With the override gone the command is enabled again; the refused execute above did not
    // count, hence one run.
    registry.removeUpdateOverride(7);
    EXPECT_TRUE(registry.execute(7));
    EXPECT_EQ(runs, 1);
}
