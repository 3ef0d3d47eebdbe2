#pragma once
// A game claimed by the copy of the program that plays it, so that no other copy takes it up
// at the same time: an advisory lock on the game's byte of a file beside the games' file
// ("plytkon.sqlite-w-toku"). The lock belongs to the open file, so the system drops it with
// the copy however it ends, killed or not, and a second claim in the same program is refused too.

#include <QString>

#include <optional>

class Roszczenie {
public:
    // The game claimed; nothing when another copy plays it. Where the lock file cannot be
    // made (a folder that takes no files) the claim stands without it: nothing can be written
    // there anyway.
    static std::optional<Roszczenie> Zglos(const QString& plikGier, qint64 gra);
    // Another copy (or another journal of this one) plays the game now.
    static bool WInnejKopii(const QString& plikGier, qint64 gra);

    Roszczenie(Roszczenie&& other) noexcept;
    Roszczenie& operator=(Roszczenie&& other) noexcept;
    Roszczenie(const Roszczenie&) = delete;
    Roszczenie& operator=(const Roszczenie&) = delete;
    ~Roszczenie();

private:
    explicit Roszczenie(int fd) : fd(fd) {}
    int fd = -1;
};
