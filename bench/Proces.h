#pragma once
// One copy of this benchmark program started as a process of its own (a host, a client or
// an echo), whose output is read once it has ended.

#include "Chwile.h"

#include <QProcess>
#include <QStringList>

class Proces {
public:
    // `environment`: variables set for it alone, "NAME=value".
    explicit Proces(const QStringList& arguments, const QStringList& environment = {});
    ~Proces();
    Proces(const Proces&) = delete;
    Proces& operator=(const Proces&) = delete;

    // Waits for its "PORT <n>" line.
    quint16 ReadPort();
    // Waits until it has ended (or kills it after the limit) and returns its output lines.
    QStringList Finish();

    static Chwile EventsIn(const QStringList& lines);
    // The text of its "END" line: the last notice its window was shown.
    static QString EndNotice(const QStringList& lines);

private:
    QProcess process;
    QStringList early; // lines read before the end
};
