// The announced game's text record, as the host writes it and as a browser reads any record.

#include "ogloszenia/OpisGry.h"

#include <gtest/gtest.h>

namespace {

TEST(OpisGry, TheRecordReadsBack)
{
    const OpisGry game{.host = QStringLiteral("Żaneta"), .classicRules = true, .taken = 2, .free = 2, .started = false};
    EXPECT_EQ(game.Txt(), (QList<QByteArray>{"txtvers=1", "nazwa=\xc5\xbb" "aneta", "zasady=klasyczne", "zajete=2", "wolne=2",
                                              "gra=czeka"}));
    EXPECT_EQ(OpisGry::FromTxt(game.Txt()), game);
    EXPECT_EQ(game.Text(), QStringLiteral("Żaneta, zasady klasyczne, 2 wolne miejsca"));
}

TEST(OpisGry, FullAndStartedGamesSaySo)
{
    EXPECT_EQ((OpisGry{.host = QStringLiteral("Ala"), .taken = 3, .free = 1}.Text()), QStringLiteral("Ala, zasady programu, 1 wolne miejsce"));
    const OpisGry full{.host = QStringLiteral("Ala"), .taken = 4, .free = 0};
    EXPECT_EQ(full.Text(), QStringLiteral("Ala, zasady programu, brak wolnych miejsc"));
    EXPECT_FALSE(full.Joinable());
    const OpisGry started{.host = QStringLiteral("Ala"), .taken = 2, .free = 2, .started = true};
    EXPECT_EQ(started.Text(), QStringLiteral("Ala, zasady programu, gra w toku"));
    EXPECT_FALSE(started.Joinable());
    EXPECT_TRUE((OpisGry{.host = QStringLiteral("Ala")}.Joinable()));
}

TEST(OpisGry, AHostileRecordChangesNothingItCannotSay)
{
    const OpisGry read = OpisGry::FromTxt({"NAZWA=Ala\x1b[2J\tma\xe2\x80\xae" "kota" + QByteArray(100, 'x'), "zajete=9999", "wolne=-1",
                                           "gra", "=trwa", "zasady=inne", "zajete=2", "obcy=1", QByteArray(300, '=')});
    EXPECT_EQ(read.host, QStringLiteral("Ala[2Jmakota") + QString(28, u'x')) << read.host.toStdString();
    EXPECT_EQ(read.taken, 2);
    EXPECT_EQ(read.free, OpisGry{}.free);
    EXPECT_FALSE(read.started);
    EXPECT_FALSE(read.classicRules);
}

} // namespace
