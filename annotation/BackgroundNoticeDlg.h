#pragma once

#include <QDialog>

class QCheckBox;

// "Quorvane Notice": tells the user that the program keeps running in the
// tray after its window was hidden. OK stores the check box in the run
// setting ShowRunInBgMsg, so unticking it stops the notice for good.
class CBackgroundNoticeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBackgroundNoticeDlg(QWidget* parent = nullptr);

    QCheckBox& ShowAgainBox() const { return *m_showAgain; }
    void accept() override;

private:
    QCheckBox* m_showAgain = nullptr;
};
