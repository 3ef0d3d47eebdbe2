#pragma once
// A network for tests that connects nothing: every endpoint it makes records what it is
// sent, one entry per send call. The test plays the peers by calling the game's events.

#include "net/Siec.h"

#include <memory>
#include <string>
#include <vector>

class SiecNagrywajaca final : public Siec {
public:
    struct Endpoint {
        int kind;
        std::vector<std::string> sends;
        bool closed = false;
    };

    QString Listen(quint16 /*port*/, SocketOwner& /*owner*/) override { return {}; }
    quint16 ListeningPort() const override { return 0; }
    QStringList Addresses() const override { return {}; }
    std::unique_ptr<Lacze> Accept(int kind) override { return Make(kind); }
    std::unique_ptr<Lacze> Connect(int kind, const QString& /*host*/, quint16 /*port*/,
                                   SocketOwner& /*owner*/) override
    {
        return Make(kind);
    }

    // What the newest endpoint of the kind was sent; nothing when there is none.
    std::vector<std::string> SentOn(int kind) const
    {
        for (auto made = endpoints.rbegin(); made != endpoints.rend(); ++made)
            if ((*made)->kind == kind)
                return (*made)->sends;
        return {};
    }

    std::size_t SendCount() const
    {
        std::size_t count = 0;
        for (const auto& made : endpoints)
            count += made->sends.size();
        return count;
    }

    std::vector<std::shared_ptr<Endpoint>> endpoints; // every endpoint made, in order

private:
    class Recording final : public Lacze {
    public:
        explicit Recording(std::shared_ptr<Endpoint> record) : Lacze(record->kind), record(std::move(record)) {}
        void Send(std::string_view bytes) override
        {
            if (!record->closed)
                record->sends.emplace_back(bytes);
        }
        void Close() override { record->closed = true; }

    private:
        std::shared_ptr<Endpoint> record;
    };

    std::unique_ptr<Lacze> Make(int kind)
    {
        endpoints.push_back(std::make_shared<Endpoint>(Endpoint{kind, {}}));
        return std::make_unique<Recording>(endpoints.back());
    }
};
