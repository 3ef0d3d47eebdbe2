// The host keeps its game in the games' file as it is played over the network: the seats as they
// are named, the start, every committed move with the master's state after it. A killed host
// leaves the game unfinished in the file, with the state after its last committed event.

#include "net/SurowyKlient.h"
#include "support/Czekanie.h"
#include "support/Stol.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"
#include "net/SiecTcp.h"
#include "protokol/Protokol.h"
#include "ui/PrzechowalniaDziennika.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using protocol::Frame;

TEST(DziennikGry, TheHostRecordsSeatsStartAndMovesAndAKilledGameStaysUnfinished)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    std::optional<StanGry> before;
    {
        auto host = std::make_unique<Kopia>(std::make_unique<SiecTcp>(), [] { return 0u; });
        host->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
        host->game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        SurowyKlient ola(host->game.network->ListeningPort());
        ASSERT_TRUE(ola.WaitFor("m"));
        ola.Send(Frame('0', '2', "Ola"));
        ASSERT_TRUE(WaitUntil([&host] { return host->game.players[2].state == SeatState::Named; }));
        host->game.OnStart();
        ASSERT_TRUE(ola.WaitFor("L0", kRackSize));
        LayTiles(host->game.local, {{8, 8}, {9, 8}});
        std::string blankLetters;
        for (int k = 1; k <= kRackSize; ++k)
            if (host->game.local.rack[k].IsPending() && host->game.local.rack[k].letter == kBlank)
                blankLetters += 'A';
        host->game.AcceptPlacement(blankLetters);
        ASSERT_TRUE(ola.WaitFor("K1"));
        ola.Send(Frame('A', '2', " "));
        ASSERT_TRUE(ola.WaitFor("U0"));
        before = host->game.Master().State();
        // The host ends here as a killed one would: nothing more is written.
    }
    Baza games(file);
    ASSERT_TRUE(games.Dziala());
    const Archiwum archive(games);
    const std::vector<PrzerwanaGra> unfinished = archive.Przerwane();
    ASSERT_EQ(unfinished.size(), 1u);
    EXPECT_TRUE(unfinished[0].opis.contains(QStringLiteral("Jasio"))) << unfinished[0].opis.toStdString();
    EXPECT_TRUE(unfinished[0].opis.contains(QStringLiteral("Ola")));
    const std::optional<StanGry> state = archive.OstatniStan(unfinished[0].gra);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Encode(), before->Encode());
    std::vector<Zdarzenie::Rodzaj> kinds;
    for (const Zdarzenie& event : archive.Zdarzenia(unfinished[0].gra))
        kinds.push_back(event.rodzaj);
    using R = Zdarzenie::Rodzaj;
    EXPECT_EQ(kinds, (std::vector<R>{R::Miejsce, R::Miejsce, R::Start, R::Ruch}));

    // The host starts again and takes the game up: Ola comes back to her seat and it plays on.
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, unfinished[0].gra));
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Wznowiono grę z %1").arg(unfinished[0].data)));
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Czekam na powrót gracza Ola")));
    EXPECT_EQ(host.game.players[2].state, SeatState::Vacant);
    EXPECT_EQ(host.view.turnMarked, 2) << "the score panel shows whose turn it is";
    EXPECT_EQ(host.game.local.TileCount(), kRackSize);
    EXPECT_TRUE(host.view.ShowsCommitted(8, 8));
    SurowyKlient ola(host.game.network->ListeningPort());
    ASSERT_TRUE(ola.WaitFor("m"));
    ola.Send(Frame('0', '2', "Ola"));
    ASSERT_TRUE(ola.WaitFor("L0", kRackSize));
    ASSERT_TRUE(ola.WaitFor("U0")) << "the turn is hers, as it was";
    EXPECT_EQ(host.game.Master().State().Encode(), before->Encode());
    ola.Send(Frame('G', '2', " "));
    ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
    std::multiset<Letter> tiles = host.game.Master().AllTiles();
    EXPECT_EQ(tiles, std::multiset<Letter>(TileSet().begin(), TileSet().end()));
}

