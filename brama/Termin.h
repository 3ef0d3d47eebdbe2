#pragma once
// How long the router may take to answer: a deadline, and the end of the router's thread (the
// window closing) that cuts a wait short, except for the last call that takes the forwarding
// away, which only its own short deadline ends.

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <chrono>

class Termin {
public:
    enum class Przerwanie { Konczy, NieKonczy };

    explicit Termin(std::chrono::milliseconds within, Przerwanie interruption = Przerwanie::Konczy)
        : deadline(within), interruptible(interruption == Przerwanie::Konczy)
    {
    }

    // The time is up, or the thread is being ended.
    bool Minal() const
    {
        return deadline.hasExpired() || (interruptible && QThread::currentThread()->isInterruptionRequested());
    }
    // How long one wait may take now, in milliseconds: what is left, in slices short enough for
    // the end of the thread to be seen at once.
    int Czekaj() const
    {
        constexpr int kSlice = 50;
        return interruptible ? std::min(Zostalo(), kSlice) : Zostalo();
    }
    // What is left, in milliseconds.
    int Zostalo() const { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }
    // Never later than `limit` from now.
    Termin Najwyzej(std::chrono::milliseconds limit) const
    {
        Termin shorter = *this;
        if (limit.count() < deadline.remainingTime())
            shorter.deadline = QDeadlineTimer(limit);
        return shorter;
    }

private:
    QDeadlineTimer deadline;
    bool interruptible;
};
