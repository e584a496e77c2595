#pragma once

#include "platform/framework/PrivateMessage.h"

#include <QWidget>

// The status bar's message pane while an image operation reports progress:
// a navy bar over yellow with the percentage inverted over both. It draws
// only when the percentage changes; reaching 100 clears it.
class ProgressPane : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPane(QWidget* parent = nullptr);

    // (done + 1) * 100 / total, and 100 from 99 on: an operation's last
    // steps would otherwise leave "99%" standing. -1 when total is not positive.
    static int Percentage(platform::WPARAM done, platform::LPARAM total);

    // Handles WM_PROGRESS_EVENT; true when the pane was drawn anew.
    bool OnProgress(platform::WPARAM done, platform::LPARAM total);

    // The percentage on show; -1 while the pane is clear.
    int shownPercentage() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_last = -1;
    int m_shown = -1;
};
