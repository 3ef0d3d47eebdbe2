#include "Proces.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
constexpr int kStartMs = 30'000;
constexpr int kRunMs = 240'000;
} // namespace

Proces::Proces(const QStringList& arguments, const QStringList& environment)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!environment.isEmpty())
        process.setEnvironment(QProcess::systemEnvironment() + environment);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForStarted(kStartMs))
        throw std::runtime_error("cannot start " + arguments.join(' ').toStdString());
}

Proces::~Proces()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kStartMs);
    }
}

quint16 Proces::ReadPort()
{
    while (process.canReadLine() || process.waitForReadyRead(kStartMs)) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("PORT ")))
                return static_cast<quint16>(line.mid(5).toUInt());
            early.append(line);
        }
    }
    throw std::runtime_error("no port from " + process.arguments().join(' ').toStdString());
}

QStringList Proces::Finish()
{
    if (!process.waitForFinished(kRunMs))
        process.kill();
    process.waitForFinished(kStartMs);
    QStringList lines = early;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line));
    return lines;
}

Chwile Proces::EventsIn(const QStringList& lines)
{
    Chwile events;
    for (const QString& line : lines)
        if (const auto event = EventFromLine(line.toStdString()))
            events.push_back(*event);
    return events;
}

QString Proces::EndNotice(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("END")))
            return line.mid(4);
    return {};
}
