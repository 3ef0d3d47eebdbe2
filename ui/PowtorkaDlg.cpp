#include "ui/PowtorkaDlg.h"

#include "net/Tekst.h"
#include "ui/ObrazPartii.h"
#include "ui/OtwarcieZapisu.h"
#include "ui/PanelAnalizy.h"
#include "zapis/ZapisPartii.h"

#include <QAction>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QString kRecordFiles = QStringLiteral("Zapis partii (*.txt);;Wszystkie pliki (*)");
const QString kPictureFiles = QStringLiteral("Obraz PNG (*.png)");
constexpr int kChartHeight = 220;

QString Text(const std::string& windows1250) { return tekst::FromWire(windows1250); }

QString Rack(const std::vector<Letter>& rack)
{
    QString text;
    for (const Letter tile : rack)
        text += tile == kBlank ? QStringLiteral("?") : Text(std::string(1, static_cast<char>(tile)));
    return text;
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
    details = new QLabel(this);
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    back = new QPushButton(QStringLiteral("◀ &Wstecz"), this);
    forward = new QPushButton(QStringLiteral("&Dalej ▶"), this);

    auto* steps = new QHBoxLayout;
    steps->addWidget(back);
    steps->addWidget(forward);
    panel = new QVBoxLayout;
    auto* side = new QVBoxLayout;
    side->addWidget(moves, 1);
    side->addWidget(details);
    side->addLayout(panel);
    side->addLayout(steps);
    auto* top = new QHBoxLayout;
    top->addWidget(board, 3);
    top->addLayout(side, 2);

    BuildChart();
    auto* chartView = new QChartView(chart, this);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setMinimumHeight(kChartHeight);

    auto* saveRecord = new QPushButton(QStringLiteral("Zapisz &zapis partii…"), this);
    auto* savePicture = new QPushButton(QStringLiteral("Zapisz &obraz planszy…"), this);
    auto* openRecord = new QPushButton(QStringLiteral("O&twórz zapis partii…"), this);
    auto* close = new QPushButton(QStringLiteral("Za&mknij"), this);
    buttons = new QHBoxLayout;
    buttons->addWidget(saveRecord);
    buttons->addWidget(savePicture);
    buttons->addWidget(openRecord);
    buttons->addStretch();
    buttons->addWidget(close);

    analysis = new PanelAnalizy(this);
    analysis->HideTurnList();
    panel->addWidget(analysis);
    buttons->insertWidget(3, analysis->AnalyseButton());
    analysis->Open(partia.zdarzenia);
    connect(analysis, &PanelAnalizy::BestMoveChosen, this, [this](int nr, const std::vector<ProposedTile>& tiles) {
        PokazKrok(nr);
        board->PokazNajlepszy(nr == current ? tiles : std::vector<ProposedTile>{});
    });
    connect(analysis, &PanelAnalizy::Finished, this, [this] { analysis->ShowTurn(current); });

    auto* header = new QLabel(Naglowek(), this);
    header->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(top, 3);
    layout->addWidget(chartView, 1);
    layout->addLayout(buttons);

    moves->addItem(QStringLiteral("Początek gry"));
    for (std::size_t i = 1; i < replay.Kroki().size(); ++i)
        moves->addItem(Text(replay.Kroki()[i].line));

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

    PokazKrok(0);
    resize(1000, 760);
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
        words << Text(word.word) + u' ' + Signed(word.points);
    QString text = words.isEmpty() ? QString() : QStringLiteral("Słowa: ") + words.join(QStringLiteral(", "));
    if (step.rackBefore)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Stojak przed ruchem: ") +
                Rack(*step.rackBefore);
    return text;
}

void PowtorkaDlg::BuildChart()
{
    chart = new QChart;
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
    auto* points = new QValueAxis;
    points->setRange(0, std::max(10, most));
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
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz zapis partii"),
                                                      QStringLiteral("partia %1.txt").arg(Text(partia.data)).replace(u':', u'-'),
                                                      kRecordFiles);
    if (!path.isEmpty() && !ZapiszZapis(path))
        QMessageBox::warning(this, QStringLiteral("Zapisz zapis partii"),
                             QStringLiteral("Nie mogę zapisać pliku „%1”.").arg(QFileInfo(path).fileName()));
}

void PowtorkaDlg::OnSavePicture()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz obraz planszy"),
                                                      QStringLiteral("plansza %1.png").arg(current), kPictureFiles);
    if (!path.isEmpty() && !ZapiszObraz(path))
        QMessageBox::warning(this, QStringLiteral("Zapisz obraz planszy"),
                             QStringLiteral("Nie mogę zapisać pliku „%1”.").arg(QFileInfo(path).fileName()));
}
