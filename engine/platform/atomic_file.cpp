#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

std::string Describe(const std::string& path, const char* step, int err) {
    return fmt::format("{}: {} failed: {}", path, step,
                       std::error_code(err, std::generic_category()).message());
}

// Closes on scope exit; close errors matter only on the write path, which closes explicitly.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_ = -1;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                         std::string& error) {
    out.clear();
    // Without O_NONBLOCK a FIFO in the file's place would block here until someone writes to it;
    // it has no effect on reading a regular file.
    FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // ENOTDIR: a file stands where a folder on the path should be, so no file is there.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        error = Describe(path, "open", errno);
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = Describe(path, "stat", errno);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fmt::format("{}: not a regular file", path);
        return ReadStatus::Failed;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        return ReadStatus::TooLarge;
    }
    // The size can change under us; read until end of file but never past the cap.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = Describe(path, "read", errno);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) {
            return ReadStatus::Ok;
        }
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.clear();
            return ReadStatus::TooLarge;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view data, std::string& error) {
    const std::string tmp = path + ".tmp";
    // The temporary file is always made new: a symlink or any other file planted at its name is
    // never written through. One left behind by a crash is removed (unlink does not follow a
    // symlink) and the creation tried once more.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int created = OpenRetrying(tmp.c_str(), kCreate, 0644);
    if (created < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) {
        created = OpenRetrying(tmp.c_str(), kCreate, 0644);
    }
    FileDescriptor fd(created);
    if (!fd.valid()) {
        error = Describe(tmp, "create", errno);
        return false;
    }
    auto fail = [&](const char* step) {
        error = Describe(tmp, step, errno);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!WriteAll(fd.get(), data)) {
        return fail("write");
    }
    // The content must be on disk before the rename can make it the file's content.
    if (::fsync(fd.get()) != 0) {
        return fail("fsync");
    }
    if (::close(fd.Release()) != 0) {
        return fail("close");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        return fail("rename");
    }
    // Without this the rename itself may be lost in a power cut, bringing back the old file.
    const std::string folder = FolderOf(path);
    FileDescriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        error = Describe(folder, "open folder", errno);
        return false;
    }
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as it gets.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        error = Describe(folder, "fsync folder", errno);
        return false;
    }
    return true;
}

}  // namespace engine
