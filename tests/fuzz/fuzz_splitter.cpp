// Feeds arbitrary bytes, cut into chunks, to the splitter: no crash, every message it
// gives is non-empty with no zero byte in front, and what it keeps stays bounded.

#include "net/DzielnikRamek.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DzielnikRamek splitter;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the chunk size, as a socket's reads would.
    const std::size_t chunk = size ? (data[0] % 32) + 1 : 1;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        for (const std::string& message : splitter.Split(bytes.substr(at, chunk))) {
            if (message.empty() || message.front() == '\0' || message.size() > DzielnikRamek::kMaxMessage)
                std::abort();
        }
        if (splitter.PendingBytes() > DzielnikRamek::kMaxMessage)
            std::abort();
    }
    return 0;
}
