#pragma once

#include "platform/print/PrintTarget.h"

#include <QImage>
#include <QPainter>

// A print target whose page is an image in memory, painted as a printer's
// page would be: a fresh page of the given size, its memory not yet
// written, or a page the caller lends and reads afterwards.
class ImagePageTarget final : public platform::PrintTarget {
public:
    explicit ImagePageTarget(QSize size);
    explicit ImagePageTarget(QImage& page);

    QSize PageSizePixels() const override;
    int Resolution() const override;
    bool Begin(const QString& title) override;
    QPainter& Painter() override;
    bool NewPage() override;
    void Abort() override;
    int End() override;

    // Whether the job was given up rather than ended.
    bool aborted() const { return m_aborted; }

private:
    QImage m_own;
    QImage& m_page;
    QPainter m_painter;
    bool m_aborted = false;
};

// A blank page of the size, white as paper.
QImage WhitePage(QSize size);
