#pragma once
// Names, chat lines and word lists travel as Windows-1250 bytes; the window shows Unicode.

#include <QByteArray>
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

// A game's record file: UTF-8 text as Windows-1250 bytes, with a NUL byte for each character
// Windows-1250 cannot hold and each byte that is no UTF-8, which no record holds; and back.
std::string FromUtf8(QByteArrayView utf8);
QByteArray ToUtf8(std::string_view windows1250);

} // namespace tekst
