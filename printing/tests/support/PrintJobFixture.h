#pragma once

#include "platform/core/MessageRecorder.h"
#include "platform/settings/SettingsStore.h"
#include "printing/PrintJob.h"
#include "printing/PrintSheets.h"
#include "printing/XPrinterSettings.h"
#include "printing/tests/FakeSpooler.h"
#include "printing/tests/support/RecordingPrintTarget.h"

#include <gtest/gtest.h>

#include <memory>

// The sheet a test scripts: it answers as told and counts its runs.
class ScriptedPrintSheets final : public PrintSheets {
public:
    PrintSheetAnswer RunPrintOneSheet(bool allImages) override
    {
        runs.append(allImages);
        return answer;
    }
    PrintSheetAnswer answer = PrintSheetAnswer::Ok;
    QList<bool> runs;
};

// A print job on one listed printer ("Alpha") that draws on a recording
// target, with messages recorded and the print settings and state fresh.
class PrintJobFixture : public ::testing::Test {
protected:
    PrintJobFixture();
    ~PrintJobFixture() override;

    // Every later job draws on a fresh target of this page and resolution.
    void usePage(QSize page, int resolution = 600);

    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    FakeSpooler m_spooler;
    XPrinterSettings m_printers{m_spooler, *m_store};
    ScriptedPrintSheets m_sheets;
    PrintJob m_job{m_printers, m_sheets};
    platform::MessageRecorder m_messages;
    std::unique_ptr<RecordingPrintTarget> m_target;
};
