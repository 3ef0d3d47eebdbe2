// Writes the seed inputs the fuzzers start from:
//   frames/  one real frame of every message code, and a stream of them all;
//   host/    the same frames as pieces on each client connection of fuzz_host, and a short
//            session of moves, votes, an exchange and passes built on fuzz_host's deal.

#include "model/KlientGry.h"
#include "model/Litery.h"
#include "protokol/Protokol.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using protocol::Frame;

std::vector<std::string> SampleFrames()
{
    return {
        protocol::SeatReply(2), protocol::SeatReply(3), protocol::SeatReply(4),
        protocol::RefusalGameRunning(), protocol::RefusalServerFull(),
        Frame('0', '2', "Jasio"), Frame('1', '2', "cze\x9C\xE6"), Frame('L', '0', "A"),
        Frame('!', '0', " "), Frame('?', '2', " "), Frame('U', '0', " "), Frame('*', '0', " "),
        Frame('V', '0', " "), Frame('Y', '2', " "),
        Frame('S', '2', std::string("\x02" "K\x08\x08" " \x08\x09" "\xAF", 8)),
        Frame('K', '2', "\nKOT\nOKO"), Frame('A', '2', " "), Frame('D', '2', " "),
        Frame('E', '0', ""), Frame('T', '0', ""), Frame('W', '0', "\xBF\x08\x08"),
        Frame('P', '2', "123"), Frame('Q', '0', " "), Frame('F', '2', "\x02" "AB"),
        Frame('G', '2', " "), Frame('H', '2', "KO"), Frame('H', '0', "KO"), Frame('N', '2', " "), Frame('O', '1', "Czekam"),
        Frame('C', '2', "0123456789abcdef0123456789abcdef"), Frame('C', '0', "0123456789abcdef0123456789abcdef"),
    };
}

// One piece of a fuzz_host input: the bytes on the connection of seat 2 or 3.
std::string Piece(int seat, const std::string& bytes)
{
    return static_cast<char>(bytes.size() << 1 | (seat == 3 ? 1 : 0)) + bytes;
}

// The tile fuzz_host deals as seat's n-th (0..6): every draw takes the head of the bag.
char Dealt(int seat, int n) { return static_cast<char>(TileSet()[kTileSetSize - 1 - (seat - 1) * kRackSize - n]); }

std::string Tile(char letter, int x, int y) { return {letter, static_cast<char>(y), static_cast<char>(x)}; }

// The host exchanges at once, so seat 2 opens; seat 3 accepts and passes, the host passes,
// seat 2 lays a tile under its first one and seat 3 accepts, exchanges its whole rack,
// chats and asks for the last move.
std::string HostSession()
{
    std::string rack3;
    for (int n = 0; n < kRackSize; ++n)
        rack3 += Dealt(3, n);
    return Piece(2, Frame('S', '2', "\x02" + Tile(Dealt(2, 0), 8, 8) + Tile(Dealt(2, 1), 9, 8))) +
           Piece(3, Frame('A', '3', " ")) + Piece(3, Frame('G', '3', " ")) +
           Piece(2, Frame('S', '2', "\x01" + Tile(Dealt(2, 2), 8, 9))) + Piece(3, Frame('A', '3', " ")) +
           Piece(3, Frame('F', '3', static_cast<char>(kRackSize) + rack3)) + Piece(2, Frame('1', '2', "hej")) +
           Piece(2, Frame('Y', '2', " "));
}

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    const std::vector<std::string> frames = SampleFrames();
    std::string all;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string name = "frame" + std::to_string(i);
        Write(dir / "frames" / name, frames[i]);
        Write(dir / "host" / (name + "-seat2"), Piece(2, frames[i]));
        Write(dir / "host" / (name + "-seat3"), Piece(3, frames[i]));
        all += frames[i];
    }
    Write(dir / "frames" / "all", all);
    Write(dir / "host" / "session", HostSession());
    return 0;
}
