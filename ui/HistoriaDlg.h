#pragma once
// The history window "Historia gier": the games this copy recorded, newest first, in a table
// sortable by each column and filtered by a player's name; beside it the statistics of a
// chosen name over the games shown; on a page of its own, the players' ranking. A double-click opens a game's replay; a game can be
// deleted after a question, and a record file opened. A file that is missing, empty or cannot
// be read is said so in one line; nothing here holds a game up.

#include "dziennik/Baza.h"
#include "dziennik/Historia.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class ListaGier;
class PowtorkaDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class StronaRankingu;
class QTableView;

class HistoriaDlg : public QDialog {
    Q_OBJECT
public:
    // The history of the games' file at the path; it is read, never made.
    explicit HistoriaDlg(const QString& plik, QWidget* parent = nullptr);
    ~HistoriaDlg() override;

    // The user's history, opened beside the parent and gone when it closes.
    static void Pokaz(QWidget* parent);

    // The line that says what the file holds, or why it cannot be read.
    QLabel* Stan() const { return state; }
    QTableView* Tabela() const { return table; }
    ListaGier* Model() const { return model.get(); }
    QLineEdit* Filtr() const { return filter; }
    QComboBox* Gracz() const { return name; }
    QLabel* Statystyki() const { return statistics; }
    // "&Przebieg partii": enabled while a row is chosen.
    QPushButton* Przebieg() const { return open; }
    // The pages "Gry" and "Ranking".
    QTabWidget* Strony() const { return pages; }
    StronaRankingu* Ranking() const { return rankingPage; }

    // The replay of the table's row, opened as a double-click opens it; nullptr when the game
    // does not read back.
    PowtorkaDlg* OtworzGre(int row);
    // Asks, then deletes the chosen row's game.
    void UsunGre();

    // The statistics as the window shows them.
    static QString Tekst(const StatystykiGracza& stats);

private:
    // The one line of the state: how many games, none yet, or why the file cannot be read.
    void ShowState();
    void ShowStatistics();
    void FillNames();
    void Refresh();
    void EnableOpen();

    std::unique_ptr<Baza> baza; // nothing when there is no file yet
    std::unique_ptr<Historia> historia;
    std::unique_ptr<ListaGier> model;
    QLabel* state = nullptr;
    QTableView* table = nullptr;
    QLineEdit* filter = nullptr;
    QComboBox* name = nullptr;
    QLabel* statistics = nullptr;
    QPushButton* open = nullptr;
    QPushButton* remove = nullptr;
    QTabWidget* pages = nullptr;
    StronaRankingu* rankingPage = nullptr;
};
