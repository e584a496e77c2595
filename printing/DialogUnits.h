#pragma once

#include <QRect>

class QWidget;

// Positions of the page templates, which are given in dialog units: a
// quarter of the dialog font's average character width across and an eighth
// of its height down.
class DialogUnits {
public:
    explicit DialogUnits(const QWidget& dialog);

    int x(int units) const { return units * m_baseX / 4; }
    int y(int units) const { return units * m_baseY / 8; }
    QRect rect(int left, int top, int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};
