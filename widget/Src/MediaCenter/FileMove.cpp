/*
 * Moves a file by renaming it. When the paths lie on different file systems, it copies through the
 * platform's atomic file calls and then removes the source.
 */
#include "widget/Src/MediaCenter/FileMove.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>

bool MoveMediaFile(std::string const& from, std::string const& to)
{
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    // Any other rename failure returns false without trying a copy.
    if (errno != EXDEV) {
        return false;
    }
    return CopyThenDelete(from, to);
}

bool CopyThenDelete(std::string const& from, std::string const& to)
{
    std::FILE* const source = std::fopen(from.c_str(), "rb");
    if (source == nullptr) {
        return false;
    }
    std::FILE* const target = fopenAtomic(to.c_str(), "wb");
    if (target == nullptr) {
        std::fclose(source);
        return false;
    }
    char buffer[64 * 1024];
    bool copied = true;
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
        if (std::fwrite(buffer, 1, got, target) != got) {
            copied = false;
            break;
        }
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    copied = copied && std::ferror(source) == 0;
    std::fclose(source);
    if (!copied) {
        fabandonAtomic(target);
        return false;
    }
    if (fcloseAtomic(target) != 0) {
        return false;
    }
    // A source that cannot be removed still returns true, leaving the file at both paths.
    if (std::remove(from.c_str()) != 0) {
        std::printf("Moved file kept its source:%s\n", from.c_str());
    }
    return true;
}
