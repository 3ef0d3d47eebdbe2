#include "ui/HistoriaDlg.h"

#include "dziennik/Analizy.h"
#include "dziennik/Archiwum.h"
#include "okno/Ustawienia.h"
#include "ui/ListaGier.h"
#include "ui/OtwarcieZapisu.h"
#include "ui/PowtorkaDlg.h"
#include "ui/StronaRankingu.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

const QString kCaption = QStringLiteral("Historia gier");
// A long name (in a file from before names were cut, or another program's) is elided in its
// cell and its list rather than widening them past the window.
constexpr int kWidestColumn = 320;
constexpr int kNameCharacters = 24;

QString Decimal(double value) { return QLocale(QLocale::Polish).toString(value, 'f', 1); }

} // namespace

HistoriaDlg::HistoriaDlg(const QString& plik, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kCaption);
    setSizeGripEnabled(true);
    if (QFileInfo::exists(plik)) {
        baza = std::make_unique<Baza>(plik, Baza::Uszkodzony::ZostawBezSprawdzania);
        historia = std::make_unique<Historia>(*baza);
        if (baza->Dziala())
            model = std::make_unique<ListaGier>(*historia);
    }

    state = new QLabel(this);
    filter = new QLineEdit(this);
    filter->setPlaceholderText(QStringLiteral("imię gracza"));
    filter->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(QStringLiteral("&Gracze:"), this);
    filterLabel->setBuddy(filter);
    table = new QTableView(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    table->setWordWrap(false);
    if (model) {
        table->setModel(model.get());
        table->setSortingEnabled(true);
        table->sortByColumn(Historia::Data, Qt::DescendingOrder);
        table->hideColumn(Historia::Id);
        for (const int column : {Historia::Data, Historia::Zasady, Historia::Zwyciezca, Historia::Ruchy})
            table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(Historia::Gracze, QHeaderView::Stretch);
    }

    name = new QComboBox(this);
    name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    name->setMinimumContentsLength(kNameCharacters);
    auto* nameLabel = new QLabel(QStringLiteral("&Statystyki gracza:"), this);
    nameLabel->setBuddy(name);
    statistics = new QLabel(this);
    statistics->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    statistics->setWordWrap(true);
    statistics->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statistics->setMinimumWidth(260);

    open = new QPushButton(QStringLiteral("&Przebieg partii"), this);
    auto* openRecord = new QPushButton(QStringLiteral("&Otwórz zapis partii…"), this);
    remove = new QPushButton(QStringLiteral("&Usuń grę…"), this);
    auto* close = new QPushButton(QStringLiteral("Za&mknij"), this);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(filterRow);
    left->addWidget(table, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(nameLabel);
    right->addWidget(name);
    right->addWidget(statistics, 1);
    auto* gamesPage = new QWidget(this);
    auto* middle = new QHBoxLayout(gamesPage);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addLayout(left, 3);
    middle->addLayout(right, 1);
    rankingPage = new StronaRankingu(baza.get(), this);
    pages = new QTabWidget(this);
    pages->addTab(gamesPage, QStringLiteral("Gry"));
    pages->addTab(rankingPage, QStringLiteral("Ranking"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(openRecord);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(state);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (model)
            model->Filtruj(text);
        ShowStatistics();
        EnableOpen();
    });
    connect(name, &QComboBox::currentTextChanged, this, &HistoriaDlg::ShowStatistics);
    connect(table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { OtworzGre(index.row()); });
    connect(open, &QPushButton::clicked, this, [this] { OtworzGre(table->currentIndex().row()); });
    connect(openRecord, &QPushButton::clicked, this, [this] { OtwarcieZapisu::Wybierz(this); });
    connect(remove, &QPushButton::clicked, this, &HistoriaDlg::UsunGre);
    if (model)
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &HistoriaDlg::EnableOpen);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    Refresh();
    resize(1000, 560);
}

HistoriaDlg::~HistoriaDlg() = default;

void HistoriaDlg::Pokaz(QWidget* parent)
{
    auto* history = new HistoriaDlg(Baza::PlikGracza(), parent);
    history->setAttribute(Qt::WA_DeleteOnClose);
    history->show();
}

void HistoriaDlg::Refresh()
{
    ShowState();
    FillNames();
    ShowStatistics();
    EnableOpen();
    rankingPage->Odswiez();
}

void HistoriaDlg::EnableOpen() { open->setEnabled(table->selectionModel() && table->selectionModel()->hasSelection()); }

