#include "ui/Sesje.h"

#include "net/SiecTcp.h"
#include "ui/HistoriaDlg.h"
#include "ui/plytkonDlg.h"

#include <memory>
#include <optional>

namespace sesje {

void Play(const Odpowiedzi& answers)
{
    std::optional<Sesja::Proba> again = Sesja::Proba::Of(answers.connection);
    again->confirmed = true;
    again->resumeGame = answers.resumeGame;
    again->settingsSetAsideAs = answers.settingsSetAsideAs;
    do {
        plytkonDlg window(std::make_unique<SiecTcp>());
        if (window.session.Start(again))
            window.exec();
        again = window.session.Retry();
    } while (again);
    Sesja::UnfinishedGames(); // so that the next start knows whether any game was left unfinished
}

const Gra kGra{&Play, &Sesja::UnfinishedGames, &HistoriaDlg::Pokaz};

} // namespace sesje
