#pragma once
// One seat's record: name (Windows-1250 bytes), score and presence.

#include <string>

class Gracz {
public:
    virtual ~Gracz() = default;

    int score = 0;
    std::string name;
    int active = 0;
};
