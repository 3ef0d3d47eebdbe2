#pragma once
// The history of past games in the games' file, as its window asks for it: the list of games
// that started, newest first or sorted by any column, filtered by a player's name; the names
// that played; a player's statistics over the games the filter leaves; a game deleted. The list
// is a query for a model that fetches its rows as they are shown, so thousands of games open
// at once.

#include "dziennik/Baza.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the statistics say of one name over the games shown. The games, wins and final scores
// count the finished games; the moves, exchanges and the best move every game shown.
struct StatystykiGracza {
    int gry = 0;
    int wygrane = 0;
    double sredniWynik = 0;
    int ruchy = 0;
    double sredniRuch = 0;
    // The main word of the best move as the players read it (a blank in lower case, SlowoGracza),
    // its points and when it was played ("16.12.2026 20:14").
    QString najlepszeSlowo{};
    int najlepszyRuch = 0;
    QString dataRuchu{};
    int najlepszaGra = 0;
    QString dataGry{};
    int siodemki = 0;
    int wymiany = 0;

    friend bool operator==(const StatystykiGracza&, const StatystykiGracza&) = default;
};

class Historia {
public:
    // The list's columns, in the order the query gives them.
    enum Kolumna { Id, Data, Zasady, Gracze, Zwyciezca, Ruchy, Kolumny };

    explicit Historia(const Baza& baza) : baza(baza) {}

    // The games that started where a player's name holds the filter (in any case; an empty
    // filter leaves all), sorted by the column, then newest first. Data is
    // when it started (UTC, ISO 8601), Zasady "P" or "K", Gracze the names in seat order each
    // with its final score once the game is over, Zwyciezca the names at the top score of a
    // finished game, Ruchy its turns (moves, exchanges and passes).
    QSqlQuery Lista(const QString& filtr, int kolumna, Qt::SortOrder porzadek) const;
    // How many games started; nothing when the file cannot be read.
    std::optional<int> LiczbaGier() const;
    // Every name that sat in a game that started, most games first.
    QStringList Imiona() const;
    // The name's statistics over the games the filter leaves; nothing when the file cannot be read.
    std::optional<StatystykiGracza> Statystyki(const QString& imie, const QString& filtr) const;
    // The game and everything of it goes from the file; false when it could not.
    bool Usun(qint64 gra) const;

    // When a game started, as the window shows it: "16.12.2026 20:14" in local time.
    static QString Kiedy(const QString& started);

private:
    // The names that hold the filter, bound as a JSON array; NULL for no filter.
    QVariant Pasujace(const QString& filtr) const;
    // The main word of the seat's first move of these points in the game, from the game rebuilt,
    // since the file keeps the words as the game master lists them, a blank as its capital; the
    // file's word when the game does not read back.
    QString ShownWord(qint64 gra, int seat, int points, const QString& kept) const;

    const Baza& baza;
};
