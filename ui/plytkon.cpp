#include "ui/plytkon.h"

#include "net/SiecTcp.h"
#include "ui/plytkonDlg.h"

plytkonApp::plytkonApp(int& argc, char** argv) : QApplication(argc, argv) {}

int plytkonApp::InitInstance()
{
    plytkonDlg window(std::make_unique<SiecTcp>());
    if (window.OnInitDialog())
        window.exec();
    return 0;
}
