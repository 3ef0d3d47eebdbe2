#pragma once
// The computer players the host's window starts: each a plytkon-bot process that connects to
// this host like any client. The window ends those still running when it closes, and each ends
// itself when the window's process ends in any other way (killed, crashed), so that none is
// left behind.

#include <QProcess>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class Komputery {
public:
    static constexpr int kStrongest = 4; // the computer player's levels are 1..4

    // The program found beside this one, as the install puts them.
    Komputery();
    ~Komputery();
    Komputery(const Komputery&) = delete;
    Komputery& operator=(const Komputery&) = delete;

    // Starts one computer player of the level (1..4) that joins the game on this machine's
    // port under the name, carrying the key the host gave it in its environment (which other
    // users cannot read, as they can read a command line). Why it could not start, in the user's
    // words, or nothing.
    QString Add(quint16 port, int level, const QString& name, const std::string& key);
    // The name the next computer player will be given.
    QString NextName() const;

    // The processes started, running or not, oldest first.
    const std::vector<std::unique_ptr<QProcess>>& Started() const { return children; }

    QString program;
    // The game's time for each player in minutes, handed to each player started; 0 for none.
    int timeLimitMinutes = 0;

private:
    std::vector<std::unique_ptr<QProcess>> children;
};
