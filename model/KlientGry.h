#pragma once
// The local player's side of the game: turn flags, the committed-cell grid and the
// seven tiles wherever they lie (rack slot, pending on the board, or nowhere).

#include "model/Litery.h"

#include <array>

inline constexpr int kBoardSize = 15;
inline constexpr int kRackSize = 7;
inline constexpr int kRackRow = 16; // the rack is a sixteenth row under the board
inline constexpr int kCentre = 8;

inline bool IsOnBoard(int x, int y) { return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize; }

struct RackEntry {
    Letter letter = kNoTile;
    int x = 0;
    int y = 0;

    bool HoldsTile() const { return x != 0; }
    bool IsPending() const { return y >= 1 && y <= kBoardSize; }
    bool IsInRack() const { return y == kRackRow; }
    void Empty() { x = 0, y = 0; }
};

class KlientGry {
public:
    virtual ~KlientGry() = default;

    // Lowest entry 1..7 that holds no tile; 0 when all seven do.
    int FirstFreeEntry() const;
    // Lowest rack slot 1..7 with no tile in it; 0 when all are taken.
    int FirstFreeSlot() const;
    bool IsPendingAt(int x, int y) const;
    // The entry whose tile lies at (x, y); 0 when none.
    int EntryAt(int x, int y) const;
    int PendingCount() const;
    int TileCount() const;

    void StartAsHost();
    void StartAsClient();

    // Whether a board cell holds a committed tile.
    bool IsCommitted(int x, int y) const { return IsOnBoard(x, y) && board[x][y]; }
    // Whether no committed tile has been shown to the player yet.
    bool IsBoardEmpty() const;

    bool exchangeAllowed = true;
    bool myTurn = false;
    bool firstMove = false;
    std::array<std::array<bool, kBoardSize + 1>, kBoardSize + 1> board{}; // [x][y] committed, 0 unused
    std::array<RackEntry, kRackSize + 1> rack{};                        // entries 1..7

private:
    void Reset();
};
