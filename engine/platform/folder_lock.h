// FolderLock: an advisory lock (flock) on a data folder, held through a lock file in it for as
// long as the object lives, so that two games never save into one folder at once. The lock is
// released by the system when the process ends, however it ends.
#pragma once

#include <string>

namespace engine {

class FolderLock {
  public:
    // The lock file's name inside the folder.
    static constexpr const char* kFileName = "prefs.lock";

    enum class Result {
        Locked,  // this process holds the folder now
        Busy,    // another process holds it
        Failed,  // the lock file could not be made or locked (see the error)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the folder if needed and takes its lock without waiting; `error` holds one line
    // for Busy and Failed.
    Result Acquire(const std::string& dir, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace engine
