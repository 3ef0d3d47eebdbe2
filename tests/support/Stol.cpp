#include "Stol.h"

#include "ui/PrzechowalniaDziennika.h"

#include "support/Czekanie.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

namespace {

ZbiorLiter::RandomSource Seeded(unsigned seed)
{
    return [generator = std::make_shared<std::mt19937>(seed)] { return static_cast<unsigned>((*generator)()); };
}

} // namespace

QString FinalScoresText(const std::vector<std::pair<QString, int>>& seats)
{
    QString text = QStringLiteral("Koniec Gry.\n");
    int top = seats.front().second;
    for (const auto& [name, score] : seats) {
        text += name + ' ' + QString::number(score) + '\n';
        top = std::max(top, score);
    }
    QStringList winners;
    for (const auto& [name, score] : seats)
        if (score == top)
            winners.append(name);
    const QString verb = winners.size() == 1 ? QStringLiteral("Wygrywa") : QStringLiteral("Wygrywają");
    return text + verb + QStringLiteral(": ") + winners.join(QStringLiteral(", ")) + QStringLiteral(" (%1)\n").arg(top);
}

Stol::Stol(Networks networks, const QString& hostName, unsigned seed, Zasady rules, QString journals)
    : Stol(std::move(networks), hostName, Seeded(seed), rules, std::move(journals))
{
}

Stol::Stol(Networks networks, const QString& hostName, ZbiorLiter::RandomSource random, Zasady rules,
           QString journals)
    : networks(std::move(networks)), journals(std::move(journals))
{
    Add(std::make_unique<Kopia>(this->networks(), std::move(random)));
    host().game.StartSession(Rozgrywka::kHost, hostName, {}, 0, rules);
}

QString Stol::Journal(int copy) const
{
    return journals.isEmpty() ? QString() : journals + QStringLiteral("/kopia%1.sqlite").arg(copy);
}

Kopia& Stol::Add(std::unique_ptr<Kopia> copy)
{
    copies.push_back(std::move(copy));
    if (!journals.isEmpty())
        copies.back()->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(Journal(static_cast<int>(copies.size()))));
    return *copies.back();
}

Kopia& Stol::Connect(const QString& name)
{
    Kopia& client = Add(std::make_unique<Kopia>(networks(), ZbiorLiter::RandomSource{}));
    client.game.StartSession(Rozgrywka::kClient, name, QStringLiteral("127.0.0.1"),
                             host().game.network->ListeningPort());
    return client;
}

Kopia& Stol::Join(const QString& name)
{
    Kopia& client = Connect(name);
    // Seated, and the host has taken its name, so the next client comes after it in everything.
    const bool seated = WaitUntil([this, &client, &name] {
        return client.game.IsSeated() && host().view.names.at(client.game.mySeat) == name;
    });
    if (!seated)
        throw std::runtime_error("a client was not seated");
    return client;
}

Kopia& Stol::AtSeat(int seat)
{
    if (seat == 1)
        return host();
    const auto found = std::find_if(copies.begin() + 1, copies.end(), [seat](const auto& copy) {
        return copy->game.IsSeated() && copy->game.mySeat == seat;
    });
    if (found == copies.end())
        throw std::runtime_error("no client in seat " + std::to_string(seat));
    return **found;
}

void Stol::Drop(int seat)
{
    Kopia* dropped = &AtSeat(seat);
    std::erase_if(copies, [dropped](const auto& copy) { return copy.get() == dropped; });
}

bool Stol::AllClosed() const
{
    return std::all_of(copies.begin(), copies.end(), [](const auto& copy) { return copy->view.Closed(); });
}

std::vector<Kopia*> Stol::Copies() const
{
    std::vector<Kopia*> all;
    for (const auto& copy : copies)
        all.push_back(copy.get());
    return all;
}

bool Stol::WaitForTurn(int seat)
{
    return WaitUntil([this, seat] { return AtSeat(seat).game.local.myTurn; });
}

void Stol::LayTiles(int seat, const std::vector<Cell>& cells) { ::LayTiles(AtSeat(seat).game.local, cells); }

void LayTiles(KlientGry& local, const std::vector<std::pair<int, int>>& cells)
{
    std::size_t next = 0;
    for (int k = 1; k <= kRackSize && next < cells.size(); ++k) {
        if (local.rack[k].IsInRack()) {
            local.rack[k].x = cells[next].first;
            local.rack[k].y = cells[next].second;
            ++next;
        }
    }
    if (next != cells.size())
        throw std::runtime_error("too few tiles in the rack");
}

void Stol::Propose(int seat)
{
    Kopia& copy = AtSeat(seat);
    std::string blankLetters;
    for (int k = 1; k <= kRackSize; ++k)
        if (copy.game.local.rack[k].IsPending() && copy.game.local.rack[k].letter == kBlank)
            blankLetters += 'A';
    copy.game.AcceptPlacement(blankLetters);
}
