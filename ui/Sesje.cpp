#include "ui/Sesje.h"

#include "net/SiecTcp.h"
#include "ui/HistoriaDlg.h"
#include "ui/plytkonDlg.h"

#include <memory>
#include <optional>

namespace sesje {

void Play(const Odpowiedzi& answers)
{
    const Ustawienia::Connection& given = answers.connection;
    std::optional<plytkonDlg::Attempt> again = plytkonDlg::Attempt{
        given.role,         given.playerName, given.serverAddress,     given.port, {}, given.rules,
        /*confirmed=*/true, answers.resumeGame, answers.settingsSetAsideAs};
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
