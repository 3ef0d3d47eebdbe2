#include "WidokBezGlowy.h"

#include <algorithm>

void WidokBezGlowy::NameChanged(int seat, const QString& name)
{
    names.at(static_cast<std::size_t>(seat)) = name;
    onNames();
}

bool WidokBezGlowy::VoteAsked(const VoteQuestion&)
{
    onVote();
    return true;
}

int WidokBezGlowy::NamedClients() const
{
    return static_cast<int>(std::count_if(names.begin() + 2, names.end(), [](const QString& name) { return !name.isEmpty(); }));
}
