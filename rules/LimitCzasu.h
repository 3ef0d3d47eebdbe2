#pragma once
// The host's choice of time for each player's whole game, and what happens to a player whose
// time runs out: under the Polish federation's rule it loses its further moves, under the other
// rule it plays on and loses 10 points for every minute begun over its time. No limit (the
// default) is the game without clocks.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class LimitCzasu {
public:
    // The byte of each rule is its name in the saved forms.
    enum class Regula : char { TraciRuchy = 'R', Kara = 'K' };

    // The minutes a host may choose; 0 is no limit.
    static constexpr std::array<int, 7> kMinuty{0, 5, 10, 15, 20, 25, 30};
    static constexpr int kKaraZaMinute = 10;

    constexpr LimitCzasu() = default;
    constexpr LimitCzasu(int minutes, Regula rule) : minuty(minutes), regula(rule) {}

    bool Obowiazuje() const { return minuty > 0; }
    int Minuty() const { return minuty; }
    Regula Zasada() const { return regula; }
    bool TraciRuchy() const { return Obowiazuje() && regula == Regula::TraciRuchy; }
    bool Karze() const { return Obowiazuje() && regula == Regula::Kara; }
    std::chrono::milliseconds Czas() const { return std::chrono::minutes(minuty); }
    // What a seat loses at the end for the time it used over its limit (negative time left).
    int Kara(std::chrono::milliseconds left) const;

    // "0" for no limit, else the minutes and the rule's byte: "20R".
    std::string Encode() const;
    // A limit Encode wrote with one of the minutes a host may choose; nothing for anything else.
    static std::optional<LimitCzasu> Decode(std::string_view text);

    friend bool operator==(const LimitCzasu&, const LimitCzasu&) = default;

private:
    int minuty = 0;
    Regula regula = Regula::TraciRuchy;
};
