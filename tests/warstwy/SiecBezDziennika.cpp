// Built only by the layering test, which expects it to fail: the network is handed the journal
// through an interface of its own and knows nothing of the games' file.
#include "dziennik/Dziennik.h"
