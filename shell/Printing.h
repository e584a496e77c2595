#pragma once

#include "platform/core/Wire.h"
#include "shell/WorkerThreads.h"

// What the start needs of printing. The Null one enumerates nothing.
class Printing {
public:
    virtual ~Printing() = default;

    // The printer enumeration the start runs on a worker thread; empty for none.
    virtual WorkerThreads::Work PrinterEnumeration() = 0;
};

extern platform::Wire<Printing> g_Printing;
