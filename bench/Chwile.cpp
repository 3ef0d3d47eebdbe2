#include "Chwile.h"

#include <cinttypes>
#include <cstdio>

std::string ToLine(const Chwila& event)
{
    char line[96];
    std::snprintf(line, sizeof line, "EV %c %d %" PRId64 " %d", static_cast<char>(event.kind), event.seat, event.at,
                  event.bytes);
    return line;
}

std::optional<Chwila> EventFromLine(std::string_view line)
{
    const std::string text(line);
    char kind = 0;
    int seat = 0;
    std::int64_t at = 0;
    int bytes = 0;
    if (std::sscanf(text.c_str(), "EV %c %d %" SCNd64 " %d", &kind, &seat, &at, &bytes) != 4)
        return std::nullopt;
    return Chwila{static_cast<Chwila::Kind>(kind), seat, at, bytes};
}
