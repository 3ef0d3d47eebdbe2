#pragma once
// Lines of the log that the host and its clients show alike.

#include "rules/LimitCzasu.h"
#include "rules/Zasady.h"

#include <QString>

// The seat line of the log that names the rules.
QString RulesLine(const Zasady& rules);
// The log's line of the players' time under a limit.
QString TimeLimitLine(const LimitCzasu& limit);
// The host's chat line to every client before it ends a running game: they do not try to come
// back, and the game can be resumed from the host's journal.
QString HostStopsLine();
