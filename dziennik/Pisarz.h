#pragma once
// The games' file written on a thread of its own, by one writer for each file in a program:
// the journals' entries committed in the order they were handed over, those that wait at a
// commit together in one transaction, with a full sync. Neither the window nor the frames of
// an event wait for the disk. A file another copy holds is tried again until it is free, the
// entries kept meanwhile and written in order then; any other fault drops the entry it struck,
// which is told why.

#include "dziennik/Usterka.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One entry for the file, run in the writer's transaction on its thread.
class Wpis {
public:
    virtual ~Wpis() = default;
    // Its statements; the error of the first that failed.
    virtual QSqlError Wykonaj(QSqlDatabase& polaczenie) = 0;
    // The transaction it ran in was committed, or rolled back to be run again.
    virtual void Zatwierdzony() = 0;
    virtual void Wycofany() = 0;
    // It is not written, for good.
    virtual void Porzucony(const Usterka& usterka) = 0;
};

class Pisarz {
public:
    // Longest the window waits for a file another copy holds: a read waiting for what this
    // program handed over, and the close of the last journal with entries still waiting.
    static constexpr std::chrono::seconds kCzekanie{2};

    // The program's writer of the file, made when none writes it now.
    static std::shared_ptr<Pisarz> Dla(const QString& sciezka);
    // Until the program's writer of the file, if there is one, has written what it was handed.
    static void CzekajNa(const QString& sciezka);

    explicit Pisarz(QString sciezka);
    // Writes what waits, then ends.
    ~Pisarz();
    Pisarz(const Pisarz&) = delete;
    Pisarz& operator=(const Pisarz&) = delete;

    void Dodaj(std::unique_ptr<Wpis> wpis);
    // Until every entry handed over is written or dropped; while another copy holds the file,
    // at most kCzekanie. Whether none waits any more.
    bool Czekaj();

private:
    void Pracuj();
    // One transaction of the entries taken; the fault that stopped it.
    Usterka Zatwierdz(QSqlDatabase& polaczenie);
    // After a transaction: the entries taken committed, dropped or put back for another try.
    void Rozlicz(const Usterka& usterka, std::unique_lock<std::mutex>& lock);

    QString path;
    std::mutex mutex;
    std::condition_variable work; // an entry came, or the end
    std::condition_variable done; // the queue emptied
    std::deque<std::unique_ptr<Wpis>> queue;
    std::vector<std::unique_ptr<Wpis>> inFlight; // taken from the queue into the transaction
    std::size_t most;     // entries in one transaction: one after a fault, to keep those before it
    bool held = false;    // the last try found the file held by another copy
    bool ending = false;
    std::chrono::steady_clock::time_point endBy{};
    std::thread thread;
};
