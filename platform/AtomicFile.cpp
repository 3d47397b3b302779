#include "platform/AtomicFile.h"

#include "platform/DebugMPI.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A temporary is ".atomic-", 16 hex digits of a hash of its target's name,
// "-" and six letters or digits: hidden, and of fixed length, so a target
// whose name is as long as the file system allows still gets one.
char const* const kTemporaryMark = ".atomic-";
std::size_t const kTemporaryTail = 6;

struct Pending {
    std::string target;
    std::string temporary;
};

std::mutex& OpenMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Streams from fopenAtomic that are not closed yet.
std::map<FILE*, Pending>& OpenFiles()
{
    static std::map<FILE*, Pending> files;
    return files;
}

void Report(char const* what, std::string const& path, int error)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "AtomicFile: %s %s: %s\n", what, path.c_str(), std::strerror(error));
}

bool CopyContent(int from, int to)
{
    char buffer[8192];
    for (;;) {
        ssize_t const got = ::read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t const put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += put;
        }
    }
}

std::string FolderOf(std::string const& path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The path up to and including the last '/'; empty for a bare name.
std::string HeadOf(std::string const& path)
{
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name of target's temporaries without their random tail (FNV-1a, 64 bits).
std::string TemporaryPrefix(std::string const& target)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = HeadOf(target).size(); i < target.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(target[i])) * 0x100000001b3ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return kTemporaryMark + std::string(digits) + "-";
}

// Makes the renamed entry itself durable.
void SyncFolderOf(std::string const& path)
{
    std::string const folder = FolderOf(path);
    int const fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Deletes the temporaries a writer of target left behind when it died before
// closing them; those of streams still open here stay.
void RemoveStaleTemporaries(std::string const& target)
{
    // Spelled as fopenAtomic spells its temporaries, so open ones compare equal.
    std::string const head = HeadOf(target);
    // Writes interrupted under earlier versions left "<name>.atomic-XXXXXX".
    std::string const prefixes[] = {TemporaryPrefix(target), target.substr(head.size()) + kTemporaryMark};
    DIR* const dir = ::opendir(FolderOf(target).c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (dirent const* const entry = ::readdir(dir)) {
        std::string const name = entry->d_name;
        for (std::string const& prefix : prefixes) {
            if (name.size() == prefix.size() + kTemporaryTail && name.compare(0, prefix.size(), prefix) == 0 &&
                std::all_of(name.begin() + prefix.size(), name.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
                stale.push_back(head + name);
                break;
            }
        }
    }
    ::closedir(dir);
    std::lock_guard<std::mutex> lock(OpenMutex());
    for (std::string const& path : stale) {
        bool inUse = false;
        for (auto const& open : OpenFiles()) {
            inUse = inUse || open.second.temporary == path;
        }
        if (!inUse) {
            ::unlink(path.c_str());
        }
    }
}

// Takes the stream's entry. A stream not from fopenAtomic is closed (it is
// the caller's to give up) and reported.
bool Claim(FILE* stream, Pending& pending, char const* caller)
{
    if (stream == nullptr) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(OpenMutex());
        auto const found = OpenFiles().find(stream);
        if (found != OpenFiles().end()) {
            pending = found->second;
            OpenFiles().erase(found);
            return true;
        }
    }
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "AtomicFile: %s of a stream not from fopenAtomic\n", caller);
    std::fclose(stream);
    return false;
}

}  // namespace

FILE* fopenAtomic(char const* path, char const* mode)
{
    if (path == nullptr || mode == nullptr || *path == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    char const kind = mode[0];
    bool const update = std::strchr(mode, '+') != nullptr;
    if (kind != 'w' && kind != 'a' && !(kind == 'r' && update)) {
        errno = EINVAL;
        return nullptr;
    }
    std::string const target = path;
    int const old = ::open(target.c_str(), O_RDONLY);
    if (old < 0 && kind == 'r') {
        return nullptr;  // "r+" needs the file
    }
    struct stat oldInfo;
    mode_t const permissions = (old >= 0 && ::fstat(old, &oldInfo) == 0) ? (oldInfo.st_mode & 07777) : 0644;

    RemoveStaleTemporaries(target);
    std::string const pattern = HeadOf(target) + TemporaryPrefix(target) + std::string(kTemporaryTail, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int const fd = ::mkstemp(name.data());
    if (fd < 0) {
        int const error = errno;
        Report("cannot create a temporary file for", target, error);
        if (old >= 0) {
            ::close(old);
        }
        errno = error;
        return nullptr;
    }
    std::string const temporary = name.data();
    ::fchmod(fd, permissions);
    bool ready = true;
    if (old >= 0) {
        if (kind != 'w') {
            ready = CopyContent(old, fd);
        }
        ::close(old);
    }
    // fdopen keeps the "a" and "r+" behaviour: appends go to the end, "r+" starts at 0.
    ::lseek(fd, 0, SEEK_SET);
    FILE* const stream = ready ? ::fdopen(fd, mode) : nullptr;
    if (stream == nullptr) {
        int const error = errno;
        Report("cannot prepare", target, error);
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = error;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(OpenMutex());
    OpenFiles()[stream] = Pending{target, temporary};
    return stream;
}

int fcloseAtomic(FILE* stream)
{
    Pending pending;
    if (!Claim(stream, pending, "fcloseAtomic")) {
        return EOF;
    }
    bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    written = written && ::fsync(fileno(stream)) == 0;
    written = (std::fclose(stream) == 0) && written;
    if (!written) {
        Report("cannot write", pending.target, errno);
        ::unlink(pending.temporary.c_str());
        return EOF;
    }
    if (::rename(pending.temporary.c_str(), pending.target.c_str()) != 0) {
        Report("cannot replace", pending.target, errno);
        ::unlink(pending.temporary.c_str());
        return EOF;
    }
    SyncFolderOf(pending.target);
    return 0;
}

int fabandonAtomic(FILE* stream)
{
    Pending pending;
    if (!Claim(stream, pending, "fabandonAtomic")) {
        return EOF;
    }
    std::fclose(stream);
    ::unlink(pending.temporary.c_str());
    return 0;
}
