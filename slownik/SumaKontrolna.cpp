#include "slownik/SumaKontrolna.h"

#include <bit>

void SumaKontrolna::Add(std::span<const std::uint32_t> words)
{
    for (const std::uint32_t word : words) {
        sum += word;
        sumOfSums += sum;
    }
}

void SumaKontrolna::Add(std::string_view bytes)
{
    for (const char byte : bytes) {
        sum += static_cast<unsigned char>(byte);
        sumOfSums += sum;
    }
}

std::uint64_t SumaKontrolna::Value() const { return std::rotl(sumOfSums, 32) ^ sum; }
