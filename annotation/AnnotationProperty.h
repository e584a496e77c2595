#pragma once

#include "platform/core/Color.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace platform {
class ColorButton;
}

// "Canvas Properties": the canvas size, whether the canvas follows the
// objects, and its colour. The caller fills the fields, runs the dialog and
// reads them back after OK.
class CAnnotationProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMaxSize = 32767;

    explicit CAnnotationProperty(QWidget* parent = nullptr);

    int32_t m_width = 0;
    int32_t m_height = 0;
    // Lower ends of the size ranges; a canvas is never smaller than 1 pixel,
    // whatever the caller passes.
    int32_t m_minWidth = 0;
    int32_t m_minHeight = 0;
    int32_t m_autoStretch = 0;
    platform::COLORREF m_color = 0xFFFFFF;

    QSpinBox& WidthSpin() const { return *m_widthSpin; }
    QSpinBox& HeightSpin() const { return *m_heightSpin; }
    QCheckBox& AutoStretchBox() const { return *m_autoStretchBox; }
    platform::ColorButton& ColorButton() const { return *m_colorButton; }

    void accept() override;

protected:
    // The fields are shown each time the dialog opens.
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnAutoStretch();
    void OnColorChosen();
    void EnableSizeControls(bool enable);

    QSpinBox* m_widthSpin = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QCheckBox* m_autoStretchBox = nullptr;
    platform::ColorButton* m_colorButton = nullptr;
};
