#pragma once
// What the main window asks of the move generator and of the analysis: the hint, the best move
// of the local player's rack on the board as committed, and a finished game's analysis beside
// its replay. It opens the installed word list when it is first asked for (the vote's question
// marks the words the list lacks, the hint needs it), and the generator's tables at the first
// hint; one serves every window of the program.

#include "analiza/Analizator.h"
#include "ruchy/Decyzja.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;
class Rozgrywka;

class Doradca {
public:
    // The program's one, over the installed word list and leave table.
    static Doradca& Zainstalowany();

    // The installed word list, opened when first asked for; null when there is none.
    const Slownik* WordList();

    struct Podpowiedz {
        QStringList lines; // for the log
        QList<QPair<QPoint, QString>> tiles; // the best move's, outlined on the board with their letters
    };
    // The hint for the local player's turn; without a word list, the line that says so.
    Podpowiedz Hint(const Rozgrywka& game);

    // The finished game of the user's games' file in a replay window over `parent`, its
    // analysis running; false when the file does not give the game.
    bool ShowAnalysis(QWidget* parent, qint64 game);

    // What the hint knows of the turn: the board as committed, the rules, the rack and what the
    // strong level weighs. The one question it asks of the game.
    struct Stan {
        Pozycja::Litery board{};
        Zasady rules{};
        std::vector<Letter> rack;
        Sytuacja situation;
    };
    static Stan StanTury(const Rozgrywka& game);

private:
    std::optional<Slownik> wordList;
    bool wordListOpened = false;
    Zostawki leaves;
    std::unique_ptr<Analizator> analyser; // made at the first hint
};
