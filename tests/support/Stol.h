#pragma once
// A host and its clients in one process: each copy of the program is a game object with a
// fake window, and they meet through one kind of network (loopback TCP or in-memory pipes).

#include "Nagrywacz.h"
#include "WidokTestowy.h"

#include "net/Rozgrywka.h"
#include "net/Siec.h"
#include "widok/Prezentacja.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct Kopia {
    Kopia(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random)
        : presentation(view), recorder(presentation), game(recorder, std::move(network), std::move(random))
    {
        // A client that lost its host gives up at once unless a test waits for its return.
        view.onReconnecting = [this] { game.StopReconnecting(); };
    }

    WidokTestowy view;
    Prezentacja presentation;
    Nagrywacz recorder; // every event the game tells, before the fake window shows it
    Rozgrywka game;
};

// Moves the first rack tiles, in entry order, onto the cells (pending tiles), as the mouse would.
void LayTiles(KlientGry& local, const std::vector<std::pair<int, int>>& cells);

// The final scores box for these names and scores, in seat order: each line, then the winner
// (every name at the top score).
QString FinalScoresText(const std::vector<std::pair<QString, int>>& seats);

class Stol {
public:
    using Networks = std::function<std::unique_ptr<Siec>()>;
    using Cell = std::pair<int, int>;

    // The host starts listening on a port of the system's choice and keeps score by `rules`.
    // The bag draws from a generator seeded with `seed`, unless a test gives its own source.
    // With a folder of games' files, every copy records its games in one of its own there (Journal).
    Stol(Networks networks, const QString& hostName, unsigned seed, Zasady rules = {}, QString journals = {});
    Stol(Networks networks, const QString& hostName, ZbiorLiter::RandomSource random, Zasady rules = {},
         QString journals = {});

    Kopia& host() { return *copies.front(); }
    // A new client that connects to the host; Join also waits until it has its seat and
    // the host knows its name.
    Kopia& Connect(const QString& name);
    Kopia& Join(const QString& name);
    // The copy in a seat: the host in seat 1, else the client the host seated there.
    Kopia& AtSeat(int seat);
    // The games' file of the n-th copy that came to the table (the host is 1); empty without a folder.
    QString Journal(int copy) const;
    // The copy in the seat ends at once, as when its window is destroyed.
    void Drop(int seat);
    bool AllClosed() const;
    // Every copy still at the table, the host first while it is there.
    std::vector<Kopia*> Copies() const;
    bool WaitForTurn(int seat);

    // Moves the seat's first rack tiles, in entry order, onto the cells (pending tiles).
    void LayTiles(int seat, const std::vector<Cell>& cells);
    // Sends the seat's pending tiles as its move, every blank standing for A.
    void Propose(int seat);

private:
    // A new copy, recording in its games' file when the table keeps them.
    Kopia& Add(std::unique_ptr<Kopia> copy);

    Networks networks;
    QString journals;
    std::vector<std::unique_ptr<Kopia>> copies; // the host first
};
