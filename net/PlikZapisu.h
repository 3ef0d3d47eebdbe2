#pragma once
// A game's record file read whole without ever waiting on it, for the replay window and the
// computer player's analysis: only a regular file (a FIFO would hold the reader until a writer
// came, a device never ends), and none longer than a record can be.

#include <QByteArray>
#include <QString>

#include <optional>

class PlikZapisu {
public:
    struct Tresc {
        std::optional<QByteArray> bytes{};
        QString powod{};  // why there are none: the system's words, or that it is no regular file
        quint64 size = 0; // a file over the limit: its size
    };

    static Tresc Czytaj(const QString& path, quint64 limit);
};
