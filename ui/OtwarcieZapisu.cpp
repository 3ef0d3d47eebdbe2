#include "ui/OtwarcieZapisu.h"

#include "net/PlikZapisu.h"
#include "net/Tekst.h"
#include "ui/Foldery.h"
#include "ui/PowtorkaDlg.h"
#include "zapis/ZapisPartii.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>

#include <memory>

namespace {

const QString kTitle = QStringLiteral("Otwórz zapis partii");
constexpr int kShownAfterMs = 400;

struct Wynik {
    std::optional<Partia> game;
    QString blad;
};

} // namespace

std::optional<Partia> OtwarcieZapisu::Czytaj(const QString& path, QString& blad)
{
    const QString name = QFileInfo(path).fileName();
    const PlikZapisu::Tresc bytes = PlikZapisu::Czytaj(path, ZapisPartii::kNajwiekszyZapis);
    if (!bytes.bytes) {
        blad = QStringLiteral("Nie mogę otworzyć pliku „%1”: %2.")
                   .arg(name, bytes.size > 0 ? QString::fromStdString(ZapisPartii::ZaDlugi(bytes.size)) : bytes.powod);
        return std::nullopt;
    }
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(*bytes.bytes));
    if (!read.partia)
        blad = QStringLiteral("Plik „%1” nie jest zapisem partii, który ten program umie odczytać: wiersz %2: %3.")
                   .arg(name)
                   .arg(read.wiersz)
                   .arg(QString::fromStdString(read.powod));
    return read.partia;
}

void OtwarcieZapisu::Wybierz(QWidget* parent)
{
    const QString path = Foldery::Open(parent, Foldery::Rodzaj::Zapisy, kTitle, kPliki);
    if (!path.isEmpty())
        Otworz(parent, path);
}

OtwarcieZapisu* OtwarcieZapisu::Otworz(QWidget* parent, const QString& path) { return new OtwarcieZapisu(parent, path); }

// The reading thread is never waited for: when the parent has closed or the waiting was
// cancelled, what it read is dropped, and it ends by itself.
OtwarcieZapisu::OtwarcieZapisu(QWidget* parent, const QString& path) : QObject(parent), parent(parent)
{
    waiting = new QProgressDialog(QStringLiteral("Czytam zapis partii „%1”…").arg(QFileInfo(path).fileName()),
                                  QStringLiteral("Anuluj"), 0, 0, parent);
    waiting->setWindowTitle(kTitle);
    waiting->setMinimumDuration(kShownAfterMs);
    connect(waiting, &QProgressDialog::canceled, this, &OtwarcieZapisu::Anuluj);
    auto result = std::make_shared<Wynik>();
    QThread* reading = QThread::create([path, result] { result->game = Czytaj(path, result->blad); });
    connect(reading, &QThread::finished, reading, &QObject::deleteLater);
    connect(reading, &QThread::finished, this, [this, result] { Done(result->game, result->blad); });
    reading->start();
}

void OtwarcieZapisu::Anuluj() { Done(std::nullopt, {}); }

void OtwarcieZapisu::Done(const std::optional<Partia>& game, const QString& blad)
{
    if (done)
        return; // cancelled, and the file came after all
    done = true;
    waiting->disconnect(this);
    waiting->deleteLater();
    deleteLater();
    PowtorkaDlg* replay = nullptr;
    if (game && parent) {
        replay = PowtorkaDlg::Pokaz(*game, parent);
    } else if (!blad.isEmpty() && parent) {
        auto* box = new QMessageBox(QMessageBox::Warning, kTitle, blad, QMessageBox::Ok, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    emit Otwarto(replay);
}