void HistoriaDlg::ShowState()
{
    const std::optional<int> games = historia ? historia->LiczbaGier() : 0;
    if (baza && !baza->Dziala())
        state->setText(QStringLiteral("Nie mogę odczytać historii gier: %1.").arg(baza->Blad().Powod()));
    else if (!games)
        state->setText(QStringLiteral("Nie mogę odczytać historii gier."));
    else if (*games == 0)
        state->setText(QStringLiteral("Nie ma jeszcze zapisanych gier."));
    else
        state->setText(QStringLiteral("Zapisane gry: %1").arg(*games));
    remove->setEnabled(games.value_or(0) > 0);
}

void HistoriaDlg::FillNames()
{
    const QString chosen = name->currentText();
    const QStringList names = historia ? historia->Imiona() : QStringList();
    const QSignalBlocker quiet(name);
    name->clear();
    name->addItems(names);
    const std::optional<Ustawienia::Connection> last = Ustawienia::LastConnection();
    const QString own = last ? last->playerName : QString();
    name->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(chosen.isEmpty() ? own : chosen))));
}

void HistoriaDlg::ShowStatistics()
{
    const std::optional<StatystykiGracza> stats =
        historia && !name->currentText().isEmpty() ? historia->Statystyki(name->currentText(), filter->text().trimmed())
                                                    : std::nullopt;
    QString text = stats ? Tekst(*stats) : QString();
    if (stats && baza)
        if (const Straty given = Analizy(*baza).Gracza(name->currentText()); given.tury > 0)
            text += QStringLiteral("\nOddane punkty na ruch: %1 (przeanalizowane gry: %2, ruchy: %3)")
                        .arg(Decimal(given.NaTure()))
                        .arg(given.gry)
                        .arg(given.tury);
    statistics->setText(text);
}

QString HistoriaDlg::Tekst(const StatystykiGracza& stats)
{
    const int percent = stats.gry == 0 ? 0 : qRound(100.0 * stats.wygrane / stats.gry);
    QString text = QStringLiteral("Gry: %1\nWygrane: %2 (%3 %)\nŚredni wynik: %4\nRuchy: %5, średnio %6 pkt\n")
                       .arg(stats.gry)
                       .arg(stats.wygrane)
                       .arg(percent)
                       .arg(Decimal(stats.sredniWynik))
                       .arg(stats.ruchy)
                       .arg(Decimal(stats.sredniRuch));
    if (!stats.najlepszeSlowo.isEmpty())
        text += QStringLiteral("Najlepszy ruch: %1, %2 pkt (%3)\n")
                    .arg(stats.najlepszeSlowo)
                    .arg(stats.najlepszyRuch)
                    .arg(stats.dataRuchu);
    if (!stats.dataGry.isEmpty())
        text += QStringLiteral("Najlepsza gra: %1 pkt (%2)\n").arg(stats.najlepszaGra).arg(stats.dataGry);
    return text + QStringLiteral("Ruchy siedmioma płytkami: %1\nWymiany: %2").arg(stats.siodemki).arg(stats.wymiany);
}

PowtorkaDlg* HistoriaDlg::OtworzGre(int row)
{
    const qint64 game = model ? model->Gra(row) : 0;
    const std::optional<Partia> partia = game != 0 ? Archiwum(*baza).Gra(game) : std::nullopt;
    if (!partia) {
        if (game != 0)
            state->setText(QStringLiteral("Tej gry nie da się odczytać z pliku."));
        return nullptr;
    }
    PowtorkaDlg* replay = PowtorkaDlg::Pokaz(*partia, this);
    replay->ZapisanaGra(baza->Sciezka(), game);
    return replay;
}

void HistoriaDlg::UsunGre()
{
    const int row = table->currentIndex().row();
    const qint64 game = model ? model->Gra(row) : 0;
    if (game == 0)
        return;
    const QString described = QStringLiteral("%1: %2")
                                  .arg(model->index(row, Historia::Data).data().toString(),
                                       model->index(row, Historia::Gracze).data().toString());
    QPointer<HistoriaDlg> alive(this);
    const auto answer = QMessageBox::question(this, kCaption,
                                              QStringLiteral("Czy na pewno usunąć z historii grę %1?").arg(described),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (!alive || answer != QMessageBox::Yes)
        return;
    const bool removed = historia->Usun(game);
    model->Filtruj(filter->text());
    Refresh();
    if (!removed)
        state->setText(QStringLiteral("Nie mogę usunąć gry z pliku."));
}
