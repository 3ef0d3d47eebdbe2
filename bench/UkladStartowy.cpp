// Writes the program's first window as it opens for a new player (the connection dialog over
// the main window's place, with the answers it remembers) to a file of plain widget values,
// for the start-up reference that shows the same widgets without the program (PodobnyDialog).
//
// usage: plytkon_uklad_startowy <file>

#include "UkladDialogu.h"

#include "okno/StartowyDlg.h"
#include "okno/Uklad.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: plytkon_uklad_startowy <file>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget mainWindow;
    mainWindow.resize(uklad::ToPixels({{0, 0}, uklad::kMainWindow}).size());
    StartowyDlg dialog(&mainWindow);
    dialog.Take(StartowyDlg::LastAnswers());
    bool written = false;
    QTimer::singleShot(0, &dialog, [&] {
        written = uklad_dialogu::Write(uklad_dialogu::Read(dialog), QString::fromLocal8Bit(argv[1]));
        dialog.reject();
    });
    dialog.exec();
    if (!written)
        std::fprintf(stderr, "could not write %s\n", argv[1]);
    return written ? 0 : 1;
}
