#pragma once
// The vote cycle's hops on plain sockets, with no game behind them: a relay host and three
// clients, each a process of its own, pass the same messages in the same order as a game
// does (a client's "S" in, "K" out to the other seats, their "A" back, "T" to the mover and
// "U" to the next seat), answering at once. It is the floor of the cycle's shape, as the
// ping-pong is the floor of one round trip. Like the program, they send small writes at
// once. They log events as the game's copies do.

int RunRelayHost(int clientMoves);
int RunRelayClient(unsigned short port);
