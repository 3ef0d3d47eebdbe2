#include "ui/Plytki.h"

#include "net/Tekst.h"
#include "ui/Obrazki.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Places 0 to 25 follow the Latin alphabet, which leaves those of Q, V and X empty.
constexpr int kFirstPolishCapital = 26;
constexpr int kBlankPlace = 35;
constexpr int kFirstLatinBlankForm = 36;
constexpr int kFirstPolishBlankForm = 59;

constexpr std::array<Letter, 9> kPolishCapitals{0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F};
constexpr std::string_view kLatinBlankForms = "abcdefghijklmnoprstuwyz";

int IndexIn(const auto& letters, Letter letter)
{
    const auto it = std::find(letters.begin(), letters.end(), letter);
    return it == letters.end() ? -1 : static_cast<int>(it - letters.begin());
}

// Places shared by both sets: the capitals and the blank.
int CapitalPlace(Letter letter)
{
    if (letter == kBlank)
        return kBlankPlace;
    if (const int polish = IndexIn(kPolishCapitals, letter); polish >= 0)
        return kFirstPolishCapital + polish;
    return IsGameLetter(letter) ? letter - 'A' : -1;
}

int BlankFormPlace(Letter letter)
{
    const Letter capital = FromBlankForm(letter);
    if (capital == kNoTile)
        return -1;
    if (const int polish = IndexIn(kPolishCapitals, capital); polish >= 0)
        return kFirstPolishBlankForm + polish;
    return kFirstLatinBlankForm + IndexIn(kLatinBlankForms, static_cast<char>(letter));
}

const QPixmap* PictureAt(const auto& tiles, int place)
{
    return place < 0 || tiles[place].isNull() ? nullptr : &tiles[place];
}

QString Shown(Letter capital) { return tekst::FromWire(std::string(1, static_cast<char>(capital))); }

} // namespace

void Plytki::LoadTileImages(qreal ratio, const Zasady& rules, int side)
{
    const auto draw = [ratio, side](const QString& letter, int value, const QColor& ground) {
        return obrazki::TilePicture(letter, value, ground, ratio, side);
    };
    for (const LetterInfo& info : Alphabet()) {
        const QString letter = Shown(info.capital);
        const int value = rules.Value(info.capital);
        const int blankForm = BlankFormPlace(info.blankForm);
        whiteTiles[CapitalPlace(info.capital)] = draw(letter, value, obrazki::kWhiteGround);
        greyTiles[CapitalPlace(info.capital)] = draw(letter, value, obrazki::kGreyGround);
        whiteTiles[blankForm] = draw(letter, 0, obrazki::kWhiteGround);
        greyBlanks[blankForm - kFirstLatinBlankForm] = draw(letter, 0, obrazki::kGreyGround);
    }
    whiteTiles[kBlankPlace] = draw({}, 0, obrazki::kWhiteGround);
    greyTiles[kBlankPlace] = draw({}, 0, obrazki::kGreyGround);
}

int Plytki::WhitePlace(Letter letter)
{
    const int capital = CapitalPlace(letter);
    return capital >= 0 ? capital : BlankFormPlace(letter);
}

int Plytki::GreyPlace(Letter letter) { return CapitalPlace(letter); }

const QPixmap* Plytki::White(Letter letter) const { return PictureAt(whiteTiles, WhitePlace(letter)); }

const QPixmap* Plytki::Grey(Letter letter) const { return PictureAt(greyTiles, GreyPlace(letter)); }

const QPixmap* Plytki::GreyBlank(Letter blankForm) const
{
    const int place = BlankFormPlace(blankForm);
    return place < 0 ? nullptr : PictureAt(greyBlanks, place - kFirstLatinBlankForm);
}
