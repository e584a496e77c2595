/*
 * Backs the g_SnapshotButtonBuilder wire with a default object whose build call does nothing.
 */
#include "shell/SnapshotButtonBuilder.h"

namespace {
class NullSnapshotButtonBuilder final : public SnapshotButtonBuilder {
public:
    void BuildSnapshotButtons() override {}
};
// Stands above the wire so that it is constructed first.
NullSnapshotButtonBuilder g_nullSnapshotButtonBuilder;
}  // namespace

platform::Wire<SnapshotButtonBuilder> g_SnapshotButtonBuilder("SnapshotButtonBuilder", g_nullSnapshotButtonBuilder);
