#pragma once
// A game master with a fake owner that records what each seat is told (as the wire would carry
// it) and every owner call, and a bag whose draws the test chooses.

#include "protokol/DoMistrza.h"
#include "protokol/KodowaneKrzeslo.h"
#include "rules/Mistrz.h"

#include "Komorki.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Delivery {
    int seat;
    char digit;
    char code;
    std::string payload;

    friend bool operator==(const Delivery&, const Delivery&) = default;
};

inline void PrintTo(const Delivery& d, std::ostream* out)
{
    *out << "{seat " << d.seat << ", '" << d.digit << d.code << "', payload";
    for (const char byte : d.payload)
        *out << ' ' << static_cast<int>(static_cast<Letter>(byte));
    *out << '}';
}

class FakeOwner : public MasterOwner {
public:
    FakeOwner()
    {
        for (int seat = 1; seat <= kSeatCount; ++seat)
            wire.emplace_back([this, seat](char digit, char code, std::string_view payload) {
                Deliver(seat, digit, code, payload);
            });
    }

    void Deliver(int seat, char digit, char code, std::string_view payload)
    {
        const Delivery delivery{seat, digit, code, std::string(payload)};
        deliveries.push_back(delivery);
        trail.push_back(std::to_string(seat) + ":" + code);
        if (onDeliver)
            onDeliver(delivery);
    }
    Gracz& Player(int seat) override { return players.at(seat); }
    Krzeslo& Seat(int seat) override
    {
        if (seat == 1)
            return own;
        return wire.at(static_cast<std::size_t>(seat - 1));
    }
    void TurnGoesTo(int seat) override { announced.push_back("turn " + std::to_string(seat)); }
    void SeatPassed(int seat) override { announced.push_back("pass " + std::to_string(seat)); }
    void SeatExchanged(int seat) override { announced.push_back("exchange " + std::to_string(seat)); }
    void SeatOutOfTime(int seat) override { trail.push_back("out of time " + std::to_string(seat)); }
    void MoveVotedDown(int proposer, const std::vector<int>& refusers, const std::vector<std::string>& words) override
    {
        std::string line = "seat " + std::to_string(proposer) + " voted down by";
        for (const int seat : refusers)
            line += ' ' + std::to_string(seat);
        for (const std::string& word : words)
            line += ", " + word;
        trail.push_back(line);
    }
    void Record(const Zdarzenie& event) override
    {
        events.push_back(event);
        deliveriesBeforeEvent.push_back(deliveries.size());
        if (onRecord)
            onRecord(event);
    }

    void Forget()
    {
        events.clear();
        deliveriesBeforeEvent.clear();
        deliveries.clear();
        trail.clear();
        shownTiles.clear();
        announced.clear();
    }

    // The deliveries of one code, in order.
    std::vector<Delivery> OfCode(char code) const
    {
        std::vector<Delivery> found;
        std::copy_if(deliveries.begin(), deliveries.end(), std::back_inserter(found),
                     [code](const Delivery& d) { return d.code == code; });
        return found;
    }
    // The codes delivered to one seat, in order.
    std::string CodesTo(int seat) const
    {
        std::string codes;
        for (const Delivery& d : deliveries)
            if (d.seat == seat)
                codes.push_back(d.code);
        return codes;
    }

    std::array<Gracz, kSeatCount + 1> players;
    std::vector<Delivery> deliveries;
    // Every delivery as "seat:code" and every owner call by name, in the order they came.
    std::vector<std::string> trail;
    std::vector<ProposedTile> shownTiles;
    std::vector<std::string> announced; // what the host's user is told of the turns
    // Runs inside each delivery, as the host's own player would (it may call the master again).
    std::function<void(const Delivery&)> onDeliver;
    // The events the master reported, each with how many deliveries had gone out before it.
    std::vector<Zdarzenie> events;
    std::vector<std::size_t> deliveriesBeforeEvent;
    std::function<void(const Zdarzenie&)> onRecord;

private:
    // The host's own seat is told what a client is, but the tiles shown on its board and the end
    // are kept apart from the deliveries: no wire carries them to it.
    class OwnSeat final : public Krzeslo {
    public:
        explicit OwnSeat(FakeOwner& owner) : owner(owner) {}
        void Dealt(Letter tile) override { Wire().Dealt(tile); }
        void BagEmpty() override { Wire().BagEmpty(); }
        void YourTurn(bool boardEmpty) override { Wire().YourTurn(boardEmpty); }
        void VoteAsked(int proposer, const std::vector<std::string>& words) override { Wire().VoteAsked(proposer, words); }
        void MoveRefused() override { Wire().MoveRefused(); }
        void MoveAccepted() override { Wire().MoveAccepted(); }
        void TileCommitted(const ProposedTile& tile) override
        {
            owner.shownTiles.push_back(tile);
            owner.trail.push_back("1:shown");
        }
        void ScoreOf(int seat, int score) override { Wire().ScoreOf(seat, score); }
        void GameOver() override { owner.trail.push_back("1:over"); }
        void TurnLost() override { owner.trail.push_back("1:turn lost"); }

