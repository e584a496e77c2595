// A program with a toolbar, a list, a long read-only text view and a status
// bar for the scroll-target tests: once shown, it prints its window id and
// the screen rectangles (x y width height) of the text view, its viewport and
// the list, then runs until it is ended.
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

namespace {

void printRect(const QWidget* widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    std::printf(" %d %d %d %d", at.x(), at.y(), widget->width(), widget->height());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Shoot"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    auto* list = new QListWidget;
    for (const char* name : {"alpha", "beta", "gamma", "delta"})
        list->addItem(QString::fromLatin1(name));
    auto* text = new QTextEdit;
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    QString lines;
    for (int i = 0; i < 400; ++i)
        lines += QStringLiteral("Line %1 of a long document\n").arg(i);
    text->setPlainText(lines);
    layout->addWidget(list);
    layout->addWidget(text, 2);
    window.setCentralWidget(central);
    window.setGeometry(180, 140, 560, 400);
    window.show();
    QTimer::singleShot(700, [&] {
        std::printf("%llu", static_cast<unsigned long long>(window.winId()));
        printRect(text);
        printRect(text->viewport());
        printRect(list);
        std::printf("\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
