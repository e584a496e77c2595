#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

// Asks for one new resolution (dpi) for both directions. The caller sets the
// current resolutions before running it and reads them back after OK.
class XDialogChangeResolution : public QDialog {
public:
    XDialogChangeResolution(int32_t horzResolution, int32_t vertResolution, QWidget* parent = nullptr);

    int32_t m_nHorzResolution;
    int32_t m_nVertResolution;

    void accept() override;

private:
    QLineEdit* m_edit;
};
