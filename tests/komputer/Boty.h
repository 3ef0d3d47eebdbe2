#pragma once
// Computer players for tests: plytkon-bot processes started with the short word list and no
// delay, each joining the host on this machine's port.

#include "support/Czekanie.h"

#include "net/Rozgrywka.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class Boty {
public:
    ~Boty()
    {
        for (const std::unique_ptr<QProcess>& bot : started)
            if (bot->state() != QProcess::NotRunning) {
                bot->kill();
                bot->waitForFinished();
            }
    }

    // `key`: the one the host handed it, in its environment as the host's window hands it.
    QProcess& Start(quint16 port, const QString& name, const QStringList& more = {}, const std::string& key = {})
    {
        auto bot = std::make_unique<QProcess>();
        if (!key.empty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kComputerKeyVariable), QString::fromStdString(key));
            bot->setProcessEnvironment(environment);
        }
        bot->start(QStringLiteral(PLYTKON_BOT),
                   QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--name"), name,
                               QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("--word-list"),
                               QStringLiteral(PLYTKON_SHORT_WORDS)} +
                       more);
        bot->waitForStarted();
        started.push_back(std::move(bot));
        return *started.back();
    }

    bool AllEnded()
    {
        return WaitUntil([this] {
            for (const std::unique_ptr<QProcess>& bot : started)
                if (bot->state() != QProcess::NotRunning)
                    return false;
            return true;
        });
    }

    const std::vector<std::unique_ptr<QProcess>>& Started() const { return started; }

private:
    std::vector<std::unique_ptr<QProcess>> started;
};
