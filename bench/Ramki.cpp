#include "Ramki.h"

#include "protokol/Protokol.h"

std::string OutOfTurnFrames(char digit)
{
    return protocol::Frame(protocol::Move, digit, std::string{1, 'A', 8, 8}) +
           protocol::Frame(protocol::Pass, digit, protocol::kSpace) +
           protocol::Frame(protocol::Exchange, digit, std::string{1, 'A'}) +
           protocol::Frame(protocol::RackEmpty, digit, protocol::kSpace);
}

std::string Repeated(const std::string& unit, std::size_t size)
{
    std::string block;
    while (block.size() + unit.size() <= size)
        block += unit;
    return block;
}
