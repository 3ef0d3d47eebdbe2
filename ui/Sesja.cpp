#include "ui/Sesja.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "net/Adresy.h"
#include "net/Rozgrywka.h"
#include "okno/Gra.h"
#include "ui/HistoriaDlg.h"
#include "ui/PrzechowalniaDziennika.h"
#include "ui/StolWSieci.h"
#include "widok/Widok.h"

#include <QDialog>

Sesja::Proba Sesja::Proba::Of(const Ustawienia::Connection& answers)
{
    return {answers.role, answers.playerName, answers.serverAddress, answers.port, {}, answers.rules, answers.timeLimit};
}

std::vector<std::pair<qint64, QString>> Sesja::UnfinishedGames()
{
    const QString before = Gra::GamesFileState();
    std::vector<std::pair<qint64, QString>> games;
    {
        const Baza file(Baza::PlikGracza());
        if (file.Dziala())
            for (const PrzerwanaGra& game : Archiwum(file).Przerwane())
                games.emplace_back(game.gra, game.opis);
    }
    // None in the file as it is: the next start opens its dialog without reading it. A file
    // that changed meanwhile (another copy's game) is read again then.
    if (games.empty() && !before.isEmpty() && Gra::GamesFileState() == before &&
        Ustawienia::GamesFileWithoutUnfinished() != before)
        Ustawienia::KeepGamesFileWithoutUnfinished(before);
    return games;
}

Sesja::Sesja(QDialog& window, Widok& view, Rozgrywka& game, Otwarcie open)
    : startDialog(&window), window(window), view(view), game(game), open(std::move(open))
{
    QObject::connect(&startDialog, &StartowyDlg::HistoryAsked, &startDialog, [this] { HistoriaDlg::Pokaz(&startDialog); });
}

Sesja::~Sesja() = default;

bool Sesja::Start(const std::optional<Proba>& failed)
{
    const Proba from = failed ? *failed : Proba::Of(StartowyDlg::LastAnswers());
    startDialog.Take({from.role, from.playerName, from.serverAddress, from.port, from.rules, from.timeLimit});
    startDialog.failure = from.failure;
    startDialog.unfinishedGames = UnfinishedGames();
    if (from.confirmed) {
        startDialog.resumeGame = from.resumeGame;
    } else {
        if (startDialog.exec() != QDialog::Accepted)
            return false;
        KeepConnection();
    }
    open(from.settingsSetAsideAs);
    game.KeepIn(std::make_unique<PrzechowalniaDziennika>(Baza::PlikGracza(), startDialog.resumeGame));
    game.timeLimit = startDialog.timeLimit;
    game.StartSession(startDialog.role, startDialog.playerName, startDialog.serverAddress,
                      static_cast<quint16>(startDialog.port), startDialog.rules);
    if (game.IsHost() && game.IsSeated())
        TellInternetAddress();
    return !retry;
}

void Sesja::TellInternetAddress()
{
    table = std::make_unique<StolWSieci>(game, [this](const QString& line) { view.AddLogLine(line); });
    const quint16 port = game.network->ListeningPort();
    if (startDialog.openPort) {
        router = std::make_unique<Brama>();
        QObject::connect(router.get(), &Brama::Told, &window, [this](const QString& line) { view.AddLogLine(line); });
        QObject::connect(router.get(), &Brama::Opened, table.get(), &StolWSieci::OnRouterOpened);
        router->Open(port);
        return;
    }
    const QString address = game.network->PublicAddress();
    view.AddLogLine(address.isEmpty() ? QStringLiteral("Gracze z innych sieci: zaznacz „Otwórz port na routerze” "
                                                         "albo otwórz port %1 na routerze ręcznie")
                                              .arg(port)
                                        : adresy::InternetLine(address, port));
}

void Sesja::RetryConnection(const QString& reason)
{
    retry = AttemptMade();
    retry->failure = reason;
    view.CloseWindow();
}

void Sesja::NewGame()
{
    startDialog.failure.clear();
    startDialog.unfinishedGames = UnfinishedGames();
    if (startDialog.exec() != QDialog::Accepted)
        return;
    KeepConnection();
    retry = AttemptMade();
    retry->confirmed = true;
    retry->resumeGame = startDialog.resumeGame;
    window.accept();
}

void Sesja::End()
{
    table.reset(); // withdrawn from the local network
    if (router)
        router->Close();
}

void Sesja::OfferChoices(QMenu& menu) const
{
    if (table)
        table->AddToMenu(menu);
}

Sesja::Proba Sesja::AttemptMade() const { return Proba::Of(startDialog.Answers()); }

void Sesja::KeepConnection() { Ustawienia::KeepConnection(startDialog.Answers()); }
