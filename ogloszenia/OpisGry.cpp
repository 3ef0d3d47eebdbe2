#include "ogloszenia/OpisGry.h"

namespace {

constexpr int kSeats = 4;
constexpr int kLongestName = 40; // characters: longer than any name the game lets a player take

const QByteArray kVersion = QByteArrayLiteral("txtvers=1");
const QByteArray kName = QByteArrayLiteral("nazwa");
const QByteArray kRules = QByteArrayLiteral("zasady");
const QByteArray kTaken = QByteArrayLiteral("zajete");
const QByteArray kFree = QByteArrayLiteral("wolne");
const QByteArray kStage = QByteArrayLiteral("gra");
const QByteArray kClassic = QByteArrayLiteral("klasyczne");
const QByteArray kOwn = QByteArrayLiteral("programu");
const QByteArray kStarted = QByteArrayLiteral("trwa");
const QByteArray kWaiting = QByteArrayLiteral("czeka");

QByteArray Item(const QByteArray& key, const QByteArray& value) { return key + '=' + value; }

// A seat count of the record; the default when it is no number of seats.
int Seats(const QByteArray& value, int otherwise)
{
    bool isNumber = false;
    const int seats = value.toInt(&isNumber);
    return isNumber && seats >= 0 && seats <= kSeats ? seats : otherwise;
}

QString ShownName(const QByteArray& value)
{
    QString name = QString::fromUtf8(value);
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    return name.left(kLongestName).trimmed();
}

QString FreeSeats(int free)
{
    if (free == 1)
        return QStringLiteral("1 wolne miejsce");
    return QStringLiteral("%1 wolne miejsca").arg(free);
}

} // namespace

QList<QByteArray> OpisGry::Txt() const
{
    return {kVersion,
            Item(kName, host.toUtf8()),
            Item(kRules, classicRules ? kClassic : kOwn),
            Item(kTaken, QByteArray::number(taken)),
            Item(kFree, QByteArray::number(free)),
            Item(kStage, started ? kStarted : kWaiting)};
}

OpisGry OpisGry::FromTxt(const QList<QByteArray>& items)
{
    OpisGry game;
    for (const QByteArray& item : items) {
        const qsizetype equals = item.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = item.left(equals).toLower(); // keys are case-blind (RFC 6763)
        const QByteArray value = item.mid(equals + 1);
        if (key == kName)
            game.host = ShownName(value);
        else if (key == kRules)
            game.classicRules = value == kClassic;
        else if (key == kTaken)
            game.taken = Seats(value, game.taken);
        else if (key == kFree)
            game.free = Seats(value, game.free);
        else if (key == kStage)
            game.started = value == kStarted;
    }
    return game;
}

QString OpisGry::Text() const
{
    const QString rules = classicRules ? QStringLiteral("zasady klasyczne") : QStringLiteral("zasady programu");
    const QString seats = started ? QStringLiteral("gra w toku") : free == 0 ? QStringLiteral("brak wolnych miejsc") : FreeSeats(free);
    return QStringLiteral("%1, %2, %3").arg(host.isEmpty() ? QStringLiteral("?") : host, rules, seats);
}
