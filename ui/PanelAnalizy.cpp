#include "ui/PanelAnalizy.h"

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "dziennik/Analizy.h"
#include "dziennik/Baza.h"
#include "model/Pisownia.h"
#include "ui/Zasoby.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tekst(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Lines(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text << Tekst(line);
    return text.join(u'\n');
}

// How the analysis names a move, as the game's record does.
const QString kNotation = QStringLiteral("Zapis ruchu: 8H – słowo od wiersza 8, kolumny H, poziomo; H8 – pionowo; "
                                         "litery w nawiasach leżały już na planszy; mała litera to mydło.");
const QString kNotationInFull =
    QStringLiteral("Ruchy są zapisane jak w zapisie partii, np. „8H A(K)T +6”: najpierw pole pierwszej litery "
                   "słowa, numer wiersza przed literą kolumny, gdy słowo biegnie poziomo (8H), a litera kolumny "
                   "przed numerem wiersza, gdy biegnie pionowo (H8); potem słowo, w którym litery w nawiasach "
                   "leżały już na planszy, a pozostałe położył ten ruch; na końcu punkty ruchu.\n") +
    QString::fromUtf8(kPisowniaMydla);

QPlainTextEdit* ReadOnlyText(QWidget* parent)
{
    auto* text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    text->setToolTip(kNotationInFull);
    return text;
}

} // namespace

