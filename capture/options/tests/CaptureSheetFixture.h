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
    CaptureSheetFixture()
    {
        g_DisplayMetrics.virtualScreen = {0, 0, 1920, 1080};
        g_DisplayMetrics.primaryScreen = {1920, 1080};
        g_DisplayMetrics.primaryOrigin = {0, 0};
        m_runners.editHotkeys = [this](QWidget*, int slot) {
            m_hotkeySlots.append(slot);
            g_HotkeySettings.hotkeys[size_t(slot)] = m_newHotkey;
        };
        m_runners.askSaveName = [this](QWidget*, QString& path, const QString& current) {
            m_offeredNames.append(current);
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
