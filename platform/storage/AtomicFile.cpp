/*
 * Writes and reads whole files with POSIX calls. Write fills and flushes a temporary file, renames
 * it over the target and then flushes the folder. The order matters: renaming before the data is
 * on disk could leave a partial file under the real name after a crash. Read gathers the file in
 * chunks and gives up once it passes the size limit.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

// Uses the current errno, so call it before anything else that may change errno.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken; a call
        // interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncDir(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
    auto tmp = path;
    // Appends to the name, so "save.json" becomes "save.json.tmp" in the same folder; rename
    // cannot cross file systems.
    tmp += ".tmp";
    return tmp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view data, std::string* error,
                       unsigned mode) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::error_code ec;
    const auto dir = path.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
    }
    const auto tmp = TempPathFor(path);
    // A leftover temporary file goes first, so that the new one is made afresh with our mode; a
    // link planted in its place is removed, never followed (that would overwrite its target).
    ::unlink(tmp.c_str());
    // The umask may strip bits from the mode given here, so fchmod sets it exactly afterwards.
    int fd =
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return fail(ErrnoText("cannot create", tmp));
    ::fchmod(fd, static_cast<mode_t>(mode));
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        // The message is built first because close and unlink may overwrite errno.
        auto message = ErrnoText("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(message);
    }
    // close can still report a write error, so it is checked before the old file is replaced.
    if (::close(fd) != 0) {
        auto message = ErrnoText("cannot close", tmp);
        ::unlink(tmp.c_str());
        return fail(message);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        auto message = ErrnoText("cannot rename", tmp);
        ::unlink(tmp.c_str());
        return fail(message);
    }
    if (!SyncDir(dir)) return fail(ErrnoText("cannot flush folder of", path));
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error,
                                            std::size_t maxBytes) {
    if (error) error->clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves the error empty, which is how callers tell it from a real failure.
        if (errno != ENOENT && error) *error = ErrnoText("cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    // Checked before the reserve below, so an oversized file does not cause a huge allocation.
    if (::fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) > maxBytes) {
        if (error) *error = "refusing to read " + path.string() + ": unreadable or too large";
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = ErrnoText("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // The size from fstat may be out of date if the file grows during the read, so the limit
        // is checked again on the bytes received.
        if (out.size() > maxBytes) {
            if (error) *error = "refusing to read " + path.string() + ": too large";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

}  // namespace Platform
