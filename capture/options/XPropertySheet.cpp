/*
 * Keeps a list of page names and a stack of pages in step, with one index serving m_pages, the
 * list rows and the stack. A click on a name passes through OnNavigationRowChanged to ChangePage,
 * which asks the page in front before SetActivePage moves both widgets. OK checks only the page in
 * front, since the others were checked when the user left them, and then lets every page write
 * back. SetActivePage itself asks no page.
 */
#include "capture/options/XPropertySheet.h"

#include "capture/options/XPropertyPage.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Without a screen to ask, 96 dots per inch is assumed, which gives a width of 110.
int navigationWidthOfScreen(const QScreen* screen)
{
    if (!screen)
        return XPropertySheet::NavigationWidth(96, 96);
    return XPropertySheet::NavigationWidth(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

}  // namespace

XPropertySheet::XPropertySheet(const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_navigation(new QListWidget(this)),
      m_stack(new QStackedWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(caption);
    m_navigation->setFixedWidth(navigationWidthOfScreen(parent ? parent->screen() : QGuiApplication::primaryScreen()));
    m_navigation->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* pages = new QHBoxLayout;
    pages->addWidget(m_navigation);
    pages->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addWidget(m_buttons);

    connect(m_navigation, &QListWidget::currentRowChanged, this, &XPropertySheet::OnNavigationRowChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &XPropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int XPropertySheet::NavigationWidth(qreal dpiX, qreal dpiY)
{
    return dpiX == 96 && dpiY == 96 ? 110 : 130;
}

void XPropertySheet::AddPage(XPropertyPage* page)
{
    m_pages.append(page);
    m_stack->addWidget(page);
    // Blocked so that selecting the first row does not come back through ChangePage while the
    // sheet is being filled.
    const QSignalBlocker blocker(m_navigation);
    m_navigation->addItem(page->caption());
    if (m_pages.size() == 1)
        m_navigation->setCurrentRow(0);
}

void XPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        index = 0;
    // Without the blocker, setCurrentRow would enter ChangePage before the stack has moved, and
    // the page in front would be checked once more.
    const QSignalBlocker blocker(m_navigation);
    m_navigation->setCurrentRow(index);
    m_stack->setCurrentIndex(index);
}

int XPropertySheet::GetActiveIndex() const
{
    return m_stack->currentIndex();
}

XPropertyPage* XPropertySheet::GetActivePage() const
{
    // An empty stack reports index -1, so the list must not be read then.
    return m_pages.isEmpty() ? nullptr : m_pages.at(GetActiveIndex());
}

bool XPropertySheet::ChangePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    // Choosing the page already in front runs no check. On a refusal the list has already moved to
    // the clicked row, so SetActivePage takes it back to the page that stays.
    if (index != GetActiveIndex() && !CheckActivePage()) {
        SetActivePage(GetActiveIndex());
        return false;
    }
    SetActivePage(index);
    return true;
}

void XPropertySheet::OnNavigationRowChanged(int row)
{
    ChangePage(row);
}

bool XPropertySheet::CheckActivePage()
{
    XPropertyPage* page = GetActivePage();
    return !page || page->OnKillActive();
}

void XPropertySheet::WriteBackAllPages()
{
    for (XPropertyPage* page : m_pages)
        page->WriteBack();
}

void XPropertySheet::accept()
{
    if (OnOK())
        QDialog::accept();
}

bool XPropertySheet::OnOK()
{
    if (!CheckActivePage())
        return false;
    WriteBackAllPages();
    return true;
}
