#include "dziennik/Kolumny.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <array>

namespace kolumny {

namespace {

constexpr const char* kCodePage = "windows-1250";
constexpr QChar kBlankSign = u'?';
const QString kSpace = QStringLiteral(" ");

const std::array<QString, 8> kKinds = {
    QStringLiteral("seat"), QStringLiteral("start"), QStringLiteral("move"), QStringLiteral("exchange"),
    QStringLiteral("pass"), QStringLiteral("lost"),  QStringLiteral("back"), QStringLiteral("end"),
};

// One letter's byte, when the text is exactly one character of the code page.
std::optional<Letter> Byte(QStringView text)
{
    const std::string bytes = Bajty(text.toString());
    if (bytes.size() != 1 || Tekst(bytes) != text)
        return std::nullopt;
    return static_cast<Letter>(bytes[0]);
}

// A number of one or two digits, 1..15, without a leading zero.
std::optional<int> Line(QStringView text)
{
    bool number = false;
    const int value = text.toInt(&number);
    if (!number || value < 1 || value > kBoardSize || text.startsWith(u'0') || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

} // namespace

QString Tekst(std::string_view windows1250)
{
    // Opening a converter costs far more than converting a word; the file is used from one thread.
    static QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(windows1250.data(), static_cast<qsizetype>(windows1250.size())));
}

std::string Bajty(const QString& tekst)
{
    static QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(tekst);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Komorka(int x, int y) { return QChar(u'A' + (x - 1)) + QString::number(y); }

QString Plytki(const std::vector<ProposedTile>& plytki)
{
    QStringList items;
    for (const ProposedTile& tile : plytki)
        items << Komorka(tile.x, tile.y) + u'=' + Tekst(std::string(1, static_cast<char>(tile.letter)));
    return items.join(kSpace);
}

std::optional<std::vector<ProposedTile>> PlytkiZ(const QString& tekst)
{
    std::vector<ProposedTile> plytki;
    for (const QString& item : tekst.split(kSpace)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 2 || item.size() != equals + 2 || item[0] < u'A' || item[0] > u'O')
            return std::nullopt;
        const std::optional<int> row = Line(QStringView(item).mid(1, equals - 1));
        const std::optional<Letter> letter = Byte(QStringView(item).mid(equals + 1));
        if (!row || !letter || (!IsGameLetter(*letter) && FromBlankForm(*letter) == kNoTile))
            return std::nullopt;
        plytki.push_back({*letter, item[0].unicode() - u'A' + 1, *row});
    }
    return plytki;
}

QString Slowa(const std::vector<std::string>& slowa)
{
    QStringList words;
    for (const std::string& word : slowa)
        words << Tekst(word);
    return words.join(kSpace);
}

std::vector<std::string> SlowaZ(const QString& tekst)
{
    std::vector<std::string> slowa;
    for (const QString& word : tekst.split(kSpace, Qt::SkipEmptyParts))
        slowa.push_back(Bajty(word));
    return slowa;
}

QString Stojak(const std::vector<Letter>& litery)
{
    QString rack;
    for (const Letter tile : litery)
        rack += tile == kBlank ? QString(kBlankSign) : Tekst(std::string(1, static_cast<char>(tile)));
    return rack;
}

std::optional<std::vector<Letter>> StojakZ(const QString& tekst)
{
    std::vector<Letter> litery;
    for (const QChar sign : tekst) {
        const std::optional<Letter> letter = sign == kBlankSign ? kBlank : Byte(QStringView(&sign, 1));
        if (!letter || !IsTileLetter(*letter))
            return std::nullopt;
        litery.push_back(*letter);
    }
    return litery;
}

bool Wykonaj(QSqlQuery& query, const QString& statement, std::initializer_list<QVariant> values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

QString Rodzaj(Zdarzenie::Rodzaj rodzaj) { return kKinds.at(static_cast<std::size_t>(rodzaj)); }

std::optional<Zdarzenie::Rodzaj> RodzajZ(const QString& tekst)
{
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind)
        if (kKinds[kind] == tekst)
            return static_cast<Zdarzenie::Rodzaj>(kind);
    return std::nullopt;
}

QString Zegary(const std::array<std::chrono::milliseconds, kSeatCount + 1>& left)
{
    QStringList seats;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        seats << QString::number(left[seat].count());
    return seats.join(QLatin1Char(' '));
}

} // namespace kolumny
