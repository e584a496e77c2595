/*
 * Backs the g_Printing wire with a default object whose printer enumeration is empty work.
 */
#include "shell/Printing.h"

namespace {

class NullPrinting final : public Printing {
public:
    WorkerThreads::Work PrinterEnumeration() override { return {}; }
};

NullPrinting g_nullPrinting;

}  // namespace

platform::Wire<Printing> g_Printing("Printing", g_nullPrinting);