    private:
        KodowaneKrzeslo& Wire() { return owner.wire.front(); }
        FakeOwner& owner;
    };

    std::deque<KodowaneKrzeslo> wire; // seats 1..4
    OwnSeat own{*this};
};

// "S" payload: the count, per tile its letter, row and column, then the blank letters.
inline std::string MovePayload(const std::vector<ProposedTile>& tiles, std::string_view blankLetters = "")
{
    std::string payload(1, static_cast<char>(tiles.size()));
    for (const ProposedTile& tile : tiles) {
        payload.push_back(static_cast<char>(tile.letter));
        payload.push_back(static_cast<char>(tile.y));
        payload.push_back(static_cast<char>(tile.x));
    }
    payload += blankLetters;
    return payload;
}

// "F" payload: the count, then the letters.
inline std::string ExchangePayload(std::string_view letters)
{
    return std::string(1, static_cast<char>(letters.size())) + std::string(letters);
}

// The first `count` letters of the rack laid across row 8, ending on the centre.
inline std::vector<ProposedTile> EndingOnTheCentre(std::string_view rack, int count)
{
    std::vector<ProposedTile> tiles;
    for (int i = 0; i < count; ++i)
        tiles.push_back({static_cast<Letter>(rack[i]), kCentre - count + 1 + i, kCentre});
    return tiles;
}

inline std::multiset<Letter> FullSet() { return {TileSet().begin(), TileSet().end()}; }

inline std::multiset<Letter> Rack(std::string_view letters) { return {letters.begin(), letters.end()}; }

class GraMistrza : public testing::Test {
protected:
    GraMistrza()
    {
        master.SetOwner(&owner);
        master.UseTimeSource([this] { return now; });
    }

    // Seats 1..racks.size() take part; seat s is dealt racks[s - 1] (seven letters, ' ' a blank).
    void Start(const std::vector<std::string>& racks, Zasady rules = {}, LimitCzasu limit = {})
    {
        for (std::size_t seat = 1; seat <= racks.size(); ++seat)
            owner.players[seat].state = SeatState::Named;
        for (const std::string& rack : racks)
            wanted.insert(wanted.end(), rack.begin(), rack.end());
        master.StartAsHost(rules, limit);
        master.DealAll();
        owner.Forget();
    }

    // Draws until `left` tiles remain and sets them aside: for tests of a bag that runs dry.
    void DrainBagTo(int left)
    {
        while (master.bag.CountLetters() > left)
            setAside.insert(master.bag.DrawLetter());
    }

    // The bag, the racks and the board hold the whole set, but for what the test set aside.
    void ExpectEveryTileAccountedFor() const
    {
        std::multiset<Letter> tiles = master.AllTiles();
        tiles.insert(setAside.begin(), setAside.end());
        EXPECT_EQ(tiles, FullSet());
    }

    void Lay(int seat, const std::vector<ProposedTile>& tiles, std::string_view blankLetters = "")
    {
        Send(seat, 'S', MovePayload(tiles, blankLetters));
    }
    void Answer(int seat, char vote) { Send(seat, vote, " "); }
    void Pass(int seat) { Send(seat, 'G', " "); }
    void Exchange(int seat, std::string_view letters) { Send(seat, 'F', ExchangePayload(letters)); }
    // A message from the seat to the game master, as its connection would hand it on.
    void Send(int seat, char code, std::string_view payload) { protocol::ToMaster(master, seat, code, payload); }

    int Score(int seat) const { return owner.players[seat].score; }

    // Draws the wanted letters in turn, then the head of the bag.
    unsigned int NextDraw()
    {
        if (wanted.empty())
            return 0;
        const auto& tiles = master.bag.Tiles();
        const auto tile = std::find(tiles.begin(), tiles.end(), wanted.front());
        if (tile == tiles.end()) {
            ADD_FAILURE() << "the bag holds no " << static_cast<int>(wanted.front());
            return 0;
        }
        wanted.pop_front();
        return static_cast<unsigned int>(std::distance(tiles.begin(), tile));
    }

    // The master's clock, which only the test moves on.
    std::chrono::milliseconds now{};
    std::deque<Letter> wanted;
    std::multiset<Letter> setAside;
    FakeOwner owner;
    Mistrz master{[this] { return NextDraw(); }};
};
