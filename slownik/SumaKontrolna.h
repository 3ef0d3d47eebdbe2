#pragma once
// A Fletcher-style checksum: two running sums modulo 2^64, of the words and of the first sum.
// Changing any one word changes it, and so does swapping two different words.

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
    std::uint64_t sum = 0;
    std::uint64_t sumOfSums = 0;
};
