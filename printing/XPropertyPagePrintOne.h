#pragma once

#include "printing/AlignmentBoxes.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class XPrinterSettings;
class XPropertySheetPrintOne;

// The print-one sheet's first page: printer, copies, scaling, preview size,
// orientation with the placement boxes, stepping through the print list, and
// the two scaling switches. Orientation and the switches take effect at
// once, as the printer choice does; the rest waits for the sheet's OK.
class XPropertyPagePrintOne final : public QWidget {
public:
    XPropertyPagePrintOne(XPropertySheetPrintOne& sheet, XPrinterSettings& printers, bool allImages);

    int Copies() const { return m_nCopy; }
    int Scale() const { return m_nScale; }
    int Color() const { return m_nColor; }
    int Orient() const { return m_nOrient; }
    int PreviewSize() const { return m_nPreview; }
    AlignmentBoxes& Alignment() { return m_alignment; }
    const AlignmentBoxes& Alignment() const { return m_alignment; }

private:
    void fillPrinters();
    void setOrient(int orient);
    void setPreviewSize(int size);
    void step(int delta);
    void showPosition();
    void invalidatePreview();

    XPropertySheetPrintOne& m_sheet;
    XPrinterSettings& m_printers;
    bool m_bAllImages;
    int m_nCopy;
    int m_nScale;
    int m_nColor;
    int m_nOrient;
    int m_nPreview;
    AlignmentBoxes m_alignment;
    QComboBox* m_printer = nullptr;
    QSpinBox* m_copies = nullptr;
    QSpinBox* m_scale = nullptr;
    QCheckBox* m_pixelPerfect = nullptr;
    QCheckBox* m_fitToPage = nullptr;
    QWidget* m_portraitBoxes = nullptr;
    QWidget* m_landscapeBoxes = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_position = nullptr;
};
