#pragma once

#include <QDialog>

class QPushButton;

// "About Quorvane": the product, its version and the maker's notice, a link
// to the user's guide, and a button that credits the libraries the program
// is built on.
class XDialogAbout : public QDialog {
public:
    explicit XDialogAbout(QWidget* parent = nullptr);

    QPushButton* linkButton() const { return m_link; }
    QPushButton* creditButton() const { return m_credit; }
    void OnCredit();
    // The text the credit shows.
    static QString CreditText();

private:
    QPushButton* m_link;
    QPushButton* m_credit;
};
