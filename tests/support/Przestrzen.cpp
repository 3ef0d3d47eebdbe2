#include "support/Przestrzen.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr char kOwnNamespace[] = "/proc/thread-self/ns/net";
constexpr int kToolTimeoutMs = 30000;

QString SystemError(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))); }

} // namespace

std::unique_ptr<Przestrzen> Przestrzen::Make(QString& whyNot)
{
    if (geteuid() != 0) {
        whyNot = QStringLiteral("network namespaces need root, and the tests run as another user");
        return nullptr;
    }
    // A thread of its own goes into the new namespace and leaves its file behind: the rest of
    // the program stays where it is.
    int handle = -1;
    std::thread maker([&handle, &whyNot] {
        if (unshare(CLONE_NEWNET) != 0) {
            whyNot = SystemError("cannot make a network namespace (unshare)");
            return;
        }
        handle = open(kOwnNamespace, O_RDONLY | O_CLOEXEC);
        if (handle < 0)
            whyNot = SystemError("cannot open the new network namespace");
    });
    maker.join();
    if (handle < 0)
        return nullptr;
    std::unique_ptr<Przestrzen> made(new Przestrzen(handle));
    if (!made->Run(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")})) {
        whyNot = QStringLiteral("cannot bring a namespace's loopback up: ") + made->Failure();
        return nullptr;
    }
    return made;
}

Przestrzen::~Przestrzen()
{
    for (const std::unique_ptr<QProcess>& process : started)
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    close(handle);
}

bool Przestrzen::Run(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    EnterInChild(process);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(kToolTimeoutMs);
    if (!ended)
        process.kill();
    if (output != nullptr)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const bool succeeded = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!succeeded)
        failure = QStringLiteral("%1 %2: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                   process.error() == QProcess::FailedToStart
                                                       ? process.errorString()
                                                       : QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return succeeded;
}

QProcess& Przestrzen::Start(const QString& program, const QStringList& arguments)
{
    return Start(program, arguments, Uruchomienie{});
}

QProcess& Przestrzen::Start(const QString& program, const QStringList& arguments, const Uruchomienie& how)
{
    started.push_back(std::make_unique<QProcess>());
    QProcess& process = *started.back();
    if (!how.environment.isEmpty())
        process.setProcessEnvironment(how.environment);
    EnterInChild(process, how.ownRun);
    process.start(program, arguments);
    process.waitForStarted();
    return process;
}

// Between fork and exec: only system calls. The child is killed when the test program ends.
void Przestrzen::EnterInChild(QProcess& process, bool ownRun) const
{
    process.setChildProcessModifier([namespaceFile = handle, ownRun] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (setns(namespaceFile, CLONE_NEWNET) != 0)
            _exit(127);
        if (ownRun && (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                       mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0))
            _exit(127);
    });
}

void Przestrzen::Inside(const std::function<void()>& call)
{
    const int own = open(kOwnNamespace, O_RDONLY | O_CLOEXEC);
    setns(handle, CLONE_NEWNET);
    call();
    setns(own, CLONE_NEWNET);
    close(own);
}

QString Przestrzen::Path() const
{
    return QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(handle);
}
