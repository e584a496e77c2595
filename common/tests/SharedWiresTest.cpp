/*
 * These tests cover the global hooks through which shared code reaches the theme, the printer and
 * the user settings. A test installs its own object with a WireInstallation, calls the free
 * functions, and relies on the end of the scope to take the object out again. The printing tests
 * follow g_bPrinting, which has to be raised while the module runs and lowered afterwards, also
 * after an exception or a nested print.
 */
#include "common/MainFramePanes.h"
#include "common/PrintImageNow.h"
#include "common/PrintingModule.h"
#include "common/ProfileFlag.h"
#include "common/ThemePaneColors.h"
#include "common/VisualThemeSource.h"
#include "common/tests/ScriptedPrinter.h"

#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::RGB;

namespace {

// Reports whatever number the test puts in theme, so one installed object can serve every row of
// the table.
class FixedTheme final : public VisualThemeSource {
public:
    int theme = 0;
    int CurrentTheme() override { return theme; }
};

}  // namespace

TEST(SharedWires, PaneColoursFollowTheTheme)
{
    struct Case {
        int theme;
        platform::COLORREF pane, frame;
    };
    const Case cases[] = {
        {14, RGB(171, 170, 194), RGB(224, 224, 224)},
        {23, RGB(97, 108, 136), RGB(192, 192, 192)},
        {24, RGB(188, 199, 216), RGB(224, 224, 224)},
        {0, RGB(159, 200, 242), RGB(224, 224, 224)},
    };
    {
        FixedTheme theme;
        // Declared after theme, so it is destroyed first and the global never refers to a dead
        // object.
        const platform::WireInstallation<VisualThemeSource> installed(g_VisualThemeSource, theme);
        for (const Case& c : cases) {
            theme.theme = c.theme;
            platform::COLORREF pane = 0, frame = 0;
            GetThemePaneColors(pane, frame);
            EXPECT_EQ(pane, c.pane) << c.theme;
            EXPECT_EQ(frame, c.frame) << c.theme;
        }
    }
    // With the installation gone, the theme reads as 0 and the pane colour is that of the row for
    // theme 0.
    EXPECT_EQ(GetVisualTheme(), 0);
    EXPECT_EQ(GetThemePaneColor(), RGB(159, 200, 242));
    EXPECT_EQ(GetMyWorkCtrl(), nullptr);
    EXPECT_EQ(GetExplorerCtrl(), nullptr);
}

TEST(SharedWires, PrintingRaisesTheFlagForTheWholeRun)
{
    struct Call {
        XImage* image;
        int mode;
        bool printing;
    };
    QList<Call> calls;
    // A made-up address that serves only for comparison; the scripted printer must not dereference
    // it.
    auto* image = reinterpret_cast<XImage*>(0x1000);
    ScriptedPrinter printer;
    printer.print = [&](XImage* i, int mode) {
        // The flag is recorded inside the call, since it is down again by the time PrintImageNow
        // returns.
        calls.append({i, mode, g_bPrinting});
        // The second print throws, which tests the way out that skips the normal return.
        if (calls.size() == 2)
            throw std::runtime_error("printer gone");
        return 1;
    };
    const platform::WireInstallation<PrintingModule> installed(g_PrintingModule, printer);

    PrintImageNow(image);
    EXPECT_FALSE(g_bPrinting);
    EXPECT_THROW(PrintImageNow(image), std::runtime_error);
    EXPECT_FALSE(g_bPrinting) << "lowered on every way out";

    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].image, image);
    EXPECT_EQ(calls[0].mode, 1) << "the print-one sheet first";
    EXPECT_TRUE(calls[0].printing);
}

// The event pumping of a running print can start another one (the editor's
// Print, My Work's Print); its end must not lower the running print's flag.
TEST(SharedWires, APrintInsideAPrintLeavesTheOuterFlagRaised)
{
    auto* image = reinterpret_cast<XImage*>(0x1000);
    QList<bool> afterInner;
    ScriptedPrinter printer;
    printer.print = [&](XImage*, int) {
        // The list doubles as a recursion guard. The outer call finds it empty and adds an entry
        // before printing again, so the inner call finds it filled and returns at once. Without
        // that entry the prints would nest without end.
        if (afterInner.isEmpty()) {
            afterInner.append(false);
            PrintImageNow(image);
            // Read after the inner print has ended but while the outer one still runs, so the flag
            // must still be up. The next two lines repeat this for printing all.
            afterInner[0] = g_bPrinting;
            PrintAllImagesNow();
            afterInner.append(g_bPrinting);
        }
        return 1;
    };
    const platform::WireInstallation<PrintingModule> installed(g_PrintingModule, printer);

    PrintImageNow(image);
    EXPECT_EQ(afterInner, (QList<bool>{true, true}));
    EXPECT_FALSE(g_bPrinting);
}

TEST(SharedWires, ProfileFlagsReadTheUserSettings)
{
    // An in-memory store keeps the test away from the real settings of whoever runs it, and is
    // taken out again at the end.
    platform::setUserSettings(platform::SettingsStore::inMemory());
    platform::userSettings().writeInt("Snapshot", "On", 5);
    platform::userSettings().writeInt("Snapshot", "Off", 0);
    platform::userSettings().writeString("Snapshot", "Text", "yes");

    EXPECT_TRUE(GetProfileFlag("Snapshot", "On", false));
    // The default is true here, so a false result proves that the stored 0 was found under the
    // differently cased name.
    EXPECT_FALSE(GetProfileFlag("snapshot", "off", true)) << "names match without regard to case";
    EXPECT_TRUE(GetProfileFlag("Snapshot", "Missing", true));
    EXPECT_FALSE(GetProfileFlag("Snapshot", "Text", false)) << "not an integer: the default";
    platform::setUserSettings(nullptr);
}

TEST(SharedWires, PrintingAllRaisesTheFlagWhileTheSheetRuns)
{
    int runs = 0;
    bool raised = false;
    {
        ScriptedPrinter printer;
        printer.printAll = [&] {
            ++runs;
            raised = g_bPrinting;
        };
        const platform::WireInstallation<PrintingModule> installed(g_PrintingModule, printer);
        PrintAllImagesNow();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(raised);
    EXPECT_FALSE(g_bPrinting);

    // No printer is installed any more, so the call must do nothing and leave the flag down.
    PrintAllImagesNow();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(g_bPrinting);
}
