#pragma once
// Names, chat lines and word lists travel as Windows-1250 bytes; the window shows Unicode.

#include <QString>

#include <string>
#include <string_view>

namespace tekst {

// Longest name and chat line a user can send, in bytes.
inline constexpr int kMaxNameLength = 40;
inline constexpr int kMaxChatLength = 400;

QString FromWire(std::string_view bytes);

// Encodes text for the wire: a character that Windows-1250 cannot hold becomes '?', a
// control character a space, and the sign ¬ (0xAC, the first byte of the terminator) is
// dropped, so typed text can never end a frame. The result is cut to maxBytes.
std::string ToWire(const QString& text, int maxBytes);

} // namespace tekst
