#include "ui/Komputery.h"

#include "net/Rozgrywka.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kEndTimeoutMs = 2000;

} // namespace

Komputery::Komputery()
    : program(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plytkon-bot")))
{
}

Komputery::~Komputery()
{
    for (const std::unique_ptr<QProcess>& child : children) {
        if (child->state() == QProcess::NotRunning)
            continue;
        child->terminate();
        if (!child->waitForFinished(kEndTimeoutMs)) {
            child->kill();
            child->waitForFinished(kEndTimeoutMs);
        }
    }
}

QString Komputery::NextName() const { return QStringLiteral("Komputer %1").arg(children.size() + 1); }

QString Komputery::Add(quint16 port, int level, const QString& name, const std::string& key)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kComputerKeyVariable), QString::fromStdString(key));
    child->setProcessEnvironment(environment);
    // Its one line on why it ended reaches the host's terminal, as the host's own messages do.
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(program, {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                           QString::number(port), QStringLiteral("--name"),
                           name, QStringLiteral("--level"), QString::number(level), QStringLiteral("--parent"),
                           QString::number(QCoreApplication::applicationPid()), QStringLiteral("--time-limit"),
                           QString::number(timeLimitMinutes)});
    if (!child->waitForStarted(kStartTimeoutMs))
        return QStringLiteral("Nie można uruchomić gracza komputerowego %1: %2").arg(program, child->errorString());
    children.push_back(std::move(child));
    return {};
}
