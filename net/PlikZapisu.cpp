#include "net/PlikZapisu.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

PlikZapisu::Tresc PlikZapisu::Czytaj(const QString& path, quint64 limit)
{
    // Opened without waiting, so that a FIFO is seen for what it is before anything is read.
    const int handle = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return {.powod = SystemError()};
    QFile file;
    file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat status {};
    if (fstat(handle, &status) != 0)
        return {.powod = SystemError()};
    if (!S_ISREG(status.st_mode))
        return {.powod = QStringLiteral("to nie jest zwykły plik")};
    if (static_cast<quint64>(status.st_size) > limit)
        return {.size = static_cast<quint64>(status.st_size)};
    QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
    if (static_cast<quint64>(bytes.size()) > limit)
        return {.size = static_cast<quint64>(bytes.size())}; // it grew meanwhile
    return {.bytes = std::move(bytes)};
}
