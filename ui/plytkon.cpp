#include "ui/plytkon.h"

#include "net/SiecTcp.h"
#include "ui/plytkonDlg.h"

#include <QLibraryInfo>

plytkonApp::plytkonApp(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallToolkitTranslations(toolkitTranslations, QLocale::system());
}

bool plytkonApp::InstallToolkitTranslations(QTranslator& translator, const QLocale& locale)
{
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

int plytkonApp::InitInstance()
{
    plytkonDlg window(std::make_unique<SiecTcp>());
    if (window.OnInitDialog())
        window.exec();
    return 0;
}
