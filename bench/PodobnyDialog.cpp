// The like-for-like start-up reference: a bare Qt dialog holding the program's first window's
// widgets, places and texts (written beside it by plytkon_uklad_startowy), and nothing else.

#include "UkladDialogu.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    uklad_dialogu::Build(uklad_dialogu::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/startowy.uklad")),
                         dialog);
    return dialog.exec();
}
