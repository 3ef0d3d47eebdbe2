#include "okno/plytkon.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    // Answered before the application object exists, so that they need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString answer = plytkonApp::AnswerWithoutWindow(arguments); !answer.isEmpty()) {
        QTextStream(stdout) << answer;
        return 0;
    }

    plytkonApp app(argc, argv);
    return app.InitInstance();
}
