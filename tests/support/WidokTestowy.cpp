#include "WidokTestowy.h"

#include <algorithm>

void WidokTestowy::SetNameText(int seat, const QString& name)
{
    if (names.at(seat).isEmpty() && !name.isEmpty())
        namesShown.push_back(seat);
    names.at(seat) = name;
}

bool WidokTestowy::AskYesNo(const QString& text, const QString& caption)
{
    questions.push_back({text, caption});
    boxes.push_back({text, caption});
    return answer(text);
}

bool WidokTestowy::AskAboutMove(const QString& text, bool offerSkipping)
{
    proposedAsked.push_back(proposedNow);
    skipOffered.push_back(offerSkipping);
    return AskYesNo(text, QStringLiteral("Plytkon"));
}

void WidokTestowy::ShowNotice(const QString& text, const QString& caption)
{
    notices.push_back({text, caption});
    boxes.push_back({text, caption});
    duringNotice(text);
}

bool WidokTestowy::Noticed(const QString& text) const
{
    return std::any_of(notices.begin(), notices.end(), [&text](const Box& box) { return box.text == text; });
}

bool WidokTestowy::ShowsCommitted(int x, int y) const
{
    const auto tile = tiles.find({x, y});
    return tile != tiles.end() && tile->second.committed;
}
