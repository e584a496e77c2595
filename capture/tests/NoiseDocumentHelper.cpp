// A program that shows a long noise document in a frameless scroll area
// (line step 20 pixels) for the scrolling-capture tests. It writes the
// document to the PNG file named by its first argument; "wide" as the second
// makes the document scroll sideways instead. Once shown, it prints its
// window id and the viewport's screen rectangle (x y width height).
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <random>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool wide = argc > 2 && QByteArray(argv[2]) == "wide";
    const QSize size = wide ? QSize(1800, 320) : QSize(480, 2400);
    QImage document(size, QImage::Format_RGB32);
    std::mt19937 random(77);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(document.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    if (!document.save(QString::fromLocal8Bit(argv[1]), "PNG"))
        return 1;
    QScrollArea area;
    area.setWindowFlags(Qt::FramelessWindowHint);
    area.setFrameShape(QFrame::NoFrame);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(document));
    label->setFixedSize(size);
    area.setWidget(label);
    area.verticalScrollBar()->setSingleStep(20);
    area.horizontalScrollBar()->setSingleStep(20);
    area.setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    area.setGeometry(120, 90, wide ? 700 : 480 + area.verticalScrollBar()->sizeHint().width(),
                     wide ? 320 + area.horizontalScrollBar()->sizeHint().height() : 420);
    area.show();
    QTimer::singleShot(700, [&] {
        const QWidget* view = area.viewport();
        const QPoint at = view->mapToGlobal(QPoint(0, 0));
        std::printf("%llu %d %d %d %d\n", static_cast<unsigned long long>(area.winId()), at.x(), at.y(), view->width(),
                    view->height());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
