#pragma once

#include <QRgb>
#include <QWidget>

#include <array>

// The 16-colour table whose colours the black-and-white conversion maps to
// black or white, in cell order.
extern const std::array<QRgb, 16> kBlackWhiteColors;

// One colour cell of the black-and-white dialog: its whole area is a
// rectangle outlined with the pen and filled with colour `index` of the table.
class BWCell : public QWidget {
public:
    BWCell(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
};
