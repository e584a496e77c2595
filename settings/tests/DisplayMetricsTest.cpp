/*
 * Checks the colour count worked out from a bit depth, and the metrics read from the running
 * display. The second needs a GUI application, which a global test environment provides before the
 * tests run and removes after them.
 */
#include "settings/DisplayMetrics.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// QScreen needs a GUI application; the offscreen platform provides one screen.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Qt allows one application object per process, so an existing one is used and left alone
        // at the end.
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
    int m_argc = 1;
    char m_name[16] = "settings-tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

// The count is 2 to the power of the depth up to 24 bits; 32 bits gives 16777216 too, as 2 to the
// 32nd does not fit a uint32_t.
TEST(DisplayMetrics, TheColourCountIsCappedAtSixteenMillion)
{
    const std::pair<int32_t, uint32_t> rows[] = {
        {0, 1}, {1, 2}, {4, 16}, {8, 256}, {15, 32768}, {16, 65536}, {24, 1u << 24}, {32, 1u << 24}, {48, 1u << 24},
    };
    for (const auto& [bits, colors] : rows)
        EXPECT_EQ(ScreenColorCount(bits), colors) << bits;
}

// Display sizes vary, so only bounds and relations are checked.
TEST(DisplayMetrics, TheScreenIsReadFromTheDisplay)
{
    const DisplayMetrics m = QueryDisplayMetrics();
    EXPECT_GT(m.bitsPerPixel, 0);
    EXPECT_EQ(m.colorCount, ScreenColorCount(m.bitsPerPixel));
    EXPECT_GT(m.primaryScreen.cx, 0);
    EXPECT_GT(m.primaryScreen.cy, 0);
    EXPECT_GE(m.virtualScreen.width(), m.primaryScreen.cx);
    EXPECT_GE(m.virtualScreen.height(), m.primaryScreen.cy);
    EXPECT_GT(m.captionHeight, 0);
    EXPECT_GT(m.captionButtonWidth, 0);

    // Called here for the screen globals it sets.
    InitDefaultFont();
    EXPECT_EQ(g_nScreenBitsPerPixel, m.bitsPerPixel);
    EXPECT_EQ(g_nScreenColors, m.colorCount);
    EXPECT_LE(g_nScreenColors, 1u << 24);
    EXPECT_GE(g_nScreenColors, 2u);
}
