#pragma once
// A Fletcher-style checksum: running sums modulo 2^64 of the words and of those sums, in four
// lanes that take the words in turn, so that the additions need not wait on one another.
// Changing any one word changes it, and so does swapping two different words.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class SumaKontrolna {
public:
    void Add(std::span<const std::uint32_t> words);
    // Bytes one by one, for a text of any length.
    void Add(std::string_view bytes);

    std::uint64_t Value() const;

private:
    static constexpr std::size_t kLanes = 4;
    std::array<std::uint64_t, kLanes> sums{};
    std::array<std::uint64_t, kLanes> sumsOfSums{};
};
