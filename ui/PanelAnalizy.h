#pragma once
// The analysis of a recorded game, as a panel a replay window holds: "&Analiza" runs it in the
// background with a progress bar and "&Zatrzymaj" to stop it, a line that says how a move is
// named (its tooltip in full, as over every text here), each analysed turn in a list, what
// the chosen turn played beside its best move and the strong level's other choice, and every
// player's account below. A finished analysis is kept with its game in the games' file, and a
// game whose analysis is kept shows it at once.
//
// The window that holds it tells it which turn the replay shows (ShowTurn) and marks the best
// move's tiles on its board when the panel says which they are (BestMoveChosen).

#include "analiza/Analiza.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class PanelAnalizy : public QWidget {
    Q_OBJECT
public:
    // The installed word list unless a list is given, and the installed leave table; a list given
    // must outlive the panel.
    explicit PanelAnalizy(QWidget* parent = nullptr, const Slownik* list = nullptr);
    ~PanelAnalizy() override;

    // The game to analyse, as its events; kept in the games' file `file` as game `game` (none when
    // the file is empty or the game 0), whose kept analysis is shown at once.
    void Open(std::vector<Zdarzenie> events, const QString& file = {}, qint64 game = 0);
    // Runs the analysis in the background; what "&Analiza" does.
    void Run();
    // Stops a running analysis: the turns analysed so far stay in sight; what "&Zatrzymaj" does.
    void Stop();
    bool IsRunning() const { return worker.joinable() && !finished; }

    // The replay shows the turn of this number (moves, exchanges and passes counted from 1): its
    // analysis comes into sight, and its best move's tiles are told.
    void ShowTurn(int nr);

    const std::optional<Analiza>& Shown() const { return analysis; }
    // "&Analiza", for a window that puts it among its own buttons.
    QPushButton* AnalyseButton() const { return analyse; }
    // In a window that lists the turns itself the panel's list stays out of sight.
    void HideTurnList();

signals:
    // The best move of the turn chosen in the panel or by ShowTurn; no tiles when it has none or
    // the turn was not analysed.
    void BestMoveChosen(int nr, const std::vector<ProposedTile>& tiles);
    void Progressed(int done, int total);
    void Finished();

private:
    void ShowAnalysis();
    void ShowChosen();
    // A run's result; one of a run the panel has since left (another game opened) is dropped.
    void Done(Analiza result, int ofRun);
    void Keep() const;
    void Join();

    const Slownik* givenList;
    std::optional<Slownik> installedList;
    Zostawki leaves;
    bool loaded = false; // the installed files, at the first run
    std::vector<Zdarzenie> events;
    QString file;
    qint64 game = 0;
    std::optional<Analiza> analysis;

    std::thread worker;
    std::atomic<bool> stop = false;
    bool finished = true;
    int run = 0; // the runs started, and the games opened

    QPushButton* analyse = nullptr;
    QPushButton* halt = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
    QLabel* notation = nullptr; // how a move is named, in a line and its tooltip
    QListWidget* turns = nullptr;
    QPlainTextEdit* chosen = nullptr;
    QPlainTextEdit* accounts = nullptr;
};
