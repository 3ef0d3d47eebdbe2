#include "brama/Brama.h"

#include "brama/PrzekierowanieNatPmp.h"
#include "brama/PrzekierowanieUpnp.h"
#include "net/Adresy.h"

Brama::Protocols Brama::RouterProtocols()
{
    Protocols protocols;
    protocols.push_back(std::make_unique<PrzekierowanieUpnp>());
    protocols.push_back(std::make_unique<PrzekierowanieNatPmp>());
    return protocols;
}

Brama::Brama(Protocols protocols, std::chrono::seconds lease) : protocols(std::move(protocols)), lease(lease)
{
    renewal.setInterval(lease / 2);
    worker.moveToThread(&thread);
    renewal.moveToThread(&thread);
    connect(&renewal, &QTimer::timeout, &worker, [this] { Renew(); });
    thread.setObjectName(QStringLiteral("brama"));
    thread.start();
}

Brama::~Brama()
{
    thread.requestInterruption();
    InThread([this] {
        Unmap();
        thread.quit();
    });
    thread.wait();
}

void Brama::Open(quint16 port)
{
    InThread([this, port] { Map(port); });
}

void Brama::Close()
{
    InThread([this] { Unmap(); });
}

void Brama::InThread(std::function<void()> call)
{
    QMetaObject::invokeMethod(&worker, std::move(call), Qt::QueuedConnection);
}

void Brama::Map(quint16 port)
{
    for (const auto& protocol : protocols) {
        if (thread.isInterruptionRequested())
            return;
        if (const auto reached = protocol->Open(port, lease)) {
            holder = protocol.get();
            mappedPort = port;
            renewal.start();
            emit Opened(reached->address, reached->port);
            emit Told(adresy::InternetLine(reached->address, reached->port));
            return;
        }
    }
    if (!thread.isInterruptionRequested())
        emit Told(QStringLiteral("Router nie odpowiada na UPnP ani NAT-PMP: otwórz port %1 ręcznie").arg(port));
}

// A renewal the router misses is asked again at the next one, while the lease still runs.
void Brama::Renew()
{
    if (holder != nullptr)
        holder->Open(mappedPort, lease);
}

void Brama::Unmap()
{
    renewal.stop();
    if (holder != nullptr)
        holder->Close();
    holder = nullptr;
}
