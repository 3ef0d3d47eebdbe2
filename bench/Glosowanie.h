#pragma once
// The vote cycle over loopback: a host and three clients, each a process of its own, play
// whole games by script until enough client moves have been timed, from the move's "S"
// leaving the client to the next seat's "U" arriving, every vote answered Yes at once.
// Beside it, two plain sockets in two processes make as many round trips of frames of the
// same sizes: each sends one timed move's "S" and gets a "U" back. That is the floor. And
// a relay host with three clients on plain sockets passes the cycle's own hops (Przekaz).

#include <string>

// Every copy records its journal in one run and none in another, beside the relay: the goal is
// on the run with the journals.
int RunVoteBenchmark(int moves);
// Scripted games with every copy recording, each played with every fsync slowed to 50 ms by a
// preloaded shim (libplytkon_wolny_dysk.so beside the program) and at the disk's own speed:
// the host's event loop's lateness in each.
int RunSlowDiskBenchmark(int games);
// The far end of the floor: answers every message with a "U" frame.
int RunEcho();
