#pragma once
// How fast one seat may make the host relay chat: a bucket that holds a few seconds' worth of
// lines and fills at the rate people type, so a burst of typing passes and a flood does not.

#include <chrono>

// The most a seat may send, on average over `seconds`: the bucket holds that many seconds' worth.
struct ChatRate {
    double linesPerSecond = 10.0;
    double seconds = 5.0;
};

class Ogranicznik {
public:
    using Clock = std::chrono::steady_clock;

    explicit Ogranicznik(ChatRate rate = {}) : rate(rate), lines(Capacity()) {}

    // Whether one more line may pass now; it takes its place in the bucket when it does.
    bool Take(Clock::time_point now);

private:
    double Capacity() const { return rate.linesPerSecond * rate.seconds; }

    ChatRate rate;
    double lines;
    Clock::time_point filledAt{};
};
