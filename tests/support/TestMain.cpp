// Runs GoogleTest inside a Qt application object, so tests can use sockets,
// timers and (for the window tests) widgets with a real event loop.
#include <gtest/gtest.h>

#ifdef PLYTKON_WIDGET_TESTS
#include <QApplication>
#include <QTemporaryDir>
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
#ifdef PLYTKON_WIDGET_TESTS
    // What windows keep between runs goes to a folder of this run's own, never the user's.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
#endif
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
