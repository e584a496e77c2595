#pragma once

#include "capture/options/XPropertyPage.h"
#include "settings/CaptureSettings.h"

struct CaptureSheetRunners;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// What a capture does and where its picture goes: the pointer, the colours,
// the resolution and the clipboard, printer and file destinations.
class XPropertyPageCapture : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageCapture(CaptureSettings& record, const CaptureSheetRunners& runners, QWidget* parent = nullptr);

    bool OnKillActive() override;
    void WriteBack() override;

    QComboBox* resolutionCombo() const { return m_resolutionCombo; }
    QLineEdit* resolutionEdit() const { return m_resolutionEdit; }
    QGroupBox* printerOptions() const { return m_printerOptions; }
    QGroupBox* fileOptions() const { return m_fileOptions; }

private:
    void ApplyEnabling();
    void OnSetFile();

    CaptureSettings& m_record;
    const CaptureSheetRunners& m_runners;
    CaptureSettings m_copy;
    QCheckBox* m_bringTop;
    QCheckBox* m_hideMouse;
    QComboBox* m_color;
    QButtonGroup* m_resType;
    QComboBox* m_resolutionCombo;
    QLineEdit* m_resolutionEdit;
    QCheckBox* m_sendClip;
    QCheckBox* m_sendPrinter;
    QCheckBox* m_sendFile;
    QGroupBox* m_printerOptions;
    QCheckBox* m_usePrintDlg;
    QGroupBox* m_fileOptions;
    QButtonGroup* m_fileOpt;
};

// The name "Set File" takes for the automatic captures, from the name the
// user chose and the current one: a name without an extension takes the
// current one's. Empty, after telling the user, for a document-type (.qvd)
// name: the automatic saves cannot write one.
QString AutoSaveNameFromChoice(const QString& chosen, const QString& current);
