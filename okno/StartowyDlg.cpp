#include "okno/StartowyDlg.h"

#include "ogloszenia/GryWSieci.h"
#include "ogloszenia/Zaproszenie.h"
#include "okno/PoMalowaniu.h"
#include "okno/Uklad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kHighestPort = 65535;
constexpr int kDefaultPort = 1234;
constexpr int kWidth = 349;                // dialog units
constexpr int kHeight = 111;               // as the dialog is made
constexpr int kHeightWithLocalGames = 168; // as it opens, with the games on the local network
constexpr int kHeightWithResume = 185;     // and with the row that offers to resume a game

// What an item of the games' list keeps besides its text.
constexpr int kAddressRole = Qt::UserRole;
constexpr int kPortRole = Qt::UserRole + 1;
constexpr int kServiceRole = Qt::UserRole + 2;

// Where the user's choices stay between starts: the user's configuration folder.
const QString kSettingsOwner = QStringLiteral("plytkon");
const QString kOpenPortKey = QStringLiteral("StartowyDlg/openPort");

// A check box as wide as its box and its whole text at the font in use, which may run wider
// than the one the layout was made for; never narrower than its place.
void KeepBoxWhole(QCheckBox* box) { box->resize(std::max(box->width(), box->sizeHint().width()), box->height()); }

} // namespace

StartowyDlg::StartowyDlg(QWidget* parent) : Okno(parent, kCaption, {kWidth, kHeight})
{
    auto* ok = Add(kOk, {292, 7, 50, 14}, new QPushButton(QStringLiteral("&Słuchaj"), this));
    auto* cancel = Add(kCancel, {292, 24, 50, 14}, new QPushButton(QStringLiteral("Anuluj"), this));
    // Under the two, beside the port: the games played before, while the dialog waits.
    auto* history = Add(kHistory, {292, 53, 50, 14}, new QPushButton(QStringLiteral("&Historia…"), this));
    auto* nameLabel = Add(0, {75, 14, 15, 8}, new QLabel(QStringLiteral("&Imię:"), this));
    auto* name = Add(kName, {75, 25, 115, 12}, new QLineEdit(this));
    Add(0, {7, 18, 55, 48}, new QGroupBox(this));
    auto* host = Add(kHost, {15, 28, 40, 11}, new QRadioButton(QStringLiteral("&Serwer"), this));
    auto* client = Add(kClient, {15, 49, 41, 9}, new QRadioButton(QStringLiteral("&Klient"), this));
    auto* addressLabel = Add(kAddressLabel, {75, 44, 63, 8}, new QLabel(QStringLiteral("&Serwer:"), this));
    auto* address = Add(kAddress, {75, 54, 115, 12}, new QLineEdit(this));
    auto* portLabel = Add(0, {200, 44, 57, 8}, new QLabel(QStringLiteral("&Port"), this));
    auto* portBox = Add(kPort, {200, 54, 58, 13}, new QLineEdit(this));
    // In the free space right of the name, above the port.
    Add(kClassicRules, {200, 25, 85, 12}, new QCheckBox(QStringLiteral("&Zasady klasyczne"), this));
    // Under the address and the port; the reason of a failure below it.
    auto* openPortBox = Add(kOpenPort, {75, 69, 200, 10}, new QCheckBox(QStringLiteral("&Otwórz port na routerze (UPnP)"), this));
    openPortBox->setToolTip(QStringLiteral("Serwer poprosi router domowy (UPnP albo NAT-PMP) o przekierowanie portu gry "
                                           "do tego komputera na czas gry, żeby mogli dołączyć znajomi z innych sieci."));
    AddTimeRow();
    auto* failureText = Add(kFailure, {7, 97, 335, 14}, new QLabel(this));
    failureText->setWordWrap(true);
    KeepBoxWhole(ControlAs<QCheckBox>(kClassicRules));
    KeepBoxWhole(openPortBox);

    ok->setDefault(true);
    nameLabel->setBuddy(name);
    addressLabel->setBuddy(address);
    portLabel->setBuddy(portBox);
    addressLabel->setEnabled(false);
    address->setEnabled(false);

    connect(ok, &QPushButton::clicked, this, &StartowyDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &StartowyDlg::reject);
    connect(history, &QPushButton::clicked, this, &StartowyDlg::HistoryAsked);
    connect(host, &QRadioButton::clicked, this, &StartowyDlg::OnRoleClicked);
    connect(client, &QRadioButton::clicked, this, &StartowyDlg::OnRoleClicked);
    connect(address, &QLineEdit::textEdited, this, &StartowyDlg::OnAddressEdited);

    openPort = QSettings(kSettingsOwner, kSettingsOwner).value(kOpenPortKey, false).toBool();
}

