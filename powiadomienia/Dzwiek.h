#pragma once
// A short sound that says the game waits for its player. The window plays a sound file's
// (DzwiekPliku); a test gives a fake that counts.

class Dzwiek {
public:
    virtual ~Dzwiek() = default;
    // Starts the sound and returns at once; false when nothing can play it.
    virtual bool Play() = 0;
};
