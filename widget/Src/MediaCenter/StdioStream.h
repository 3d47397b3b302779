// A stdio stream closed on every way out of the scope that opened it.
#pragma once

#include <cstdio>
#include <memory>

struct StdioStreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
typedef std::unique_ptr<std::FILE, StdioStreamCloser> StdioStream;
