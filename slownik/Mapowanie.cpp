/*
 * Maps a regular file into memory and turns each failed step into a BladSlownika with a Polish
 * message. The constructor goes through stat, open, fstat and mmap in that order, and a local
 * descriptor object closes the file on the way out, by return or by throw. The span of mapped
 * bytes is the object's only state: empty means that it owns nothing, which the moves and the
 * destructor rely on.
 */
#include "slownik/Mapowanie.h"

#include "slownik/BladSlownika.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kNotARegularFile = "to nie jest zwykły plik";

std::string SystemProblem(const char* what)
{
    // Read before any string is built, since building one may change errno; so this must be called
    // straight after the failing call.
    const int error = errno;
    if (error == ENOENT)
        return "nie ma takiego pliku";
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// Closes the descriptor when the mapping is made or has failed.
class Deskryptor {
public:
    explicit Deskryptor(int fd) : fd(fd) {}
    ~Deskryptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Deskryptor(const Deskryptor&) = delete;
    Deskryptor& operator=(const Deskryptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

} // namespace

// Opening a FIFO waits for a writer, and a device may never answer: only a regular file is
// opened, and without waiting, in case another file took the name in the meantime.
Mapowanie::Mapowanie(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        throw BladSlownika(file, SystemProblem("nie można odczytać pliku"));
    if (!S_ISREG(status.st_mode))
        throw BladSlownika(file, kNotARegularFile);
    const Deskryptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        throw BladSlownika(file, SystemProblem("nie można otworzyć pliku"));
    // Refills status from the opened file itself, so the size below belongs to what gets mapped.
    if (::fstat(fd.Get(), &status) != 0)
        throw BladSlownika(file, SystemProblem("nie można odczytać pliku"));
    if (!S_ISREG(status.st_mode))
        throw BladSlownika(file, kNotARegularFile);
    // mmap refuses a length of zero, so an empty file gets its own message.
    if (status.st_size == 0)
        throw BladSlownika(file, "plik jest pusty");
    const auto size = static_cast<std::size_t>(status.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
    if (data == MAP_FAILED)
        throw BladSlownika(file, SystemProblem("nie można odczytać pliku"));
    bytes = {static_cast<const std::byte*>(data), size};
}

void Mapowanie::Prefetch(std::span<const std::byte> part) const
{
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise wants a page-aligned start: with 4096-byte pages, 16 bytes from 0x12345 become a
    // start of 0x12000 and a length of 0x355.
    const auto start = reinterpret_cast<std::uintptr_t>(part.data()) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(part.data() + part.size());
    if (!part.empty())
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
}

Mapowanie::~Mapowanie()
{
    if (!bytes.empty())
        ::munmap(const_cast<std::byte*>(bytes.data()), bytes.size());
}

Mapowanie::Mapowanie(Mapowanie&& other) noexcept : bytes(std::exchange(other.bytes, {})) {}

Mapowanie& Mapowanie::operator=(Mapowanie&& other) noexcept
{
    // The old mapping passes to other, whose destructor unmaps it.
    std::swap(bytes, other.bytes);
    return *this;
}
