#pragma once

#include <QDialog>

class QPushButton;

// "About Quorvane": the product, its version and the maker's notice, with a
// button that credits the libraries the pictures are read and written with.
class XDialogAbout : public QDialog {
public:
    explicit XDialogAbout(QWidget* parent = nullptr);

    QPushButton* creditButton() const { return m_credit; }
    void OnCredit();

private:
    QPushButton* m_credit;
};
