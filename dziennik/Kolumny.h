#pragma once
// How the values of a game's events read in the columns of the games' file: Windows-1250 names,
// words and letters as text, tiles as cell=letter ("H8=K", a blank as its lower-case letter), a
// rack as its letters ('?' a blank), an event's kind as its word. Readers give nothing for a
// text that is not one these writers wrote. And how a statement runs with its values.

#include "rules/Plansza.h"
#include "rules/Zdarzenie.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolumny {

QString Tekst(std::string_view windows1250);
std::string Bajty(const QString& tekst);

// Column A..O and row 1..15, as on the board: "H8".
QString Komorka(int x, int y);

QString Plytki(const std::vector<ProposedTile>& plytki);
std::optional<std::vector<ProposedTile>> PlytkiZ(const QString& tekst);

QString Slowa(const std::vector<std::string>& slowa);
std::vector<std::string> SlowaZ(const QString& tekst);

QString Stojak(const std::vector<Letter>& litery);
std::optional<std::vector<Letter>> StojakZ(const QString& tekst);

// Runs a statement with its values bound in order; false, with the query's error, when it fails.
bool Wykonaj(QSqlQuery& query, const QString& statement, std::initializer_list<QVariant> values);

QString Rodzaj(Zdarzenie::Rodzaj rodzaj);

// Every seat's time left, in milliseconds, seats 1 to 4 apart by spaces.
QString Zegary(const std::array<std::chrono::milliseconds, kSeatCount + 1>& left);
std::optional<Zdarzenie::Rodzaj> RodzajZ(const QString& tekst);

} // namespace kolumny
