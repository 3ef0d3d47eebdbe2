#pragma once
// The command line of plytkon-bot: its options, their Polish help, and what was asked for.
// Each option is a member defined once; the options of the computer player's game join them
// here.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <filesystem>

class Opcje {
public:
    Opcje();

    // Reads the program's arguments; prints the help, the version or an error and ends the
    // program when asked for one of the first two or given a wrong option.
    void Process(const QCoreApplication& app);

    // The list given with --word-list, or the compiled list installed with the program;
    // empty when there is none.
    std::filesystem::path WordList() const;
    bool CheckWords() const { return parser.isSet(check); }

private:
    QCommandLineParser parser;
    QCommandLineOption help; // Qt's own two have no Polish descriptions
    QCommandLineOption version;
    QCommandLineOption wordList;
    QCommandLineOption check;
};
