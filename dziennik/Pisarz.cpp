#include "dziennik/Pisarz.h"

#include <QSqlQuery>

#include <sched.h>

#include <atomic>
#include <map>

namespace {

// Entries in one transaction at most: a queue that grew behind a held file or a slow disk is
// written in a few commits.
constexpr std::size_t kGrupa = 64;
// SQLite's own wait for a held file, on the writer's thread; then a breath before the next try.
constexpr int kCzekanieSqliteMs = 200;
constexpr std::chrono::milliseconds kOddech{20};

std::mutex registryMutex;

std::map<QString, std::weak_ptr<Pisarz>>& Registry()
{
    static std::map<QString, std::weak_ptr<Pisarz>> writers;
    return writers;
}

QString NewConnectionName()
{
    static std::atomic<int> count = 0;
    return QStringLiteral("plytkon-pisarz-%1").arg(++count);
}

bool Configure(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("PRAGMA synchronous = FULL")) && query.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace

std::shared_ptr<Pisarz> Pisarz::Dla(const QString& sciezka)
{
    const std::lock_guard lock(registryMutex);
    std::weak_ptr<Pisarz>& entry = Registry()[sciezka];
    std::shared_ptr<Pisarz> writer = entry.lock();
    if (!writer) {
        writer = std::make_shared<Pisarz>(sciezka);
        entry = writer;
    }
    return writer;
}

void Pisarz::CzekajNa(const QString& sciezka)
{
    std::shared_ptr<Pisarz> writer;
    {
        const std::lock_guard lock(registryMutex);
        if (const auto found = Registry().find(sciezka); found != Registry().end())
            writer = found->second.lock();
    }
    if (writer)
        writer->Czekaj();
}

Pisarz::Pisarz(QString sciezka) : path(std::move(sciezka)), most(kGrupa), thread([this] { Pracuj(); }) {}

Pisarz::~Pisarz()
{
    {
        const std::lock_guard lock(mutex);
        ending = true;
        endBy = std::chrono::steady_clock::now() + kCzekanie;
    }
    work.notify_all();
    thread.join();
    const std::lock_guard lock(registryMutex);
    if (const auto found = Registry().find(path); found != Registry().end() && found->second.expired())
        Registry().erase(found);
}

void Pisarz::Dodaj(std::unique_ptr<Wpis> wpis)
{
    {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(wpis));
    }
    work.notify_one();
}

bool Pisarz::Czekaj()
{
    const auto by = std::chrono::steady_clock::now() + kCzekanie;
    const auto idle = [this] { return queue.empty() && inFlight.empty(); };
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return idle() || (held && std::chrono::steady_clock::now() >= by); });
    return idle();
}

void Pisarz::Pracuj()
{
    // Woken by each entry, the writer must not take the processor from the game that handed
    // it over: a batch thread never preempts another at its wake-up, and still has its share.
    const sched_param none{};
    ::sched_setscheduler(0, SCHED_BATCH, &none);
    const QString name = NewConnectionName();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(path);
        connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kCzekanieSqliteMs));
        const bool open = connection.open() && Configure(connection);
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return !queue.empty() || ending; });
            if (queue.empty())
                break;
            while (!queue.empty() && inFlight.size() < most) {
                inFlight.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            lock.unlock();
            const Usterka usterka = open ? Zatwierdz(connection) : Usterka::Z(connection.lastError(), path);
            lock.lock();
            Rozlicz(usterka, lock);
            done.notify_all();
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Usterka Pisarz::Zatwierdz(QSqlDatabase& polaczenie)
{
    QSqlQuery query(polaczenie);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Usterka::Z(query.lastError(), path);
    QSqlError error;
    for (const std::unique_ptr<Wpis>& wpis : inFlight)
        if (error = wpis->Wykonaj(polaczenie); error.type() != QSqlError::NoError)
            break;
    if (error.type() == QSqlError::NoError && !query.exec(QStringLiteral("COMMIT")))
        error = query.lastError();
    if (error.type() == QSqlError::NoError)
        return {};
    query.exec(QStringLiteral("ROLLBACK"));
    return Usterka::Z(error, path);
}

void Pisarz::Rozlicz(const Usterka& usterka, std::unique_lock<std::mutex>& lock)
{
    held = usterka.rodzaj() == Usterka::Rodzaj::Zajety;
    for (const std::unique_ptr<Wpis>& wpis : inFlight)
        usterka ? wpis->Wycofany() : wpis->Zatwierdzony();
    const bool lasting = usterka && !held;
    const bool givenUp = held && ending && std::chrono::steady_clock::now() >= endBy;
    if (!usterka || (lasting && inFlight.size() == 1) || givenUp) {
        for (const std::unique_ptr<Wpis>& wpis : inFlight)
            if (usterka)
                wpis->Porzucony(usterka);
        inFlight.clear();
        most = kGrupa;
        return;
    }
    // Tried again: the held file after a breath, a fault one entry at a time, so that the
    // entries before the one it strikes are kept.
    if (lasting)
        most = 1;
    while (!inFlight.empty()) {
        queue.push_front(std::move(inFlight.back()));
        inFlight.pop_back();
    }
    if (held) {
        lock.unlock();
        std::this_thread::sleep_for(kOddech);
        lock.lock();
    }
}