// A host's game of two that started, left unfinished in the file; its number.
qint64 StartedAndLeft(const QString& file)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    SurowyKlient ola(host.game.network->ListeningPort());
    EXPECT_TRUE(ola.WaitFor("m"));
    ola.Send(Frame('0', '2', "Ola"));
    EXPECT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
    host.game.OnStart();
    EXPECT_TRUE(ola.WaitFor("L0", kRackSize));
    return host.game.RecordedGame();
}

TEST(DziennikGry, AGameAnotherCopyPlaysIsNotTakenUpAndADamagedFileIsSaidOnce)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    const qint64 gra = StartedAndLeft(file);
    ASSERT_NE(gra, 0);
    Baza games(file);
    Dziennik elsewhere(games, gra, {}); // another copy took it up first
    {
        Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
        host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, gra));
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        EXPECT_TRUE(host.view.Logged(QStringLiteral("Nie można wznowić gry: jest w toku w innej kopii programu")));
        EXPECT_FALSE(host.view.Logged(QStringLiteral("Wznowiono grę z %1").arg(Archiwum(games).Przerwane().at(0).data)));
    }

    QTemporaryDir damaged;
    const QString other = damaged.filePath(QStringLiteral("plytkon.sqlite"));
    {
        QFile out(other);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'x'));
    }
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(other));
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const auto setAside = std::count_if(host.view.log.begin(), host.view.log.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Plik gier był uszkodzony; przeniesiono go do "));
    });
    EXPECT_EQ(setAside, 1);
}

// Our client waits for a host that went down during the game and comes back with the game
// resumed on the same port: it takes its seat again and plays on.
TEST(DziennikGry, OurClientWaitsForTheHostThatComesBackWithTheGame)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    auto host = std::make_unique<Kopia>(std::make_unique<SiecTcp>(), [] { return 0u; });
    host->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
    host->game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host->game.network->ListeningPort();
    Kopia ola(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
    ola.view.onReconnecting = nullptr; // it waits for its host
    ola.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), port);
    ASSERT_TRUE(WaitUntil([&host] { return host->game.players[2].state == SeatState::Named; }));
    host->game.OnStart();
    ASSERT_TRUE(WaitUntil([&ola] { return ola.game.local.TileCount() == kRackSize; }));
    host->game.OnResign();
    ASSERT_TRUE(WaitUntil([&ola] { return ola.game.local.myTurn; }));
    std::multiset<Letter> rack;
    for (int k = 1; k <= kRackSize; ++k)
        rack.insert(ola.game.local.rack[k].letter);

    host.reset(); // down, as a killed host is
    // A try at once, then one every 2 s: the host is down for about 10 s.
    ASSERT_TRUE(WaitUntil([&ola] { return ola.view.reconnectTexts.size() >= 6; })) << "it keeps trying";
    EXPECT_FALSE(ola.view.Closed());

    Baza games(file);
    const std::vector<PrzerwanaGra> unfinished = Archiwum(games).Przerwane();
    ASSERT_EQ(unfinished.size(), 1u);
    Kopia back(std::make_unique<SiecTcp>(), [] { return 0u; });
    back.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, unfinished[0].gra));
    back.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, port);
    ASSERT_TRUE(WaitUntil([&back] { return back.game.players[2].state == SeatState::Named; })) << "Ola is back";
    ASSERT_TRUE(WaitUntil([&ola] { return ola.game.local.myTurn; })) << "and it is her turn, as it was";
    EXPECT_TRUE(ola.view.reconnecting.isEmpty());
    std::multiset<Letter> rackAgain;
    for (int k = 1; k <= kRackSize; ++k)
        rackAgain.insert(ola.game.local.rack[k].letter);
    EXPECT_EQ(rackAgain, rack);
    ola.game.OnResign();
    ASSERT_TRUE(WaitUntil([&back] { return back.game.local.myTurn; }));
    EXPECT_EQ(back.game.Master().AllTiles(), std::multiset<Letter>(TileSet().begin(), TileSet().end()));
}

