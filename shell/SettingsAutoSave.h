#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The program's settings are written shortly after they change, not only at
// exit: a session that ends without an orderly exit (a crash, a kill, power
// lost) still keeps the next file number and the choices made in dialogs.
// Changes that come in bursts (captures in a row, a run of commands) are
// written once, after the burst.
class SettingsAutoSave final : public QObject {
public:
    static constexpr int kDelayMs = 2000;

    explicit SettingsAutoSave(std::function<void()> save, int delayMs = kDelayMs);

    // Something that may be kept has changed: the save runs once the delay
    // has passed without another change.
    void Changed();

private:
    std::function<void()> m_save;
    QTimer m_delay;
};
