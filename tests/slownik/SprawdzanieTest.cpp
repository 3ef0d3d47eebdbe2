// plytkon-bot --check, run as a program the way a person or a script runs it.

#include "Listy.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The exit code stays -1 when the program does not start, does not finish in time or crashes, so
// such a run cannot pass for an expected 0 or 1.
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
    // Gives the program the end of its standard input; one that reads to the end would otherwise
    // wait until the timeout below.
    bot.closeWriteChannel();
    // On a timeout the early return destroys the QProcess, which kills the program, so a hung run
    // does not outlive its test.
    if (!bot.waitForFinished(60'000))
        return {};
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is reported as
    // -1.
    return {bot.exitStatus() == QProcess::NormalExit ? bot.exitCode() : -1, bot.readAllStandardOutput().toStdString(),
            bot.readAllStandardError().toStdString()};
}

QString Argument(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// Any case, blanks around a word, an empty line: every line gets its answer, in order.
const std::string kInput = "kot\nKOT\nŻółwiami\n  źdźbło \nwarszawa\nbhp\nbrr\nkotx\n\nprzyjaciół\n";
// An answer repeats the word in its own case but without the blanks around it, then a tab and tak
// or nie. The line "  źdźbło " comes back as "źdźbło", and the empty line as an empty word with
// nie.
const std::string kAnswers = "kot\ttak\nKOT\ttak\nŻółwiami\ttak\nźdźbło\ttak\nwarszawa\tnie\nbhp\tnie\nbrr\ttak\n"
                             "kotx\tnie\n\tnie\nprzyjaciół\ttak\n";

} // namespace

TEST(PlytkonBot, CheckAnswersEachLineInOrderWithTheTextAndTheCompiledList)
{
    QTemporaryDir folder;
    const std::filesystem::path compiled = std::filesystem::path(folder.path().toStdString()) / "lista.plytkon";
    CompileFixture(compiled);
    // One expected text serves both lists, so the form of the list must not show in the answers.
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
    // A word was waiting on the input, so the empty output shows that the list is opened before
    // anything is answered.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, "plytkon-bot: Lista słów /nie/ma/listy.txt: nie ma takiego pliku\n");
}

// A list it cannot read ends the program at once with one line that names the list and says
// why: a FIFO (opening it would wait for a writer that may never come), a NUL byte, a text of
// mostly other things than words.
TEST(PlytkonBot, UnreadableListEndsItAtOnceWithOneLineSayingWhy)
{
    QTemporaryDir folder;
    const std::filesystem::path path(folder.path().toStdString());
    const std::filesystem::path fifo = path / "fifo.txt";
    // Nobody writes to this FIFO, so a program that simply opened it for reading would block until
    // RunBot gives up and returns -1 instead of 1.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The length is given because a string built from the pointer alone would end at the NUL:
    // three letters, a line end, the NUL and a line end make 6.
    WriteFile(path / "zero.txt", std::string("kot\n\0\n", 6));
    // One word in three lines is under half, and the first line that is not a word is the second,
    // which gives the numbers in the message below.
    WriteFile(path / "liczby.txt", "kot\n1\n2\n");
    const std::pair<std::filesystem::path, std::string> lists[] = {
        {fifo, "to nie jest zwykły plik"},
        {path / "zero.txt", "w wierszu 2 jest bajt zerowy, więc to nie jest plik tekstowy"},
        {path / "liczby.txt", "tylko 1 z 3 wierszy to słowa z liter gry (pierwszy inny: wiersz 2); lista ma mieć "
                              "jedno słowo w wierszu, w UTF-8, Windows-1250 albo ISO-8859-2"},
    };
    for (const auto& [list, problem] : lists) {
        const Wynik run = RunBot({"--word-list", Argument(list), "--check"}, "kot\n");
        EXPECT_EQ(run.exitCode, 1) << list;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors, "plytkon-bot: Lista słów " + list.string() + ": " + problem + "\n");
    }
}

TEST(PlytkonBot, HelpListsTheOptionsInPolishAndVersionIsTheProgramsOwn)
{
    const Wynik help = RunBot({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Only pieces of the help are looked for, so its layout and the order of the options may
    // change without breaking the test.
    for (const char* text : {"Komputerowy gracz Plytkonu:", "-h, --help", "Wyświetla ten opis opcji.", "--version",
                             "--host <adres>", "--port <n>", "--name <imię>", "--level <1|2|3>", "--delay <ms>",
                             "--accept-all", "--word-list <plik>", "Lista słów, zwykły plik: skompilowana albo tekstowa",
                             "--check", "Sprawdza słowa ze standardowego wejścia", "--reply-timeout <ms>",
                             "--parent <pid>"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << " in:\n" << help.out;

    const Wynik version = RunBot({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The preprocessor joins the literals, so the program must report the version this test was
    // built with.
    EXPECT_EQ(version.out, "plytkon-bot " PLYTKON_VERSION "\n");
}
