#pragma once

#include <QDialog>
#include <QRgb>

class QLabel;

// Shows the colour the editor's colour checker picked, as a swatch and its
// three bytes. "&Change Color" ends it with kChangeColor, the request to
// replace that colour; "Close" with Accepted.
class XDialogCheckColor : public QDialog {
public:
    static constexpr int kChangeColor = 2706;

    explicit XDialogCheckColor(QRgb color, QWidget* parent = nullptr);

    QLabel* m_wndSwatch;
};
