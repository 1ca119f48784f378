#pragma once
// The data directory held by one running game: created owner-only, checked writable (a full or
// read-only disk is found at start, not in the middle of a save), and locked, so that a second
// instance on the same directory stops instead of writing over the first one's saves.
#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

class DataDirectory {
public:
    // Creates dir (0700) when missing, tightens an existing one of ours to 0700, probes a write
    // and takes the lock. Returns none and fills error (a sentence for the player) on failure.
    static std::unique_ptr<DataDirectory> Acquire(const std::filesystem::path& dir, std::string& error);
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::filesystem::path& Path() const { return _dir; }
    // The lock file inside a data directory.
    static std::filesystem::path LockFile(const std::filesystem::path& dir);

private:
    DataDirectory(std::filesystem::path dir, int lockFd) : _dir(std::move(dir)), _lockFd(lockFd) {}
    std::filesystem::path _dir;
    int _lockFd = -1;
};

}  // namespace Platform
