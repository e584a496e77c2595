/*
 * Gives tests of the capture sheets a fixed screen, a record filled away from its defaults and
 * recorders behind the sheet runners. The settings copies are made while the members are
 * initialised, so they hold the state from before the constructor body sets the metrics, and the
 * destructor assigns them back. A test steers the runners through m_newHotkey and m_chosenName and
 * afterwards reads how they were called from m_hotkeySlots, m_offeredNames and
 * m_printSettingsRuns.
 */
#pragma once

#include "capture/options/CaptureSheetRunners.h"
#include "platform/core/MessageRecorder.h"
#include "settings/CaptureSettings.h"
#include "settings/DisplayMetrics.h"
#include "settings/FileNameSettings.h"
#include "settings/HotkeySettings.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <gtest/gtest.h>

// The capture sheets over the process-wide records, put back after each
// test, with recorders in place of the dialogs their pages open.
class CaptureSheetFixture : public ::testing::Test {
protected:
    // Every value of the ten pages away from its default and within the
    // ranges the load keeps.
    static void fillRecord(CaptureSettings& c)
    {
        // The reset leaves a field not set below at its default, whatever the caller's record held
        // before.
        c = CaptureSettings();
        c.sendClip = 1;
        c.sendPrinter = 1;
        c.sendFile = 1;
        c.fileOpt = 2;
        c.usePrintDlg = 1;
        c.hideMouse = 1;
        c.bringTop = 0;
        c.captureColor = 2;
        c.resType = 1;
        c.captureRes = 4321;
        c.autoScreen = 0;
        c.screenArea = {10, 20, 800, 600};
        c.monitorChoice = 0;
        c.screenCountdown = 1;
        c.countdownTimeScr = 33;
        c.wndFrame = 0;
        c.client = 0;
        c.countdownWindow = 1;
        c.countdownTimeWnd = 44;
        c.overlayWindow = 1;
        c.invertColor = 0;
        c.imageSize = 0;
        c.coordinate = 0;
        c.shapeOption = 2;
        c.rgnColor = 7;
        c.fhandBorder = 0;
        c.fhandInvert = 0;
        c.fhandColor = 9;
        c.titleBar = 1;
        c.menuBar = 1;
        c.pulldown = 1;
        c.cascading = 0;
        c.eraseBack = 0;
        c.soundEffect = 3;
        c.visualEffect = 4;
        // The last four numbers differ from each other and from those of interact, so a value
        // stored under the wrong edge or the wrong page shows up in a comparison.
        c.document = {1, 11, 12, 13, 14};
        c.scrollDelay = 5;
        c.interact = {1, 21, 22, 23, 24};
        c.direction = 1;
    }

    CaptureSheetFixture()
    {
        g_DisplayMetrics.virtualScreen = {0, 0, 1920, 1080};
        g_DisplayMetrics.primaryScreen = {1920, 1080};
        g_DisplayMetrics.primaryOrigin = {0, 0};
        m_runners.editHotkeys = [this](QWidget*, int slot) {
            m_hotkeySlots.append(slot);
            // The new hotkey goes straight into the global record, before any sheet is accepted.
            // The slot must be a valid index, as a negative one would turn into a huge size_t.
            g_HotkeySettings.hotkeys[size_t(slot)] = m_newHotkey;
        };
        m_runners.askSaveName = [this](QWidget*, QString& path, const QString& current) {
            m_offeredNames.append(current);
            // An empty m_chosenName plays a cancelled dialog: path is then cleared and the answer
            // is false, so a page has to go by the answer and not by the path.
            path = m_chosenName;
            return !m_chosenName.isEmpty();
        };
        m_runners.setPrint = [this](QWidget*) { ++m_printSettingsRuns; };
    }
    ~CaptureSheetFixture() override
    {
        g_CaptureSettings = m_capture;
        g_HotkeySettings = m_hotkeys;
        g_FileNameSettings = m_fileNames;
        g_DisplayMetrics = m_metrics;
    }

    // The button of a page by its text, mnemonic included.
    static QAbstractButton* button(const QWidget& page, const QString& text)
    {
        for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
            if (b->text() == text)
                return b;
        // The failure is not fatal, so the search still returns and the caller receives null.
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    platform::MessageRecorder m_messages;
    CaptureSheetRunners m_runners;
    HotkeySlot m_newHotkey{.keyCell = 59, .esc = 0, .shift = 1, .ctrl = 0, .alt = 1};
    QList<int> m_hotkeySlots;
    QString m_chosenName;
    QStringList m_offeredNames;
    int m_printSettingsRuns = 0;

private:
    const CaptureSettings m_capture = g_CaptureSettings;
    const HotkeySettings m_hotkeys = g_HotkeySettings;
    const FileNameSettings m_fileNames = g_FileNameSettings;
    const DisplayMetrics m_metrics = g_DisplayMetrics;
};
