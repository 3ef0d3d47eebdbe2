#pragma once
// Cuts one connection's byte stream into messages at the terminator 0xAC 0xAB 0xAA.
//
// A small state machine: the number of terminator bytes matched so far, and the
// message bytes since the last terminator. Both survive between chunks, so a frame
// cut anywhere, its terminator included, comes out once and whole. Bytes that start
// a terminator and are then broken off vanish; the byte that broke the match stays.
// A message that grows past kMaxMessage is thrown away up to its terminator, so a
// peer that never ends a message cannot grow our memory.

#include <string>
#include <string_view>
#include <vector>

class DzielnikRamek {
public:
    static constexpr std::size_t kMaxMessage = 4096;

    // The complete messages of this chunk, in order, without terminators and without
    // leading zero bytes; empty messages are left out.
    std::vector<std::string> Split(std::string_view chunk);

    std::size_t PendingBytes() const { return message.size(); }

private:
    void Keep(char byte);
    void Finish(std::vector<std::string>& out);

    std::string message;
    int matched = 0;
    bool discarding = false;
};
