#include "ui/PowtorkaDlg.h"

#include "model/Pisownia.h"
#include "net/Tekst.h"
#include "okno/Ustawienia.h"
#include "ui/Foldery.h"
#include "ui/ObrazPartii.h"
#include "ui/OtwarcieZapisu.h"
#include "ui/PanelAnalizy.h"
#include "zapis/ZapisPartii.h"

#include <QAction>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QDataStream>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kPictureFiles = QStringLiteral("Obraz PNG (*.png)");
const QString kWindowName = QStringLiteral("powtorka");
constexpr QSize kFirstSize{1280, 800};
constexpr int kChartHeight = 200;
constexpr int kMovesWidth = 200;
constexpr int kButtonGap = 12;

QString Text(const std::string& windows1250) { return tekst::FromWire(windows1250); }

QString Word(std::string_view windows1250) { return QString::fromStdString(SlowoGracza(windows1250)); }

QString Rack(const std::vector<Letter>& rack) { return Word(std::string(rack.begin(), rack.end())); }

// The least of 1, 2, 5, 10, 20, 50 ... that is at least `least`.
int RoundStep(double least)
{
    for (int power = 1;; power *= 10)
        for (const int step : {power, 2 * power, 5 * power})
            if (step >= least)
                return step;
}

QString Signed(int points) { return (points < 0 ? QString() : QStringLiteral("+")) + QString::number(points); }

} // namespace

