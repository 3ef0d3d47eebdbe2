#include "ui/plytkon.h"

#include "ui/plytkonDlg.h"

plytkonApp::plytkonApp(int& argc, char** argv) : QApplication(argc, argv) {}

int plytkonApp::InitInstance()
{
    plytkonDlg window;
    if (window.OnInitDialog())
        window.exec();
    return 0;
}
