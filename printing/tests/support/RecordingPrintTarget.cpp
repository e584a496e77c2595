#include "printing/tests/support/RecordingPrintTarget.h"

#include <QPaintEngine>
#include <QTextItem>

#include <climits>

class RecordingPrintTarget::Engine final : public QPaintEngine {
public:
    explicit Engine(RecordingPrintTarget& owner) : QPaintEngine(QPaintEngine::AllFeatures), m_owner(owner) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        Image record{m_owner.m_page, mapped(target), source, image.size(), {}};
        if (m_owner.m_keepImages)
            record.image = image.copy();
        m_owner.m_images.append(record);
        if (m_owner.m_onImage)
            m_owner.m_onImage(m_owner.m_images.constLast());
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont font = item.font();
        m_owner.m_texts.append(
            {m_owner.m_page, painter()->transform().map(p), font.pixelSize(), item.text(), painter()->pen().color()});
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_owner.m_fills.append({m_owner.m_page, mapped(rects[i]), painter()->brush().color()});
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    QRectF mapped(const QRectF& r) const { return painter()->transform().mapRect(r); }

    RecordingPrintTarget& m_owner;
};

class RecordingPrintTarget::Device final : public QPaintDevice {
public:
    Device(RecordingPrintTarget& owner) : m_owner(owner), m_engine(owner) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_owner.m_pageSize.width();
        case PdmHeight:
            return m_owner.m_pageSize.height();
        case PdmWidthMM:
            return m_owner.m_pageSize.width() * 254 / (10 * m_owner.m_resolution);
        case PdmHeightMM:
            return m_owner.m_pageSize.height() * 254 / (10 * m_owner.m_resolution);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_owner.m_resolution;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    RecordingPrintTarget& m_owner;
    mutable Engine m_engine;
};

RecordingPrintTarget::RecordingPrintTarget(QSize page, int resolution)
    : m_pageSize(page), m_resolution(resolution), m_device(std::make_unique<Device>(*this))
{
}

RecordingPrintTarget::~RecordingPrintTarget()
{
    if (m_painter.isActive())
        m_painter.end();
}

void RecordingPrintTarget::clear()
{
    m_steps.clear();
    m_images.clear();
    m_texts.clear();
    m_fills.clear();
    m_page = 0;
}

bool RecordingPrintTarget::Begin(const QString& documentName)
{
    if (m_beginFails)
        return false;
    m_steps.append(QStringLiteral("begin ") + documentName);
    m_page = 1;
    return m_painter.begin(m_device.get());
}

bool RecordingPrintTarget::NewPage()
{
    if (m_page + 1 == m_newPageFailsAt)
        return false;
    ++m_page;
    m_steps.append(QStringLiteral("page"));
    return true;
}

void RecordingPrintTarget::Abort()
{
    m_steps.append(QStringLiteral("abort"));
    if (m_painter.isActive())
        m_painter.end();
}

int RecordingPrintTarget::End()
{
    m_steps.append(QStringLiteral("end"));
    if (m_painter.isActive())
        m_painter.end();
    return m_endResult;
}

namespace {

class BorrowedTarget final : public platform::PrintTarget {
public:
    explicit BorrowedTarget(platform::PrintTarget& target) : m_target(target) {}
    QSize PageSizePixels() const override { return m_target.PageSizePixels(); }
    int Resolution() const override { return m_target.Resolution(); }
    bool Begin(const QString& documentName) override { return m_target.Begin(documentName); }
    QPainter& Painter() override { return m_target.Painter(); }
    bool NewPage() override { return m_target.NewPage(); }
    void Abort() override { m_target.Abort(); }
    int End() override { return m_target.End(); }

private:
    platform::PrintTarget& m_target;
};

}  // namespace

std::unique_ptr<platform::PrintTarget> BorrowPrintTarget(platform::PrintTarget& target)
{
    return std::make_unique<BorrowedTarget>(target);
}
