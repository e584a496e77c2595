#pragma once

#include <QDialog>

class QLabel;
class XPrinterSettings;

// The modeless progress dialog of a print run: the image being printed, the
// printer, the page, the meter and Cancel, centred on the screen. Cancel
// ends the whole run at the job's next test and hides the dialog.
class XDialogPrinting final : public QDialog {
public:
    explicit XDialogPrinting(const XPrinterSettings& printers);
    ~XDialogPrinting() override;
    XDialogPrinting(const XDialogPrinting&) = delete;
    XDialogPrinting& operator=(const XDialogPrinting&) = delete;

    // Text 4328 with the image's file name.
    void SetImageName(const QString& fileName);
    void SetPageText(const QString& text);

    QString ImageText() const;
    QString PrinterText() const;
    QString PageText() const;
    QWidget* CancelButton() const { return m_cancel; }

    void reject() override;

private:
    QLabel* m_imageText;
    QLabel* m_printerText;
    QLabel* m_pageText;
    QWidget* m_cancel;
};
