#pragma once
// The ranking of the people one plays with, by the Polish federation's method (Hollington's
// method with the federation's amendments). Every pair of players of a finished game plays one
// "partia": the one with more points wins it, equal points draw. Each partia earns each side a
// scalp: the opponent's ranking +50 for a win, -50 for a loss, the opponent's ranking for a
// draw; but when the favourite, ranked more than 50 above the other, wins, both keep their own
// ranking as the scalp. A player's ranking is the mean of the scalps of their recent partie:
// those played less than two years before, the latest 200 of them at most.
//
// What the method leaves open, as this program settles it:
// - "The ranking" that a player brings to a game, from which the scalps of its partie are
//   reckoned, is the mean just described, as of the game's start and rounded to an integer
//   (half up), as the federation's list publishes it; 100 when it is lower (the federation
//   seats players below 100 at 100). A player with fewer recent partie than the listing
//   threshold brings the mean of their latest partie, as many as the threshold, however old
//   (the federation's ranking for a returning player), and a player who has never played that
//   many, a newcomer, brings 100.
// - A game of three or four is one partia for each pair, all reckoned from the rankings brought
//   to that game, as one round of a tournament is.
// - Recent is as of the latest game of the file: a partia counts while it started less than two
//   calendar years before it (29 February back to 28 February).
// - A player is listed with at least as many recent partie as the threshold (30 by the
//   federation; fewer for a family); below it the ranking is still reckoned, and not shown.
// - The change over the last ten games: the ranking now less the ranking as it stood before the
//   player's ten latest games (100 before a first game), both rounded.
// - Computer players count only when asked; then each computer level is a player of its own.
//   Otherwise every partia with a computer is left out, on both sides.
// The list is reckoned from the games each time it is asked for, never kept.

#include "ranking/WynikGry.h"

#include <chrono>
#include <optional>
#include <vector>

struct ZasadyRankingu {
    // Recent partie a player needs to be listed and to bring a ranking of their own.
    int prog = 30;
    // "licz gry z komputerem": partie with computer players count, and the computers are listed.
    bool zKomputerem = false;
};

// A player's ranking after one of their games: its start and the exact mean.
struct PunktRankingu {
    std::chrono::sys_seconds kiedy{};
    double ranking = 0;

    friend bool operator==(const PunktRankingu&, const PunktRankingu&) = default;
};

struct PozycjaRankingu {
    Zawodnik zawodnik;
    // Recent partie, and the exact mean of their scalps (0 with none).
    int partie = 0;
    double ranking = 0;
    bool klasyfikowany = false;
    // The rounded ranking's change over the last ten games.
    int zmiana = 0;
    // The ranking after each of the player's games that counted, in order.
    std::vector<PunktRankingu> przebieg;

    int Zaokraglony() const;
};

class Ranking {
public:
    static constexpr int kNowicjusz = 100;
    static constexpr int kRoznica = 50;
    static constexpr int kNajwiecejPartii = 200;
    static constexpr int kLata = 2;
    static constexpr int kProgFederacji = 30;
    static constexpr int kGryZmiany = 10;

    // The games in the order they were played. Every person of a game is listed, with no partie
    // when they played computers alone; the listed first, highest first, then the rest by their
    // partie.
    Ranking(const std::vector<WynikGry>& gry, ZasadyRankingu zasady);

    const std::vector<PozycjaRankingu>& Lista() const { return lista; }
    // The player's place in the list; nothing when they are not in it.
    const PozycjaRankingu* Pozycja(const Zawodnik& zawodnik) const;

    // Half up, as the federation rounds: 120.5 is 121.
    static int Zaokraglij(double ranking);
    // The moment two calendar years before.
    static std::chrono::sys_seconds DwaLataPrzed(std::chrono::sys_seconds kiedy);

private:
    std::vector<PozycjaRankingu> lista;
};
