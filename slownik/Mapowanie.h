#pragma once
// A whole file mapped into memory read-only, for as long as the object lives.

#include <cstddef>
#include <filesystem>
#include <span>

class Mapowanie {
public:
    // Throws BladSlownika when the file is no regular file (checked before opening it), cannot
    // be opened or mapped, or is empty.
    explicit Mapowanie(const std::filesystem::path& file);
    ~Mapowanie();
    Mapowanie(Mapowanie&& other) noexcept;
    Mapowanie& operator=(Mapowanie&& other) noexcept;

    std::span<const std::byte> Bytes() const { return bytes; }

    // Maps the pages of a part of the file at once, which is much quicker than one page fault
    // after another when the part is read through; only advice, so nothing is lost when the
    // system does not take it.
    void Prefetch(std::span<const std::byte> part) const;

private:
    std::span<const std::byte> bytes;
};
