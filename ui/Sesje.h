#pragma once
// The game as the program's first window hands it over (okno/Gra.h): one main window for each
// session, one after another, and the table the game's module gives the program.

#include "okno/Gra.h"

namespace sesje {

// The sessions from the first connection dialog's answers: the first starts without asking
// again; a connection that fails brings the dialog back, and so does each new game asked for
// after the end, until a window closes for any other reason (Sesja::Retry).
void Play(const Odpowiedzi& answers);

// What the module gives the program: Play, the unfinished games, the history window.
extern const Gra kGra;

} // namespace sesje