PowtorkaDlg::PowtorkaDlg(const Partia& game, QWidget* parent) : QDialog(parent), partia(game), replay(game)
{
    setWindowTitle(QStringLiteral("Przebieg partii"));
    setSizeGripEnabled(true);

    board = new ObrazPartii(this);
    moves = new QListWidget(this);
    moves->setObjectName(QStringLiteral("ruchy"));
    moves->setMinimumWidth(kMovesWidth);
    details = new QLabel(this);
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QWidget* words : {static_cast<QWidget*>(moves), static_cast<QWidget*>(details)})
        words->setToolTip(QString::fromUtf8(kPisowniaMydla));
    back = new QPushButton(QStringLiteral("◀ &Wstecz"), this);
    forward = new QPushButton(QStringLiteral("&Dalej ▶"), this);

    analysis = new PanelAnalizy(this);
    analysis->HideTurnList();
    connect(analysis, &PanelAnalizy::BestMoveChosen, this, [this](int nr, const std::vector<ProposedTile>& tiles) {
        PokazKrok(nr);
        board->PokazNajlepszy(nr == current ? tiles : std::vector<ProposedTile>{});
    });
    connect(analysis, &PanelAnalizy::Finished, this, [this] { analysis->ShowTurn(current); });

    auto* turn = new QWidget(this);
    auto* turnLayout = new QVBoxLayout(turn);
    turnLayout->setContentsMargins(0, 0, 0, 0);
    turnLayout->addWidget(details);
    turnLayout->addWidget(analysis, 1);
    panel = new QVBoxLayout;
    turnLayout->addLayout(panel);

    beside = new QSplitter(Qt::Horizontal, this);
    beside->addWidget(moves);
    beside->addWidget(turn);
    beside->setStretchFactor(0, 2);
    beside->setStretchFactor(1, 3);
    chartView = new QChartView(this);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumHeight(kChartHeight);
    down = new QSplitter(Qt::Vertical, this);
    down->addWidget(beside);
    down->addWidget(chartView);
    down->setStretchFactor(0, 1);
    down->setStretchFactor(1, 1);
    across = new QSplitter(Qt::Horizontal, this);
    across->addWidget(board);
    across->addWidget(down);
    across->setStretchFactor(0, 1);
    across->setStretchFactor(1, 1);
    for (QSplitter* splitter : {across, down, beside})
        splitter->setChildrenCollapsible(false);

    auto* saveRecord = new QPushButton(QStringLiteral("Zapisz &zapis partii…"), this);
    auto* savePicture = new QPushButton(QStringLiteral("Zapisz &obraz planszy…"), this);
    auto* openRecord = new QPushButton(QStringLiteral("O&twórz zapis partii…"), this);
    auto* close = new QPushButton(QStringLiteral("Za&mknij"), this);
    buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addSpacing(kButtonGap);
    buttons->addWidget(analysis->AnalyseButton());
    buttons->addSpacing(kButtonGap);
    buttons->addWidget(saveRecord);
    buttons->addWidget(savePicture);
    buttons->addWidget(openRecord);
    buttons->addStretch();
    buttons->addWidget(close);

    header = new QLabel(this);
    header->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(across, 1);
    layout->addLayout(buttons);

    // The arrows step wherever the focus is, the move list's own keys aside.
    auto* previous = new QAction(this);
    previous->setShortcuts({QKeySequence(Qt::Key_Left)});
    auto* next = new QAction(this);
    next->setShortcuts({QKeySequence(Qt::Key_Right)});
    addAction(previous);
    addAction(next);
    connect(previous, &QAction::triggered, this, [this] { PokazKrok(current - 1); });
    connect(next, &QAction::triggered, this, [this] { PokazKrok(current + 1); });
    connect(back, &QPushButton::clicked, this, [this] { PokazKrok(current - 1); });
    connect(forward, &QPushButton::clicked, this, [this] { PokazKrok(current + 1); });
    connect(moves, &QListWidget::currentRowChanged, this, &PowtorkaDlg::PokazKrok);
    connect(saveRecord, &QPushButton::clicked, this, &PowtorkaDlg::OnSaveRecord);
    connect(savePicture, &QPushButton::clicked, this, &PowtorkaDlg::OnSavePicture);
    connect(openRecord, &QPushButton::clicked, this, [this] { OtwarcieZapisu::Wybierz(this); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    Wczytaj(partia);
    Restore();
}

PowtorkaDlg* PowtorkaDlg::Pokaz(const Partia& game, QWidget* parent)
{
    auto* shown = qobject_cast<PowtorkaDlg*>(parent);
    if (!shown && parent)
        shown = parent->findChild<PowtorkaDlg*>(QString(), Qt::FindDirectChildrenOnly);
    if (shown) {
        shown->Wczytaj(game);
    } else {
        shown = new PowtorkaDlg(game, parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

void PowtorkaDlg::Wczytaj(const Partia& game)
{
    partia = game;
    replay = Powtorka(partia);
    current = -1;
    header->setText(Naglowek());
    {
        const QSignalBlocker quiet(moves);
        moves->clear();
        moves->addItem(QStringLiteral("Początek gry"));
        for (std::size_t i = 1; i < replay.Kroki().size(); ++i)
            moves->addItem(Text(replay.Kroki()[i].line));
    }
    QChart* old = chartView->chart();
    BuildChart();
    chartView->setChart(chart);
    delete old; // the view no longer owns it
    analysis->Open(partia.zdarzenia);
    PokazKrok(0);
}

// The first time at 1280 x 800, or as much of it as the screen holds.
void PowtorkaDlg::Restore()
{
    const std::optional<QByteArray> kept = Ustawienia::WindowState(kWindowName);
    QDataStream in(kept.value_or(QByteArray()));
    QByteArray geometry;
    std::array<QByteArray, 3> shares;
    in >> geometry >> shares[0] >> shares[1] >> shares[2];
    if (in.status() != QDataStream::Ok || !restoreGeometry(geometry)) {
        const QSize room = screen() ? screen()->availableSize() : kFirstSize;
        resize(kFirstSize.boundedTo(room));
    }
    // The board as wide as it is high, the moves and the analysis above the chart a little higher
    // than it, unless the player chose other shares.
    layout()->activate();
    const int boardSide = std::min(across->height(), across->width() / 2);
    across->setSizes({boardSide, across->width() - boardSide});
    const int aboveChart = across->height() * 11 / 20;
    down->setSizes({aboveChart, across->height() - aboveChart});
    across->restoreState(shares[0]);
    down->restoreState(shares[1]);
    beside->restoreState(shares[2]);
}

void PowtorkaDlg::Keep() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << saveGeometry() << across->saveState() << down->saveState() << beside->saveState();
    Ustawienia::KeepWindowState(kWindowName, state);
}

void PowtorkaDlg::done(int result)
{
    Keep();
    QDialog::done(result);
}

QString PowtorkaDlg::Naglowek() const
{
    QStringList seats;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (replay.Gracze()[seat].IsTaken())
            seats << Text(replay.Gracze()[seat].name) +
                         (replay.Skonczona() ? u' ' + QString::number(replay.Gracze()[seat].score) : QString());
    return QStringLiteral("%1, zasady %2: %3%4")
        .arg(Text(replay.Data()),
             replay.Reguly() == kZasadyKlasyczne ? QStringLiteral("klasyczne") : QStringLiteral("programu"),
             seats.join(QStringLiteral(", ")),
             replay.Skonczona() ? QString() : QStringLiteral(" (gra nie skończyła się)"));
}

QString PowtorkaDlg::Opis(const KrokPowtorki& step) const
{
    QStringList words;
    for (const SlowoRuchu& word : step.words)
        words << Word(word.word) + u' ' + Signed(word.points);
    QString text = words.isEmpty() ? QString() : QStringLiteral("Słowa: ") + words.join(QStringLiteral(", "));
    if (step.rackBefore)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Stojak przed ruchem: ") +
                Rack(*step.rackBefore);
    return text;
}

void PowtorkaDlg::BuildChart()
{
    chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setTitle(QStringLiteral("Punkty po każdym ruchu"));
    chosen = new QScatterSeries;
    chosen->setName(QStringLiteral("wybrany ruch"));
    chosen->setMarkerSize(9);
    int most = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!replay.Gracze()[seat].IsTaken())
            continue;
        auto* line = new QLineSeries;
        line->setName(Text(replay.Gracze()[seat].name));
        for (std::size_t step = 0; step < replay.Kroki().size(); ++step) {
            line->append(static_cast<qreal>(step), replay.Kroki()[step].totals[seat]);
            most = std::max(most, replay.Kroki()[step].totals[seat]);
        }
        chart->addSeries(line);
    }
    chart->addSeries(chosen);
    auto* turns = new QValueAxis;
    turns->setRange(0, std::max<qreal>(1, static_cast<qreal>(replay.Kroki().size()) - 1));
    turns->setLabelFormat(QStringLiteral("%d"));
    // Whole turns only, about ten of them along the axis.
    turns->setTickType(QValueAxis::TicksDynamic);
    turns->setTickAnchor(0);
    turns->setTickInterval(std::max<qreal>(1, std::round(static_cast<qreal>(replay.Kroki().size()) / 10)));
    turns->setTitleText(QStringLiteral("ruch"));
    // Round steps, about five of them: 0, 50, 100 rather than 0, 143, 287.
    const int step = RoundStep(std::max(10, most) / 5.0);
    auto* points = new QValueAxis;
    points->setRange(0, step * std::ceil(std::max(10, most) / static_cast<double>(step)));
    points->setTickType(QValueAxis::TicksDynamic);
    points->setTickAnchor(0);
    points->setTickInterval(step);
    points->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(turns, Qt::AlignBottom);
    chart->addAxis(points, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(turns);
        series->attachAxis(points);
    }
}

void PowtorkaDlg::PokazKrok(int step)
{
    if (step < 0 || step >= static_cast<int>(replay.Kroki().size()) || step == current)
        return;
    current = step;
    const KrokPowtorki& shown = replay.Kroki()[static_cast<std::size_t>(step)];
    board->Pokaz(shown, replay.Reguly());
    details->setText(Opis(shown));
    moves->setCurrentRow(step);
    back->setEnabled(step > 0);
    forward->setEnabled(step + 1 < static_cast<int>(replay.Kroki().size()));
    QList<QPointF> marked;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (replay.Gracze()[seat].IsTaken())
            marked << QPointF(step, shown.totals[seat]);
    chosen->replace(marked);
    board->PokazNajlepszy({});
    analysis->ShowTurn(step);
}

void PowtorkaDlg::ZapisanaGra(const QString& file, qint64 game)
{
    analysis->Open(partia.zdarzenia, file, game);
    analysis->ShowTurn(current);
}

bool PowtorkaDlg::ZapiszZapis(const QString& path) const
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(tekst::ToUtf8(ZapisPartii::Napisz(partia))) >= 0 &&
           file.commit();
}

