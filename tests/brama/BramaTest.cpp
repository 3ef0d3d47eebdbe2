#include "brama/Brama.h"
#include "support/Czekanie.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

// A router protocol for tests: what the fake router answers, and what it was asked, readable
// from the test's thread while the Brama's thread asks.
struct Router {
    std::optional<Przekierowanie::Adres> answer; // nothing: it does not answer
    // Open waits until the test lets it go, or until the Brama is being destroyed.
    bool holdsBack = false;
    std::atomic<bool> letGo = false;
    std::atomic<int> opened = 0;
    std::atomic<int> closed = 0;
    std::atomic<long long> leaseAsked = 0;
};

class RouterTestowy final : public Przekierowanie {
public:
    explicit RouterTestowy(Router& router) : router(router) {}

    std::optional<Adres> Open(quint16, std::chrono::seconds lease) override
    {
        router.leaseAsked = lease.count();
        ++router.opened;
        while (router.holdsBack && !router.letGo && !QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(1);
        return router.answer;
    }
    void Close() override { ++router.closed; }

private:
    Router& router;
};

const Przekierowanie::Adres kReached{QStringLiteral("83.21.4.7"), 1234};
const QString kReachedLine = QStringLiteral("Adres w internecie: 83.21.4.7, port 1234");
const QString kUnansweredLine = QStringLiteral("Router nie odpowiada na UPnP ani NAT-PMP: otwórz port 1234 ręcznie");

class BramaTest : public ::testing::Test {
protected:
    // Asks `upnp`, then `natPmp`.
    std::unique_ptr<Brama> Gateway(std::chrono::seconds lease = Brama::kLease) { return Gateway(upnp, natPmp, lease); }
    std::unique_ptr<Brama> Gateway(Router& first, Router& second, std::chrono::seconds lease = Brama::kLease)
    {
        Brama::Protocols protocols;
        protocols.push_back(std::make_unique<RouterTestowy>(first));
        protocols.push_back(std::make_unique<RouterTestowy>(second));
        auto gateway = std::make_unique<Brama>(std::move(protocols), lease);
        spy.emplace(gateway.get(), &Brama::Told);
        return gateway;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (const QList<QVariant>& told : *spy)
            lines.append(told.front().toString());
        return lines;
    }
    bool WaitForLines(qsizetype count)
    {
        return WaitUntil([this, count] { return spy->size() >= count; });
    }

    Router upnp;
    Router natPmp;
    std::optional<QSignalSpy> spy;
};

TEST_F(BramaTest, TheFirstProtocolThatOpensThePortKeepsItAndItsAnswerIsLogged)
{
    struct Case {
        const char* what;
        bool upnpAnswers;
        int natPmpAsked;
    };
    for (const Case test : {Case{"UPnP answers", true, 0}, Case{"NAT-PMP after UPnP", false, 1}}) {
        SCOPED_TRACE(test.what);
        Router first;
        Router second;
        first.answer = test.upnpAnswers ? std::optional(kReached) : std::nullopt;
        second.answer = kReached;
        {
            auto gateway = Gateway(first, second);
            gateway->Open(1234);
            ASSERT_TRUE(WaitForLines(1));
            EXPECT_EQ(Lines(), QStringList{kReachedLine});
            EXPECT_EQ(first.opened, 1);
            EXPECT_EQ(second.opened, test.natPmpAsked);
            EXPECT_EQ(first.leaseAsked, 2 * 60 * 60); // a few hours: a crash leaves nothing open for long
            gateway->Close();
        }
        // Taken away by the protocol that opened it, once.
        EXPECT_EQ(first.closed + second.closed, 1);
        EXPECT_EQ(test.upnpAnswers ? first.closed.load() : second.closed.load(), 1);
    }
}

TEST_F(BramaTest, ARouterThatDoesNotAnswerIsOneLineAndNothingToTakeAway)
{
    {
        auto gateway = Gateway();
        gateway->Open(1234);
        ASSERT_TRUE(WaitForLines(1));
    }
    QCoreApplication::processEvents(); // anything told before the end has arrived
    EXPECT_EQ(Lines(), QStringList{kUnansweredLine});
    EXPECT_EQ(upnp.opened, 1);
    EXPECT_EQ(natPmp.opened, 1);
    EXPECT_EQ(upnp.closed + natPmp.closed, 0);
}

// The router is asked on the Brama's thread: while it has not answered, this thread runs on.
TEST_F(BramaTest, TheCallerNeverWaitsForTheRouter)
{
    upnp.holdsBack = true;
    upnp.answer = kReached;
    auto gateway = Gateway();
    gateway->Open(1234);
    ASSERT_TRUE(WaitUntil([this] { return upnp.opened == 1; })); // the router is being asked
    bool timerRan = false;
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    ASSERT_TRUE(WaitUntil([&timerRan] { return timerRan; }));
    EXPECT_TRUE(Lines().isEmpty());
    upnp.letGo = true;
    ASSERT_TRUE(WaitForLines(1));
    EXPECT_EQ(Lines(), QStringList{kReachedLine});
}

TEST_F(BramaTest, TheForwardingIsRenewedWhileItStandsAndNoLongerOnceClosed)
{
    upnp.answer = kReached;
    auto gateway = Gateway(2s); // renewed every second
    gateway->Open(1234);
    ASSERT_TRUE(WaitUntil([this] { return upnp.opened >= 3; }));
    EXPECT_EQ(upnp.leaseAsked, 2);
    EXPECT_EQ(Lines(), QStringList{kReachedLine}); // a renewal tells nothing
    gateway->Close();
    ASSERT_TRUE(WaitUntil([this] { return upnp.closed == 1; }));
    const int renewals = upnp.opened;
    gateway.reset(); // the Brama's thread has ended: nothing can be asked after this
    EXPECT_EQ(upnp.opened, renewals);
    EXPECT_EQ(upnp.closed, 1);
}

// A window that closes while the router is being searched for cuts the search short: no
// later protocol is asked and nothing is told.
TEST_F(BramaTest, DestroyedDuringTheSearchItAsksNoFurther)
{
    upnp.holdsBack = true;
    natPmp.answer = kReached;
    auto gateway = Gateway();
    gateway->Open(1234);
    ASSERT_TRUE(WaitUntil([this] { return upnp.opened == 1; }));
    gateway.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(natPmp.opened, 0);
    EXPECT_TRUE(Lines().isEmpty());
}

} // namespace
