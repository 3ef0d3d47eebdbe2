#pragma once
// Our host over loopback TCP with one raw player, Ala, named in seat 2, as any program would
// name itself: a table for what spectators and foreign players see.

#include "SurowyKlient.h"

#include "support/Czekanie.h"
#include "support/Stol.h"

#include "net/Ogranicznik.h"
#include "net/SiecTcp.h"
#include "protokol/Protokol.h"

#include <gtest/gtest.h>

#include <memory>

struct GospodarzZGraczem {
    explicit GospodarzZGraczem(ChatRate rate = {}) : host(std::make_unique<SiecTcp>(), [] { return 0u; })
    {
        host.game.chatRate = rate;
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        port = host.game.network->ListeningPort();
        ala = std::make_unique<SurowyKlient>(port);
        EXPECT_TRUE(ala->WaitFor("m"));
        ala->Send(protocol::Frame('0', '2', "Ala"));
        EXPECT_TRUE(ala->WaitFor("01Jasio"));
        EXPECT_TRUE(WaitUntil([this] { return host.view.names[2] == QStringLiteral("Ala"); }));
    }

    Kopia host;
    quint16 port = 0;
    std::unique_ptr<SurowyKlient> ala;
};
