/*
 * Holds back the save with a single-shot timer that Changed() starts.
 */
#include "shell/SettingsAutoSave.h"

#include <utility>

SettingsAutoSave::SettingsAutoSave(std::function<void()> save, int delayMs) : m_save(std::move(save))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(delayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { m_save(); });
}

void SettingsAutoSave::Changed()
{
    // Starting a running timer begins its delay anew: with 2000 ms, changes at 0 and 1.5 s give
    // one save at 3.5 s.
    m_delay.start();
}
