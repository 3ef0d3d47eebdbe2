#pragma once
// A spectator's role: the connection to the host, announced with "I" and our name before
// anything else, and the game as the host shows it to its spectators: names, the committed
// board, scores, whose turn it is, the log's lines, the players' and the other spectators'
// chat, the end. It holds no seat and no rack, so it has no move, vote, exchange or pass to
// send; leaving ends nothing for the others, and a watched game is not recorded as our own.

#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Rola.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Rozgrywka;

class Widz final : public Rola {
public:
    explicit Widz(Rozgrywka& game) : game(game) {}

    void Begin(const QString& address, quint16 port, const Zasady& rules) override;
    void Propose(const ProposedMove&) override {}
    void Vote(bool) override {}
    void Exchange(const std::vector<Letter>&) override {}
    void Pass() override {}
    void RackEmpty() override {}
    void SendChat(const std::string& text) override;
    void Disconnect() override;
    void ShowLastMove() override {}
    bool HasConnection() const override { return false; }

    void OnSocketAccept() override {}
    void OnSocketConnect() override;
    void OnSocketConnectFailed(const QString& reason) override;
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

private:
    void HandleFromHost(char code, char digit, std::string_view payload);
    // The host let us watch: the seating reply before it was every connection's, not ours.
    void Watching();
    void HandleName(int seat, std::string_view name);
    void HandleChat(char digit, std::string_view text);
    void HandleTurn(int seat);

    Rozgrywka& game;
    std::unique_ptr<Lacze> endpoint;
    DzielnikRamek splitter;
    bool watching = false;
};
