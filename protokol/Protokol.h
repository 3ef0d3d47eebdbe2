#pragma once
// The wire protocol between the host and its clients: this table, the codes, the frame and the
// seating replies. Each payload is encoded and decoded by protokol/Kodek.h.
//
// A frame is:   code(1) seat-digit(1) payload(0..n) 0xAC 0xAB 0xAA
// No length field and no escaping: the payload ends where the terminator begins.
// Seat digits are the characters '0'..'4'; "own" is the sender's seat, "0" the game master.
// Coordinates and tile counts are byte values (column 8 is 0x08); scores are decimal text;
// letters, names, chat lines and word lists are Windows-1250 bytes.
//
// Seating replies carry no seat digit and are sent with one trailing zero byte:
//   "m" / "n" / "o"  you have seat 2 / 3 / 4       6D|6E|6F AC AB AA 00
//   "rrr"            refused, a game is running      72 72 72 AC AB AA 00
//   "xxx"            refused, every seat is taken    78 78 78 AC AB AA 00
//
// code digit     payload                                    direction        min length
// '0'  seat      the name                                   both             2
// '1'  author    the chat line                              both             2
// 'L'  '0'       one letter                                 master -> seat   3
// '!'  '0'       " "  (bag empty)                           master -> seat   3
// '?'  own       " "  (my rack is empty)                    player -> master 3
// 'U'  '0'       " "  (your turn)                           master -> seat   3
// '*'  '0'       " "  (the board is empty)                  master -> seat   3
// 'V'  '0'       " "  (send me "Y")                         host -> client   3
// 'Y'  own       " "  (show the last move on the host)      client -> master 3
// 'S'  own       n, n x (letter, y, x), one letter per blank player -> master 3 + 3n + blanks
// 'K'  proposer  per word: 0x0A then the word               master -> seat   2
// 'A'  own       " "  (accept)                              player -> master 3
// 'D'  own       " "  (refuse)                              player -> master 3
// 'E'  '0'       none (move refused)                        master -> seat   2
// 'T'  '0'       none (move accepted)                       master -> seat   2
// 'W'  '0'       letter, x, y (a committed tile)            master -> seat   5
// 'P'  scored    the score in decimal                       master -> seat   3
// 'Q'  '0'       " "  (game over)                           master -> seat   3
// 'F'  own       n, n letters (exchange the whole rack)     player -> master 3 + n
// 'G'  own       " "  (pass)                                player -> master 3
//
// Extension (our own; a client that does not know it ignores it, as it ignores every code it
// does not know):
// 'Z'  '0'       one byte naming the scoring rules:         host -> client   3
//                'K' the classic rules ('P', the program's, is the default and never sent)
//                Sent to a newly seated client right after the names the host answers it
//                with, and only when the game keeps score by the classic rules; so a game by
//                the program's rules puts exactly the bytes above on the wire.
// 'H'  own       the extensions the sender speaks, one letter   client -> host   3
//                each; our client and computer player send it
//                right after their name
// 'H'  '0'       the extensions the host speaks, its answer     host -> client   3
//                'K' the seat key ("C"), 'O' the host's notices ("N", "O")
// 'C'  '0'       the seat's key: 32 hex digits                  host -> client   34
//                To a seated client whose announcement named 'K', after the host's answer.
// 'C'  own       the key of the seat the client held            client -> host   34
//                A client coming back to a host that answered its announcement, and a computer
//                player our host started with a key of its own, send "H" and "C" before their
//                name: the key's seat is its own at once, from any address (the
//                host moves it there with that seat's seating reply, should it have been offered
//                another); a key that is not the seat's closes the connection, and a host
//                that holds no key for the seat offered (resumed without them) asks as before.
// 'N'  mover     " "  (whose turn it is now)                  host -> client   3
//                Each time the turn passes, to a client whose announcement named 'O'.
// 'O'  '1'       a line of the host program's own log         host -> client   2
//                ("Ola nie akceptuje: PIEC", "Czekam na powrót gracza Ola"), to a client whose
//                announcement named 'O', instead of the same line as the host player's chat.
// 'R'  '0'       the players' clocks: the seat whose clock      host -> client   11
//                runs ('0' none), then each seat's time left
//                in milliseconds, seats 1 to 4, each after a
//                space (below zero under the penalty rule)
//                In a game with clocks, to a seated client that announced our extensions: at
//                each turn's start and end, when a vote stops the clock, and on its return.
// Every extension but 'Z' is sent only to a peer whose announcement named it, so a program that
// speaks the messages above alone sees exactly their bytes.

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

inline constexpr char kTerminator[] = "\xAC\xAB\xAA";
inline constexpr int kTerminatorLength = 3;
inline constexpr int kHeaderLength = 2; // code and seat digit
inline constexpr std::string_view kSpace = " ";

enum Code : char {
    Name = '0',
    Chat = '1',
    Deal = 'L',
    BagEmpty = '!',
    RackEmpty = '?',
    YourTurn = 'U',
    BoardEmpty = '*',
    AskForLastMove = 'V',
    ShowLastMove = 'Y',
    Move = 'S',
    VoteRequest = 'K',
    Accept = 'A',
    Refuse = 'D',
    MoveRefused = 'E',
    MoveAccepted = 'T',
    CommittedTile = 'W',
    Score = 'P',
    GameOver = 'Q',
    Exchange = 'F',
    Pass = 'G',
    Rules = 'Z', // extension
    Extensions = 'H', // extension
    SeatKey = 'C',    // extension
    TurnNotice = 'N', // extension
    HostNotice = 'O', // extension
    Clocks = 'R',     // extension
    SeatTwo = 'm',
    SeatThree = 'n',
    SeatFour = 'o',
    GameRunning = 'r',
    ServerFull = 'x',
};

// Shortest message (code, digit, payload; no terminator) whose fixed fields are all there;
// 0 for a byte that is no code. Variable parts ('S', 'F') are checked by their decoders.
int MinimumLength(char code);

// Who takes a code: the game master (from a player), or a player (from the game master); "V"
// and "Q" reach only a client's player, never the host's own.
bool IsMasterCode(char code);
bool IsPlayerCode(char code);
bool IsClientOnlyCode(char code);

char SeatDigit(int seat);
// The seat a digit names, or -1 when the byte is not '0'..'4'.
int SeatOfDigit(char digit);
// The player's seat 1..4 a digit names, or 0 for any other byte (the game master's included).
int PlayerSeatOfDigit(char digit);

std::string Frame(char code, char digit, std::string_view payload);

// A received message (without its terminator) as its code, seat digit ('\0' when there is none)
// and payload; nothing when the code is unknown or the message too short for its fixed fields.
struct Received {
    char code;
    char digit;
    std::string_view payload;
};
std::optional<Received> Read(std::string_view message);

// The seating reply for seat 2..4 ("m", "n", "o") and the two refusals, with their zero byte.
std::string SeatReply(int seat);
std::string RefusalGameRunning();
std::string RefusalServerFull();
// The seat a seating reply code stands for, or 0.
int SeatOfReply(char code);

} // namespace protocol
