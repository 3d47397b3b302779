/*
 * Creates folders through the platform's BaseUtils and removes a tree with nftw, depth-first so
 * each entry goes after its contents.
 */
#include "tests/support/FileTree.h"

#include "platform/BaseUtils.h"

#include <ftw.h>

#include <cstdio>

namespace testsupport {

bool MakeFolders(std::string const& path)
{
    return BaseUtils::Instance()->CreateDirectory(path);
}

namespace {

int RemoveEntry(char const* path, struct stat const*, int, struct FTW*)
{
    return std::remove(path);
}

}  // namespace

void RemoveTree(std::string const& path)
{
    ::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace testsupport
