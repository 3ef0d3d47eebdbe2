#include "MalaLista.h"

#include "rules/Linia.h"

#include <QString>
#include <QStringEncoder>

#include <fstream>

MalaLista::MalaLista(const std::vector<std::string_view>& words)
{
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "lista.txt";
    std::ofstream out(file);
    for (const std::string_view word : words) {
        out << word << '\n';
        capitals.push_back(::Capitals(word));
    }
    out.close();
    list = std::make_unique<Slownik>(file);
}

std::string Capitals(std::string_view utf8)
{
    QStringEncoder encoder("windows-1250");
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUpper();
    return QByteArray(encoder.encode(text)).toStdString();
}

Pozycja::Litery Board(const std::vector<Napis>& runs)
{
    Pozycja::Litery board{};
    for (const Napis& run : runs) {
        const QString letters = QString::fromUtf8(run.letters.data(), static_cast<qsizetype>(run.letters.size()));
        const Position from{run.from[0] - 'A' + 1, std::stoi(std::string(run.from.substr(1)))};
        for (qsizetype at = 0; at < letters.size(); ++at) {
            if (letters[at] == '.')
                continue;
            const auto capital = static_cast<Letter>(Capitals(QString(letters[at]).toStdString())[0]);
            const Position cell = OnLine(from, run.direction, Along(from, run.direction) + static_cast<int>(at));
            board[cell.x][cell.y] = letters[at].isLower() ? ToBlankForm(capital) : capital;
        }
    }
    return board;
}

std::vector<Letter> Rack(std::string_view utf8)
{
    std::vector<Letter> tiles;
    for (const char tile : Capitals(utf8))
        tiles.push_back(tile == '?' ? kBlank : static_cast<Letter>(tile));
    return tiles;
}

std::unique_ptr<Slownik> PolishList()
{
    const std::filesystem::path file = std::filesystem::path(PLYTKON_PROGRAMS) / Slownik::kCompiledFileName;
    return std::filesystem::exists(file) ? std::make_unique<Slownik>(file) : nullptr;
}
