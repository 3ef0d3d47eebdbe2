#pragma once
// The vote cycle over loopback: a host and three clients, each a process of its own, play
// whole games by script until enough client moves have been timed, from the move's "S"
// leaving the client to the next seat's "U" arriving, every vote answered Yes at once.
// Beside it, two plain sockets in two processes make as many round trips of frames of the
// same sizes: each sends one timed move's "S" and gets a "U" back. That is the floor. And
// a relay host with three clients on plain sockets passes the cycle's own hops (Przekaz).

#include <string>

int RunVoteBenchmark(int moves);
// The far end of the floor: answers every message with a "U" frame.
int RunEcho();
