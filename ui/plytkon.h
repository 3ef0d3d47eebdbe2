#pragma once
// The application: one main window for one game, then the program ends.

#include <QApplication>

class plytkonApp : public QApplication {
    Q_OBJECT
public:
    plytkonApp(int& argc, char** argv);

    // Runs the main window; returns 0 when it has closed. Qt's sockets need no start-up of
    // their own, so nothing can fail before the window.
    int InitInstance();
};
