#include "HookReceiver.h"
#include "hooks/HookMessages.h"
#include "hooks/Vane8.h"
#include "platform/core/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;

using Report = HookReceiver::Report;
using namespace hooks;

namespace {

struct Held {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool esc = false;
};

uint32_t keyReport(uint16_t vk, Held held = {})
{
    return vk | (held.alt ? 0 : kAltUp) | (held.ctrl ? 0 : kCtrlUp) | (held.shift ? 0 : kShiftUp) |
           (held.esc ? 0 : kEscUp);
}

// Every input test ends with a press and release of Pause: its report marks
// the end of what the test's own input caused.
constexpr const char* kSentinel = " key Pause";

bool isSentinel(const Report& r)
{
    return r.hotkey && (r.wParam & kVirtualKeyMask) == platform::VK_PAUSE;
}

// A spawned program with pipes to its standard input and output.
struct Child {
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;

    ~Child()
    {
        if (toChild >= 0)
            close(toChild);
        if (fromChild >= 0)
            close(fromChild);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    // `outputFd` is where the child's end of the output pipe appears.
    bool spawn(std::vector<std::string> args, int outputFd)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], outputFd);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild = in[1];
        fromChild = out[0];
        if (rc != 0)
            pid = -1;
        return rc == 0;
    }

    std::string readLine()
    {
        std::string line;
        char c = 0;
        while (read(fromChild, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
};

class Hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(receiver.display(), nullptr) << "no display";
        ASSERT_NE(InstallHooks(1), 0);
        PassQuorvaneWnd(receiver.window());
        PassSnapRect(nullptr);
        PassLeftButtonStatus(0);
    }

    void TearDown() override
    {
        PassLeftButtonStatus(0);
        PassSnapRect(nullptr);
        EXPECT_NE(InstallHooks(0), 0);
        PassQuorvaneWnd(0);
    }

    // Runs the input and returns the reports it caused, without window changes
    // (a click may activate a window) and without the sentinel.
    std::vector<Report> inputReports(const std::string& arguments)
    {
        receiver.drain();
        EXPECT_TRUE(xdotool(arguments + kSentinel)) << arguments;
        std::vector<Report> reports = receiver.collectUntil(isSentinel);
        EXPECT_TRUE(!reports.empty() && isSentinel(reports.back())) << "no report of the sentinel: " << arguments;
        std::erase_if(reports,
                      [](const Report& r) { return isSentinel(r) || (!r.hotkey && r.wParam == kWindowChanged); });
        return reports;
    }

    std::vector<uint32_t> keyReports(const std::string& arguments)
    {
        std::vector<uint32_t> out;
        for (const Report& r : inputReports(arguments)) {
            EXPECT_TRUE(r.hotkey);
            out.push_back(r.wParam);
        }
        return out;
    }

    std::vector<uint32_t> mouseReports(const std::string& arguments)
    {
        std::vector<uint32_t> out;
        for (const Report& r : inputReports(arguments)) {
            EXPECT_FALSE(r.hotkey);
            EXPECT_EQ(r.lParam, 0u);
            out.push_back(r.wParam);
        }
        return out;
    }

    // Waits for a window-change report naming `window`.
    bool windowChangeReported(unsigned long window)
    {
        const auto reports = receiver.collectUntil(
            [window](const Report& r) { return !r.hotkey && r.wParam == kWindowChanged && r.lParam == window; });
        return !reports.empty() && reports.back().wParam == kWindowChanged && reports.back().lParam == window;
    }

    HookReceiver receiver;
};

using Reports = std::vector<uint32_t>;

}  // namespace

