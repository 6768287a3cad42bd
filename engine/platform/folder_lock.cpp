/*
 * Holds an exclusive flock on a file inside a folder. The lock lasts as long as the descriptor in
 * `fd_`, so closing it in the destructor releases the lock, while the file stays behind.
 */
#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {
std::string Message(int err) {
    return std::error_code(err, std::generic_category()).message();
}
}  // namespace

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FolderLock::Result FolderLock::Acquire(const std::string& dir, std::string& error) {
    std::error_code ec;
    // A folder that could not be made shows up as a failure of the open below.
    std::filesystem::create_directories(dir, ec);
    const std::string path = dir + "/" + kFileName;
    // Not through a symlink, and never blocking on a FIFO planted at the name.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("{}: cannot make the lock file: {}", path, Message(errno));
        return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = fmt::format("{}: the lock file is not a regular file", path);
        return Result::Failed;
    }
    int rc = -1;
    do {
        // LOCK_NB makes a held lock fail at once, reported as Busy, instead of waiting.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = fmt::format("another game is using the stored preferences in {}", dir);
            return Result::Busy;
        }
        error = fmt::format("{}: cannot lock: {}", path, Message(err));
        return Result::Failed;
    }
    // An earlier lock is given up only once the new one is held, so a failed call keeps it.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    return Result::Locked;
}

}  // namespace engine
