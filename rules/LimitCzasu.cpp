#include "rules/LimitCzasu.h"

#include <algorithm>
#include <charconv>

int LimitCzasu::Kara(std::chrono::milliseconds left) const
{
    if (!Karze() || left >= std::chrono::milliseconds::zero())
        return 0;
    const std::chrono::milliseconds over = -left;
    const auto begun = (over + std::chrono::minutes(1) - std::chrono::milliseconds(1)) / std::chrono::minutes(1);
    return kKaraZaMinute * static_cast<int>(begun);
}

std::string LimitCzasu::Encode() const
{
    return Obowiazuje() ? std::to_string(minuty) + static_cast<char>(regula) : std::string("0");
}

std::optional<LimitCzasu> LimitCzasu::Decode(std::string_view text)
{
    if (text == "0")
        return LimitCzasu{};
    if (text.size() < 2)
        return std::nullopt;
    int minutes = 0;
    const char* digitsEnd = text.data() + text.size() - 1;
    const auto [end, error] = std::from_chars(text.data(), digitsEnd, minutes);
    if (error != std::errc() || end != digitsEnd || minutes == 0 ||
        std::find(kMinuty.begin(), kMinuty.end(), minutes) == kMinuty.end())
        return std::nullopt;
    for (const Regula rule : {Regula::TraciRuchy, Regula::Kara})
        if (const LimitCzasu limit(minutes, rule); limit.Encode() == text)
            return limit;
    return std::nullopt;
}
