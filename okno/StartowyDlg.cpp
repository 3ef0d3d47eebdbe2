#include "okno/StartowyDlg.h"

#include "okno/Uklad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <algorithm>

namespace {

constexpr int kHighestPort = 65535;
constexpr int kDefaultPort = 1234;
constexpr int kWidth = 349;            // dialog units
constexpr int kHeight = 95;
constexpr int kHeightWithResume = 112; // with the row that offers to resume a game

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
    auto* failureText = Add(kFailure, {7, 80, 335, 14}, new QLabel(this));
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
}

Ustawienia::Connection StartowyDlg::Answers() const { return {role, playerName, serverAddress, port, rules}; }

int StartowyDlg::exec()
{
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
    setFixedHeight(uklad::Y(offersResume ? kHeightWithResume : kHeight));
    ShowFields();
    return Okno::exec();
}

// Below the reason of a failure; the last in the Tab order, as in the layout.
void StartowyDlg::AddResumeRow()
{
    if (Control(kResume))
        return;
    Add(kResume, {7, 97, 80, 10}, new QCheckBox(QStringLiteral("&Wznów przerwaną grę"), this));
    Add(kResumedGame, {90, 95, 252, 14}, new QComboBox(this))->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
    for (const int id : {kResume, kResumedGame})
        if (QWidget* control = Control(id))
            control->setEnabled(!client);
    ControlAs<QPushButton>(kOk)->setText(client ? QStringLiteral("&Połącz") : QStringLiteral("&Słuchaj"));
}
