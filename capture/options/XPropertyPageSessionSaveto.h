#pragma once

#include "capture/options/XPropertyPage.h"

#include <cstdint>

struct CaptureSheetRunners;
struct SessionCaptureSettings;
class QComboBox;
class QLineEdit;
class QPushButton;

// The session sheet's "Save To": the file format of the shots and the path
// they are numbered from; the path's extension follows the format.
class XPropertyPageSessionSaveto : public XPropertyPage {
    Q_OBJECT
public:
    XPropertyPageSessionSaveto(SessionCaptureSettings& record, const CaptureSheetRunners& runners,
                               QWidget* parent = nullptr);

    // Entry n is format n.
    QComboBox* formatCombo() const { return m_format; }
    QLineEdit* pathEdit() const { return m_path; }
    QPushButton* browseButton() const { return m_browse; }

    bool OnKillActive() override;
    void WriteBack() override;

private:
    void OnFormatChanged(int format);
    void OnBrowse();

    SessionCaptureSettings& m_record;
    const CaptureSheetRunners& m_runners;
    int32_t m_formatValue;
    QString m_saveTo;
    QComboBox* m_format;
    QLineEdit* m_path;
    QPushButton* m_browse;
};