// A hint shown to the host's player before its turn goes to the file with that turn, and with
// no other: the next turn of the host's player was played without one.
TEST(DziennikGry, AHintShownIsRecordedWithTheHostsTurn)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    {
        Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
        host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        SurowyKlient ola(host.game.network->ListeningPort());
        ASSERT_TRUE(ola.WaitFor("m"));
        ola.Send(Frame('0', '2', "Ola"));
        ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
        host.game.OnStart();
        host.game.HintShown();
        host.game.OnResign();
        ASSERT_TRUE(ola.WaitFor("U0"));
        ola.Send(Frame('G', '2', " "));
        ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
        host.game.OnResign();
        ASSERT_TRUE(ola.WaitFor("U0", 2));
    }
    Baza games(file);
    const Archiwum archive(games);
    QSqlQuery newest(games.Polaczenie());
    ASSERT_TRUE(newest.exec(QStringLiteral("SELECT max(id) FROM games")) && newest.next());
    std::vector<std::pair<int, bool>> passes;
    for (const Zdarzenie& event : archive.Zdarzenia(newest.value(0).toLongLong()))
        if (event.rodzaj == Zdarzenie::Rodzaj::Pas)
            passes.emplace_back(event.seat, event.hintUsed);
    EXPECT_EQ(passes, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {1, false}}));
}

} // namespace

// A client seated in the middle of a game, in a waiting seat, does not keep it: without the
// moves before, its record would replay on an empty board. The host keeps the whole game.
TEST(DziennikGry, AClientSeatedInTheMiddleOfAGameKeepsNoRecordOfIt)
{
    QTemporaryDir folder;
    Stol table([] { return std::make_unique<SiecTcp>(); }, QStringLiteral("Jasio"), 7u, {}, folder.path());
    Kopia& host = table.host();
    table.Join(QStringLiteral("Ola"));
    host.game.OnStart();
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(WaitUntil([&host] { return host.game.Master().plansza.IsTaken({8, 8}); }));
    host.view.answer = [](const QString&) { return true; }; // the seat waits for its player
    table.Drop(2);
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Vacant; }));

    Kopia& back = table.Join(QStringLiteral("Ola")); // a new copy of the program
    ASSERT_TRUE(WaitUntil([&back] { return back.game.local.TileCount() == kRackSize; }));
    host.game.OnResign();
    ASSERT_TRUE(WaitUntil([&back] { return back.game.local.myTurn; }));
    back.game.OnResign();
    ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));

    // The new copy records in the file of the copy it replaced, as the same player's program would:
    // it holds the game that copy recorded from its start, and nothing more.
    const Baza kept(table.Journal(2));
    QSqlQuery games(kept.Polaczenie());
    ASSERT_TRUE(games.exec(QStringLiteral("SELECT count(*) FROM games")) && games.next());
    EXPECT_EQ(games.value(0).toInt(), 1);
    const Baza hosts(table.Journal(1));
    ASSERT_EQ(Archiwum(hosts).Przerwane().size(), 1u) << "the host keeps the whole game";
}

