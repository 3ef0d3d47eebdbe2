#include "ui/AboutDlg.h"

#include "okno/Obrazki.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kOk = 1;
constexpr int kIconSide = 32;
const QString kWordListSource = QStringLiteral("Lista słów: projekt sjp.pl (https://sjp.pl),\nlicencja CC BY 4.0.");

} // namespace

AboutDlg::AboutDlg(QWidget* parent) : Okno(parent, QStringLiteral("O Plytkon"), {235, 55})
{
    auto* icon = AddAt(0, {uklad::ToPixels({11, 17, 20, 20}).topLeft(), QSize{kIconSide, kIconSide}}, new QLabel(this));
    Add(0, {40, 10, 119, 8}, new QLabel(QStringLiteral("Plytkon wersja " PLYTKON_VERSION), this));
    // The word list's source, as its licence asks, in the box's free space under the version.
    Add(0, {40, 24, 135, 20}, new QLabel(kWordListSource, this));
    auto* ok = Add(kOk, {178, 7, 50, 14}, new QPushButton(QStringLiteral("OK"), this));
    icon->setPixmap(obrazki::IconPicture(kIconSide, qApp->devicePixelRatio()));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AboutDlg::accept);
}
