// Writes one seed file per message code (a real frame of it) and a few streams of
// several frames, for the fuzzers to start from.

#include "net/Protokol.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SampleFrames()
{
    using protocol::Frame;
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
        Frame('G', '2', " "),
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::vector<std::string> frames = SampleFrames();
    std::string all;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::ofstream(dir / ("frame" + std::to_string(i)), std::ios::binary) << frames[i];
        all += frames[i];
    }
    std::ofstream(dir / "all", std::ios::binary) << all;
    return 0;
}
