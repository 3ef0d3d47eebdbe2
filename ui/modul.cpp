// The game module's entry, which the program looks up by its name (okno/Gra.h); the only
// symbol the module exports.

#include "ui/Sesje.h"

extern "C" Q_DECL_EXPORT const Gra* plytkon_gra() { return &sesje::kGra; }
