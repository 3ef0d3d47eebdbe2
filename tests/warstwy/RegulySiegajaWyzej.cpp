// Built only by the layering test, which expects it to fail: the rules are below the network
// layer and must not see its headers.
#include "net/Rozgrywka.h"
