#pragma once
// Watches a process's own event loop: a timer that should fire every `period` records how
// late it fires, and the resident memory at that moment.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <vector>

#include <QStringList>

class Sonda {
public:
    // One firing as a process's output line tells it.
    struct Odczyt {
        std::int64_t at;
        double latenessMs;
        long residentKiB;
    };

    explicit Sonda(std::chrono::milliseconds period);

    void Start();
    // One line per firing: "LAT <at> <lateness ns> <resident KiB>".
    void Print() const;
    // The firings among a process's output lines.
    static std::vector<Odczyt> Read(const QStringList& lines);

    // The process's resident memory now.
    static long ResidentKiB();

private:
    void Fire();

    struct Probka {
        std::int64_t at;
        std::int64_t lateness;
        long residentKiB;
    };

    std::chrono::milliseconds period;
    QTimer timer;
    std::int64_t due = 0;
    std::vector<Probka> samples;
};
