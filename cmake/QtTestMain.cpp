#include <QApplication>
#include <gtest/gtest.h>

// The main of the test programs that need a Qt application. CTest chooses the
// platform: offscreen, or for X11 tests the harness's display through its
// wrapper. Test discovery and a program started by hand without a chosen
// platform run offscreen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
