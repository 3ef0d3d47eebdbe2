// Built only by the layering test, which expects it to fail: the game journal stands beside the
// network layer, on the rules, and must not see the network's headers.
#include "net/Rozgrywka.h"
