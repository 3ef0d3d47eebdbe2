#include "net/Kibice.h"

#include <algorithm>

void Kibice::Hold(std::unique_ptr<Lacze> endpoint)
{
    const int kind = NextKind();
    endpoint->Retag(kind);
    Polaczenie& held = connections[kind];
    held.endpoint = std::move(endpoint);
    held.deadline = std::make_unique<QTimer>();
    held.deadline->setSingleShot(true);
    QObject::connect(held.deadline.get(), &QTimer::timeout, [this, kind] { Close(kind); });
    held.deadline->start(kHoldMs);
}

std::unique_ptr<Lacze> Kibice::TakeHeld(int kind)
{
    const auto found = connections.find(kind);
    if (found == connections.end() || !found->second.name.empty())
        return nullptr;
    std::unique_ptr<Lacze> endpoint = std::move(found->second.endpoint);
    connections.erase(found);
    return endpoint;
}

int Kibice::Watch(std::unique_ptr<Lacze> endpoint, const std::string& name, ChatRate rate)
{
    const int kind = NextKind();
    endpoint->Retag(kind);
    Polaczenie& watcher = connections[kind];
    watcher.endpoint = std::move(endpoint);
    watcher.name = name;
    chat.try_emplace(watcher.endpoint->PeerAddress(), rate);
    return kind;
}

bool Kibice::Watches(int kind) const
{
    const auto found = connections.find(kind);
    return found != connections.end() && !found->second.name.empty();
}

std::size_t Kibice::Watching() const { return Kinds().size(); }

std::vector<int> Kibice::Kinds() const
{
    std::vector<int> kinds;
    // Kinds count down as spectators come: the latest has the lowest.
    for (auto entry = connections.rbegin(); entry != connections.rend(); ++entry)
        if (!entry->second.name.empty())
            kinds.push_back(entry->first);
    return kinds;
}

std::vector<std::string> Kibice::Split(int kind, std::string_view bytes)
{
    const auto found = connections.find(kind);
    return found != connections.end() ? found->second.splitter.Split(bytes) : std::vector<std::string>{};
}

void Kibice::Send(int kind, std::string_view bytes)
{
    if (const auto found = connections.find(kind); found != connections.end())
        found->second.endpoint->Send(bytes);
}

void Kibice::SendToAll(std::string_view bytes, int except)
{
    for (auto& [kind, connection] : connections)
        if (kind != except && !connection.name.empty())
            connection.endpoint->Send(bytes);
}

bool Kibice::TakesChat(int kind, bool& floods)
{
    return chat.at(connections.at(kind).endpoint->PeerAddress()).Take(floods);
}

void Kibice::Forget(int kind) { connections.erase(kind); }

void Kibice::Close(int kind)
{
    const auto found = connections.find(kind);
    if (found == connections.end())
        return;
    found->second.endpoint->Close();
    connections.erase(found);
}

void Kibice::CloseAll(std::string_view farewell)
{
    for (const int kind : Kinds()) {
        if (!farewell.empty())
            Send(kind, farewell);
        Close(kind);
    }
}
