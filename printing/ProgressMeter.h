#pragma once

#include <QWidget>

// The print progress bar: a black frame, navy up to the percentage of
// g_PrintState and yellow beyond, and the percentage inverted over both.
// While it lives it is g_PrintState's meter.
class ProgressMeter final : public QWidget {
public:
    explicit ProgressMeter(QWidget* parent = nullptr);
    ~ProgressMeter() override;
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
