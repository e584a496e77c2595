#include "platform/x11/RootKeyGrabs.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::KeyChord;
using platform::RootKeyGrabs;

const KeyChord kCtrl1{XK_1, KeyChord::kControl};
const KeyChord kCtrl2{XK_2, KeyChord::kControl};
const KeyChord kCtrlShiftF11{XK_F11, KeyChord::kControl | KeyChord::kShift};

// X lets one client at a time hold a chord on the root: the grabs answer
// which chords another client holds, and give up the ones no longer asked
// for, and all of them when they end.
TEST(RootKeyGrabsTest, AnswersChordsHeldElsewhereAndReleasesWhatIsNoLongerAskedFor)
{
    RootKeyGrabs other;
    ASSERT_TRUE(other.isOpen()) << "needs the X11 display harness";
    {
        RootKeyGrabs first;
        EXPECT_EQ(first.grab({kCtrl1, kCtrlShiftF11}), std::vector<KeyChord>{});
        EXPECT_EQ(other.grab({kCtrl1, kCtrl2, kCtrlShiftF11}), (std::vector<KeyChord>{kCtrl1, kCtrlShiftF11}));

        EXPECT_EQ(first.grab({kCtrl2}), std::vector<KeyChord>{kCtrl2}) << "the other holds Ctrl+2 now";
        EXPECT_EQ(other.grab({kCtrl1}), std::vector<KeyChord>{}) << "Ctrl+1 was released by the re-grab";
        EXPECT_EQ(first.grab({kCtrlShiftF11}), std::vector<KeyChord>{});
    }
    EXPECT_EQ(other.grab({kCtrlShiftF11}), std::vector<KeyChord>{}) << "the end of the grabs released them";
}

}  // namespace