TEST_F(Hooks, KeyReleaseIsReportedOnceWithTheHeldKeys)
{
    struct Case {
        const char* input;
        Reports expected;
    };
    const Held ctrl{.ctrl = true}, shift{.shift = true}, alt{.alt = true}, esc{.esc = true};
    const Held ctrlShift{.ctrl = true, .shift = true}, ctrlAlt{.ctrl = true, .alt = true};
    const Case cases[] = {
        {"key a", {keyReport('A')}},
        {"key F1", {keyReport(platform::VK_F1)}},
        {"keydown ctrl key a keyup ctrl", {keyReport('A', ctrl), keyReport(platform::VK_CONTROL, ctrl)}},
        {"keydown shift key a keyup shift", {keyReport('A', shift), keyReport(platform::VK_SHIFT, shift)}},
        {"keydown alt key a keyup alt", {keyReport('A', alt), keyReport(platform::VK_MENU, alt)}},
        {"keydown Escape key a keyup Escape", {keyReport('A', esc), keyReport(platform::VK_ESCAPE, esc)}},
        {"keydown ctrl keydown shift key F5 keyup shift keyup ctrl",
         {keyReport(platform::VK_F1 + 4, ctrlShift), keyReport(platform::VK_SHIFT, ctrlShift),
          keyReport(platform::VK_CONTROL, ctrl)}},
        {"keydown ctrl keydown alt key 1 keyup alt keyup ctrl",
         {keyReport('1', ctrlAlt), keyReport(platform::VK_MENU, ctrlAlt), keyReport(platform::VK_CONTROL, ctrl)}},
        {"keydown Escape keyup Escape key a", {keyReport(platform::VK_ESCAPE, esc), keyReport('A')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyReports(c.input), c.expected) << c.input;
}

TEST_F(Hooks, HeldKeyIsReportedOnlyWhenReleased)
{
    receiver.drain();
    ASSERT_TRUE(xdotool("keydown b sleep 0.8 key Pause"));
    auto reports = receiver.collectUntil(isSentinel);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(xdotool("keyup b"));
    reports = receiver.collectUntil([](const Report&) { return true; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].wParam, keyReport('B'));
}

// The report names the cursor shown at the release by its XFixes serial, the
// same number any other client reads for that cursor.
TEST_F(Hooks, KeyReportCarriesTheSerialOfTheCursorShown)
{
    Display* display = receiver.display();
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    attributes.cursor = XCreateFontCursor(display, XC_crosshair);
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), 600, 400, 100, 100, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWEventMask | CWCursor, &attributes);
    XMapWindow(display, window);
    ASSERT_TRUE(receiver.waitForWindowEvent(
        window, StructureNotifyMask, [](const XEvent& event) { return event.type == MapNotify; },
        std::chrono::steady_clock::now() + std::chrono::seconds(3)));

    std::vector<uint32_t> serials;
    for (const char* place : {"650 450", "5 300"}) {
        const auto reports = inputReports(std::string("mousemove --sync ") + place + " key c");
        ASSERT_EQ(reports.size(), 1u) << place;
        XFixesCursorImage* shown = XFixesGetCursorImage(display);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(reports[0].lParam, static_cast<uint32_t>(shown->cursor_serial)) << place;
        serials.push_back(static_cast<uint32_t>(shown->cursor_serial));
        XFree(shown);
    }
    EXPECT_NE(serials[0], serials[1]);
    XDestroyWindow(display, window);
    XFreeCursor(display, attributes.cursor);
}

TEST_F(Hooks, KeypadKeysFollowNumLock)
{
    EXPECT_EQ(
        keyReports("key KP_Home key Num_Lock key KP_Home key Num_Lock key KP_Enter"),
        (Reports{keyReport(platform::VK_HOME), keyReport(platform::VK_NUMLOCK), keyReport(platform::VK_NUMPAD0 + 7),
                 keyReport(platform::VK_NUMLOCK), keyReport(platform::VK_RETURN)}));
}

TEST_F(Hooks, ButtonReleasesAndLeftPressAreReported)
{
    EXPECT_EQ(mouseReports("mousemove 400 400 click 1"), (Reports{kLeftPress, kLeftRelease}));
    EXPECT_EQ(mouseReports("click 3"), (Reports{kRightRelease}));
    EXPECT_EQ(mouseReports("click 2"), (Reports{kMiddleRelease}));
    // The wheel reports nothing.
    EXPECT_EQ(mouseReports("click 4 click 5"), Reports{});
}

