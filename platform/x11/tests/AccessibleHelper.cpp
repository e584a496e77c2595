// A program with a list and a toolbar for the accessibility tests: once shown,
// it prints its window id, the screen rectangle of its third list item and
// that of its toolbar button, then runs until it is ended.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    QAction* shoot = tools->addAction(QStringLiteral("Shoot"));
    auto* list = new QListWidget;
    for (const char* name : {"alpha", "beta", "gamma", "delta", "epsilon"})
        list->addItem(QString::fromLatin1(name));
    window.setCentralWidget(list);
    window.setGeometry(240, 200, 360, 280);
    window.show();
    QTimer::singleShot(700, [&] {
        const QRect item = list->visualItemRect(list->item(2));
        const QPoint itemAt = list->viewport()->mapToGlobal(item.topLeft());
        QWidget* button = tools->widgetForAction(shoot);
        const QPoint buttonAt = button->mapToGlobal(QPoint(0, 0));
        std::printf("%llu %d %d %d %d %d %d %d %d\n", static_cast<unsigned long long>(window.winId()), itemAt.x(),
                    itemAt.y(), item.width(), item.height(), buttonAt.x(), buttonAt.y(), button->width(),
                    button->height());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
