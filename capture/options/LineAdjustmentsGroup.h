#pragma once

#include <QGroupBox>

struct ScrollPageSettings;
class QLineEdit;

// "Line Adjustments" of the scrolling capture pages: the lines a capture
// leaves off at each edge of the scrolled area, 0 to the virtual screen's
// width (left, right) or height (top, bottom). A negative one would grow the
// area beyond the scrolled window into every tile.
class LineAdjustmentsGroup : public QGroupBox {
    Q_OBJECT
public:
    LineAdjustmentsGroup(const ScrollPageSettings& values, QWidget* parent = nullptr);

    QLineEdit* leftEdit() const { return m_left; }
    QLineEdit* rightEdit() const { return m_right; }
    QLineEdit* topEdit() const { return m_top; }
    QLineEdit* bottomEdit() const { return m_bottom; }

    // Reads the four edits into values; a number that is refused is told and
    // leaves values as they were.
    bool Read(ScrollPageSettings& values) const;

private:
    QLineEdit* m_left;
    QLineEdit* m_right;
    QLineEdit* m_top;
    QLineEdit* m_bottom;
};
