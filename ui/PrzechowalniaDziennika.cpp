#include "ui/PrzechowalniaDziennika.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"

#include <algorithm>
#include <utility>
#include <vector>

PrzechowalniaDziennika::PrzechowalniaDziennika(QString file, qint64 resumed) : file(std::move(file)), resumed(resumed) {}

PrzechowalniaDziennika::~PrzechowalniaDziennika() = default;

std::optional<Przechowalnia::Przerwana> PrzechowalniaDziennika::Unfinished()
{
    if (resumed == 0)
        return std::nullopt;
    journal.reset();
    games = std::make_unique<Baza>(file);
    const Archiwum archive(*games);
    const std::vector<PrzerwanaGra> unfinished = archive.Przerwane();
    const auto chosen = std::find_if(unfinished.begin(), unfinished.end(),
                                     [this](const PrzerwanaGra& entry) { return entry.gra == resumed; });
    std::optional<StanGry> state = chosen != unfinished.end() ? archive.OstatniStan(chosen->gra) : std::nullopt;
    if (!state) {
        games.reset();
        return std::nullopt;
    }
    Przerwana game{.state = std::move(*state), .began = chosen->data, .seats = {}, .elsewhere = chosen->wInnejKopii};
    for (const ZnaneMiejsce& known : archive.ZnaneMiejsca(resumed))
        if (known.miejsce >= 1 && known.miejsce <= kSeatCount)
            game.seats[static_cast<std::size_t>(known.miejsce)] = {known.skrotKlucza.toStdString(), known.adres};
    return game;
}

void PrzechowalniaDziennika::Begin(Kto kto, int seat, Raport report)
{
    journal.reset();
    games = std::make_unique<Baza>(file, Baza::Uszkodzony::OdlozNaBok);
    // The journal itself says so when the file was set aside or left alone.
    journal = std::make_unique<Dziennik>(*games, kto == Kto::Serwer ? Dziennik::Kto::Serwer : Dziennik::Kto::Klient,
                                         seat, std::move(report));
}

void PrzechowalniaDziennika::GoOn(Raport report) { journal = std::make_unique<Dziennik>(*games, resumed, std::move(report)); }

void PrzechowalniaDziennika::Stop() { journal.reset(); }

void PrzechowalniaDziennika::Record(const Zdarzenie& event)
{
    if (journal != nullptr)
        journal->Zapisz(event);
}

void PrzechowalniaDziennika::Record(const Zdarzenie& event, const StanGry& state)
{
    if (journal != nullptr)
        journal->Zapisz(event, state);
}

void PrzechowalniaDziennika::KeepSeat(int seat, const std::string& keyHash, const QString& address)
{
    if (journal != nullptr)
        journal->ZapiszMiejsce(seat, QString::fromStdString(keyHash), address);
}

qint64 PrzechowalniaDziennika::Game() const { return journal != nullptr ? journal->Gra() : 0; }
