#include "net/Rura.h"

Rura::Rura(int kind, std::shared_ptr<Pair> pair, int side, SocketOwner& owner)
    : Lacze(kind), pair(std::move(pair)), side(side)
{
    Pair::End& end = this->pair->ends[side];
    end.owner = &owner;
    end.kind = kind;
    end.events = std::make_unique<Przekaznik>();
    Schedule(this->pair, side);
}

Rura::~Rura() { Close(); }

void Rura::Send(std::string_view bytes)
{
    Pair::End& peer = pair->ends[1 - side];
    if (!pair->ends[side].open || !peer.open)
        return;
    peer.inbound += bytes;
    Schedule(pair, 1 - side);
}

void Rura::Close()
{
    Pair::End& end = pair->ends[side];
    if (!end.open)
        return;
    end.open = false;
    end.events->Cancel();
    Abandon(pair, side);
}

void Rura::ReportConnect(const QString& failure)
{
    SocketOwner& owner = *pair->ends[side].owner;
    if (failure.isEmpty())
        pair->ends[side].events->Post([&owner] { owner.OnSocketConnect(); });
    else
        pair->ends[side].events->Post([&owner, failure] { owner.OnSocketConnectFailed(failure); });
}

void Rura::Abandon(const std::shared_ptr<Pair>& pair, int side)
{
    pair->ends[side].open = false;
    pair->ends[1 - side].peerClosed = true;
    Schedule(pair, 1 - side);
}

void Rura::Schedule(const std::shared_ptr<Pair>& pair, int side)
{
    Pair::End& end = pair->ends[side];
    const bool waiting = !end.inbound.empty() || (end.peerClosed && !end.closeReported);
    if (end.deliveryPosted || !end.open || end.events == nullptr || !waiting)
        return;
    end.deliveryPosted = true;
    end.events->Post([pair, side] { Deliver(pair, side); });
}

void Rura::Deliver(const std::shared_ptr<Pair>& pair, int side)
{
    Pair::End& end = pair->ends[side];
    end.deliveryPosted = false;
    SocketOwner& owner = *end.owner;
    const int kind = end.kind;
    if (end.inbound.empty()) {
        end.closeReported = true;
        owner.OnSocketClose(kind);
        return;
    }
    std::uniform_int_distribution<std::size_t> cut(1, end.inbound.size());
    std::string piece = end.inbound.substr(0, cut(pair->random));
    end.inbound.erase(0, piece.size());
    Schedule(pair, side); // the rest may arrive while the owner handles this piece
    owner.OnSocketReceive(kind, piece);
}

void Rura::Retag(int newKind)
{
    Lacze::Retag(newKind);
    pair->ends[static_cast<std::size_t>(side)].kind = newKind;
}
