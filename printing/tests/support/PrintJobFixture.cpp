#include "printing/tests/support/PrintJobFixture.h"

#include "printing/PrintSettings.h"
#include "printing/PrintState.h"

PrintJobFixture::PrintJobFixture()
{
    g_PrintState = PrintState();
    g_PrintSettings = PrintSettings();
    const platform::PrinterRecord alpha{"Alpha", "Alpha driver", "ipp://localhost/printers/Alpha"};
    m_spooler.addPrinter({alpha, FakeSpooler::defaultsFor("Alpha")});
    m_spooler.setInstalled({alpha});
    usePage(QSize(5100, 6600));
}

PrintJobFixture::~PrintJobFixture()
{
    g_PrintState = PrintState();
    g_PrintSettings = PrintSettings();
}

void PrintJobFixture::usePage(QSize page, int resolution)
{
    m_target = std::make_unique<RecordingPrintTarget>(page, resolution);
    m_printers.SetTargetFactory([this](const platform::DevMode&) { return BorrowPrintTarget(*m_target); });
}
