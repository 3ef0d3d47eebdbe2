#include "zapis/ZapisPartii.h"

#include "rules/Zasady.h"
#include "zapis/PlanszaPartii.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <utility>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;
using Miejsca = std::array<Gracz, kSeatCount + 1>;

const std::string kNaglowek = "Plytkon ";
const std::string kData = "Data: ";
const std::string kZasady = "Zasady: ";
const std::string kGracz = "Gracz ";
const std::string kKomputer = " (komputer, poziom ";
const std::string kKomputerDawniej = " (komputer "; // as records before the level was named wrote it
const std::string kKoniec = "Koniec: ";
const std::string kWymiana = "wymiana";
const std::string kPas = "pas";
const std::string kProgramu = "programu";
const std::string kKlasyczne = "klasyczne";
const std::string kCzas = "Czas: ";
const std::string kMinut = " min, ";
const std::string kTraci = "traci kolejne ruchy";
const std::string kKara = "-10 pkt za ka\xBF" "d\xB9 rozpocz\xEA" "t\xB9 minut\xEA"; // Windows-1250
constexpr char kBlankSign = '?';

const std::string kPozaZakresem =
    "punkty poza zakresem gry (od -" + std::to_string(kNajwiecejPunktow) + " do " +
    std::to_string(kNajwiecejPunktow) + ")";

std::string Number(int value) { return std::to_string(value); }

