#pragma once
// A small disk of a test's own: a tmpfs of a few hundred KiB mounted over a temporary folder,
// in a mount namespace the test's thread takes for itself, so that nothing of it shows outside
// and it goes with the test program. The threads the test starts afterwards see it too.
// Making one needs root; Make says why it cannot.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <memory>

class MalyDysk {
public:
    static std::unique_ptr<MalyDysk> Make(int kib, QString& whyNot)
    {
        static const bool ownMounts = ::unshare(CLONE_NEWNS) == 0 &&
                                      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        auto disk = std::unique_ptr<MalyDysk>(new MalyDysk);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (!ownMounts || !disk->folder.isValid() ||
            ::mount("plytkon-test", QFile::encodeName(disk->folder.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            whyNot = QStringLiteral("a disk of the test's own needs root (a mount namespace and a tmpfs)");
            return nullptr;
        }
        disk->mounted = true;
        return disk;
    }

    ~MalyDysk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }
    MalyDysk(const MalyDysk&) = delete;
    MalyDysk& operator=(const MalyDysk&) = delete;

    QString FilePath(const QString& name) const { return folder.filePath(name); }

    // Fills what the disk has left with a file of its own, until Free takes it away.
    void Fill() const
    {
        const int fd = ::open(QFile::encodeName(Filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.constData(), static_cast<std::size_t>(block.size())) > 0) {
        }
        while (fd >= 0 && ::write(fd, block.constData(), 1) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }
    void Free() const { QFile::remove(Filler()); }

private:
    MalyDysk() = default;
    QString Filler() const { return folder.filePath(QStringLiteral("zapelnienie")); }

    QTemporaryDir folder;
    bool mounted = false;
};
