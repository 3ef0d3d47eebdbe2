#pragma once
// A computer player's own account of its clock under a time limit: the time its turns have
// taken, and how much the next one may take so that the turns the game may still need of it
// all fit in what is left, with a reserve. Without a limit every turn may take what it likes.

#include <algorithm>
#include <chrono>

class BudzetCzasu {
public:
    using Czas = std::chrono::milliseconds;

    // The player's time for the whole game; zero for no limit.
    explicit BudzetCzasu(Czas total = {}) : left(total), limited(total > Czas::zero()) {}

    bool Obowiazuje() const { return limited; }
    Czas Pozostalo() const { return left; }
    // A turn of the player took this long on its clock.
    void Zuzyto(Czas used) { left -= used; }
    // The host told the player's time left: the account holds the less of the two, so that a
    // player that came back to a resumed game, or counted its turns short, goes by the host.
    void Ustaw(Czas told)
    {
        left = limited ? std::min(left, told) : told;
        limited = true;
    }
    // At most `wanted` for this turn, less when the time left must last the turns to come: the
    // tiles not yet on the board among the players give their count.
    Czas NaRuch(Czas wanted, int tilesOffBoard, int players) const;

private:
    Czas left;
    bool limited;
};
