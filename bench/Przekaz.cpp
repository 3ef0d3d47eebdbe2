#include "Przekaz.h"

#include "GniazdoSurowe.h"
#include "Pomiar.h"
#include "Chwile.h"

#include "protokol/Protokol.h"

#include <poll.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kClients = 3;
constexpr int kWaitMs = 30'000;
constexpr char kMaster = '0';
// A move of three tiles, one blank: the size of a typical "S".
const std::string kMovePayload{3, 'K', 8, 7, 'O', 8, 8, ' ', 8, 9, 'T'};

void Print(const Chwile& events)
{
    for (const Chwila& event : events)
        std::printf("%s\n", ToLine(event).c_str());
    std::fflush(stdout);
}

class Posrednik {
public:
    explicit Posrednik(GniazdoSurowe& listener)
    {
        for (int seat = 2; seat <= kClients + 1; ++seat) {
            clients.push_back(listener.Accept());
            clients.back().SendAtOnce();
            clients.back().WriteAll(protocol::SeatReply(seat));
        }
    }

    void Play(int clientMoves)
    {
        int seat = 1;
        for (int moves = 0; moves < clientMoves;) {
            if (seat != 1 && !AwaitMove(seat))
                return;
            AskVotes(seat);
            Tell(seat, protocol::Frame(protocol::MoveAccepted, kMaster, ""));
            seat = seat % (kClients + 1) + 1;
            if (seat == 1)
                events.push_back({Chwila::TurnBegan, 1, pomiar::Now()});
            else
                Tell(seat, protocol::Frame(protocol::YourTurn, kMaster, protocol::kSpace));
            moves += seat == 1 ? 0 : 1;
        }
        for (int seat = 2; seat <= kClients + 1; ++seat)
            Tell(seat, protocol::Frame(protocol::GameOver, kMaster, protocol::kSpace));
    }

    Chwile events;

private:
    bool AwaitMove(int seat)
    {
        while (const auto message = Next(seat))
            if (message->front() == protocol::Move)
                return true;
        return false;
    }

    // "K" to every other client, the host's own question, then every client's answer.
    void AskVotes(int proposer)
    {
        for (int seat = kClients + 1; seat >= 2; --seat)
            if (seat != proposer)
                Tell(seat, protocol::Frame(protocol::VoteRequest, protocol::SeatDigit(proposer), "\nKOT\nOKO"));
        if (proposer != 1)
            events.push_back({Chwila::VoteAsked, 1, pomiar::Now()});
        std::array<bool, kClients + 2> answered{};
        answered[static_cast<std::size_t>(proposer)] = true;
        for (int left = proposer == 1 ? kClients : kClients - 1; left > 0;) {
            const int seat = ReadySeat();
            if (seat == 0)
                return;
            while (const auto message = clients[static_cast<std::size_t>(seat - 2)].NextMessage(0)) {
                if (message->front() == protocol::Accept && !answered[static_cast<std::size_t>(seat)]) {
                    answered[static_cast<std::size_t>(seat)] = true;
                    --left;
                }
            }
        }
    }

    // The client seat that has bytes waiting; 0 when none has in time.
    int ReadySeat()
    {
        std::array<pollfd, kClients> waiting{};
        for (int i = 0; i < kClients; ++i)
            waiting[static_cast<std::size_t>(i)] = {clients[static_cast<std::size_t>(i)].Descriptor(), POLLIN, 0};
        if (poll(waiting.data(), waiting.size(), kWaitMs) <= 0)
            return 0;
        for (int i = 0; i < kClients; ++i)
            if (waiting[static_cast<std::size_t>(i)].revents != 0)
                return i + 2;
        return 0;
    }

    std::optional<std::string> Next(int seat) { return clients[static_cast<std::size_t>(seat - 2)].NextMessage(kWaitMs); }
    void Tell(int seat, const std::string& frame)
    {
        if (seat != 1)
            clients[static_cast<std::size_t>(seat - 2)].WriteAll(frame);
    }

    std::vector<GniazdoSurowe> clients;
};

} // namespace

int RunRelayHost(int clientMoves)
{
    GniazdoSurowe listener = GniazdoSurowe::Listen();
    std::printf("PORT %u\n", static_cast<unsigned>(listener.Port()));
    std::fflush(stdout);
    Posrednik host(listener);
    host.Play(clientMoves);
    Print(host.events);
    return 0;
}

int RunRelayClient(unsigned short port)
{
    GniazdoSurowe host = GniazdoSurowe::Connect(port);
    host.SendAtOnce();
    const auto reply = host.NextMessage(kWaitMs);
    const int seat = reply ? protocol::SeatOfReply(reply->front()) : 0;
    const char digit = protocol::SeatDigit(seat);
    const int moveBytes = static_cast<int>(protocol::Frame(protocol::Move, digit, kMovePayload).size());
    Chwile events;
    while (const auto message = host.NextMessage(kWaitMs)) {
        if (message->empty() || message->front() == protocol::GameOver)
            break;
        if (message->front() == protocol::VoteRequest) {
            events.push_back({Chwila::VoteAsked, seat, pomiar::Now()});
            host.WriteAll(protocol::Frame(protocol::Accept, digit, protocol::kSpace));
        } else if (message->front() == protocol::YourTurn) {
            events.push_back({Chwila::TurnBegan, seat, pomiar::Now()});
            events.push_back({Chwila::MoveSent, seat, pomiar::Now(), moveBytes});
            host.WriteAll(protocol::Frame(protocol::Move, digit, kMovePayload));
        }
    }
    Print(events);
    return 0;
}
