#pragma once
// A network namespace of a test's own, for the tests of the home router. It has no name in
// /run/netns: this object holds it, and every process started in it dies with the object or
// with the test program (a parent-death signal), so the kernel removes the namespace, with its
// interfaces and firewall rules, even when a test fails or the program crashes. Making one
// needs root; Make says why it cannot.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Przestrzen {
public:
    // A new namespace with its loopback up; null, and the reason in `whyNot`, when this machine
    // or user cannot make one.
    static std::unique_ptr<Przestrzen> Make(QString& whyNot);
    // Kills the processes still running in it, then lets the namespace go.
    ~Przestrzen();
    Przestrzen(const Przestrzen&) = delete;
    Przestrzen& operator=(const Przestrzen&) = delete;

    // Runs a program in the namespace to its end: true when it ends with status 0. Its
    // standard output goes to `output`, and its error output is kept for `Failure`.
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    // What the last failed Run said, for a skip or a failure message.
    const QString& Failure() const { return failure; }
    // How a started program runs besides in the namespace: in an environment of its own (the
    // test's when empty), and with a /run of its own (an empty tmpfs in a mount namespace of its
    // own), for a daemon that keeps its pid file and sockets there, beside another of its kind.
    struct Uruchomienie {
        QProcessEnvironment environment{};
        bool ownRun = false;
    };
    // Starts a program that runs in the namespace until it is stopped or the namespace goes.
    QProcess& Start(const QString& program, const QStringList& arguments);
    QProcess& Start(const QString& program, const QStringList& arguments, const Uruchomienie& how);

    // Runs `call` on this thread inside the namespace and comes back out: the sockets and the
    // threads it makes stay in the namespace.
    void Inside(const std::function<void()>& call);
    // A path naming the namespace for the system's tools (ip's "netns").
    QString Path() const;

private:
    explicit Przestrzen(int handle) : handle(handle) {}
    void EnterInChild(QProcess& process, bool ownRun = false) const;

    int handle; // the namespace's file, which keeps it alive
    std::vector<std::unique_ptr<QProcess>> started;
    QString failure;
};
