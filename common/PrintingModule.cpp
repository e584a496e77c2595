/*
 * Supplies the do-nothing printing module that the wire falls back on, so callers need no test for
 * a missing one.
 */
#include "common/PrintingModule.h"

namespace {
class NullPrintingModule final : public PrintingModule {
public:
    int PrintImage(XImage*, int, int) override { return 0; }
    void PrintAllImages() override {}
    void LoadPrintSettings(const platform::SettingsStore&) override {}
    void SetPrintTime(time_t) override {}
};
NullPrintingModule g_nullPrintingModule;
}  // namespace

platform::Wire<PrintingModule> g_PrintingModule("PrintingModule", g_nullPrintingModule);
