#pragma once
// The host under a flood. The host runs in a process of its own with a probe on its event
// loop (Sonda); a hostile peer takes seat 2 and a scripted client seat 3.
// Once the host has laid its first move and waits for the votes, the peer sends `megabytes`
// MiB without a terminator, then as many MiB of well-formed frames that are not its to
// send now (moves, passes, exchanges and empty-rack notices out of turn), as fast as the
// host takes them. Then it votes and plays on (passing at each turn) to show the game
// goes on. A quiet second before the flood is the reference.

int RunFloodBenchmark(int megabytes);
