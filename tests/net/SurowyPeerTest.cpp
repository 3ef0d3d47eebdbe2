// A raw TCP peer that speaks to the host byte by byte, as another program would.

#include "support/Czekanie.h"
#include "support/Stol.h"
#include "support/WidokTestowy.h"

#include "model/Litery.h"
#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"
#include "net/SiecTcp.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>
#include <string>

namespace {

using protocol::Frame;

std::unique_ptr<QTcpSocket> Knock(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

std::string Read(QTcpSocket& socket, std::size_t count)
{
    const auto wanted = static_cast<qint64>(count);
    EXPECT_TRUE(WaitUntil([&socket, wanted] { return socket.bytesAvailable() >= wanted; }));
    return socket.read(wanted).toStdString();
}

void Write(QTcpSocket& socket, const std::string& bytes)
{
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST(RawPeer, SeesTheExactBytesOfSeatingNamesRefusalsAndDealtTiles)
{
    // Every draw takes the head of the bag, the tile put in last.
    Kopia copy(std::make_unique<SiecTcp>(), [] { return 0u; });
    const WidokTestowy& view = copy.view;
    Rozgrywka& host = copy.game;
    host.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host.network->ListeningPort();

    auto ala = Knock(port);
    EXPECT_EQ(Read(*ala, 5), std::string("m\xAC\xAB\xAA\x00", 5));
    Write(*ala, Frame('0', '2', "Ala"));
    EXPECT_EQ(Read(*ala, 10), Frame('0', '1', "Jasio"));

    auto bob = Knock(port);
    EXPECT_EQ(Read(*bob, 5), std::string("n\xAC\xAB\xAA\x00", 5));
    Write(*bob, Frame('0', '3', "Bob"));
    EXPECT_EQ(Read(*bob, 18), Frame('0', '1', "Jasio") + Frame('0', '2', "Ala"));
    EXPECT_EQ(Read(*ala, 8), Frame('0', '3', "Bob"));

    auto cezary = Knock(port);
    EXPECT_EQ(Read(*cezary, 5), std::string("o\xAC\xAB\xAA\x00", 5));
    Write(*cezary, Frame('0', '4', "Cezary")); // named, it holds its seat against newcomers
    EXPECT_EQ(Read(*cezary, 26), Frame('0', '1', "Jasio") + Frame('0', '2', "Ala") + Frame('0', '3', "Bob"));
    EXPECT_EQ(Read(*ala, 11), Frame('0', '4', "Cezary"));

    auto fifth = Knock(port);
    EXPECT_EQ(Read(*fifth, 7), std::string("xxx\xAC\xAB\xAA\x00", 7));
    EXPECT_TRUE(WaitUntil([&fifth] { return fifth->state() == QAbstractSocket::UnconnectedState; }));

    // Seat 1 is dealt the seven tiles put in last, seat 2 the seven before them.
    host.OnStart();
    std::string deal;
    for (int i = 0; i < kRackSize; ++i)
        deal += Frame('L', '0', std::string(1, static_cast<char>(TileSet()[kTileSetSize - 1 - kRackSize - i])));
    EXPECT_EQ(Read(*ala, deal.size()), deal);

    auto late = Knock(port);
    EXPECT_EQ(Read(*late, 7), std::string("rrr\xAC\xAB\xAA\x00", 7));
    EXPECT_EQ(view.log.count(QStringLiteral("Odrzucono połączenie")), 2);
}

// The classic rules add one message of their own right after the names a newcomer is
// answered with; the program's rules add nothing, so the deal follows the names at once.
TEST(RawPeer, SeesTheRulesMessageAfterTheNamesOnlyWithTheClassicRules)
{
    for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
        SCOPED_TRACE(static_cast<char>(rules.Kind()));
        Kopia copy(std::make_unique<SiecTcp>(), [] { return 0u; });
        copy.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0, rules);
        auto ala = Knock(copy.game.network->ListeningPort());
        EXPECT_EQ(Read(*ala, 5), std::string("m\xAC\xAB\xAA\x00", 5));
        Write(*ala, Frame('0', '2', "Ala"));
        ASSERT_TRUE(WaitUntil([&copy] { return copy.view.names[2] == QStringLiteral("Ala"); }));
        copy.game.OnStart();
        std::string expected = Frame('0', '1', "Jasio");
        if (rules == kZasadyKlasyczne)
            expected += "Z0K\xAC\xAB\xAA";
        expected += Frame('L', '0', std::string(1, static_cast<char>(TileSet()[kTileSetSize - 1 - kRackSize])));
        EXPECT_EQ(Read(*ala, expected.size()), expected);
    }
}

} // namespace
