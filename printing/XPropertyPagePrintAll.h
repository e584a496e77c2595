#pragma once

#include "printing/AlignmentBoxes.h"
#include "printing/PrintSettings.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class XPrinterSettings;

// The print-all sheet's first page: printer, copies, scaling, the cell grid
// of columns x rows, orientation, preview size, the grid lines and where an
// image sits inside its cell. It edits copies of group "PrintAllPage" that
// the sheet's OK takes over.
class XPropertyPagePrintAll final : public QWidget {
public:
    struct Handlers {
        // The preview size radios chose another size.
        std::function<void(int size)> arrangePreview;
        // Another printer was chosen.
        std::function<void()> printerChanged;
        // A value the preview shows changed.
        std::function<void()> invalidatePreview;
    };

    // Columns and rows start at no more than the images offered, and never
    // below 1; the placement code becomes the stored one.
    XPropertyPagePrintAll(XPrinterSettings& printers, int printCount, QWidget* parent = nullptr);

    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // The values as last taken from the controls.
    const PrintAllSettings& Values() const { return m_values; }
    // Where an image sits in its cell: 0-8, or 9-17 for the same places
    // chosen on the landscape grid.
    const AlignmentBoxes& Alignment() const { return m_alignment; }
    // Takes every edit; false (after telling the user, with the focus on the
    // edit) when one holds no number in its range.
    bool Validate();

private:
    struct NumberField {
        QLineEdit* edit = nullptr;
        int lower = 1;
        int upper = 1;
        int32_t PrintAllSettings::*value = nullptr;
        bool redraws = false;
    };

    QWidget* buildNumbers(int printCount);
    QWidget* buildPrinter();
    QWidget* buildOrientation();
    QWidget* buildPreviewSize();
    void numberEdited(const NumberField& field);
    void orientationChosen(int orient);
    void previewSizeChosen(int size);
    void printerChosen(int index);
    void showAlignmentGrid();

    XPrinterSettings& m_printers;
    PrintAllSettings m_values;
    AlignmentBoxes m_alignment;
    Handlers m_handlers;
    std::vector<NumberField> m_numbers;
    QComboBox* m_printer = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QButtonGroup* m_previewSize = nullptr;
    QCheckBox* m_showGrid = nullptr;
    QWidget* m_portraitBoxes = nullptr;
    QWidget* m_landscapeBoxes = nullptr;
};
