#pragma once

#include <QWidget>

#include <functional>

// "Page(s): n" under a print sheet's preview, with n from the preview of
// that sheet.
class XWndPrintPageNum final : public QWidget {
public:
    XWndPrintPageNum(std::function<int()> pages, QWidget* parent);

    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<int()> m_pages;
};
