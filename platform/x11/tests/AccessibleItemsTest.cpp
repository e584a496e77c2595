/*
 * Starts a helper program on a private session bus and checks what AccessibleItemAt reports for
 * points inside it. The helper prints its window id and two rectangles, and those numbers are the
 * expected values for both lookups. The process joins the bus before the first lookup, and the
 * helper gets the same address through its environment. The last step freezes the helper to check
 * that a lookup respects its time-out.
 */
#include "PrivateSessionBus.h"
#include "platform/x11/AccessibleItems.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>

#include <chrono>
#include <sstream>
#include <thread>

using platform::AccessibleItem;
using platform::Point;
using platform::Rect;

TEST(AccessibleItems, ListItemAndToolbarButtonOfAnotherProgram)
{
    platform::test::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.join();

    QProcess helper;
    helper.setProcessEnvironment(bus.accessibleProgramEnvironment());
    helper.start(ACCESSIBLE_HELPER, QStringList{});
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    std::istringstream facts(helper.readLine().toStdString());
    unsigned long window = 0;
    int ix, iy, iw, ih, bx, by, bw, bh;
    facts >> window >> ix >> iy >> iw >> ih >> bx >> by >> bw >> bh;
    // A missing or malformed number sets the stream's fail state, so this one check covers all
    // nine values.
    ASSERT_TRUE(facts) << "the helper said where its items are";
    const Rect item = Rect::fromXYWH(ix, iy, iw, ih), button = Rect::fromXYWH(bx, by, bw, bh);

    platform::X11Connection& x = platform::X11Connection::shared();
    // The helper registers with the accessibility bus shortly after it shows.
    std::optional<AccessibleItem> found;
    QElapsedTimer clock;
    clock.start();
    // An empty answer or another role means the helper's tree is not ready yet, so the lookup is
    // repeated for up to ten seconds.
    while (clock.elapsed() < 10000) {
        found = platform::AccessibleItemAt(x, window, item.center(), 1000);
        if (found && found->role == AccessibleItem::ListItem)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->role, AccessibleItem::ListItem);
    EXPECT_EQ(found->rect, item);

    found = platform::AccessibleItemAt(x, window, button.center(), 1000);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->role, AccessibleItem::ToolbarButton);
    EXPECT_EQ(found->rect, button);

    // A program that stops answering costs no more than the time-out.
    ::kill(pid_t(helper.processId()), SIGSTOP);
    clock.restart();
    EXPECT_FALSE(platform::AccessibleItemAt(x, window, item.center(), 300));
    // The bound is ten times the 300 ms time-out, which leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 3000);
    ::kill(pid_t(helper.processId()), SIGCONT);
    helper.kill();
    helper.waitForFinished();
}
