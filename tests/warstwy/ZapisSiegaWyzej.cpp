// Built only by the layering test, which expects it to fail: a game's record is plain C++ below
// the games' file and must not see its headers.
#include "dziennik/Baza.h"