// "RRRR-MM-DD GG:MM" of digits names a day of the calendar and a minute of the day.
bool IsDate(std::string_view text)
{
    const auto field = [text](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    const std::chrono::year_month_day day{std::chrono::year(field(0, 4)), std::chrono::month(static_cast<unsigned>(field(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(field(8, 2)))};
    return day.ok() && field(11, 2) < 24 && field(14, 2) < 60;
}

// A turn's time on its clock: " (1:05.250)", minutes, seconds and milliseconds.
std::string TurnTime(std::chrono::milliseconds time)
{
    const auto count = time.count();
    const std::string seconds = Number(static_cast<int>(count / 1000 % 60));
    const std::string millis = Number(static_cast<int>(count % 1000));
    return " (" + Number(static_cast<int>(count / 60'000)) + ':' + std::string(2 - seconds.size(), '0') + seconds + '.' +
           std::string(3 - millis.size(), '0') + millis + ')';
}

std::string LimitLine(const LimitCzasu& limit)
{
    return kCzas + Number(limit.Minuty()) + kMinut + (limit.TraciRuchy() ? kTraci : kKara) + '\n';
}

std::string Signed(int value) { return (value < 0 ? "" : "+") + Number(value); }

bool InRange(int points) { return points >= -kNajwiecejPunktow && points <= kNajwiecejPunktow; }

std::string Rack(const std::vector<Letter>& rack)
{
    std::string text;
    for (const Letter tile : rack)
        text.push_back(tile == kBlank ? kBlankSign : static_cast<char>(tile));
    return text;
}

// The record's words for a move; a move that does not fit the board as recorded so far is
// written from its tiles as they lie, which a reader refuses.
std::string MoveText(PlanszaPartii& board, const Zdarzenie& move)
{
    std::optional<OpisRuchu> opis = board.Opisz(move.tiles);
    if (!opis) {
        opis = OpisRuchu{.start = move.tiles.empty() ? Position{1, 1} : move.tiles.front().Cell()};
        for (const ProposedTile& tile : move.tiles)
            opis->word.push_back(static_cast<char>(tile.letter));
    }
    board.Poloz(move.tiles);
    return PlanszaPartii::Komorka(opis->start, opis->direction) + ' ' + opis->word + ' ' + Signed(move.points) + ' ' +
           Number(move.total);
}

// Reading a record, one line after another, every check naming its line.
class Czytnik {
public:
    explicit Czytnik(std::string_view text) : text(text) {}

    ZapisPartii::Odczyt Czytaj()
    {
        if (text.size() > ZapisPartii::kNajwiekszyZapis)
            return {.wiersz = 1, .powod = ZapisPartii::ZaDlugi(text.size())};
        if (!Naglowek() || !Data() || !Reguly() || !Nastepny() || !Limit() || !Gracze() || !Ruchy())
            return {.wiersz = wiersz, .powod = powod};
        return {.partia = std::move(partia)};
    }

private:
    // The next line that is not empty, without its line end; false at the end of the text.
    bool Nastepny()
    {
        while (at < text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            line = text.substr(at, end - at);
            at = end + 1;
            ++wiersz;
            // A text whose first line ends in CR LF has that end on every line; a CR before
            // it in a text of ours is a name's own.
            if (wiersz == 1)
                crlf = line.ends_with('\r');
            if (crlf && line.ends_with('\r'))
                line.remove_suffix(1);
            if (!line.empty())
                return true;
        }
        line = {};
        ++wiersz;
        return false;
    }

    bool Zle(std::string reason)
    {
        powod = std::move(reason);
        return false;
    }

    // The next line, which must begin with the prefix; the rest of it stays in `line`.
    bool Wiersz(const std::string& prefix, const char* reason)
    {
        if (!Nastepny() || !Odetnij(prefix))
            return Zle(reason);
        if (line.find('\0') != std::string_view::npos)
            return Zle("znak, którego zapis nie zna");
        return true;
    }

    bool Odetnij(std::string_view prefix)
    {
        if (!line.starts_with(prefix))
            return false;
        line.remove_prefix(prefix.size());
        return true;
    }

    // A whole number at the front of `line`, taken off it.
    std::optional<int> Liczba()
    {
        int value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || end == line.data())
            return std::nullopt;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        return value;
    }

    bool Naglowek()
    {
        if (!Wiersz(kNaglowek, "to nie jest zapis partii Plytkon"))
            return false;
        const std::string_view digits = line;
        const std::optional<int> version = Liczba();
        if (!version || !line.empty() || digits != Number(*version))
            return Zle("to nie jest zapis partii Plytkon");
        if (*version != ZapisPartii::kWersja)
            return Zle("zapis w wersji " + Number(*version) + ", której ten program nie zna");
        return true;
    }

    bool Data()
    {
        if (!Wiersz(kData, "brak wiersza „Data: ”"))
            return false;
        constexpr std::string_view kShape = "0000-00-00 00:00";
        bool shaped = line.size() == kShape.size();
        for (std::size_t i = 0; shaped && i < line.size(); ++i)
            shaped = kShape[i] == '0' ? line[i] >= '0' && line[i] <= '9' : line[i] == kShape[i];
        if (!shaped || !IsDate(line))
            return Zle("data nie ma postaci RRRR-MM-DD GG:MM");
        partia.data = line;
        return true;
    }

    bool Reguly()
    {
        if (!Wiersz(kZasady, "brak wiersza „Zasady: ”"))
            return false;
        if (line != kProgramu && line != kKlasyczne)
            return Zle("zasady mogą być „programu” albo „klasyczne”");
        start.rules = line == kProgramu ? Zasady{} : kZasadyKlasyczne;
        board = PlanszaPartii(start.rules);
        return true;
    }

    // "Czas: 20 min, traci kolejne ruchy", in a game with clocks only; the next line read.
    bool Limit()
    {
        if (!Odetnij(kCzas))
            return true;
        const std::optional<int> minutes = Liczba();
        const bool lost = minutes && Odetnij(kMinut) && line == kTraci;
        const std::optional<LimitCzasu> limit =
            minutes && (lost || line == kKara)
                ? LimitCzasu::Decode(Number(*minutes) +
                                     static_cast<char>(lost ? LimitCzasu::Regula::TraciRuchy : LimitCzasu::Regula::Kara))
                : std::nullopt;
        if (!limit || !limit->Obowiazuje())
            return Zle("czas ma podać minuty (5–30) i co traci gracz po czasie");
        start.limit = *limit;
        return Nastepny();
    }

    // " (1:05.250)" at the end of a turn's line in a game with clocks, taken off it.
    bool CzasTury(std::chrono::milliseconds& time)
    {
        const std::size_t open = line.rfind(" (");
        std::string_view rest = open == std::string_view::npos ? std::string_view() : line.substr(open + 2);
        line = line.substr(0, std::min(open, line.size()));
        std::swap(rest, line);
        const std::optional<int> minutes = Liczba();
        const std::optional<int> seconds = minutes && Odetnij(":") && line.size() == 7 ? Liczba() : std::nullopt;
        const std::optional<int> millis = seconds && *seconds < 60 && Odetnij(".") && line.size() == 4 ? Liczba() : std::nullopt;
        const bool good = millis && line == ")";
        std::swap(rest, line);
        if (!good || *minutes < 0 || *millis < 0)
            return Zle("tura ma kończyć się czasem na zegarze: (minuty:sekundy.milisekundy)");
        time = std::chrono::minutes(*minutes) + std::chrono::seconds(*seconds) + std::chrono::milliseconds(*millis);
        return true;
    }

    bool Gracze()
    {
        start.rodzaj = Rodzaj::Start;
        int last = 0;
        int count = 0;
        while (Odetnij(kGracz)) {
            if (!Miejsce(last))
                return false;
            ++count;
            if (!Nastepny())
                break;
        }
        if (count < 2)
            return Zle("partia ma mniej niż dwóch graczy");
        partia.zdarzenia.push_back(start);
        return true;
    }

    bool Miejsce(int& last)
    {
        const std::optional<int> seat = Liczba();
        if (!seat || *seat <= last || *seat > kSeatCount)
            return Zle("gracze mają mieć numery od 1 do 4, rosnąco");
        Gracz& record = start.seats[*seat];
        if (Odetnij(kKomputer) || Odetnij(kKomputerDawniej)) {
            const std::optional<int> level = Liczba();
            if (!level || *level < 1 || !Odetnij(")"))
                return Zle("poziom komputera ma być liczbą od 1");
            record.computerLevel = *level;
        }
        if (!Odetnij(": ") || line.empty() || line.find('\0') != std::string_view::npos)
            return Zle("brak imienia gracza");
        if (line.size() > ZapisPartii::kNajdluzszeImie)
            return Zle("imię gracza ma więcej niż " + Number(static_cast<int>(ZapisPartii::kNajdluzszeImie)) + " znaków");
        record.name = line;
        record.state = SeatState::Named;
        last = *seat;
        return true;
    }

    // The move lines after the players (the first already read), then the end, then nothing.
    bool Ruchy()
    {
        int number = 0;
        do {
            if (line.find('\0') != std::string_view::npos)
                return Zle("znak, którego zapis nie zna");
            if (Odetnij(kKoniec))
                return Koniec() && (!Nastepny() || Zle("po końcu partii nie może być nic więcej"));
            if (line.empty())
                return true;
            const std::optional<int> nr = Liczba();
            if (number == ZapisPartii::kNajwiecejTur)
                return Zle("partia ma więcej niż " + Number(ZapisPartii::kNajwiecejTur) + " ruchów");
            if (!nr || *nr != number + 1 || !Odetnij(". "))
                return Zle("oczekiwano ruchu numer " + Number(number + 1) + " albo „Koniec: ”");
            std::chrono::milliseconds time{};
            if ((start.limit.Obowiazuje() && !CzasTury(time)) || !Ruch())
                return false;
            partia.zdarzenia.back().czas = time;
            ++number;
        } while (Nastepny());
        return true;
    }

    // The seat whose name begins the line, followed by its rack or a colon: the longest name
    // that fits, and of equal names the next in turn after the last to play.
    int KtoGra()
    {
        int found = 0;
        for (int step = 1; step <= kSeatCount; ++step) {
            const int seat = (lastSeat + step - 1) % kSeatCount + 1;
            const std::string& name = start.seats[seat].name;
            const std::string_view rest = line.substr(std::min(name.size(), line.size()));
            if (start.seats[seat].IsTaken() && line.starts_with(name) && (rest.starts_with(" [") || rest.starts_with(":")) &&
                (found == 0 || name.size() > start.seats[found].name.size()))
                found = seat;
        }
        return found;
    }

    bool Ruch()
    {
        Zdarzenie event{.seat = KtoGra()};
        if (event.seat == 0)
            return Zle("nieznany gracz");
        line.remove_prefix(start.seats[event.seat].name.size());
        if (Odetnij(" [")) {
            const std::size_t end = line.find(']');
            if (end == std::string_view::npos || end > static_cast<std::size_t>(kRackSize))
                return Zle("stojak ma być w nawiasach kwadratowych, do 7 płytek");
            std::vector<Letter> rack;
            for (const char sign : line.substr(0, end))
                if (sign == kBlankSign || IsGameLetter(static_cast<Letter>(sign)))
                    rack.push_back(sign == kBlankSign ? kBlank : static_cast<Letter>(sign));
                else
                    return Zle("na stojaku jest znak, który nie jest płytką");
            if (!board.Miesci(rack))
                return Zle("stojak i plansza mają więcej płytek, niż jest w grze");
            event.rackBefore = rack;
            line.remove_prefix(end + 1);
        }
        if (!Odetnij(": "))
            return Zle("brak dwukropka po graczu");
        lastSeat = event.seat;
        if (line == kWymiana || line == kPas) {
            event.rodzaj = line == kPas ? Rodzaj::Pas : Rodzaj::Wymiana;
            partia.zdarzenia.push_back(event);
            return true;
        }
        event.rodzaj = Rodzaj::Ruch;
        return Polozenie(event);
    }

    // "8H KOT +10 10": the move's tiles from the board, its points and the total.
    bool Polozenie(Zdarzenie& event)
    {
        const bool across = !line.empty() && line.front() >= '1' && line.front() <= '9';
        std::optional<int> row = across ? Liczba() : std::nullopt;
        const char column = line.empty() ? '\0' : line.front();
        if (column < 'A' || column > 'O')
            return Zle("pole ma mieć kolumnę A–O i wiersz 1–15");
        line.remove_prefix(1);
        if (!across)
            row = Liczba();
        if (!row || *row < 1 || *row > kBoardSize || !Odetnij(" "))
            return Zle("pole ma mieć kolumnę A–O i wiersz 1–15");
        const std::size_t space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        line.remove_prefix(std::min(space, line.size()));
        const Position cell{column - 'A' + 1, *row};
        const std::optional<std::vector<ProposedTile>> tiles =
            board.Plytki(cell, across ? Direction::Horizontal : Direction::Vertical, word);
        if (!tiles)
            return Zle("słowo nie pasuje do planszy");
        const bool plus = line.starts_with(" +");
        const bool signedPoints = plus || line.starts_with(" -");
        if (signedPoints)
            line.remove_prefix(plus ? 2 : 1);
        const bool oneSign = !plus || !line.starts_with('-');
        const std::optional<int> points = signedPoints && oneSign ? Liczba() : std::nullopt;
        const std::optional<int> total = points && Odetnij(" ") ? Liczba() : std::nullopt;
        if (!total || !line.empty())
            return Zle("po słowie mają być punkty ze znakiem i suma gracza");
        if (!InRange(*points) || !InRange(*total))
            return Zle(kPozaZakresem);
        if (*total != totals[event.seat] + *points)
            return Zle("suma gracza nie zgadza się z punktami");
        event.tiles = *tiles;
        event.words = board.Slowa(*tiles);
        event.points = *points;
        event.total = totals[event.seat] = *total;
        board.Poloz(*tiles);
        partia.zdarzenia.push_back(event);
        return true;
    }

    // "Ala 10, Ola 6": every player's final score, in the players' order.
    bool Koniec()
    {
        Zdarzenie end{.rodzaj = Rodzaj::Koniec, .rules = start.rules, .seats = start.seats};
        bool first = true;
        for (Gracz& seat : end.seats) {
            if (!seat.IsTaken())
                continue;
            const std::optional<int> score =
                (first || Odetnij(", ")) && Odetnij(seat.name) && Odetnij(" ") ? Liczba() : std::nullopt;
            if (!score)
                return Zle("koniec ma podać wynik każdego gracza: imię i punkty, po przecinku");
            if (!InRange(*score))
                return Zle(kPozaZakresem);
            seat.score = *score;
            first = false;
        }
        if (!line.empty())
            return Zle("koniec ma podać wynik każdego gracza: imię i punkty, po przecinku");
        partia.zdarzenia.push_back(end);
        return true;
    }

    std::string_view text;
    std::size_t at = 0;
    std::string_view line;
    int wiersz = 0;
    bool crlf = false;
    std::string powod;
    Partia partia;
    Zdarzenie start;
    PlanszaPartii board;
    std::array<int, kSeatCount + 1> totals{};
    int lastSeat = 0;
};

} // namespace

std::string ZapisPartii::Napisz(const Partia& partia)
{
    Zdarzenie start{.rodzaj = Rodzaj::Start};
    for (const Zdarzenie& event : partia.zdarzenia)
        if (event.rodzaj == Rodzaj::Start) {
            start = event;
            break;
        }
    std::string text = kNaglowek + Number(kWersja) + '\n' + kData + partia.data + '\n' + kZasady +
                       (start.rules == kZasadyKlasyczne ? kKlasyczne : kProgramu) + '\n';
    if (start.limit.Obowiazuje())
        text += LimitLine(start.limit);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const Gracz& record = start.seats[seat];
        if (record.IsTaken())
            text += kGracz + Number(seat) + (record.computerLevel > 0 ? kKomputer + Number(record.computerLevel) + ")" : "") +
                    ": " + record.name + '\n';
    }
    PlanszaPartii board;
    int number = 0;
    for (const Zdarzenie& event : partia.zdarzenia) {
        if (event.rodzaj == Rodzaj::Koniec) {
            std::string scores;
            for (int seat = 1; seat <= kSeatCount; ++seat)
                if (start.seats[seat].IsTaken())
                    scores += (scores.empty() ? "" : ", ") + start.seats[seat].name + ' ' + Number(event.seats[seat].score);
            text += kKoniec + scores + '\n';
            continue;
        }
        const bool turn = event.rodzaj == Rodzaj::Ruch || event.rodzaj == Rodzaj::Wymiana || event.rodzaj == Rodzaj::Pas;
        if (!turn || event.seat < 1 || event.seat > kSeatCount)
            continue;
        text += Number(++number) + ". " + start.seats[event.seat].name +
                (event.rackBefore ? " [" + Rack(*event.rackBefore) + "]" : "") + ": ";
        text += event.rodzaj == Rodzaj::Ruch ? MoveText(board, event) : event.rodzaj == Rodzaj::Pas ? kPas : kWymiana;
        if (start.limit.Obowiazuje())
            text += TurnTime(event.czas);
        text += '\n';
    }
    return text;
}

std::string ZapisPartii::ZaDlugi(std::uintmax_t bytes)
{
    return "plik ma " + std::to_string(bytes) + " bajtów, a zapis partii ma najwyżej " + std::to_string(kNajwiekszyZapis);
}

ZapisPartii::Odczyt ZapisPartii::Czytaj(std::string_view tekst) { return Czytnik(tekst).Czytaj(); }
