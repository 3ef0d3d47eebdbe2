#include "ui/Sesje.h"

#include "net/SiecTcp.h"
#include "ui/HistoriaDlg.h"
#include "ui/plytkonDlg.h"

#include <memory>
#include <optional>

namespace sesje {

void Play(const Odpowiedzi& answers)
{
    std::optional<plytkonDlg::Attempt> again = plytkonDlg::Attempt::Of(answers.connection);
    again->confirmed = true;
    again->resumeGame = answers.resumeGame;
    again->settingsSetAsideAs = answers.settingsSetAsideAs;
    do {
        plytkonDlg window(std::make_unique<SiecTcp>());
        if (window.OnInitDialog(again))
            window.exec();
        again = window.Retry();
    } while (again);
    plytkonDlg::UnfinishedGames(); // so that the next start knows whether any game was left unfinished
}

const Gra kGra{&Play, &plytkonDlg::UnfinishedGames, &HistoriaDlg::Pokaz};

} // namespace sesje
