// Routers that do not help: a fake UPnP router and a fake NAT-PMP gateway on the loopback,
// answering slowly, with too much, or with what no world can reach. Each is the one line of a
// router that did not answer, within the deadline, and the host's own port is never asked.

#include "brama/Brama.h"
#include "brama/PrzekierowanieNatPmp.h"
#include "brama/PrzekierowanieUpnp.h"
#include "brama/RouterFalszywy.h"
#include "support/Czekanie.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtEndian>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Kapie = RouterFalszywy::Kapie;

QString Unanswered(quint16 port)
{
    return QStringLiteral("Router nie odpowiada na UPnP ani NAT-PMP: otwórz port %1 ręcznie").arg(port);
}

QString Reached(const QString& address, quint16 port)
{
    return QStringLiteral("Adres w internecie: %1, port %2").arg(address).arg(port);
}

// The one line the Brama tells when asked to open `port` by `protocol` alone.
QString LineOf(std::unique_ptr<Przekierowanie> protocol, quint16 port)
{
    Brama::Protocols protocols;
    protocols.push_back(std::move(protocol));
    Brama gateway(std::move(protocols));
    QSignalSpy told(&gateway, &Brama::Told);
    gateway.Open(port);
    if (!WaitUntil([&told] { return !told.isEmpty(); }))
        return QStringLiteral("(nothing told)");
    return told.front().front().toString();
}

TEST(WrogiRouter, AUpnpRouterThatDoesNotHelpInTimeIsOneLineAndTheGamePortIsNeverAsked)
{
    struct Case {
        const char* what;
        RouterFalszywy::Zachowanie behaviour;
        bool pointsAtTheGame = false;
        bool helps = false;
    };
    const Case cases[] = {
        {"a router that answers well", {}, false, true},
        {"the description a byte at a time", {.drips = Kapie::Opis}},
        {"the service's answer a byte at a time", {.drips = Kapie::Odpowiedz}},
        {"a description of 2 GB", {.hugeDescription = true}},
        {"3,000 answers naming machines that are not there", {.unreachableAnswers = 3000}},
        {"the service at the host's own game port", {}, true},
        {"a public address of 0.0.0.0", {.publicAddress = "0.0.0.0"}},
        {"a public address at home", {.publicAddress = "192.168.1.1"}},
    };
    for (Case test : cases) {
        SCOPED_TRACE(test.what);
        QTcpServer game; // the host's own port on this machine
        ASSERT_TRUE(game.listen(QHostAddress::LocalHost));
        if (test.pointsAtTheGame)
            test.behaviour.controlUrl = "http://127.0.0.1:" + QByteArray::number(game.serverPort()) + "/ctl";
        RouterFalszywy router(QHostAddress::LocalHost, test.behaviour);
        const QString line = LineOf(std::make_unique<PrzekierowanieUpnp>(
                                        500ms, PrzekierowanieUpnp::Cel{QHostAddress::LocalHost, router.SearchPort()}),
                                    game.serverPort());
        EXPECT_EQ(line, test.helps ? Reached(QStringLiteral("83.21.4.7"), game.serverPort()) : Unanswered(game.serverPort()));
        EXPECT_FALSE(game.hasPendingConnections());
        EXPECT_LT(router.HugeBytesSent(), 64 * 1024 * 1024); // read no further than the cap and the socket's buffers
    }
}

// A NAT-PMP gateway of the test's own, at an address of the loopback's that no other test uses.
class BramkaNatPmp : public QObject {
public:
    struct Odpowiedz {
        quint32 publicAddress;
        quint16 privatePort;
        quint16 publicPort;
        quint32 lifetime = 7200;
    };

    explicit BramkaNatPmp(Odpowiedz answer) : answer(answer)
    {
        socket.bind(Address(), 5351);
        connect(&socket, &QUdpSocket::readyRead, this, &BramkaNatPmp::AnswerAll);
    }
    static QHostAddress Address() { return QHostAddress(QStringLiteral("127.53.51.%1").arg(getpid() % 250 + 1)); }
    bool Listening() const { return socket.state() == QAbstractSocket::BoundState; }

private:
    void AnswerAll()
    {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram question = socket.receiveDatagram();
            const auto* bytes = reinterpret_cast<const uchar*>(question.data().constData());
            const uchar opcode = question.data().size() >= 2 ? bytes[1] : 0;
            QByteArray reply(opcode == 0 ? 12 : 16, '\0');
            auto* out = reinterpret_cast<uchar*>(reply.data());
            out[1] = static_cast<uchar>(128 + opcode);
            qToBigEndian<quint32>(1, out + 4); // the seconds since the gateway started
            if (opcode == 0) {
                qToBigEndian(answer.publicAddress, out + 8);
            } else {
                // Asked to take it away, it says so; otherwise what the test gave it.
                const bool takingAway = question.data().size() >= 12 && qFromBigEndian<quint32>(bytes + 8) == 0;
                qToBigEndian(answer.privatePort, out + 8);
                qToBigEndian(takingAway ? quint16(0) : answer.publicPort, out + 10);
                qToBigEndian(takingAway ? quint32(0) : answer.lifetime, out + 12);
            }
            socket.writeDatagram(reply, question.senderAddress(), static_cast<quint16>(question.senderPort()));
        }
    }

    Odpowiedz answer;
    QUdpSocket socket;
};

TEST(WrogiRouter, NatPmpIsBelievedOnlyForAPublicAddressAndTheMappingAskedFor)
{
    constexpr quint16 kPort = 1234;
    constexpr quint32 kPublic = 0x53150407; // 83.21.4.7
    const struct {
        const char* what;
        BramkaNatPmp::Odpowiedz answer;
        QString line;
    } cases[] = {
        {"the mapping asked for", {kPublic, kPort, kPort}, Reached(QStringLiteral("83.21.4.7"), kPort)},
        {"another public port", {kPublic, kPort, 40000}, Reached(QStringLiteral("83.21.4.7"), 40000)},
        {"0.0.0.0", {0, kPort, kPort}, Unanswered(kPort)},
        {"255.255.255.255", {0xFFFFFFFF, kPort, kPort}, Unanswered(kPort)},
        {"an address at home", {0xC0A80101, kPort, kPort}, Unanswered(kPort)},
        {"a documentation address", {0xCB007109, kPort, kPort}, Unanswered(kPort)},
        {"public port 0", {kPublic, kPort, 0}, Unanswered(kPort)},
        {"the mapping of another port", {kPublic, 4321, kPort}, Unanswered(kPort)},
        {"a lease of nothing", {kPublic, kPort, kPort, 0}, Unanswered(kPort)},
    };
    for (const auto& [what, answer, line] : cases) {
        SCOPED_TRACE(what);
        BramkaNatPmp gateway(answer);
        ASSERT_TRUE(gateway.Listening());
        EXPECT_EQ(LineOf(std::make_unique<PrzekierowanieNatPmp>(1s, BramkaNatPmp::Address()), kPort), line);
    }
}

} // namespace
