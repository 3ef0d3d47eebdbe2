/*
 * Inverts CapitalAt into a table by byte, where bytes without a capital keep -1.
 */
#include "slownik/IndeksLiter.h"

std::array<std::int8_t, 256> IndexOfEveryByte()
{
    std::array<std::int8_t, 256> table;
    table.fill(-1);
    for (int index = 0; index < kAlphabetSize; ++index)
        table[CapitalAt(index)] = static_cast<std::int8_t>(index);
    return table;
}
