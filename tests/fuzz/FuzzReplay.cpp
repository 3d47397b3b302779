// Replays a fuzz target's inputs without libFuzzer: the seeds the fixture
// writers make, then every file named on the command line or found in a
// folder named there (saved crash inputs). A fault ends the process through
// the sanitizers, a signal or an allocation above the limit; a clean run
// prints how many inputs it took.
//   <replay> [folder or file ...]
//   <replay> --write-seeds <folder>   writes the seeds as files, for a corpus
#include "tests/fuzz/FuzzDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As make fuzz's -malloc_limit_mb: one allocation of 64 MiB or more is a
// fault, so a reader that trusts a size from its file fails here too.
std::size_t const kAllocationLimit = std::size_t(64) << 20;

void* Allocate(std::size_t size)
{
    if (size >= kAllocationLimit) {
        std::fprintf(stderr, "fuzz replay: one allocation of %zu bytes, at or above the limit of %zu\n", size,
                     kAllocationLimit);
        std::abort();
    }
    return std::malloc(size != 0 ? size : 1);
}

fuzz::Bytes ReadInput(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return fuzz::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(fuzz::Bytes const& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

void* operator new(std::size_t size)
{
    void* const block = Allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

int main(int argc, char** argv)
{
    fuzz::Seeds const seeds = FuzzSeeds();
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        std::error_code error;
        fs::create_directories(argv[2], error);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(fs::path(argv[2]) / ("seed-" + std::to_string(i)), std::ios::binary);
            out.write(reinterpret_cast<char const*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
            if (!out) {
                std::fprintf(stderr, "cannot write seed %zu to %s\n", i, argv[2]);
                return 1;
            }
        }
        std::printf("%zu seeds written to %s\n", seeds.size(), argv[2]);
        return 0;
    }
    // A target may change the working directory: the names are taken as they are now.
    std::vector<fs::path> named;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        named.push_back(fs::absolute(argv[i], error));
    }
    std::size_t runs = 0;
    for (fuzz::Bytes const& seed : seeds) {
        Run(seed);
        ++runs;
    }
    for (fs::path const& name : named) {
        std::vector<fs::path> files;
        std::error_code error;
        if (fs::is_directory(name, error)) {
            for (fs::directory_entry const& entry : fs::directory_iterator(name, error)) {
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
        } else if (fs::is_regular_file(name, error)) {
            files.push_back(name);
        }
        for (fs::path const& file : files) {
            Run(ReadInput(file));
            ++runs;
        }
    }
    std::printf("%zu inputs replayed\n", runs);
    return 0;
}