Ustawienia::Connection StartowyDlg::LastAnswers()
{
    return Ustawienia::LastConnection().value_or(
        Ustawienia::Connection{0, QStringLiteral("Jasio"), QStringLiteral("localhost"), kDefaultPort, {}});
}

void StartowyDlg::Take(const Ustawienia::Connection& answers)
{
    role = answers.role;
    playerName = answers.playerName;
    serverAddress = answers.serverAddress;
    port = answers.port;
    rules = answers.rules;
    timeLimit = answers.timeLimit;
}

Ustawienia::Connection StartowyDlg::Answers() const { return {role, playerName, serverAddress, port, rules, timeLimit}; }

bool StartowyDlg::TakeInvitation(QStringView link)
{
    const std::optional<Zaproszenie> invitation = Zaproszenie::Read(link, failure);
    if (!invitation)
        return false;
    role = 1;
    serverAddress = invitation->address;
    port = invitation->port;
    return true;
}

int StartowyDlg::exec()
{
    AddLocalGames();
    // Browsed while the dialog is open, from its first paint on.
    new PoMalowaniu(this, [this] { BrowseLocalGames(); });
    const bool offersResume = !unfinishedGames.empty();
    if (offersResume)
        AddResumeRow();
    if (auto* games = ControlAs<QComboBox>(kResumedGame)) {
        Control(kResume)->setVisible(offersResume);
        games->setVisible(offersResume);
        games->clear();
        for (const auto& [game, text] : unfinishedGames)
            games->addItem(text, game);
        FitResumeRow();
    }
    setFixedHeight(uklad::Y(offersResume ? kHeightWithResume : kHeightWithLocalGames));
    ShowFields();
    ShowLocalGames();
    return Okno::exec();
}

void StartowyDlg::done(int result)
{
    delete std::exchange(localGames, nullptr);
    localGamesUnavailable.clear();
    Okno::done(result);
}

// Below the reason of a failure, before the row that offers to resume a game in the Tab order.
void StartowyDlg::AddLocalGames()
{
    if (Control(kLocalGames))
        return;
    auto* label = Add(kLocalGamesLabel, {7, 112, 120, 8}, new QLabel(QStringLiteral("&Gry w sieci lokalnej:"), this));
    auto* list = Add(kLocalGames, {7, 122, 335, 42}, new QListWidget(this));
    label->setBuddy(list);
    list->setAccessibleName(QStringLiteral("Gry w sieci lokalnej"));
    list->setToolTip(QStringLiteral("Gry ogłaszane w tej sieci: wybór gry wpisuje jej adres i port, "
                                    "dwukrotne kliknięcie albo Enter od razu łączy."));
    // A choice by the mouse or the arrow keys, not the focus that comes with Tab.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { OnLocalGame(list->currentItem(), false); });
    connect(list, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) { OnLocalGame(item, true); });
}

void StartowyDlg::BrowseLocalGames()
{
    if (localGames)
        return;
    const QDBusConnection bus = localNetworkBus.isEmpty()
                                    ? QDBusConnection::systemBus()
                                    : QDBusConnection::connectToBus(localNetworkBus, QStringLiteral("plytkon-gry"));
    localGames = new GryWSieci(bus, this);
    connect(localGames, &GryWSieci::Changed, this, &StartowyDlg::ShowLocalGames);
    connect(localGames, &GryWSieci::Unavailable, this, [this](const QString& line) {
        localGamesUnavailable = line;
        ShowLocalGames();
    });
    localGames->Start();
}

