#pragma once
// The network of a game under a fuzzer: it connects nothing, and what the game sends or closes
// on each endpoint goes only into a digest (a WidokFuzzera's, so that one digest holds all the
// game did, in order). The fuzzer plays the peers by calling the game's events.

#include "net/Siec.h"

#include <QByteArrayView>
#include <QHashFunctions>

#include <cstddef>
#include <memory>
#include <string_view>

class SiecFuzzera final : public Siec {
public:
    explicit SiecFuzzera(std::size_t& digest) : digest(digest) {}

    QString Listen(quint16 /*port*/, SocketOwner& /*owner*/) override { return {}; }
    quint16 ListeningPort() const override { return 0; }
    QStringList Addresses() const override { return {}; }
    std::unique_ptr<Lacze> Accept(int kind) override { return std::make_unique<Koncowka>(kind, digest); }
    std::unique_ptr<Lacze> Connect(int kind, const QString& /*host*/, quint16 /*port*/,
                                   SocketOwner& /*owner*/) override
    {
        return std::make_unique<Koncowka>(kind, digest);
    }

private:
    class Koncowka final : public Lacze {
    public:
        Koncowka(int kind, std::size_t& digest) : Lacze(kind), digest(digest) {}
        void Send(std::string_view bytes) override
        {
            digest = qHashMulti(digest, kind, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
        void Close() override { digest = qHashMulti(digest, kind); }

    private:
        std::size_t& digest;
    };

    std::size_t& digest;
};