bool PowtorkaDlg::ZapiszObraz(const QString& path) const { return board->Obraz().save(path, "PNG"); }

void PowtorkaDlg::OnSaveRecord()
{
    const QString path = Foldery::Save(this, Foldery::Rodzaj::Zapisy, QStringLiteral("Zapisz zapis partii"),
                                       QStringLiteral("partia %1.txt").arg(Text(partia.data)).replace(u':', u'-'),
                                       OtwarcieZapisu::kPliki);
    if (!path.isEmpty() && !ZapiszZapis(path))
        QMessageBox::warning(this, QStringLiteral("Zapisz zapis partii"),
                             QStringLiteral("Nie mogę zapisać pliku „%1”.").arg(QFileInfo(path).fileName()));
}

void PowtorkaDlg::OnSavePicture()
{
    const QString path = Foldery::Save(this, Foldery::Rodzaj::Obrazy, QStringLiteral("Zapisz obraz planszy"),
                                       QStringLiteral("plansza %1.png").arg(current), kPictureFiles);
    if (!path.isEmpty() && !ZapiszObraz(path))
        QMessageBox::warning(this, QStringLiteral("Zapisz obraz planszy"),
                             QStringLiteral("Nie mogę zapisać pliku „%1”.").arg(QFileInfo(path).fileName()));
}
