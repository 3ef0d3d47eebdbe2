// Desktop notifications on a session bus of the test's own, with a notification service of its
// own that records what it is sent: the text, the icon and the default action; each notification
// in the place of the last; a click told; the one shown closed; and without the service or the
// bus, one reason and nothing else.

#include "support/Czekanie.h"
#include "support/Magistrala.h"
#include "support/UslugaPowiadomien.h"

#include "powiadomienia/Powiadomienia.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

// Texts as gtest shows them.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

constexpr int kIconSide = 64;

QImage Icon()
{
    QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    return icon;
}

class Powiadamianie : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.Works())
            GTEST_SKIP() << "no dbus-daemon (Debian's dbus-daemon)";
        ASSERT_TRUE(service->Works());
    }

    bool Received(std::size_t count) const { return service->WaitFor(count); }

    Magistrala bus;
    std::unique_ptr<UslugaPowiadomien> service = std::make_unique<UslugaPowiadomien>(bus.Address());
    Powiadomienia notifications{QStringLiteral("plytkon"), Icon()};
};

TEST_F(Powiadamianie, SendsTheTextWithTheProgramsIconAndADefaultAction)
{
    notifications.Show(QStringLiteral("Głosowanie — Plytkon"), QStringLiteral("Ola czeka na Twój głos: PIEC (+14)"));
    ASSERT_TRUE(Received(1));
    const UslugaPowiadomien::Powiadomienie& shown = service->Received().front();
    EXPECT_EQ(shown.appName, QStringLiteral("Plytkon"));
    EXPECT_EQ(shown.replacesId, 0u);
    EXPECT_EQ(shown.appIcon, QStringLiteral("plytkon"));
    EXPECT_EQ(shown.summary, QStringLiteral("Głosowanie — Plytkon"));
    EXPECT_EQ(shown.body, QStringLiteral("Ola czeka na Twój głos: PIEC (+14)"));
    ASSERT_GE(shown.actions.size(), 2);
    EXPECT_EQ(shown.actions.front(), QStringLiteral("default"));
    EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("plytkon"));
    EXPECT_EQ(UslugaPowiadomien::PictureSide(shown), kIconSide);
}

// One on screen at a time: each in the place of the one before, in order, those given while the
// bus was still connecting too.
TEST_F(Powiadamianie, EachTakesThePlaceOfTheOneBefore)
{
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    notifications.Show(QStringLiteral("Ruch odrzucony — Plytkon"), QStringLiteral("Ola nie akceptuje: PSZ"));
    notifications.Show(QStringLiteral("Koniec gry — Plytkon"), QStringLiteral("Ola 312, Ala 287"));
    ASSERT_TRUE(Received(3));
    const auto& received = service->Received();
    EXPECT_EQ(received[0].replacesId, 0u);
    EXPECT_EQ(received[1].replacesId, received[0].id);
    EXPECT_EQ(received[2].replacesId, received[0].id);
    EXPECT_EQ(received[1].summary, QStringLiteral("Ruch odrzucony — Plytkon"));
    EXPECT_EQ(received[2].summary, QStringLiteral("Koniec gry — Plytkon"));
}

// Another action, or another program's notification, is no click on ours.
TEST_F(Powiadamianie, AClickOnItsDefaultActionIsTold)
{
    QSignalSpy clicked(&notifications, &Powiadomienia::Clicked);
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    ASSERT_TRUE(Received(1));
    const uint id = service->Received().front().id;
    service->Click(id, QStringLiteral("inna"));
    service->Click(id + 100);
    service->Click(id);
    ASSERT_TRUE(clicked.wait());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Powiadamianie, CloseTakesAwayTheOneShown)
{
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    ASSERT_TRUE(Received(1));
    notifications.Close();
    ASSERT_TRUE(WaitUntil([this] { return !service->Closed().empty(); }));
    EXPECT_EQ(service->Closed().front(), service->Received().front().id);
}

// The service missing: one reason, however many notifications; a service that comes later gets
// the next one, so the ones before it were over.
TEST_F(Powiadamianie, WithoutTheServiceOneReasonAndTheNextGoesToAServiceThatCame)
{
    service.reset();
    QSignalSpy unavailable(&notifications, &Powiadomienia::Unavailable);
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    ASSERT_TRUE(unavailable.wait());
    notifications.Show(QStringLiteral("Koniec gry — Plytkon"), QStringLiteral("Ola 312, Ala 287"));
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    service = std::make_unique<UslugaPowiadomien>(bus.Address());
    ASSERT_TRUE(service->Works());
    notifications.Show(QStringLiteral("Głosowanie — Plytkon"), QStringLiteral("Ola czeka na Twój głos: PIES"));
    ASSERT_TRUE(WaitUntil([this] {
        return !service->Received().empty() && service->Received().back().summary == QStringLiteral("Głosowanie — Plytkon");
    }));
    ASSERT_EQ(unavailable.count(), 1);
    EXPECT_TRUE(unavailable.front().front().toString().startsWith(QStringLiteral("Nie mogę pokazać powiadomienia")))
        << unavailable.front().front().toString().toStdString();
}

TEST(PowiadamianieBezMagistrali, SaysSoOnce)
{
    const QTemporaryDir folder;
    const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", Magistrala::Nowhere(folder).toUtf8());
    Powiadomienia notifications{QStringLiteral("plytkon"), Icon()};
    QSignalSpy unavailable(&notifications, &Powiadomienia::Unavailable);
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {});
    notifications.Show(QStringLiteral("Koniec gry — Plytkon"), {});
    ASSERT_TRUE(unavailable.wait());
    notifications.Show(QStringLiteral("Twoja kolej — Plytkon"), {}); // dropped at once: no bus
    qputenv("DBUS_SESSION_BUS_ADDRESS", before);
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_EQ(unavailable.front().front().toString(),
              QStringLiteral("Nie mogę pokazać powiadomienia na pulpicie: nie ma magistrali sesji D-Bus"));
}

} // namespace
