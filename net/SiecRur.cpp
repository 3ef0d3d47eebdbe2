#include "net/SiecRur.h"

namespace {
constexpr int kConnectingEnd = 0;
constexpr int kAcceptedEnd = 1;
} // namespace

SiecRur::SiecRur(Centrala& centrala) : centrala(centrala) {}

SiecRur::~SiecRur()
{
    if (listenOwner != nullptr)
        centrala.listeners.erase(port);
    for (const auto& pair : waiting)
        Rura::Abandon(pair, kAcceptedEnd);
}

QString SiecRur::Listen(quint16 wanted, SocketOwner& owner)
{
    const quint16 chosen = wanted != 0 ? wanted : centrala.nextPort++;
    if (centrala.listeners.contains(chosen))
        return DescribeError(QAbstractSocket::AddressInUseError, {});
    port = chosen;
    listenOwner = &owner;
    centrala.listeners[port] = this;
    return {};
}

std::unique_ptr<Lacze> SiecRur::Accept(int kind)
{
    if (waiting.empty())
        return nullptr;
    auto endpoint = std::make_unique<Rura>(kind, waiting.front(), kAcceptedEnd, *listenOwner);
    waiting.pop_front();
    return endpoint;
}

std::unique_ptr<Lacze> SiecRur::Connect(int kind, const QString& /*host*/, quint16 wanted,
                                        SocketOwner& owner)
{
    auto pair = std::make_shared<Rura::Pair>(centrala.random);
    auto endpoint = std::make_unique<Rura>(kind, pair, kConnectingEnd, owner);
    const auto listener = centrala.listeners.find(wanted);
    if (listener == centrala.listeners.end()) {
        pair->ends[kAcceptedEnd].open = false;
        endpoint->ReportConnect(DescribeError(QAbstractSocket::ConnectionRefusedError, {}));
    } else {
        listener->second->Knock(pair);
        endpoint->ReportConnect({});
    }
    return endpoint;
}

void SiecRur::Knock(std::shared_ptr<Rura::Pair> pair)
{
    waiting.push_back(std::move(pair));
    events.Post([owner = listenOwner] { owner->OnSocketAccept(); });
}
