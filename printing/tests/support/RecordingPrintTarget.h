#pragma once

#include "platform/print/PrintTarget.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

// A print target that keeps what is drawn on it instead of printing: the
// job's steps in order, every image drawn with its rectangles, every text
// with its position and font, every filled rectangle. Failures of the
// printer are scripted.
class RecordingPrintTarget final : public platform::PrintTarget {
public:
    struct Image {
        int page = 0;  // counted from 1
        QRectF target;
        QRectF source;
        QSize size;    // of the image handed over
        QImage image;  // kept only while images are kept
    };
    struct Text {
        int page = 0;
        QPointF position;  // of the baseline's start
        int pixelSize = 0;
        QString text;
        QColor color;
    };
    struct Fill {
        int page = 0;
        QRectF rect;
        QColor color;
    };

    explicit RecordingPrintTarget(QSize page = QSize(5100, 6600), int resolution = 600);
    ~RecordingPrintTarget() override;

    // --- What was drawn ---
    // "begin <document>", "page" for each new page, "end", "abort".
    const QStringList& steps() const { return m_steps; }
    const QList<Image>& images() const { return m_images; }
    const QList<Text>& texts() const { return m_texts; }
    const QList<Fill>& fills() const { return m_fills; }
    // The page being drawn, from 1; 0 before the job begins.
    int page() const { return m_page; }
    void clear();

    // --- Scripted behaviour ---
    void setBeginFails(bool fails) { m_beginFails = fails; }
    // The new page with this number (2 is the first new page) fails.
    void setNewPageFailsAt(int page) { m_newPageFailsAt = page; }
    void setEndResult(int result) { m_endResult = result; }
    // Images are kept unless told otherwise (large prints).
    void setKeepImages(bool keep) { m_keepImages = keep; }
    // Called after each image is recorded.
    void setOnImage(std::function<void(const Image&)> onImage) { m_onImage = std::move(onImage); }

    // --- platform::PrintTarget ---
    QSize PageSizePixels() const override { return m_pageSize; }
    int Resolution() const override { return m_resolution; }
    bool Begin(const QString& documentName) override;
    QPainter& Painter() override { return m_painter; }
    bool NewPage() override;
    void Abort() override;
    int End() override;

private:
    class Device;
    class Engine;
    friend class Engine;

    QSize m_pageSize;
    int m_resolution;
    std::unique_ptr<Device> m_device;
    QPainter m_painter;
    QStringList m_steps;
    QList<Image> m_images;
    QList<Text> m_texts;
    QList<Fill> m_fills;
    int m_page = 0;
    bool m_beginFails = false;
    int m_newPageFailsAt = 0;
    int m_endResult = 1;
    bool m_keepImages = true;
    std::function<void(const Image&)> m_onImage;
};

// A target that forwards to one the test keeps, for code that takes its
// print targets over (XPrinterSettings' target factory).
std::unique_ptr<platform::PrintTarget> BorrowPrintTarget(platform::PrintTarget& target);
