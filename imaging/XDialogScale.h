#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// Asks for a new image size in pixels or in percent of the image's size,
// optionally keeping the proportions. After OK the caller reads m_nUnit and
// the two sizes as the edits show them.
class XDialogScale : public QDialog {
public:
    XDialogScale(QWidget* parent, int32_t unit, int32_t width, int32_t height);

    int32_t m_nNewWidth;
    int32_t m_nOrigWidth;
    int32_t m_nNewHeight;
    int32_t m_nOrigHeight;
    double m_dRatio;
    int32_t m_nUnit;
    int32_t m_bConstrain = 1;
    bool m_bUpdating = false;
    int32_t m_bKeepProportions = 1;

    void accept() override;

private:
    void onPixels();
    void onPercentage();
    void onConstrain();
    void onHorizontalChanged();
    void onVerticalChanged();
    // Writes an edit with the change handlers off.
    void setEditValue(QLineEdit* edit, uint64_t value);
    void showPercentages();
    bool sizeInRange(int32_t size);

    QRadioButton* m_pixels;
    QRadioButton* m_percentage;
    QLineEdit* m_horizontal;
    QLineEdit* m_vertical;
    QCheckBox* m_constrain;
};
