#pragma once
// The game kept in a games' file through the journal: the file the session chose, and the
// unfinished game it chose to take up again (0 for none).

#include "net/Przechowalnia.h"

#include <QString>

#include <memory>

class Baza;
class Dziennik;

class PrzechowalniaDziennika final : public Przechowalnia {
public:
    explicit PrzechowalniaDziennika(QString file, qint64 resumed = 0);
    ~PrzechowalniaDziennika() override;

    std::optional<Przerwana> Unfinished() override;
    bool Resumes() const override { return resumed != 0; }
    void Begin(Kto kto, int seat, Raport report) override;
    void GoOn(Raport report) override;
    void Stop() override;
    bool Recording() const override { return journal != nullptr; }
    void Record(const Zdarzenie& event) override;
    void Record(const Zdarzenie& event, const StanGry& state) override;
    qint64 Game() const override;

private:
    QString file;
    qint64 resumed;
    std::unique_ptr<Baza> games; // before the journal, which writes to it
    std::unique_ptr<Dziennik> journal;
};