// A game that cannot be joined (full, or under way) is shown as such and cannot be chosen.
void StartowyDlg::ShowLocalGames()
{
    auto* list = ControlAs<QListWidget>(kLocalGames);
    const QString chosen = list->currentItem() ? list->currentItem()->data(kServiceRole).toString() : QString();
    const QSignalBlocker quiet(list); // shown again, not chosen again
    list->clear();
    const std::vector<ZnalezionaGra> games = localGames ? localGames->Games() : std::vector<ZnalezionaGra>();
    for (const ZnalezionaGra& game : games) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 — %2, port %3").arg(game.game.Text(), game.Address()).arg(game.port), list);
        item->setData(kAddressRole, game.Address());
        item->setData(kPortRole, game.port);
        item->setData(kServiceRole, game.service);
        QStringList addresses{game.ipv4, game.ipv6};
        addresses.removeAll(QString());
        item->setToolTip(addresses.join(QStringLiteral(", ")));
        if (!game.game.Joinable())
            item->setFlags(Qt::NoItemFlags);
        else if (game.service == chosen)
            list->setCurrentItem(item);
    }
    if (games.empty()) {
        auto* status = new QListWidgetItem(localGamesUnavailable.isEmpty() ? QStringLiteral("Szukam gier w sieci lokalnej…")
                                                                           : localGamesUnavailable,
                                           list);
        status->setFlags(Qt::NoItemFlags);
    }
}

void StartowyDlg::OnLocalGame(const QListWidgetItem* item, bool andConnect)
{
    if (item == nullptr || !item->flags().testFlag(Qt::ItemIsEnabled) || !item->data(kAddressRole).isValid())
        return;
    FillServer(item->data(kAddressRole).toString(), item->data(kPortRole).toInt());
    if (andConnect)
        accept();
}

// A link pasted whole, or within a messenger's text: its address and port, or why not; a refused
// link leaves nothing in the field to connect to.
void StartowyDlg::OnAddressEdited(const QString& text)
{
    const QStringView link = Zaproszenie::LinkIn(text);
    if (link.isEmpty())
        return;
    QString refusal;
    if (const std::optional<Zaproszenie> invitation = Zaproszenie::Read(link, refusal)) {
        FillServer(invitation->address, invitation->port);
        return;
    }
    ControlAs<QLineEdit>(kAddress)->clear();
    ControlAs<QLabel>(kFailure)->setText(refusal);
}

void StartowyDlg::FillServer(const QString& address, int serverPort)
{
    ControlAs<QRadioButton>(kClient)->setChecked(true);
    ControlAs<QLineEdit>(kAddress)->setText(address);
    ControlAs<QLineEdit>(kPort)->setText(QString::number(serverPort));
    ControlAs<QLabel>(kFailure)->clear();
    OnRoleClicked();
}

