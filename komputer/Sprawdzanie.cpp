#include "komputer/Sprawdzanie.h"

#include <QString>
#include <QStringEncoder>

#include <string>

namespace {

// The word in the game's capitals; a character that Windows-1250 lacks becomes a byte that
// is no letter of the game, so such a word is not on the list.
std::string Capitals(const QString& word, QStringEncoder& windows1250)
{
    const QByteArray bytes = windows1250.encode(word.toUpper());
    return bytes.toStdString();
}

} // namespace

void CheckWords(const Slownik& list, std::istream& in, std::ostream& out)
{
    QStringEncoder windows1250("windows-1250");
    for (std::string line; std::getline(in, line);) {
        const QString word = QString::fromUtf8(line).trimmed();
        out << word.toStdString() << '\t' << (list.Contains(Capitals(word, windows1250)) ? "tak" : "nie") << '\n';
        // A person typing words sees each answer at once; a script's lines go out in blocks.
        if (in.rdbuf()->in_avail() <= 0)
            out.flush();
    }
    out.flush();
}
