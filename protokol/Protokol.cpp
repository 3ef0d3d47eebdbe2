#include "protokol/Protokol.h"

namespace protocol {

int MinimumLength(char code)
{
    switch (code) {
    case SeatTwo:
    case SeatThree:
    case SeatFour:
    case GameRunning:
    case ServerFull:
        return 1;
    case Name:
    case Chat:
    case HostNotice:
    case VoteRequest:
    case MoveRefused:
    case MoveAccepted:
        return 2;
    case BagEmpty:
    case RackEmpty:
    case YourTurn:
    case BoardEmpty:
    case AskForLastMove:
    case ShowLastMove:
    case Accept:
    case Refuse:
    case GameOver:
    case Pass:
    case Deal:
    case Score:
    case Move:
    case Exchange:
    case Rules:
    case Extensions:
    case TurnNotice:
        return 3;
    case CommittedTile:
        return 5;
    case SeatKey:
        return 34;
    case Clocks:
        return 11;
    default:
        return 0;
    }
}

bool IsMasterCode(char code)
{
    switch (code) {
    case RackEmpty:
    case ShowLastMove:
    case Move:
    case Accept:
    case Refuse:
    case Exchange:
    case Pass:
        return true;
    default:
        return false;
    }
}

bool IsPlayerCode(char code)
{
    switch (code) {
    case Deal:
    case BagEmpty:
    case YourTurn:
    case BoardEmpty:
    case VoteRequest:
    case MoveRefused:
    case MoveAccepted:
    case CommittedTile:
    case Score:
        return true;
    default:
        return false;
    }
}

bool IsClientOnlyCode(char code) { return code == AskForLastMove || code == GameOver; }

char SeatDigit(int seat) { return static_cast<char>('0' + seat); }

int SeatOfDigit(char digit) { return digit >= '0' && digit <= '4' ? digit - '0' : -1; }

std::string Frame(char code, char digit, std::string_view payload)
{
    std::string frame;
    frame.reserve(payload.size() + kHeaderLength + kTerminatorLength);
    frame += code;
    frame += digit;
    frame += payload;
    frame += kTerminator;
    return frame;
}

std::optional<Received> Read(std::string_view message)
{
    if (message.empty())
        return std::nullopt;
    const int shortest = MinimumLength(message[0]);
    if (shortest == 0 || message.size() < static_cast<std::size_t>(shortest))
        return std::nullopt;
    if (message.size() < 2)
        return Received{message[0], '\0', {}};
    return Received{message[0], message[1], message.substr(2)};
}

int PlayerSeatOfDigit(char digit)
{
    const int seat = SeatOfDigit(digit);
    return seat >= 1 ? seat : 0;
}

namespace {

std::string Reply(std::string_view text)
{
    std::string reply(text);
    reply += kTerminator;
    reply += '\0';
    return reply;
}

} // namespace

std::string SeatReply(int seat)
{
    static constexpr char kCodes[] = {SeatTwo, SeatThree, SeatFour};
    return Reply(std::string_view(&kCodes[seat - 2], 1));
}

std::string RefusalGameRunning() { return Reply("rrr"); }

std::string RefusalServerFull() { return Reply("xxx"); }

int SeatOfReply(char code)
{
    switch (code) {
    case SeatTwo:
        return 2;
    case SeatThree:
        return 3;
    case SeatFour:
        return 4;
    default:
        return 0;
    }
}

} // namespace protocol
