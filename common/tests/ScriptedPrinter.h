#pragma once

#include "common/PrintingModule.h"

#include <functional>

// A printing module that hands each print to the test; the settings calls
// are counted.
class ScriptedPrinter final : public PrintingModule {
public:
    std::function<int(XImage* image, int mode)> print = [](XImage*, int) { return 1; };
    std::function<void()> printAll = [] {};
    int settingsLoads = 0;
    time_t printTime = 0;

    int PrintImage(XImage* image, int mode, int) override { return print(image, mode); }
    void PrintAllImages() override { printAll(); }
    void LoadPrintSettings(const platform::SettingsStore&) override { ++settingsLoads; }
    void SetPrintTime(time_t time) override { printTime = time; }
};
