/*
 * Split matches each byte against the terminator, hands the others to Keep, and calls Finish at
 * each full match to emit the message.
 */
#include "net/DzielnikRamek.h"

#include "protokol/Protokol.h"

std::vector<std::string> DzielnikRamek::Split(std::string_view chunk)
{
    std::vector<std::string> out;
    for (const char byte : chunk) {
        if (byte == protocol::kTerminator[matched]) {
            if (++matched == protocol::kTerminatorLength)
                Finish(out);
            continue;
        }
        // A broken-off terminator is lost, but the byte that broke it may start a new one.
        matched = byte == protocol::kTerminator[0] ? 1 : 0;
        if (matched == 0)
            Keep(byte);
    }
    return out;
}

void DzielnikRamek::Keep(char byte)
{
    if (discarding)
        return;
    // Checked before appending, so a message of exactly 4096 bytes still comes out.
    if (message.size() >= kMaxMessage) {
        discarding = true;
        // The swap frees the buffer; clear() would normally keep its capacity.
        std::string().swap(message);
        return;
    }
    message += byte;
}

void DzielnikRamek::Finish(std::vector<std::string>& out)
{
    // Without this reset, Split would index past the terminator at the next byte.
    matched = 0;
    const bool keep = !discarding;
    discarding = false;
    const std::size_t start = message.find_first_not_of('\0');
    if (keep && start != std::string::npos)
        out.push_back(message.substr(start));
    message.clear();
}
