#pragma once

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QListWidget;
class QStackedWidget;
class XPropertyPage;

// A settings sheet: the list of its page names beside the page in front, OK
// and Cancel below, no Apply. A page is checked when the user leaves it and
// stays in front when it refuses.
class XPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit XPropertySheet(const QString& caption, QWidget* parent = nullptr);

    // The sheet owns the page.
    void AddPage(XPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    XPropertyPage* GetPage(int index) const { return m_pages.at(index); }
    // An index the sheet has no page for brings the first page to the front.
    void SetActivePage(int index);
    int GetActiveIndex() const;
    XPropertyPage* GetActivePage() const;
    // Moves to the page as a click on its name does: the page in front is
    // checked first, and a refusal keeps it.
    bool ChangePage(int index);

    QListWidget* navigation() const { return m_navigation; }
    QDialogButtonBox* buttons() const { return m_buttons; }

    // The width of the page list: 110 at 96 dots per inch both ways, else 130.
    static int NavigationWidth(qreal dpiX, qreal dpiY);

    // OK, however it is given: the sheet closes only when OnOK agrees.
    void accept() override;

protected:
    // The page in front is checked, then every page writes its copy back;
    // false keeps the sheet open. Sheets that store more override it.
    virtual bool OnOK();
    bool CheckActivePage();
    void WriteBackAllPages();

private:
    void OnNavigationRowChanged(int row);

    QList<XPropertyPage*> m_pages;
    QListWidget* m_navigation;
    QStackedWidget* m_stack;
    QDialogButtonBox* m_buttons;
};
