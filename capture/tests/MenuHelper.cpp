// A program with a menu bar ("File" with a submenu) and a context menu for
// the menu capture tests. Once shown it prints "window <id>", then
// "item <x> <y> <w> <h>" for the File item of its menu bar, and "menu <x> <y>
// <w> <h>" for every menu it shows, in screen coordinates; it runs until it
// is ended. Arguments: the window's x and y.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

namespace {

void print(const char* what, const QRect& r)
{
    std::printf("%s %d %d %d %d\n", what, r.x(), r.y(), r.width(), r.height());
    std::fflush(stdout);
}

// Reports each menu where it appears.
class MenuReporter final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* menu = qobject_cast<QMenu*>(watched))
                QTimer::singleShot(0, menu, [menu] { print("menu", menu->geometry()); });
        return false;
    }
};

void fill(QMenu* menu, const QString& prefix)
{
    for (int i = 1; i <= 6; ++i)
        menu->addAction(QStringLiteral("%1 entry %2").arg(prefix).arg(i));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MenuReporter reporter;
    app.installEventFilter(&reporter);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("menu-helper"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    fill(file, QStringLiteral("File"));
    fill(file->addMenu(QStringLiteral("&Recent")), QStringLiteral("Recent"));
    window.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Undo"));
    auto* area = new QLabel(QStringLiteral("Right-click for a menu"));
    area->setAlignment(Qt::AlignCenter);
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* context = new QMenu(area);
    fill(context, QStringLiteral("Context"));
    fill(context->addMenu(QStringLiteral("More")), QStringLiteral("More"));
    QObject::connect(area, &QWidget::customContextMenuRequested,
                     [area, context](const QPoint& at) { context->popup(area->mapToGlobal(at)); });
    window.setCentralWidget(area);
    const int x = argc > 2 ? std::atoi(argv[1]) : 200, y = argc > 2 ? std::atoi(argv[2]) : 150;
    window.setGeometry(x, y, 640, 420);
    window.show();
    QTimer::singleShot(700, [&] {
        std::printf("window %llu\n", static_cast<unsigned long long>(window.winId()));
        QMenuBar* bar = window.menuBar();
        const QRect item = bar->actionGeometry(file->menuAction());
        print("item", QRect(bar->mapToGlobal(item.topLeft()), item.size()));
    });
    return QApplication::exec();
}
