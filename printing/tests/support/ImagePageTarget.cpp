#include "printing/tests/support/ImagePageTarget.h"

ImagePageTarget::ImagePageTarget(QSize size) : m_own(size, QImage::Format_RGB32), m_page(m_own) {}

ImagePageTarget::ImagePageTarget(QImage& page) : m_page(page) {}

QSize ImagePageTarget::PageSizePixels() const
{
    return m_page.size();
}

int ImagePageTarget::Resolution() const
{
    return 300;
}

bool ImagePageTarget::Begin(const QString&)
{
    return m_painter.begin(&m_page);
}

QPainter& ImagePageTarget::Painter()
{
    return m_painter;
}

bool ImagePageTarget::NewPage()
{
    return true;
}

void ImagePageTarget::Abort()
{
    m_aborted = true;
    m_painter.end();
}

int ImagePageTarget::End()
{
    return m_painter.end() ? 1 : -1;
}

QImage WhitePage(QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}
