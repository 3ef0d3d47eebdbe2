#pragma once
// The network of a game under a fuzzer: it connects nothing, and what the game sends or closes
// on each endpoint goes only into a digest (a WidokFuzzera's, so that one digest holds all the
// game did, in order). The fuzzer plays the peers by calling the game's events.

#include "net/Siec.h"
#include "protokol/Protokol.h"

#include <QByteArrayView>
#include <QHashFunctions>

#include <cstddef>
#include <algorithm>
#include <memory>
#include <string>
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
            const std::string kept = WithoutKeys(bytes);
            digest = qHashMulti(digest, kind, QByteArrayView(kept.data(), static_cast<qsizetype>(kept.size())));
        }
        void Close() override { digest = qHashMulti(digest, kind); }

    private:
        // A seat's key is drawn at random: the digest keeps that one was sent, not its digits, so
        // that a game put back and one built afresh send alike.
        static std::string WithoutKeys(std::string_view bytes)
        {
            std::string kept(bytes);
            const std::string_view terminator(protocol::kTerminator, protocol::kTerminatorLength);
            for (std::size_t start = 0; start < kept.size();) {
                const std::size_t end = std::min(kept.find(terminator, start), kept.size());
                if (end - start > protocol::kHeaderLength && kept[start] == protocol::SeatKey &&
                    kept[start + 1] == protocol::SeatDigit(0))
                    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(start + protocol::kHeaderLength),
                              kept.begin() + static_cast<std::ptrdiff_t>(end), 'k');
                start = end + protocol::kTerminatorLength;
            }
            return kept;
        }

        std::size_t& digest;
    };

    std::size_t& digest;
};