// Below the games on the local network; the last in the Tab order, as in the layout.
void StartowyDlg::AddResumeRow()
{
    if (Control(kResume))
        return;
    Add(kResume, {7, 170, 80, 10}, new QCheckBox(QStringLiteral("&Wznów przerwaną grę"), this));
    Add(kResumedGame, {90, 168, 252, 14}, new QComboBox(this))->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void StartowyDlg::FitResumeRow()
{
    auto* resume = ControlAs<QCheckBox>(kResume);
    QWidget* games = Control(kResumedGame);
    KeepBoxWhole(resume);
    const int left = std::max(uklad::X(90), resume->geometry().right() + uklad::X(3));
    const int wide = std::max(uklad::X(252), games->sizeHint().width());
    games->setGeometry(left, games->y(), wide, games->height());
    setFixedWidth(std::max(uklad::X(kWidth), left + wide + uklad::X(7)));
}

// Under the router's check box, a row of its own.
void StartowyDlg::AddTimeRow()
{
    auto* label = Add(0, {7, 84, 64, 8}, new QLabel(QStringLiteral("&Czas na gracza:"), this));
    auto* minutes = Add(kTimeLimit, {75, 82, 70, 14}, new QComboBox(this));
    for (const int choice : LimitCzasu::kMinuty)
        minutes->addItem(choice == 0 ? QStringLiteral("bez limitu") : QStringLiteral("%1 minut").arg(choice), choice);
    auto* rule = Add(kTimeRule, {150, 82, 192, 14}, new QComboBox(this));
    rule->addItem(QStringLiteral("traci kolejne ruchy"), static_cast<int>(LimitCzasu::Regula::TraciRuchy));
    rule->addItem(QStringLiteral("−10 pkt za każdą rozpoczętą minutę"), static_cast<int>(LimitCzasu::Regula::Kara));
    label->setBuddy(minutes);
    connect(minutes, &QComboBox::currentIndexChanged, this,
            [rule, minutes] { rule->setEnabled(minutes->isEnabled() && minutes->currentIndex() > 0); });
}

void StartowyDlg::ShowTimeLimit()
{
    auto* minutes = ControlAs<QComboBox>(kTimeLimit);
    auto* rule = ControlAs<QComboBox>(kTimeRule);
    minutes->setCurrentIndex(std::max(0, minutes->findData(timeLimit.Minuty())));
    rule->setCurrentIndex(std::max(0, rule->findData(static_cast<int>(timeLimit.Zasada()))));
}

LimitCzasu StartowyDlg::ReadTimeLimit() const
{
    const int minutes = ControlAs<QComboBox>(kTimeLimit)->currentData().toInt();
    const auto rule = static_cast<LimitCzasu::Regula>(ControlAs<QComboBox>(kTimeRule)->currentData().toInt());
    return minutes == 0 ? LimitCzasu{} : LimitCzasu{minutes, rule};
}

void StartowyDlg::OnRoleClicked()
{
    ReadFields();
    FollowRole();
}

void StartowyDlg::accept()
{
    if (!ReadFields())
        return;
    QSettings(kSettingsOwner, kSettingsOwner).setValue(kOpenPortKey, openPort);
    Okno::accept();
}

void StartowyDlg::ShowFields()
{
    ControlAs<QRadioButton>(role == 1 ? kClient : kHost)->setChecked(true);
    ControlAs<QLineEdit>(kName)->setText(playerName);
    ControlAs<QLineEdit>(kPort)->setText(QString::number(port));
    ControlAs<QLineEdit>(kAddress)->setText(serverAddress);
    ControlAs<QLabel>(kFailure)->setText(failure);
    ControlAs<QCheckBox>(kClassicRules)->setChecked(rules == kZasadyKlasyczne);
    ControlAs<QCheckBox>(kOpenPort)->setChecked(openPort);
    ShowTimeLimit();
    FollowRole();
}

bool StartowyDlg::ReadFields()
{
    role = ControlAs<QRadioButton>(kHost)->isChecked() ? 0 : ControlAs<QRadioButton>(kClient)->isChecked() ? 1 : -1;
    playerName = ControlAs<QLineEdit>(kName)->text();
    if (!ReadPort())
        return false;
    serverAddress = ControlAs<QLineEdit>(kAddress)->text();
    rules = ControlAs<QCheckBox>(kClassicRules)->isChecked() ? kZasadyKlasyczne : Zasady{};
    openPort = ControlAs<QCheckBox>(kOpenPort)->isChecked();
    timeLimit = ReadTimeLimit();
    const auto* resumeBox = ControlAs<QCheckBox>(kResume);
    const bool resume = role == 0 && resumeBox && resumeBox->isChecked() && !unfinishedGames.empty();
    resumeGame = resume ? ControlAs<QComboBox>(kResumedGame)->currentData().toLongLong() : 0;
    return true;
}

bool StartowyDlg::ReadPort()
{
    auto* box = ControlAs<QLineEdit>(kPort);
    bool isInteger = false;
    const int typed = box->text().trimmed().toInt(&isInteger);
    const bool inRange = isInteger && typed >= 0 && typed <= kHighestPort;
    if (!inRange) {
        MessageBox(isInteger ? QStringLiteral("Please enter an integer between 0 and %1.").arg(kHighestPort)
                             : QStringLiteral("Please enter an integer."),
                   {}, QMessageBox::Warning);
        box->setFocus();
        box->selectAll();
        return false;
    }
    port = typed;
    return true;
}

void StartowyDlg::FollowRole()
{
    const bool client = role != 0;
    Control(kAddressLabel)->setEnabled(client);
    Control(kAddress)->setEnabled(client);
    Control(kClassicRules)->setEnabled(!client);
    Control(kOpenPort)->setEnabled(!client);
    Control(kTimeLimit)->setEnabled(!client);
    Control(kTimeRule)->setEnabled(!client && timeLimit.Obowiazuje());
    for (const int id : {kResume, kResumedGame})
        if (QWidget* control = Control(id))
            control->setEnabled(!client);
    ControlAs<QPushButton>(kOk)->setText(client ? QStringLiteral("&Połącz") : QStringLiteral("&Słuchaj"));
}
