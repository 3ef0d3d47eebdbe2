#include "dziennik/Roszczenie.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {

QByteArray LockFile(const QString& plikGier) { return QFile::encodeName(plikGier + QStringLiteral("-w-toku")); }

// The game's byte of the lock file, for a write lock.
struct flock Byte(qint64 gra)
{
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(gra);
    range.l_len = 1;
    return range;
}

} // namespace

std::optional<Roszczenie> Roszczenie::Zglos(const QString& plikGier, qint64 gra)
{
    // Locks of the open file (not of the process): two journals of one program conflict as two
    // programs do, and closing another descriptor of the file drops nothing.
    const int fd = ::open(LockFile(plikGier).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Roszczenie(-1);
    struct flock range = Byte(gra);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return Roszczenie(fd);
}

bool Roszczenie::WInnejKopii(const QString& plikGier, qint64 gra)
{
    const int fd = ::open(LockFile(plikGier).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock range = Byte(gra);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

Roszczenie::Roszczenie(Roszczenie&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

Roszczenie& Roszczenie::operator=(Roszczenie&& other) noexcept
{
    std::swap(fd, other.fd);
    return *this;
}

Roszczenie::~Roszczenie()
{
    if (fd >= 0)
        ::close(fd);
}
