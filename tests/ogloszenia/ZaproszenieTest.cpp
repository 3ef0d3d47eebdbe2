// Invitation links: what the host copies, and what a link from anyone may and may not hold.

#include "ogloszenia/Zaproszenie.h"

#include <gtest/gtest.h>

namespace {

struct Good {
    const char* link;
    const char* address;
    int port;
};

class DobryOdnosnik : public ::testing::TestWithParam<Good> {};

TEST_P(DobryOdnosnik, FillsTheAddressAndPort)
{
    QString refusal = QStringLiteral("not cleared");
    const std::optional<Zaproszenie> invitation = Zaproszenie::Read(QString::fromUtf8(GetParam().link), refusal);
    ASSERT_TRUE(invitation) << refusal.toStdString();
    EXPECT_EQ(invitation->address, QString::fromLatin1(GetParam().address));
    EXPECT_EQ(invitation->port, GetParam().port);
    EXPECT_TRUE(refusal.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Zaproszenia, DobryOdnosnik,
                         ::testing::Values(Good{"plytkon://192.168.1.5:1234", "192.168.1.5", 1234},
                                           Good{"plytkon://83.21.4.7:40000/", "83.21.4.7", 40000}, // a browser's slash
                                           Good{"PLYTKON://83.21.4.7:1", "83.21.4.7", 1},
                                           Good{"plytkon://[2a01:db8::5]:1234", "2a01:db8::5", 1234},
                                           Good{"plytkon://[::1]:65535", "::1", 65535},
                                           Good{"plytkon://dom-ali.example.org:1234", "dom-ali.example.org", 1234},
                                           Good{"plytkon://komputer:1235", "komputer", 1235},
                                           Good{"plytkon://192.168.1.5", "192.168.1.5", 1234})); // the game's own port

struct Hostile {
    const char* link;
    const char* why;
};

class WrogiOdnosnik : public ::testing::TestWithParam<Hostile> {};

TEST_P(WrogiOdnosnik, IsRefusedInOneLine)
{
    QString refusal;
    EXPECT_FALSE(Zaproszenie::Read(QString::fromUtf8(GetParam().link), refusal)) << GetParam().link;
    EXPECT_EQ(refusal, QStringLiteral("Odrzucone zaproszenie: ") + QString::fromUtf8(GetParam().why)) << GetParam().link;
    EXPECT_FALSE(refusal.contains(QLatin1Char('\n')));
}

const std::string kOverLong = "plytkon://" + std::string(300, 'a') + ":1234";
const std::string kLongLabel = "plytkon://" + std::string(64, 'a') + ".example.org:1234";

INSTANTIATE_TEST_SUITE_P(
    Zaproszenia, WrogiOdnosnik,
    ::testing::Values(Hostile{"http://192.168.1.5:1234", "to nie jest odnośnik plytkon://"},
                      Hostile{"file:///etc/passwd", "to nie jest odnośnik plytkon://"},
                      Hostile{"plytkon:192.168.1.5:1234", "to nie jest odnośnik plytkon://"},
                      Hostile{"plytkon://192.168.1.5:1234/gra", "po adresie i porcie nie może być nic więcej"},
                      Hostile{"plytkon://192.168.1.5:1234//", "po adresie i porcie nie może być nic więcej"},
                      Hostile{"plytkon://192.168.1.5:1234?host=x", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://ala@192.168.1.5:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://192.168.1.5:1234#x", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://$(reboot):1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://a;rm -rf ~:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://`id`:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://host\n:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://host\x1b[2J:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://%31%32%37.0.0.1:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{"plytkon://żółw.pl:1234", "odnośnik zawiera niedozwolone znaki"},
                      Hostile{kOverLong.c_str(), "odnośnik jest za długi"},
                      Hostile{kLongLabel.c_str(), "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://999.1.1.1:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://-host:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://host..pl:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://[2a01:db8::5:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://[nie:adres]:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://[2a01:db8::5]x:1234", "nieprawidłowy adres serwera"},
                      Hostile{"plytkon://192.168.1.5:0", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://192.168.1.5:65536", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://192.168.1.5:99999999999", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://192.168.1.5:", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://192.168.1.5:-1", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://192.168.1.5:12:34", "port musi być liczbą od 1 do 65535"},
                      Hostile{"plytkon://2a01:db8::5:1234", "port musi być liczbą od 1 do 65535"}));

TEST(Zaproszenie, TheHostsLinkReadsBack)
{
    for (const Zaproszenie& made : {Zaproszenie{QStringLiteral("83.21.4.7"), 1234}, Zaproszenie{QStringLiteral("2a01:db8::5"), 4321},
                                    Zaproszenie{QStringLiteral("dom.example.org"), 1234}}) {
        QString refusal;
        const std::optional<Zaproszenie> read = Zaproszenie::Read(Zaproszenie::LinkIn(made.Message()), refusal);
        ASSERT_TRUE(read) << made.Message().toStdString() << ": " << refusal.toStdString();
        EXPECT_EQ(read->address, made.address);
        EXPECT_EQ(read->port, made.port);
    }
    EXPECT_EQ((Zaproszenie{QStringLiteral("2a01:db8::5"), 4321}.Link()), QStringLiteral("plytkon://[2a01:db8::5]:4321"));
    EXPECT_EQ((Zaproszenie{QStringLiteral("83.21.4.7"), 1234}.Message()),
              QStringLiteral("Zagraj ze mną w Plytkon: plytkon://83.21.4.7:1234"));
}

TEST(Zaproszenie, APastedTextGivesItsLinkOnly)
{
    EXPECT_EQ(Zaproszenie::LinkIn(u"Zagraj ze mną w Plytkon: plytkon://1.2.3.4:5 do zobaczenia"), u"plytkon://1.2.3.4:5");
    EXPECT_EQ(Zaproszenie::LinkIn(u"  PLYTKON://host:1\n"), u"PLYTKON://host:1");
    EXPECT_EQ(Zaproszenie::LinkIn(u"Wejdź (plytkon://1.2.3.4:1234)."), u"plytkon://1.2.3.4:1234");
    EXPECT_TRUE(Zaproszenie::LinkIn(u"192.168.1.5").isEmpty());
    EXPECT_TRUE(Zaproszenie::LinkIn(u"http://plytkon.example").isEmpty());
}

} // namespace
