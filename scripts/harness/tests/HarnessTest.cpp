/*
 * Checks the display harness by using it. One test starts a real xterm and polls window properties
 * until the window manager has activated and framed it. The other puts a failing helper ahead on
 * PATH, runs the start script through a shell and checks its status, output and leftover files.
 * The property readers return nothing for a missing property or a vanished window, so the polling
 * loop can simply try again.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with C++ headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// Reads up to 64 items of a 32-bit property. Xlib hands these back as an array of long even where
// long has 64 bits, hence the cast. A failed request or an absent property gives nullopt, while a
// present but empty one gives an empty vector, so callers test for both.
std::optional<std::vector<long>> cardinals(Display* d, Window w, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 64, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        data == nullptr)
        return std::nullopt;
    std::vector<long> out(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
    return out;
}

std::optional<std::string> wmClass(Display* d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return std::nullopt;
    std::string cls = hint.res_class ? hint.res_class : "";
    // Xlib allocates both strings, so the name is freed too although just the class is wanted.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return cls;
}

// The active window can vanish between reading its id and asking about it.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The status is what pclose returns, a wait status and not a plain exit code; it stays -1 when the
// pipe can't be opened.
struct ShellRun {
    int status = -1;
    std::string output;
};

ShellRun runShell(const std::string& command)
{
    ShellRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (const size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

}  // namespace

// The harness gives every display test a running window manager: a real
// program's window becomes the active window and carries frame extents.
TEST(X11Harness, XtermBecomesActiveWindowWithFrameExtents)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "no display";
    // Xlib's default handler ends the process on an error such as BadWindow, which the polling
    // below can run into.
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(d);

    char prog[] = "xterm";
    char cls[] = "-class";
    // A class of its own tells this xterm from another window that happens to be active.
    char clsName[] = "QvHarnessProbe";
    char* argv[] = {prog, cls, clsName, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "xterm", nullptr, nullptr, argv, environ), 0);

    Window active = None;
    std::optional<std::string> activeClass;
    std::optional<std::vector<long>> extents;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto a = cardinals(d, root, "_NET_ACTIVE_WINDOW"); a && !a->empty() && (*a)[0] != 0) {
            active = Window((*a)[0]);
            activeClass = wmClass(d, active);
            if (activeClass == "QvHarnessProbe") {
                extents = cardinals(d, active, "_NET_FRAME_EXTENTS");
                // The extents can appear later than the activation, so the loop goes on until both
                // are there.
                if (extents && extents->size() == 4)
                    break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Stopped and reaped before the assertions, so that a failing one leaves no xterm behind.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    ASSERT_NE(active, Window(None));
    EXPECT_EQ(activeClass, "QvHarnessProbe");
    ASSERT_TRUE(extents.has_value());
    ASSERT_EQ(extents->size(), 4u);
    // The order is left, right, top, bottom, so index 2 is the top.
    EXPECT_GT((*extents)[2], 0) << "openbox draws a title bar above the client";
    XCloseDisplay(d);
}

// A harness whose window manager or tray never comes up would let display
// tests run without them and fail in puzzling ways: `start` tries once more,
// then fails and shows the helper's log, leaving nothing running.
TEST(X11Harness, StartFailsWithTheLogOfAHelperThatDoesNotComeUp)
{
    namespace fs = std::filesystem;
    for (const char* helper : {"openbox", "trayer"}) {
        const fs::path dir = fs::temp_directory_path() / ("qv-harness-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        const fs::path fake = dir / "bin" / helper;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(fake) << "#!/bin/sh\necho \"" << helper << ": cannot start here\" >&2\nexit 1\n";
        fs::permissions(fake, fs::perms::owner_all);

        // The fake's folder comes first on PATH and hides the real helper; the rest of PATH still
        // serves the script.
        const ShellRun run = runShell("PATH=" + (dir / "bin").string() + ":\"$PATH\" " QV_HARNESS_SCRIPTS "/start " +
                                      (dir / "harness").string());
        EXPECT_NE(run.status, 0) << helper << ":\n" << run.output;
        EXPECT_NE(run.output.find(std::string(helper) + ": cannot start here"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(std::string(helper) + " did not come up (attempt 2)"), std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(dir / "harness" / "pids")) << "what was started is still recorded as running";
        EXPECT_FALSE(fs::exists(dir / "harness" / "display"));
        fs::remove_all(dir);
    }
}
