#include "platform/storage/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace Platform {

namespace {

std::string Why(int err) {
    if (err == ENOSPC || err == EDQUOT) return "the disk is full";
    if (err == EACCES || err == EPERM || err == EROFS) return "it is not writable";
    return std::strerror(err);
}

// Writes a few kilobytes and removes them: a directory that takes no data fails here.
int ProbeWrite(const std::filesystem::path& dir) {
    const auto probe = dir / ".write-probe";
    // Made afresh and never through a link: a planted link must not aim our write at another file.
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    static const char block[4096] = {};
    int err = 0;
    if (::write(fd, block, sizeof block) != static_cast<ssize_t>(sizeof block)) err = errno ? errno : ENOSPC;
    if (!err && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return err;
}

}  // namespace

std::filesystem::path DataDirectory::LockFile(const std::filesystem::path& dir) {
    return dir / "moorvale.lock";
}

std::unique_ptr<DataDirectory> DataDirectory::Acquire(const std::filesystem::path& dir, std::string& error) {
    const std::string shown = dir.string();
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create the data directory " + shown + ": " + Why(ec.value());
            return nullptr;
        }
        ::chmod(dir.c_str(), 0700);
    } else if (!std::filesystem::is_directory(dir, ec)) {
        error = "the data directory " + shown + " is not a directory";
        return nullptr;
    } else {
        // Saves, the account and the backend's secrets live here: nobody else reads them.
        struct stat st {};
        if (::stat(dir.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::chmod(dir.c_str(), st.st_mode & 0700);
    }
    if (const int err = ProbeWrite(dir)) {
        error = "cannot write to the data directory " + shown + ": " + Why(err);
        return nullptr;
    }
    const auto lockPath = LockFile(dir);
    // Never through a link: the pid written below would truncate whatever file the link names.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno == ELOOP
                    ? "the lock file " + lockPath.string() + " is a symbolic link; remove it and start again"
                    : "cannot create the lock file " + lockPath.string() + ": " + Why(errno);
        return nullptr;
    }
    struct stat lockStat {};
    if (::fstat(fd, &lockStat) != 0 || !S_ISREG(lockStat.st_mode)) {
        ::close(fd);
        error = "the lock file " + lockPath.string() + " is not a plain file; remove it and start again";
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        std::string holder = n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        error = "the data directory " + shown + " is in use by another moorvale" +
                (holder.empty() ? std::string() : " (process " + holder + ")");
        return nullptr;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the number; only the message of a second instance is poorer.
    }
    return std::unique_ptr<DataDirectory>(new DataDirectory(dir, fd));
}

DataDirectory::~DataDirectory() {
    if (_lockFd >= 0) {
        // The file stays: removing it would let a third instance lock a new file while a second
        // still waits on the old one.
        ::flock(_lockFd, LOCK_UN);
        ::close(_lockFd);
    }
}

}  // namespace Platform
