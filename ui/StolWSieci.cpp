#include "ui/StolWSieci.h"

#include "net/Tekst.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <utility>

StolWSieci::StolWSieci(const Rozgrywka& game, std::function<void(const QString&)> log)
    : game(game), log(std::move(log)), announcement(QDBusConnection::systemBus())
{
    connect(&announcement, &Ogloszenie::Told, this, [this](const QString& line) { this->log(line); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &StolWSieci::Follow);
}

void StolWSieci::OnRouterOpened(const QString& address, quint16 port)
{
    routerAddress = address;
    routerPort = port;
}

Zaproszenie StolWSieci::Invitation() const
{
    if (!routerAddress.isEmpty())
        return {routerAddress, routerPort};
    const QString machine = game.network->PublicAddress();
    return {machine.isEmpty() ? game.network->Addresses().value(0, QStringLiteral("localhost")) : machine,
            game.network->ListeningPort()};
}

void StolWSieci::AddToMenu(QMenu& menu)
{
    menu.addAction(QStringLiteral("Kopiuj &zaproszenie"), this, [this] {
        const Zaproszenie invitation = Invitation();
        QGuiApplication::clipboard()->setText(invitation.Message());
        log(QStringLiteral("Skopiowano zaproszenie: %1").arg(invitation.Link()));
    });
}

OpisGry StolWSieci::Describe() const
{
    const auto seats = std::next(game.players.begin()); // seat 0 is the game master's
    const int taken = static_cast<int>(std::count_if(seats, game.players.end(), [](const Gracz& seat) { return seat.IsTaken(); }));
    return {.host = tekst::FromWire(game.players[1].name),
            .classicRules = game.Rules() == kZasadyKlasyczne,
            .taken = taken,
            .free = kSeatCount - taken,
            .started = game.GameStarted()};
}

// The host listens until its game is over or its window closes.
void StolWSieci::Follow()
{
    const quint16 port = game.network->ListeningPort();
    if (port == 0 || game.GameOver() || game.IsClosing())
        announcement.Withdraw();
    else
        announcement.Announce(port, Describe());
}