TEST_F(Hooks, PressOnSnapshotButtonsIsReportedBeforeBothReleases)
{
    const HookRect snap{200, 200, 300, 260};
    EXPECT_EQ(PassSnapRect(&snap), 260);
    struct Case {
        const char* input;
        Reports expected;
    };
    const Case cases[] = {
        {"mousemove 250 230 mousedown 1 mousemove 600 600 mouseup 1",
         {kSnapButtonPress, kLeftRelease, kSnapButtonRelease}},
        {"mousemove 200 200 click 1", {kSnapButtonPress, kLeftRelease, kSnapButtonRelease}},
        {"mousemove 299 259 click 1", {kSnapButtonPress, kLeftRelease, kSnapButtonRelease}},
        // The right and bottom edges lie outside.
        {"mousemove 300 230 click 1", {kLeftPress, kLeftRelease}},
        {"mousemove 250 260 click 1", {kLeftPress, kLeftRelease}},
        {"mousemove 199 230 click 1", {kLeftPress, kLeftRelease}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouseReports(c.input), c.expected) << c.input;

    PassSnapRect(nullptr);
    EXPECT_EQ(mouseReports("mousemove 250 230 click 1"), (Reports{kLeftPress, kLeftRelease}));
}

TEST_F(Hooks, SuspendSilencesTheMouseButKeepsThePressedFlag)
{
    const HookRect snap{200, 200, 300, 260};
    PassSnapRect(&snap);

    // Pressed on the buttons, released while suspended: the flag survives and
    // the next release reports the snapshot-button release.
    EXPECT_EQ(mouseReports("mousemove 250 230 mousedown 1"), (Reports{kSnapButtonPress}));
    EXPECT_EQ(PassLeftButtonStatus(1), 1);
    EXPECT_EQ(mouseReports("mouseup 1 click 3"), Reports{});
    EXPECT_EQ(keyReports("key d"), (Reports{keyReport('D')}));
    PassLeftButtonStatus(0);
    EXPECT_EQ(mouseReports("mousemove 600 600 click 1"), (Reports{kLeftPress, kLeftRelease, kSnapButtonRelease}));

    // Pressed on the buttons while suspended: the flag is not set.
    PassLeftButtonStatus(1);
    EXPECT_EQ(mouseReports("mousemove 250 230 mousedown 1"), Reports{});
    PassLeftButtonStatus(0);
    EXPECT_EQ(mouseReports("mouseup 1"), (Reports{kLeftRelease}));
}

TEST_F(Hooks, TitleBarClickIsReportedLikeAClientClick)
{
    const unsigned long window = receiver.createManagedWindow(500, 300, 300, 200);
    // The title bar lies right above the client area.
    const int titleHeight = receiver.frameTop(window);
    ASSERT_GT(titleHeight, 4);
    EXPECT_EQ(mouseReports("mousemove --window " + std::to_string(window) + " 150 " + std::to_string(-titleHeight / 2) +
                           " click 1"),
              (Reports{kLeftPress, kLeftRelease}));
    receiver.destroyWindow(window);
}

TEST_F(Hooks, InputIsSeenWhileAnotherProgramHoldsGrabs)
{
    Child grabber;
    ASSERT_TRUE(grabber.spawn({VANE8_GRAB_HELPER}, STDOUT_FILENO));
    ASSERT_EQ(grabber.readLine(), "grabbed");
    EXPECT_EQ(inputReports("key e mousemove 400 400 click 1 click 3").size(), 4u);
    EXPECT_EQ(keyReports("keydown ctrl key e keyup ctrl"),
              (Reports{keyReport('E', {.ctrl = true}), keyReport(platform::VK_CONTROL, {.ctrl = true})}));
    EXPECT_EQ(mouseReports("click 1 click 2"), (Reports{kLeftPress, kLeftRelease, kMiddleRelease}));
}

TEST_F(Hooks, WindowChangesAreReportedWithTheClientWindow)
{
    const unsigned long first = receiver.createManagedWindow(100, 100, 200, 150);
    const unsigned long second = receiver.createManagedWindow(400, 100, 200, 150);
    const std::string id = std::to_string(first);

    receiver.drain();
    ASSERT_TRUE(xdotool("windowmove " + id + " 300 250"));
    EXPECT_TRUE(windowChangeReported(first)) << "move";

    receiver.drain();
    ASSERT_TRUE(xdotool("windowsize " + id + " 320 240"));
    EXPECT_TRUE(windowChangeReported(first)) << "size";

    ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(second)));
    receiver.drain();
    ASSERT_TRUE(xdotool("windowactivate --sync " + id));
    EXPECT_TRUE(windowChangeReported(first)) << "activate";

    // Focus alone changes no frame: the report comes from the active-window change.
    receiver.drain();
    ASSERT_TRUE(xdotool("windowfocus --sync " + std::to_string(second)));
    EXPECT_TRUE(windowChangeReported(second)) << "focus";

    receiver.drain();
    ASSERT_TRUE(xdotool("windowclose " + id));
    EXPECT_TRUE(windowChangeReported(first)) << "close";
    receiver.destroyWindow(second);
}

// Reports to no target or to a closed one are dropped without harm.
TEST_F(Hooks, ReportsWithoutTargetAreDropped)
{
    PassQuorvaneWnd(0);
    ASSERT_TRUE(xdotool("key f click 3"));
    const unsigned long closed = receiver.createManagedWindow(100, 100, 50, 50);
    receiver.destroyWindow(closed);
    EXPECT_EQ(PassQuorvaneWnd(closed), closed);
    ASSERT_TRUE(xdotool("key f click 3"));
    PassQuorvaneWnd(receiver.window());
    // Reports of that input that were still on their way reach the new target.
    auto reports = inputReports("key g");
    std::erase_if(reports, [](const Report& r) {
        return r.hotkey ? (r.wParam & kVirtualKeyMask) == 'F' : r.wParam == kRightRelease;
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].wParam, keyReport('G'));
}

TEST(HookInstall, RemovalWithoutInstallAnswersZero)
{
    EXPECT_EQ(InstallHooks(0), 0);
    ASSERT_NE(InstallHooks(1), 0);
    // A second install keeps the first: nothing is reported twice.
    EXPECT_NE(InstallHooks(1), 0);
    EXPECT_NE(InstallHooks(0), 0);
    EXPECT_EQ(InstallHooks(0), 0);
}

TEST(HookInstall, ServerWithoutRecordRefusesTheInstall)
{
    Child server;
    ASSERT_TRUE(server.spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-extension", "RECORD"}, 3));
    const std::string number = server.readLine();
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    EXPECT_EQ(InstallHooks(1), 0);
    EXPECT_EQ(InstallHooks(0), 0);
    setenv("DISPLAY", previous.c_str(), 1);
}

TEST(HookLibrary, ExportsExactlyTheFourEntryPoints)
{
    FILE* nm = popen("nm -D --defined-only " VANE8_LIBRARY, "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    EXPECT_EQ(pclose(nm), 0);
    EXPECT_EQ(names,
              (std::set<std::string>{"InstallHooks", "PassLeftButtonStatus", "PassQuorvaneWnd", "PassSnapRect"}));
}
