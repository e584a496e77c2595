#include "shell/dispatch/CaptureSessions.h"

namespace {

class NullCaptureSessions final : public CaptureSessions {
public:
    void Start() override {}
    void Shot() override {}
    void End() override {}
};

NullCaptureSessions g_nullCaptureSessions;

}  // namespace

platform::Wire<CaptureSessions> g_CaptureSessions("CaptureSessions", g_nullCaptureSessions);
