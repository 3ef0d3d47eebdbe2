// Built only by the layering test, which expects it to fail: the game master speaks to its seats
// in the game's terms, and the wire's codes are below none of the rules.
#include "protokol/Protokol.h"