// A host killed in the middle of a game with Ola (our extensions, her seat's key) in seat 2, Jan
// (the base protocol only) in seat 3 and a computer player of the host's in seat 4, resumed:
// who comes back how, as the file told the new host.
class Rozpoznanie : public testing::Test {
protected:
    void SetUp() override
    {
        auto first = std::make_unique<Kopia>(std::make_unique<SiecTcp>(), [] { return 0u; });
        first->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
        first->game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        const quint16 port = first->game.network->ListeningPort();
        SurowyKlient ola(port, QHostAddress(QStringLiteral("127.0.0.2")));
        ASSERT_TRUE(ola.WaitFor("m"));
        ola.Send(Frame('0', '2', "Ola") + Frame('H', '2', "K"));
        ASSERT_TRUE(ola.WaitFor("C0"));
        olaKey = KeyIn(ola);
        SurowyKlient jan(port, QHostAddress(QStringLiteral("127.0.0.3")));
        ASSERT_TRUE(jan.WaitFor("n"));
        jan.Send(Frame('0', '3', "Jan"));
        computerKey = first->game.ExpectComputer(QStringLiteral("Komputer 1"), 2);
        SurowyKlient computer(port);
        ASSERT_TRUE(computer.WaitFor("o"));
        computer.Send(Frame('H', '4', "K") + Frame('C', '4', computerKey) + Frame('0', '4', "Komputer 1"));
        ASSERT_TRUE(WaitUntil([&first] { return first->game.players[4].computerLevel == 2; }));
        ASSERT_TRUE(WaitUntil([&first] { return first->game.players[3].state == SeatState::Named; }));
        first->game.OnStart();
        ASSERT_TRUE(jan.WaitFor("L0", kRackSize));
        game = first->game.RecordedGame();
        ASSERT_NE(game, 0);
        first.reset(); // killed here: nothing more is written
        ASSERT_TRUE(QFile::copy(file, killed));
    }

    // Each resume starts from the file the killed host left.
    void Resume()
    {
        host.reset();
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(killed, file));
        host = std::make_unique<Kopia>(std::make_unique<SiecTcp>(), [] { return 0u; });
        host->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, game));
        host->view.onStartComputer = [this](const QString&, int, const std::string& key) { newComputerKey = key; };
        host->view.answer = [](const QString&) { return true; };
        host->game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        ASSERT_EQ(host->game.players[2].state, SeatState::Vacant);
        ASSERT_FALSE(newComputerKey.empty());
    }

    quint16 Port() const { return host->game.network->ListeningPort(); }

    // A peer from the address that names itself at the seat it is offered, after our
    // announcement and the key when it has one.
    std::unique_ptr<SurowyKlient> Peer(const char* from, const char* name, const std::string& key = {})
    {
        auto peer = std::make_unique<SurowyKlient>(Port(), QHostAddress(QString::fromLatin1(from)));
        if (!WaitUntil([&peer] { return !peer->Received().empty(); }))
            return nullptr;
        const char digit = static_cast<char>('2' + (peer->Received().front()[0] - 'm'));
        peer->Send((key.empty() ? std::string() : Frame('H', digit, "K") + Frame('C', digit, key)) + Frame('0', digit, name));
        return peer;
    }

    static std::string KeyIn(SurowyKlient& peer)
    {
        for (const std::string& message : peer.Received())
            if (message.starts_with("C0"))
                return message.substr(2);
        return {};
    }

    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    QString killed = folder.filePath(QStringLiteral("killed.sqlite"));
    qint64 game = 0;
    std::string olaKey;
    std::string computerKey;
    std::string newComputerKey;
    std::unique_ptr<Kopia> host;
};

TEST_F(Rozpoznanie, TheFileKeepsEachSeatsKeyHashedAndItsAddressNeverTheKey)
{
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    for (const std::string& key : {olaKey, computerKey})
        EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(key)));
    Baza games(file);
    QSqlQuery query(games.Polaczenie());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT seat, key_hash, address FROM seat_keys ORDER BY seat")));
    std::map<int, std::pair<QString, QString>> kept;
    while (query.next())
        kept[query.value(0).toInt()] = {query.value(1).toString(), query.value(2).toString()};
    const auto sha256 = [](const std::string& key) {
        return QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha256).toHex());
    };
    EXPECT_EQ(kept[2], std::make_pair(sha256(olaKey), QStringLiteral("127.0.0.2")));
    EXPECT_EQ(kept[3], std::make_pair(QString(), QStringLiteral("127.0.0.3")));
    EXPECT_EQ(kept[4], std::make_pair(sha256(computerKey), QString())) << "a computer comes back by its key only";
}

