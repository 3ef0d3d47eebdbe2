// Runs GoogleTest inside a Qt application object, so tests can use sockets,
// timers and (for the window tests) widgets with a real event loop.
#include <gtest/gtest.h>

#ifdef PLYTKON_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // Window tests run without a display unless the caller chose a platform (Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
