#pragma once

#include "platform/core/Color.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
namespace platform {
class ColorButton;
}

// "Image Window Settings": the monitors of the full-screen view and the
// image window's canvas, handle and background colours. The caller sets the
// members, runs the dialog and takes them back after OK.
class XDialogImageWindowSettings : public QDialog {
    Q_OBJECT
public:
    XDialogImageWindowSettings(int monitor, platform::COLORREF canvas, platform::COLORREF handle,
                               platform::COLORREF gradient1, platform::COLORREF gradient2, QWidget* parent = nullptr);

    int m_nMonitor;
    platform::COLORREF m_crCanvas;
    platform::COLORREF m_crHandle;
    platform::COLORREF m_crGradient1;
    platform::COLORREF m_crGradient2;

    QRadioButton* primaryButton() const { return m_primary; }
    QRadioButton* allMonitorsButton() const { return m_allMonitors; }
    platform::ColorButton* canvasButton() const { return m_canvas; }
    platform::ColorButton* handleButton() const { return m_handle; }
    platform::ColorButton* gradient1Button() const { return m_gradient1; }
    platform::ColorButton* gradient2Button() const { return m_gradient2; }
    QPushButton* resetButton() const { return m_reset; }

    // The four colours back to their defaults; the monitor choice stays.
    void OnReset();
    void accept() override;

private:
    platform::ColorButton* MakeColorButton(platform::COLORREF color, platform::COLORREF automatic,
                                           platform::COLORREF& member);

    QRadioButton* m_primary;
    QRadioButton* m_allMonitors;
    platform::ColorButton* m_canvas;
    platform::ColorButton* m_handle;
    platform::ColorButton* m_gradient1;
    platform::ColorButton* m_gradient2;
    QPushButton* m_reset;
};

// Command 322: on OK the five values go back, the view options are written
// and the parent window repainted.
void EditImageWindowSettings(QWidget* parent);
