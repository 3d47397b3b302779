// The layer table (layers.txt at the top of the tree) and the check of quoted
// includes against it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace layers {

struct Table {
    // folder -> the folders its code may include besides its own subtree
    std::map<std::string, std::vector<std::string>> allowed;
};

// Parses "folder : allowed ..." lines; '#' starts a comment. A line without
// a colon is reported in errors.
Table ParseTable(std::string const& text, std::vector<std::string>& errors);

// The table folder that holds path (the longest listed prefix), or "" if none.
std::string OwnerOf(Table const& table, std::string const& path);

// The problems of one source file: each quoted include of a listed top folder
// (platform, engine, framework, game, widget, host, tests, tools, benchmarks)
// that the file's folder may not include, or the file lying in no listed folder.
std::vector<std::string> CheckFile(Table const& table, std::string const& path, std::string const& text);

}  // namespace layers
