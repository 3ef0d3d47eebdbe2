#include "ui/Plytki.h"

#include "net/Tekst.h"
#include "okno/Obrazki.h"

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

QString Shown(Letter capital) { return tekst::FromWire(std::string(1, static_cast<char>(capital))); }

} // namespace

void Plytki::LoadTileImages(qreal newRatio, const Zasady& newRules, int newSide)
{
    ratio = newRatio;
    rules = newRules;
    side = newSide;
    for (const LetterInfo& info : Alphabet()) {
        const int blankForm = BlankFormPlace(info.blankForm);
        whiteTiles[CapitalPlace(info.capital)] = Draw(info.capital, obrazki::kWhiteGround);
        greyTiles[CapitalPlace(info.capital)] = Draw(info.capital, obrazki::kGreyGround);
        whiteTiles[blankForm] = Draw(info.blankForm, obrazki::kWhiteGround);
        greyBlanks[blankForm - kFirstLatinBlankForm] = Draw(info.blankForm, obrazki::kGreyGround);
    }
    whiteTiles[kBlankPlace] = Draw(kBlank, obrazki::kWhiteGround);
    greyTiles[kBlankPlace] = Draw(kBlank, obrazki::kGreyGround);
}

void Plytki::Resize(int newSide) { side = newSide; }

QPixmap Plytki::Draw(Letter letter, const QColor& ground) const
{
    const Letter capital = IsGameLetter(letter) ? letter : FromBlankForm(letter);
    const QString shown = capital == kNoTile ? QString() : Shown(capital);
    return obrazki::TilePicture(shown, rules.Value(letter), ground, ratio, side);
}

const QPixmap* Plytki::Fresh(QPixmap& picture, Letter letter, const QColor& ground) const
{
    if (picture.isNull())
        return nullptr;
    if (picture.deviceIndependentSize() != QSizeF(side, side))
        picture = Draw(letter, ground);
    return &picture;
}

int Plytki::WhitePlace(Letter letter)
{
    const int capital = CapitalPlace(letter);
    return capital >= 0 ? capital : BlankFormPlace(letter);
}

int Plytki::GreyPlace(Letter letter) { return CapitalPlace(letter); }

const QPixmap* Plytki::White(Letter letter) const
{
    const int place = WhitePlace(letter);
    return place < 0 ? nullptr : Fresh(whiteTiles[place], letter, obrazki::kWhiteGround);
}

const QPixmap* Plytki::Grey(Letter letter) const
{
    const int place = GreyPlace(letter);
    return place < 0 ? nullptr : Fresh(greyTiles[place], letter, obrazki::kGreyGround);
}

const QPixmap* Plytki::GreyBlank(Letter blankForm) const
{
    const int place = BlankFormPlace(blankForm);
    return place < 0 ? nullptr : Fresh(greyBlanks[place - kFirstLatinBlankForm], blankForm, obrazki::kGreyGround);
}
