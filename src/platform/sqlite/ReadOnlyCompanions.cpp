#include "platform/sqlite/ReadOnlyCompanions.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace ado::sqlite {

namespace {

// The byte of the -shm file that every connection using it keeps a read
// lock on while it has it open (SQLite's unix VFS, "DMS" lock).
constexpr off_t kShmInUseByte = 128;

// Whether any process holds a lock on that byte: someone uses the -shm.
bool shmInUse(const QString& shm)
{
    const int fd = ::open(QFile::encodeName(shm).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kShmInUseByte;
    probe.l_len = 1;
    const bool inUse = ::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return inUse;
}

} // namespace

ReadOnlyCompanions::ReadOnlyCompanions(const QString& path)
    : path_(path), hadWal_(QFileInfo::exists(path + QStringLiteral("-wal"))),
      hadShm_(QFileInfo::exists(path + QStringLiteral("-shm")))
{
}

void ReadOnlyCompanions::closed() const
{
    if (!readOnly_ || hadWal_ || hadShm_)
        return;
    const QString wal = path_ + QStringLiteral("-wal");
    const QString shm = path_ + QStringLiteral("-shm");
    if (QFileInfo(wal).exists() && QFileInfo(wal).size() != 0)
        return;
    if (QFileInfo::exists(shm) && shmInUse(shm))
        return;
    QFile::remove(wal);
    QFile::remove(shm);
}

} // namespace ado::sqlite