PanelAnalizy::PanelAnalizy(QWidget* parent, const Slownik* list) : QWidget(parent), givenList(list)
{
    analyse = new QPushButton(QStringLiteral("&Analiza"), this);
    analyse->setToolTip(QStringLiteral("Porównaj każdy ruch z najlepszym możliwym z tego samego stojaka"));
    halt = new QPushButton(QStringLiteral("&Zatrzymaj"), this);
    halt->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setTextVisible(true);
    status = new QLabel(this);
    status->setWordWrap(true);
    notation = new QLabel(kNotation, this);
    notation->setWordWrap(true);
    notation->setToolTip(kNotationInFull);
    turns = new QListWidget(this);
    chosen = ReadOnlyText(this);
    accounts = ReadOnlyText(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(analyse);
    buttons->addWidget(halt);
    buttons->addWidget(progress, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(status);
    layout->addWidget(notation);
    layout->addWidget(turns, 3);
    layout->addWidget(chosen, 1);
    layout->addWidget(accounts, 1);

    connect(analyse, &QPushButton::clicked, this, &PanelAnalizy::Run);
    connect(halt, &QPushButton::clicked, this, &PanelAnalizy::Stop);
    connect(turns, &QListWidget::currentRowChanged, this, &PanelAnalizy::ShowChosen);
}

PanelAnalizy::~PanelAnalizy()
{
    stop = true;
    Join();
}

void PanelAnalizy::Open(std::vector<Zdarzenie> recorded, const QString& gamesFile, qint64 gameNr)
{
    stop = true;
    Join();
    ++run;
    finished = true;
    halt->setEnabled(false);
    events = std::move(recorded);
    file = gamesFile;
    game = gameNr;
    analysis.reset();
    if (!file.isEmpty() && game != 0)
        analysis = Analizy(Baza(file)).Wczytaj(game);
    const std::size_t known = Analizator::TurnsToAnalyse(events);
    progress->setRange(0, static_cast<int>(std::max<std::size_t>(known, 1)));
    progress->setValue(analysis ? static_cast<int>(analysis->turns.size()) : 0);
    analyse->setEnabled(known > 0);
    status->setText(known == 0 ? QStringLiteral("Zapis nie zna stojaka żadnego ruchu: nie ma czego analizować") : QString());
    ShowAnalysis();
}

void PanelAnalizy::Run()
{
    if (IsRunning() || events.empty())
        return;
    Join();
    if (!loaded) {
        leaves = ZainstalowaneZostawki();
        if (!givenList)
            installedList = ZainstalowanaLista();
        loaded = true;
    }
    const Slownik* list = givenList ? givenList : installedList ? &*installedList : nullptr;
    if (!list) {
        status->setText(QStringLiteral("Brak listy słów: analiza jest niemożliwa"));
        return;
    }
    stop = false;
    finished = false;
    analyse->setEnabled(false);
    halt->setEnabled(true);
    progress->setValue(0);
    status->setText(QStringLiteral("Analiza trwa…"));
    worker = std::thread([this, list, recorded = events, ofRun = ++run] {
        Analizator analyser(*list, leaves);
        analyser.StopWhen(&stop); // a panel that closes waits for no turn
        Analiza result = analyser.Analyse(recorded, [this, ofRun](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(this, [this, done, total, ofRun] {
                if (ofRun != run)
                    return;
                progress->setValue(static_cast<int>(done));
                emit Progressed(static_cast<int>(done), static_cast<int>(total));
            }, Qt::QueuedConnection);
            return !stop;
        });
        QMetaObject::invokeMethod(this, [this, result = std::move(result), ofRun]() mutable { Done(std::move(result), ofRun); },
                                  Qt::QueuedConnection);
    });
}

void PanelAnalizy::Stop() { stop = true; }

void PanelAnalizy::Done(Analiza result, int ofRun)
{
    if (ofRun != run)
        return;
    Join();
    finished = true;
    analysis = std::move(result);
    halt->setEnabled(false);
    analyse->setEnabled(true);
    status->setText(analysis->complete ? QString()
                                       : QStringLiteral("Analizę zatrzymano: przeanalizowane ruchy: %1")
                                             .arg(analysis->turns.size()));
    if (analysis->complete)
        Keep();
    ShowAnalysis();
    emit Finished();
}

// Only a whole analysis is kept: a stopped one is shown, and asked for again the next time.
void PanelAnalizy::Keep() const
{
    if (file.isEmpty() || game == 0)
        return;
    const Baza games(file);
    if (!Analizy(games).Zapisz(game, *analysis))
        status->setText(QStringLiteral("Nie mogę zapisać analizy: %1").arg(games.Blad().Komunikat()));
}

void PanelAnalizy::Join()
{
    if (worker.joinable())
        worker.join();
}

void PanelAnalizy::ShowAnalysis()
{
    turns->clear();
    chosen->clear();
    accounts->clear();
    if (!analysis)
        return;
    for (const OcenaRuchu& turn : analysis->turns)
        turns->addItem(Tekst(opis::Wiersz(turn, *analysis)));
    QStringList lines;
    for (const Bilans& account : Bilans::Of(*analysis))
        lines << Tekst(opis::Bilansu(account, *analysis));
    accounts->setPlainText(lines.join(u'\n'));
}

void PanelAnalizy::HideTurnList() { turns->hide(); }

void PanelAnalizy::ShowTurn(int nr)
{
    if (!analysis)
        return;
    const auto found = std::ranges::find(analysis->turns, nr, &OcenaRuchu::nr);
    if (found == analysis->turns.end()) {
        const QSignalBlocker quiet(turns);
        turns->setCurrentRow(-1);
        chosen->clear();
        emit BestMoveChosen(nr, {});
        return;
    }
    {
        const QSignalBlocker quiet(turns); // told once, below, whether or not the row changes
        turns->setCurrentRow(static_cast<int>(found - analysis->turns.begin()));
    }
    ShowChosen();
}

void PanelAnalizy::ShowChosen()
{
    const int row = turns->currentRow();
    if (!analysis || row < 0 || row >= static_cast<int>(analysis->turns.size()))
        return;
    const OcenaRuchu& turn = analysis->turns[static_cast<std::size_t>(row)];
    chosen->setPlainText(Lines(opis::Tura(turn)));
    emit BestMoveChosen(turn.nr, turn.best ? turn.best->tiles : std::vector<ProposedTile>{});
}
