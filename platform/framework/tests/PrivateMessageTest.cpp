/*
 * Exercises the message layer on QObject receivers, where a MessageMap attached to an object
 * routes numbered messages to handlers. A send returns the handler's result at once, a post is
 * delivered only when the event loop runs, and a send from another thread waits for the receiver's
 * thread to handle it. The tests thus need a QCoreApplication on the main thread, and each builds
 * its own receivers, so no state passes between them.
 */
#include "platform/framework/MessageMap.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

constexpr uint WM_TEST = WM_USER + 2;

// A receiver that also counts what reaches its own event handling.
class Receiver : public QObject {
public:
    using QObject::QObject;
    int unhandled = 0;

protected:
    // Called only for messages that no map has taken, which is how the tests tell handled from
    // unhandled ones. Other custom events are not counted.
    void customEvent(QEvent* event) override
    {
        if (event->type() == PrivateMessageEvent::eventType())
            ++unhandled;
    }
};

}  // namespace

TEST(PrivateMessage, KeepsTheSystemNumbers)
{
    EXPECT_EQ(WM_USER, 0x400u);
    EXPECT_EQ(WM_APP, 0x8000u);
    EXPECT_EQ(WM_APP + 13, 0x800Du);
}

TEST(PrivateMessage, SendReturnsTheHandlersResultAndPostWaitsForTheLoop)
{
    Receiver receiver;
    // The map becomes a child of the receiver, which deletes it.
    auto* map = new MessageMap(&receiver);
    QList<std::pair<WPARAM, LPARAM>> seen;
    // Returning w + 1 shows that the result comes from this handler and not from the default of 0.
    map->on(WM_TEST, [&](WPARAM w, LPARAM l) {
        seen.append({w, l});
        return LRESULT(w + 1);
    });

    EXPECT_EQ(sendMessage(&receiver, WM_TEST, 41, -7), 42);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], (std::pair<WPARAM, LPARAM>{41, -7}));

    // Full-width values survive: pointers travel in wParam and lParam.
    const WPARAM big = ~WPARAM(0) - 1;
    // The handler adds 1 to big - 1 and gives big, so a value cut to 32 bits on the way would fail
    // here.
    EXPECT_EQ(sendMessage(&receiver, WM_TEST, big - 1, LPARAM(-1)), LRESULT(big));

    // Two sends have filled two entries by now; the third may appear only after processEvents.
    EXPECT_TRUE(postMessage(&receiver, WM_TEST, 5, 6));
    EXPECT_EQ(seen.size(), 2) << "posted messages wait for the event loop";
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[2], (std::pair<WPARAM, LPARAM>{5, 6}));

    EXPECT_EQ(sendMessage(&receiver, WM_APP + 1, 1, 1), 0) << "no handler";
    EXPECT_EQ(receiver.unhandled, 1) << "unhandled messages reach the receiver itself";

    map->remove(WM_TEST);
    // With its handler gone the message falls back to the result 0, the same as for a null
    // receiver.
    EXPECT_EQ(sendMessage(&receiver, WM_TEST), 0);
    EXPECT_EQ(sendMessage(nullptr, WM_TEST), 0);
    EXPECT_FALSE(postMessage(nullptr, WM_TEST));
}

TEST(PrivateMessage, SendFromAWorkerRunsOnTheReceiversThreadAndWaits)
{
    Receiver receiver;
    auto* map = new MessageMap(&receiver);
    QThread* handledOn = nullptr;
    map->on(WM_TEST, [&](WPARAM w, LPARAM) {
        handledOn = QThread::currentThread();
        return LRESULT(w * 2);
    });

    LRESULT result = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] { result = sendMessage(&receiver, WM_TEST, 21); }));
    // The loop must run here, or the worker's send would wait for a thread that handles no events.
    // The finished signal comes from another thread and is queued, so a worker that ends before
    // exec still stops the loop.
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // A QThread must not be destroyed while it runs, and result may be read only once the worker
    // has ended.
    worker->wait();

    EXPECT_EQ(result, 42);
    EXPECT_EQ(handledOn, QCoreApplication::instance()->thread());
}

TEST(PrivateMessage, SendToDescendantsWalksDepthFirst)
{
    QObject root;
    root.setObjectName("root");
    auto* a = new QObject(&root);
    a->setObjectName("a");
    auto* a1 = new QObject(a);
    a1->setObjectName("a1");
    auto* b = new QObject(&root);
    b->setObjectName("b");

    QStringList order;
    // The root gets a handler as well, so its absence from the expected order proves that it is
    // left out.
    for (QObject* o : {&root, a, a1, b}) {
        auto* map = new MessageMap(o);
        map->on(WM_TEST, [&order, o](WPARAM, LPARAM) {
            order.append(o->objectName());
            return LRESULT(0);
        });
    }
    sendMessageToDescendants(&root, WM_TEST);
    // The message maps are children too; they ignore what is not theirs.
    EXPECT_EQ(order, (QStringList{"a", "a1", "b"}));
}

TEST(PrivateMessage, RegisteredMessagesAreStablePerName)
{
    // Registered numbers lie above the WM_USER and WM_APP bases, and 0 is left to mean that no
    // number was given.
    const uint cover = registerMessage("CoverWndCapture");
    EXPECT_GE(cover, 0xC000u);
    EXPECT_LE(cover, 0xFFFFu);
    EXPECT_EQ(registerMessage("CoverWndCapture"), cover);
    EXPECT_NE(registerMessage("coverwndcapture"), cover);
    EXPECT_NE(registerMessage("Other"), cover);
    EXPECT_EQ(registerMessage(QString()), 0u);
}
