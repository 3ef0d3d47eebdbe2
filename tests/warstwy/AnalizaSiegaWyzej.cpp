// Built only by the layering test, which expects it to fail: the analysis is plain C++ below the
// games' file that keeps it and must not see its headers.
#include "dziennik/Baza.h"
