// Built only by the layering test, which expects it to fail: the program's first window stands
// below the game and must not see its headers, or the game's libraries would come with it.
#include "net/Rozgrywka.h"
