/*
 * Forwards theme queries to the wired source; the wire is constructed with a null theme that
 * reports 0.
 */
#include "common/VisualThemeSource.h"

namespace {
class NullVisualTheme final : public VisualThemeSource {
public:
    int CurrentTheme() override { return 0; }
};
NullVisualTheme g_nullVisualTheme;
}  // namespace

platform::Wire<VisualThemeSource> g_VisualThemeSource("VisualThemeSource", g_nullVisualTheme);

int GetVisualTheme()
{
    return g_VisualThemeSource().CurrentTheme();
}
