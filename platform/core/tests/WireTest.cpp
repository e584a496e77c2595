/*
 * Checks that a wire answers through its null object until an installation puts another in place,
 * and again once that installation is destroyed. It also checks that the name lists follow both
 * lifetimes.
 */
#include "platform/core/Wire.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};
struct NullGreeter final : Greeter {
    int Greet() override { return 0; }
};
struct RealGreeter final : Greeter {
    int Greet() override { return 7; }
};

}  // namespace

TEST(Wire, NullAnswersUntilInstalledAndAgainWhenTheInstallationEnds)
{
    // Declared before the wire, so it outlives the wire that refers to it.
    NullGreeter null;
    platform::Wire<Greeter> wire("TestGreeter", null);
    EXPECT_EQ(wire().Greet(), 0);
    EXPECT_TRUE(platform::AllWires().contains("TestGreeter"));
    EXPECT_FALSE(platform::InstalledWires().contains("TestGreeter"));
    {
        // Declared before the installation, so the wire is back on the null object before this one
        // is destroyed.
        RealGreeter real;
        platform::WireInstallation<Greeter> installation(wire, real);
        EXPECT_EQ(wire().Greet(), 7);
        EXPECT_TRUE(platform::InstalledWires().contains("TestGreeter"));
    }
    EXPECT_EQ(wire().Greet(), 0);
    EXPECT_FALSE(platform::InstalledWires().contains("TestGreeter"));
}

TEST(Wire, AWireThatIsGoneIsNoLongerListed)
{
    {
        NullGreeter null;
        platform::Wire<Greeter> wire("ShortLivedGreeter", null);
        EXPECT_TRUE(platform::AllWires().contains("ShortLivedGreeter"));
    }
    EXPECT_FALSE(platform::AllWires().contains("ShortLivedGreeter"));
}
