#pragma once
// A game object under a fuzzer, and how an input runs on it. Its window and network keep only
// a digest of what the game showed and sent. A fuzzer derives from it, seats the game in its
// constructor and calls KeepSeated(); Feed(input) plays one input and aborts when the game
// breaks.
//
// Building a seated game costs far more than most inputs, so each input runs on one game built
// once and put back afterwards. Every so often the input runs on a game built afresh too, and
// both must have shown and sent the same; if they have not, putting the game back missed some
// of its state (a field added to Rozgrywka belongs in MigawkaGry).

#include "fuzz/MigawkaGry.h"
#include "fuzz/SiecFuzzera.h"
#include "fuzz/WidokFuzzera.h"
#include "widok/Prezentacja.h"

#include "net/Rozgrywka.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

class GraPodFuzzerem {
public:
    // `answer` decides each question the game asks, told how many it has asked, this one included.
    // Every draw from the bag takes its head, so that an input always plays the same game.
    explicit GraPodFuzzerem(std::function<bool(int asked)> answer)
        : view(std::move(answer)), game(presentation, std::make_unique<SiecFuzzera>(view.digest), [] { return 0u; })
    {
        game.keySource = [] { return std::string(32, '7'); }; // the same keys in every game
    }

    // Of all the game showed and sent since it was seated or put back.
    std::size_t Digest() const { return view.digest; }

    // The game as it was when KeepSeated() was called.
    void Reset()
    {
        seated->Restore(game);
        presentation.Remember(seatedPresentation);
        view.Forget();
    }

protected:
    void KeepSeated()
    {
        seated.emplace(game);
        seatedPresentation = presentation.Remembered();
        view.Forget();
    }

    WidokFuzzera view;
    Prezentacja presentation{view};
    Rozgrywka game;

private:
    std::optional<MigawkaGry> seated;
    Prezentacja::Pamiec seatedPresentation;
};

inline constexpr unsigned long kFreshGameEvery = 100;

// Game: a GraPodFuzzerem with a constructor that seats it and Feed(input).
template <typename Game>
void RunOnKeptGame(std::string_view input)
{
    static Game kept;
    static unsigned long inputs = 0;
    if (inputs++ % kFreshGameEvery == 0) {
        Game fresh;
        fresh.Feed(input);
        kept.Feed(input);
        if (kept.Digest() != fresh.Digest()) {
            std::fputs("The game put back acted unlike a game built afresh: MigawkaGry misses some state.\n", stderr);
            std::abort();
        }
    } else {
        kept.Feed(input);
    }
    kept.Reset();
}
