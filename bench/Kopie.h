#pragma once
// The copies of the game that the loopback benchmarks start as processes of their own, as
// players do: a host that is also player 1, and clients. Each plays by script with a
// window that shows nothing, and prints its events when its game ends.
//
// The host prints "PORT <n>" once it listens on a port of the system's choice, starts the
// game once `clients` names have arrived, and with `probe` also prints its event loop's
// lateness and its memory (Sonda). Given a journal's file, a copy records its game there as a
// player's window does (full sync), else it records nothing.

#include <QString>

int RunHost(int clients, unsigned bagSeed, unsigned playerSeed, bool probe, const QString& journal);
int RunClient(quint16 port, unsigned playerSeed, const QString& journal);
