// Built only by the layering test, which expects it to fail: the model is the lowest layer and
// must not see the rules.
#include "rules/Mistrz.h"
