#pragma once
// The command line of plytkon-bot: its options, their Polish help, and what was asked for.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

#include <filesystem>

class Opcje {
public:
    static constexpr quint16 kDefaultPort = 1234;
    static constexpr int kDefaultDelayMs = 800;
    static constexpr int kDefaultReplyTimeoutMs = 30'000;

    Opcje();

    // Reads the program's arguments; prints the help, the version or an error and ends the
    // program when asked for one of the first two or given a wrong option or value.
    void Process(const QCoreApplication& app);

    // The list given with --word-list, or the compiled list installed with the program;
    // empty when there is none.
    std::filesystem::path WordList() const;
    bool CheckWords() const { return parser.isSet(check); }
    // The game's record to analyse; empty when none was given.
    QString RecordToAnalyse() const { return parser.value(analyse); }

    QString Host() const { return parser.value(host); }
    quint16 Port() const { return port; }
    QString Name() const { return parser.value(name); }
    int Level() const { return level; }
    int DelayMs() const { return delayMs; }
    // Level 4's time for a move.
    int ThinkMs() const { return thinkMs; }
    // The host's time for each player in minutes; 0 when it keeps no clocks.
    int TimeLimitMinutes() const { return timeLimitMinutes; }
    bool AcceptAll() const { return parser.isSet(acceptAll); }
    int ReplyTimeoutMs() const { return replyTimeoutMs; }
    // The process whose end ends this one (the window that started it); 0 for none.
    qint64 Parent() const { return parent; }

private:
    // The value of a numeric option within its bounds; ends the program with the parser's
    // error otherwise.
    int Number(const QCommandLineOption& option, int lowest, int highest) const;
    void CheckName() const;

    QCommandLineParser parser;
    QCommandLineOption help; // Qt's own two have no Polish descriptions
    QCommandLineOption version;
    QCommandLineOption host;
    QCommandLineOption portOption;
    QCommandLineOption name;
    QCommandLineOption levelOption;
    QCommandLineOption wordList;
    QCommandLineOption delay;
    QCommandLineOption think;
    QCommandLineOption timeLimit;
    QCommandLineOption acceptAll;
    QCommandLineOption check;
    QCommandLineOption analyse;
    QCommandLineOption replyTimeout;
    QCommandLineOption parentOption;
    quint16 port = kDefaultPort;
    int level = 3;
    int delayMs = kDefaultDelayMs;
    int thinkMs = 0;
    int timeLimitMinutes = 0;
    int replyTimeoutMs = kDefaultReplyTimeoutMs;
    qint64 parent = 0;
};
