#pragma once

#include "platform/core/Wire.h"

#include <ctime>
#include <functional>
#include <stop_token>

class XImage;

namespace platform {
class SettingsStore;
}

// What the program asks of its printing module. Not there: nothing is
// printed and nothing is read.
class PrintingModule {
public:
    using Work = std::function<void(std::stop_token)>;

    virtual ~PrintingModule() = default;
    // Prints an image: mode 1 shows the print-one sheet first, mode 2 goes
    // straight to the printer; flag is the module's own.
    virtual int PrintImage(XImage* image, int mode, int flag) = 0;
    // Prints the list of images through the print-all sheet.
    virtual void PrintAllImages() = 0;
    // Reads the print-one, print-all, header/footer and print-font groups.
    virtual void LoadPrintSettings(const platform::SettingsStore& store) = 0;
    // The time the header and footer texts show.
    virtual void SetPrintTime(time_t time) = 0;
    // The printer enumeration the start runs on a worker thread; empty for none.
    virtual Work PrinterEnumeration() { return {}; }
};

extern platform::Wire<PrintingModule> g_PrintingModule;