// Each case: whether Ola comes first, where she and Jan come from, what Jan calls himself, and
// the question Jan's return puts to the host's user (none when he comes back at once).
struct Powrot {
    bool olaFirst;
    const char* olaFrom;
    const char* janFrom;
    const char* janName;
    const char* question;
};

TEST_F(Rozpoznanie, TheResumedHostKnowsItsPlayersByKeyAndByAddress)
{
    const Powrot cases[] = {
        {true, "127.0.0.2", "127.0.0.3", "Jan", ""},
        {false, "127.0.0.9", "127.0.0.3", "Jan", ""},
        {true, "127.0.0.9", "127.0.0.5", "Jan",
         "Jan chce wrócić na miejsce gracza Jan z innego adresu (127.0.0.5; grała z 127.0.0.3). Wpuścić?"},
        {false, "127.0.0.2", "127.0.0.3", "Ela",
         "Ela chce zająć miejsce gracza Jan z tego samego adresu (127.0.0.3). Wpuścić?"},
    };
    for (const Powrot& each : cases) {
        SCOPED_TRACE(std::string(each.olaFrom) + " " + each.janFrom + " " + each.janName);
        ASSERT_NO_FATAL_FAILURE(Resume());
        auto computer = Peer("127.0.0.1", "Komputer 1", newComputerKey);
        ASSERT_TRUE(computer && computer->WaitFor("L0", kRackSize)) << "the computer started on resume takes its seat";
        EXPECT_EQ(host->game.players[4].computerLevel, 2);
        std::unique_ptr<SurowyKlient> ola;
        std::unique_ptr<SurowyKlient> jan;
        const auto olaReturns = [&] {
            ola = Peer(each.olaFrom, "Ola", olaKey);
            ASSERT_TRUE(ola && ola->WaitFor("L0", kRackSize));
        };
        const auto janReturns = [&] {
            jan = Peer(each.janFrom, each.janName);
            ASSERT_TRUE(jan && jan->WaitFor("L0", kRackSize));
        };
        if (each.olaFirst) {
            ASSERT_NO_FATAL_FAILURE(olaReturns());
            ASSERT_NO_FATAL_FAILURE(janReturns());
        } else {
            ASSERT_NO_FATAL_FAILURE(janReturns());
            ASSERT_NO_FATAL_FAILURE(olaReturns());
        }
        std::vector<QString> asked;
        for (const auto& question : host->view.questions)
            asked.push_back(question.text);
        EXPECT_EQ(asked, *each.question == '\0' ? std::vector<QString>{} : std::vector<QString>{QString::fromUtf8(each.question)});
        EXPECT_EQ(host->game.players[2].state, SeatState::Named);
        EXPECT_EQ(host->game.players[3].name, each.janName);
        EXPECT_EQ(host->game.players[4].state, SeatState::Named);
    }
}

TEST_F(Rozpoznanie, AfterAResumeAWrongKeyOrTheComputersOldOneGetsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Resume());
    host->view.answer = [](const QString&) { return false; };
    std::string wrong = olaKey;
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    const std::tuple<const char*, const char*, std::string> tries[] = {
        {"127.0.0.2", "Ola", wrong},
        {"127.0.0.1", "Komputer 1", computerKey},
        {"127.0.0.1", "Komputer 1", ""},
    };
    for (const auto& [from, name, key] : tries) {
        auto peer = Peer(from, name, key);
        ASSERT_TRUE(peer);
        ASSERT_TRUE(WaitUntil([&peer] { return peer->Closed(); }));
        EXPECT_EQ(peer->Count("L0"), 0u) << from;
    }
    for (const int seat : {2, 3, 4})
        EXPECT_EQ(host->game.players[seat].state, SeatState::Vacant);
}
