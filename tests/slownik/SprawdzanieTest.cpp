// plytkon-bot --check, run as a program the way a person or a script runs it.

#include "Listy.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Wynik {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

Wynik RunBot(const QStringList& arguments, const std::string& input = {})
{
    QProcess bot;
    bot.start(QStringLiteral(PLYTKON_BOT), arguments);
    if (!bot.waitForStarted())
        return {};
    bot.write(input.data(), static_cast<qint64>(input.size()));
    bot.closeWriteChannel();
    if (!bot.waitForFinished(60'000))
        return {};
    return {bot.exitStatus() == QProcess::NormalExit ? bot.exitCode() : -1, bot.readAllStandardOutput().toStdString(),
            bot.readAllStandardError().toStdString()};
}

QString Argument(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// Any case, blanks around a word, an empty line: every line gets its answer, in order.
const std::string kInput = "kot\nKOT\nŻółwiami\n  źdźbło \nwarszawa\nbhp\nbrr\nkotx\n\nprzyjaciół\n";
const std::string kAnswers = "kot\ttak\nKOT\ttak\nŻółwiami\ttak\nźdźbło\ttak\nwarszawa\tnie\nbhp\tnie\nbrr\ttak\n"
                             "kotx\tnie\n\tnie\nprzyjaciół\ttak\n";

} // namespace

TEST(PlytkonBot, CheckAnswersEachLineInOrderWithTheTextAndTheCompiledList)
{
    QTemporaryDir folder;
    const std::filesystem::path compiled = std::filesystem::path(folder.path().toStdString()) / "lista.plytkon";
    CompileFixture(compiled);
    for (const std::filesystem::path& list : {FixturePath(), compiled}) {
        const Wynik run = RunBot({"--word-list", Argument(list), "--check"}, kInput);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.out, kAnswers) << list;
    }
}

TEST(PlytkonBot, WithoutAListChecksAgainstTheCompiledPolishList)
{
    if (!std::filesystem::exists(CompiledPolishList()))
        GTEST_SKIP() << "No compiled Polish list beside plytkon-bot: the build compiles it from Debian's wpolish";
    const Wynik run = RunBot({"--check"}, "chrząszcz\nźdźbłami\nkotyk\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.out, "chrząszcz\ttak\nźdźbłami\ttak\nkotyk\tnie\n");
}

TEST(PlytkonBot, MissingListIsNamedAndNothingIsAnswered)
{
    const Wynik run = RunBot({"--word-list", "/nie/ma/listy.txt", "--check"}, "kot\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, "plytkon-bot: Lista słów /nie/ma/listy.txt: nie ma takiego pliku\n");
}

TEST(PlytkonBot, HelpListsTheOptionsInPolishAndVersionIsTheProgramsOwn)
{
    const Wynik help = RunBot({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"Komputerowy gracz Plytkonu:", "-h, --help", "Wyświetla ten opis opcji.", "--version",
                             "--host <adres>", "--port <n>", "--name <imię>", "--level <1|2|3|4>", "4 (mistrz",
                             "--delay <ms>", "--think-ms <ms>", "--accept-all", "--word-list <plik>", "Lista słów: skompilowana albo tekstowa", "--check",
                             "Sprawdza słowa ze standardowego wejścia"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << " in:\n" << help.out;

    const Wynik version = RunBot({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "plytkon-bot " PLYTKON_VERSION "\n");
}
