#include "ui/Doradca.h"

#include "analiza/Opis.h"
#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "ui/PanelAnalizy.h"
#include "ui/PowtorkaDlg.h"
#include "ui/Zasoby.h"

#include <algorithm>
#include <string>
#include <utility>

Doradca& Doradca::Zainstalowany()
{
    static Doradca installed;
    return installed;
}

const Slownik* Doradca::WordList()
{
    if (!std::exchange(wordListOpened, true))
        wordList = ZainstalowanaLista();
    return wordList ? &*wordList : nullptr;
}

Doradca::Stan Doradca::StanTury(const Rozgrywka& game)
{
    const StanGry state = game.MasterState();
    return {state.board, state.rules, state.racks[game.mySeat],
            {.tilesInBag = static_cast<int>(state.bag.size()),
             .exchangeAllowed = game.local.exchangeAllowed,
             .opponents = std::max(1, state.playerCount - 1)}};
}

Doradca::Podpowiedz Doradca::Hint(const Rozgrywka& game)
{
    const Slownik* words = WordList();
    if (words == nullptr)
        return {{QStringLiteral("Podpowiedź niemożliwa: brak listy słów %1").arg(QLatin1String(Slownik::kCompiledFileName))}, {}};
    if (!analyser) {
        leaves = ZainstalowaneZostawki();
        analyser = std::make_unique<Analizator>(*words, leaves);
    }
    const Stan turn = StanTury(game);
    const Propozycje found = analyser->Look(Pozycja(words->WordGraph(), turn.board, turn.rules), turn.rack, turn.situation);
    Podpowiedz hint;
    for (const std::string& line : opis::Podpowiedz(found))
        hint.lines.append(QString::fromStdString(line));
    if (found.best)
        for (const ProposedTile& tile : found.best->tiles)
            hint.tiles.append({QPoint(tile.x, tile.y), tekst::FromWire(std::string(1, static_cast<char>(tile.letter)))});
    return hint;
}

bool Doradca::ShowAnalysis(QWidget* parent, qint64 game)
{
    const std::optional<Partia> played = Archiwum(Baza(Baza::PlikGracza())).Gra(game);
    if (!played)
        return false;
    PowtorkaDlg* replay = PowtorkaDlg::Pokaz(*played, parent);
    replay->ZapisanaGra(Baza::PlikGracza(), game);
    if (!replay->Analiza()->Shown())
        replay->Analiza()->Run();
    return true;
}
