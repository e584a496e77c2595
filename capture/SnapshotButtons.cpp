/*
 * Defines the shared g_SnapshotButtons wire, given a strip that does nothing.
 */
#include "capture/SnapshotButtons.h"

namespace {
NullSnapshotButtons g_nullSnapshotButtons;
}  // namespace

platform::Wire<SnapshotButtons> g_SnapshotButtons("SnapshotButtons", g_nullSnapshotButtons);
