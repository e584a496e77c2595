#pragma once

#include "platform/framework/PrivateMessage.h"

#include <QWidget>

#include <functional>

// The status bar's message pane while an image operation reports progress:
// a navy bar over yellow with the percentage inverted over both. It draws
// only when the percentage changes; reaching 100 clears it.
class ProgressPane : public QWidget {
    Q_OBJECT
public:
    // The percentage that a step shows; -1 when there is none to show.
    using PercentageRule = std::function<int(platform::WPARAM done, platform::LPARAM total)>;

    explicit ProgressPane(PercentageRule percentage, QWidget* parent = nullptr);

    // Handles WM_PROGRESS_EVENT; true when the pane was drawn anew.
    bool OnProgress(platform::WPARAM done, platform::LPARAM total);

    // The percentage on show; -1 while the pane is clear.
    int shownPercentage() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PercentageRule m_percentage;
    int m_last = -1;
    int m_shown = -1;
};
