// The start-up reference: a Qt program that shows one empty dialog and nothing else.

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    return dialog.exec();
}
