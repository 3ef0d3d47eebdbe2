#include "WidokBezGlowy.h"

#include <algorithm>

void WidokBezGlowy::AddLogLine(const QString& text)
{
    if (text == QStringLiteral("Twoja kolej"))
        onTurn();
}

void WidokBezGlowy::SetNameText(int seat, const QString& name)
{
    names.at(static_cast<std::size_t>(seat)) = name;
    onNames();
}

bool WidokBezGlowy::AskYesNo(const QString&, const QString&)
{
    onVote();
    return true;
}

void WidokBezGlowy::ShowNotice(const QString& text, const QString&)
{
    lastNotice = text;
    if (text == QStringLiteral("Słowa nie zostały zaakceptowane"))
        onRefused();
}

void WidokBezGlowy::CloseWindow() { onClose(); }

int WidokBezGlowy::NamedClients() const
{
    return static_cast<int>(std::count_if(names.begin() + 2, names.end(), [](const QString& name) { return !name.isEmpty(); }));
}
