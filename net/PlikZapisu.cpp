#include "net/PlikZapisu.h"

#include "net/Tekst.h"
#include "zapis/ZapisPartii.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString TooLong(std::uintmax_t bytes) { return QString::fromStdString(ZapisPartii::ZaDlugi(bytes)); }

} // namespace

PlikZapisu::Odczyt PlikZapisu::Czytaj(const QString& path)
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
    if (static_cast<std::uintmax_t>(status.st_size) > ZapisPartii::kNajwiekszyZapis)
        return {.powod = TooLong(static_cast<std::uintmax_t>(status.st_size))};
    const QByteArray bytes = file.read(static_cast<qint64>(ZapisPartii::kNajwiekszyZapis) + 1);
    if (static_cast<std::size_t>(bytes.size()) > ZapisPartii::kNajwiekszyZapis)
        return {.powod = TooLong(static_cast<std::uintmax_t>(bytes.size()))}; // it grew meanwhile
    ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(bytes));
    return {.partia = std::move(read.partia), .wiersz = read.wiersz, .powod = QString::fromStdString(read.powod)};
}
