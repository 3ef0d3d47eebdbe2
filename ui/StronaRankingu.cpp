#include "ui/StronaRankingu.h"

#include "dziennik/Historia.h"
#include "dziennik/Wyniki.h"
#include "okno/Ustawienia.h"
#include "ranking/Pojedynek.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeZone>
#include <QValueAxis>

#include <algorithm>

namespace {

QString Decimal(double value) { return QLocale(QLocale::Polish).toString(value, 'f', 1); }

QDateTime Moment(std::chrono::sys_seconds kiedy)
{
    return QDateTime::fromSecsSinceEpoch(kiedy.time_since_epoch().count(), QTimeZone::utc());
}

QString When(std::chrono::sys_seconds kiedy) { return Historia::Kiedy(Moment(kiedy).toString(Qt::ISODateWithMs)); }

QString Change(int zmiana) { return zmiana == 0 ? QStringLiteral("0") : QString::asprintf("%+d", zmiana); }

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

StronaRankingu::StronaRankingu(const Baza* baza, QWidget* parent) : QWidget(parent), baza(baza)
{
    threshold = new QSpinBox(this);
    threshold->setRange(1, Ranking::kProgFederacji);
    threshold->setValue(Ranking::kProgFederacji);
    auto* thresholdLabel = new QLabel(QStringLiteral("Partie &do klasyfikacji:"), this);
    thresholdLabel->setBuddy(threshold);
    computers = new QCheckBox(QStringLiteral("licz gry z &komputerem"), this);
    auto* method = new QLabel(
        QStringLiteral("Metoda polskiej federacji: skalp za partię to ranking przeciwnika +50 za wygraną, −50 za "
                       "przegraną, bez zmiany za remis; ranking to średnia skalpów z ostatnich dwóch lat, najwyżej "
                       "200 partii; nowy gracz liczy się jako 100. Gra trzech lub czterech graczy to partia każdej "
                       "pary: wygrywa ten z dwojga, kto ma więcej punktów."),
        this);
    method->setWordWrap(true);
    state = new QLabel(this);

    table = new QTableWidget(0, Kolumny, this);
    table->setHorizontalHeaderLabels({QStringLiteral("Gracz"), QStringLiteral("Partie"), QStringLiteral("Ranking"),
                                      QStringLiteral("Zmiana (10 gier)")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(Gracz, QHeaderView::Stretch);
    for (const int column : {Partie, Wartosc, Zmiana})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    first = new QComboBox(this);
    second = new QComboBox(this);
    headToHead = new QLabel(this);
    headToHead->setWordWrap(true);
    headToHead->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headToHead->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    BuildChart();
    auto* chartView = new QChartView(chart, this);
    chartView->setRenderHint(QPainter::Antialiasing);

    auto* settings = new QHBoxLayout;
    settings->addWidget(thresholdLabel);
    settings->addWidget(threshold);
    settings->addSpacing(12);
    settings->addWidget(computers);
    settings->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    left->addWidget(method);
    left->addWidget(state);
    left->addWidget(table, 1);
    auto* pair = new QHBoxLayout;
    auto* pairLabel = new QLabel(QStringLiteral("&Bezpośrednio:"), this);
    pairLabel->setBuddy(first);
    pair->addWidget(pairLabel);
    pair->addWidget(first, 1);
    pair->addWidget(new QLabel(QStringLiteral("i"), this));
    pair->addWidget(second, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(pair);
    right->addWidget(headToHead);
    right->addWidget(chartView, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(threshold, &QSpinBox::valueChanged, this, &StronaRankingu::Rank);
    connect(computers, &QCheckBox::toggled, this, &StronaRankingu::Rank);
    connect(table, &QTableWidget::currentCellChanged, this, &StronaRankingu::ShowHistory);
    connect(first, &QComboBox::currentIndexChanged, this, &StronaRankingu::ShowHeadToHead);
    connect(second, &QComboBox::currentIndexChanged, this, &StronaRankingu::ShowHeadToHead);
}

QString StronaRankingu::Nazwa(const Zawodnik& zawodnik)
{
    const QString name = QString::fromStdString(zawodnik.imie);
    return zawodnik.Komputer() ? QStringLiteral("%1 (komputer, poziom %2)").arg(name).arg(zawodnik.komputer) : name;
}

void StronaRankingu::Odswiez()
{
    stale = true;
    if (isVisible())
        Read();
}

void StronaRankingu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale)
        Read();
}

void StronaRankingu::Read()
{
    stale = false;
    const std::optional<std::vector<WynikGry>> read = baza ? Wyniki(*baza).Gry() : std::vector<WynikGry>();
    games = read.value_or(std::vector<WynikGry>());
    if (!read)
        state->setText(QStringLiteral("Nie mogę odczytać wyników gier."));
    else if (games.empty())
        state->setText(QStringLiteral("Nie ma jeszcze zakończonych gier."));
    else
        state->setText(QStringLiteral("Zakończone gry: %1").arg(games.size()));
    Rank();
}

void StronaRankingu::Rank()
{
    ranking.emplace(games, ZasadyRankingu{.prog = threshold->value(), .zKomputerem = computers->isChecked()});
    FillTable();
    FillPlayers();
}

void StronaRankingu::FillTable()
{
    const QString chosen = table->currentRow() >= 0 ? table->item(table->currentRow(), Gracz)->text() : QString();
    const QSignalBlocker quiet(table);
    const std::vector<PozycjaRankingu>& list = ranking->Lista();
    table->setRowCount(static_cast<int>(list.size()));
    int current = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const PozycjaRankingu& entry = list[static_cast<std::size_t>(row)];
        const QString name = Nazwa(entry.zawodnik);
        table->setItem(row, Gracz, Cell(name, Qt::AlignLeft));
        table->setItem(row, Partie, Cell(QString::number(entry.partie), Qt::AlignRight));
        table->setItem(row, Wartosc, Cell(entry.klasyfikowany ? QString::number(entry.Zaokraglony())
                                                              : QStringLiteral("nieklasyfikowany"),
                                          Qt::AlignRight));
        table->setItem(row, Zmiana, Cell(entry.klasyfikowany ? Change(entry.zmiana) : QString(), Qt::AlignRight));
        if (name == chosen)
            current = row;
    }
    if (table->rowCount() > 0)
        table->setCurrentCell(current, Gracz);
    ShowHistory();
}

void StronaRankingu::FillPlayers()
{
    const std::optional<Ustawienia::Connection> last = first->count() > 0 ? std::nullopt : Ustawienia::LastConnection();
    const QString chosenFirst = last ? last->playerName : first->currentText();
    const QString chosenSecond = second->currentText();
    QStringList names;
    for (const PozycjaRankingu& entry : ranking->Lista())
        names << Nazwa(entry.zawodnik);
    {
        const QSignalBlocker quietFirst(first);
        const QSignalBlocker quietSecond(second);
        first->clear();
        second->clear();
        first->addItems(names);
        second->addItems(names);
        const int a = std::max(0, static_cast<int>(names.indexOf(chosenFirst)));
        const int found = static_cast<int>(names.indexOf(chosenSecond));
        first->setCurrentIndex(a);
        second->setCurrentIndex(found >= 0 && found != a ? found : (a == 0 ? std::min(1, static_cast<int>(names.size()) - 1) : 0));
    }
    ShowHeadToHead();
}

const PozycjaRankingu* StronaRankingu::Chosen(const QComboBox* box) const
{
    const int at = box->currentIndex();
    return at < 0 || at >= static_cast<int>(ranking->Lista().size()) ? nullptr
                                                                      : &ranking->Lista()[static_cast<std::size_t>(at)];
}

void StronaRankingu::ShowHeadToHead()
{
    const PozycjaRankingu* a = Chosen(first);
    const PozycjaRankingu* b = Chosen(second);
    if (!a || !b || a == b) {
        headToHead->setText(QStringLiteral("Wybierz dwóch graczy."));
        return;
    }
    const Pojedynek pojedynek = Pojedynek::Policz(games, a->zawodnik, b->zawodnik);
    const QString nameA = Nazwa(a->zawodnik), nameB = Nazwa(b->zawodnik);
    if (pojedynek.gry == 0) {
        headToHead->setText(QStringLiteral("%1 i %2 nie grali ze sobą.").arg(nameA, nameB));
        return;
    }
    const StronaPojedynku& sideA = pojedynek.strony[0];
    const StronaPojedynku& sideB = pojedynek.strony[1];
    headToHead->setText(QStringLiteral("Gry: %1\nWygrane: %2 %3, %4 %5, remisy: %6\nŚredni wynik: %2 %7, %4 %8\n"
                                       "Najlepsza gra: %2 %9 pkt (%10), %4 %11 pkt (%12)")
                            .arg(pojedynek.gry)
                            .arg(nameA)
                            .arg(sideA.wygrane)
                            .arg(nameB)
                            .arg(sideB.wygrane)
                            .arg(pojedynek.remisy)
                            .arg(Decimal(sideA.sredniWynik), Decimal(sideB.sredniWynik))
                            .arg(sideA.najlepszaGra)
                            .arg(When(sideA.kiedyNajlepsza))
                            .arg(sideB.najlepszaGra)
                            .arg(When(sideB.kiedyNajlepsza)));
}

void StronaRankingu::BuildChart()
{
    chart = new QChart;
    chart->legend()->hide();
    history = new QLineSeries;
    history->setPointsVisible(true);
    chart->addSeries(history);
    time = new QDateTimeAxis;
    values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    history->attachAxis(time);
    history->attachAxis(values);
}

void StronaRankingu::ShowHistory()
{
    const int row = table->currentRow();
    const PozycjaRankingu* entry = ranking && row >= 0 && row < static_cast<int>(ranking->Lista().size())
                                       ? &ranking->Lista()[static_cast<std::size_t>(row)]
                                       : nullptr;
    QList<QPointF> points;
    double low = Ranking::kNowicjusz, high = Ranking::kNowicjusz;
    if (entry)
        for (const PunktRankingu& point : entry->przebieg) {
            points.append(QPointF(static_cast<qreal>(Moment(point.kiedy).toMSecsSinceEpoch()), point.ranking));
            low = std::min(low, point.ranking);
            high = std::max(high, point.ranking);
        }
    history->replace(points);
    chart->setTitle(entry ? QStringLiteral("Ranking: %1").arg(Nazwa(entry->zawodnik)) : QString());
    const qint64 start = points.isEmpty() ? QDateTime::currentMSecsSinceEpoch() : static_cast<qint64>(points.front().x());
    const qint64 end = points.isEmpty() ? start : static_cast<qint64>(points.back().x());
    // A day at least, so that one game has an axis; the dates as fine as the span needs.
    constexpr qint64 kDay = 86'400'000;
    const qint64 span = std::max(end - start, kDay);
    time->setRange(QDateTime::fromMSecsSinceEpoch(start), QDateTime::fromMSecsSinceEpoch(start + span));
    time->setFormat(span <= 2 * kDay    ? QStringLiteral("dd.MM HH:mm")
                    : span <= 90 * kDay ? QStringLiteral("dd.MM")
                                        : QStringLiteral("MM.yyyy"));
    values->setRange(low - 10, high + 10);
    values->applyNiceNumbers();
}
