// The turn's commands follow the turn's own events, not the state of another control.

#include "OknoKlienta.h"

#include <gtest/gtest.h>

namespace {

using okno::Middle;
using okno::Press;
using okno::Release;

TEST(KolejOkna, TheTypingCursorGoesWithTheTurnNotWithThePlaceButton)
{
    okno::OknoKlienta table;
    table.TakeTurn("KOTABCD", false);
    Press(table.window, Middle(3, 5));
    Release(table.window, Middle(3, 5));
    const Pisanie& typing = table.window.Board()->typing;
    ASSERT_EQ(typing.Cursor(), QPoint(3, 5));

    table.window.EnableControl(control::Place, false);
    EXPECT_EQ(typing.Cursor(), QPoint(3, 5)) << "a button's state says nothing of the turn";
    table.window.TurnChanged(false);
    EXPECT_TRUE(typing.Cursor().isNull());
}

} // namespace
