/*
 * Parses the layer table and checks each quoted include of a source file against it. ParseTable
 * maps each folder to the folders it may include. OwnerOf gives the longest table folder holding a
 * path. CheckFile uses it for both the file and each include's folder, then asks MayInclude
 * whether the file's folder may reach that folder. Includes that do not start with a top folder
 * name and a slash are never checked.
 */
#include "tests/layers/LayerTable.h"

#include <sstream>

namespace layers {

namespace {

// Only includes whose first path part is one of these names are checked against the table.
char const* const kTopFolders[] = {"platform", "engine", "framework", "game", "widget",
                                   "host", "tests", "tools", "benchmarks", "app"};

// Strips spaces, tabs and carriage returns from both ends, so CRLF files parse like LF ones; an
// all-blank line becomes empty.
std::string Trim(std::string const& text)
{
    std::size_t const first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    std::size_t const last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// True for the folder itself or a path below it; the '/' test keeps "engineering/x" from counting
// as within "engine".
bool IsWithin(std::string const& path, std::string const& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// Needs a slash as well, so "Base/Kv.h" (first part "Base") and a bare "platform" are both left
// unchecked.
bool NamesTopFolder(std::string const& include)
{
    std::string const first = include.substr(0, include.find('/'));
    for (char const* top : kTopFolders) {
        if (first == top && include.find('/') != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether code of folder owner may include a file of folder target. An
// allowed entry that is itself a table folder means that folder alone (so
// "platform" does not open "platform/control"); one that is not (such as
// "engine") opens every folder below it.
bool MayInclude(Table const& table, std::string const& owner, std::string const& target)
{
    // A folder may always include from its own subtree.
    if (IsWithin(target, owner)) {
        return true;
    }
    // A folder with no table line may include nothing outside itself.
    auto const found = table.allowed.find(owner);
    if (found == table.allowed.end()) {
        return false;
    }
    for (std::string const& entry : found->second) {
        // For owner "framework/app" and target "engine/graphics2d": "engine" has no line of its
        // own, so it opens its subfolders; "platform", which has one, matches only "platform"
        // exactly.
        bool const listed = table.allowed.count(entry) != 0;
        if (target == entry || (!listed && IsWithin(target, entry))) {
            return true;
        }
    }
    return false;
}

}  // namespace

Table ParseTable(std::string const& text, std::vector<std::string>& errors)
{
    Table table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Everything from '#' on is a comment, so "engine/core : platform   # note" keeps only
        // "engine/core : platform".
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::size_t const colon = line.find(':');
        if (colon == std::string::npos) {
            errors.push_back("layers.txt:" + std::to_string(number) + ": no colon");
            continue;
        }
        // A line with nothing after the colon, such as "platform :", still makes an entry with an
        // empty list; a folder named twice gets both lines' words appended.
        std::vector<std::string>& allowed = table.allowed[Trim(line.substr(0, colon))];
        std::istringstream words(line.substr(colon + 1));
        std::string word;
        while (words >> word) {
            allowed.push_back(word);
        }
    }
    return table;
}

std::string OwnerOf(Table const& table, std::string const& path)
{
    std::string owner;
    // The longest matching key wins: "engine/graphics2d/sub/File.h" belongs to
    // "engine/graphics2d", not to "engine", if both are listed.
    for (auto const& entry : table.allowed) {
        if (IsWithin(path, entry.first) && entry.first.size() > owner.size()) {
            owner = entry.first;
        }
    }
    return owner;
}

std::vector<std::string> CheckFile(Table const& table, std::string const& path, std::string const& text)
{
    std::vector<std::string> problems;
    std::string const owner = OwnerOf(table, path);
    if (owner.empty()) {
        problems.push_back(path + ": its folder is not in the layer table");
        return problems;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string const trimmed = Trim(line);
        // Only lines starting with '#' after trimming can be directives; spaces between '#' and
        // "include" are allowed by the second trim.
        if (trimmed.compare(0, 1, "#") != 0) {
            continue;
        }
        std::string const directive = Trim(trimmed.substr(1));
        if (directive.compare(0, 7, "include") != 0) {
            continue;
        }
        std::size_t const open = directive.find('"');
        // Without two quotes there is no quoted include, so angle-bracket includes fall through
        // here.
        std::size_t const close = open == std::string::npos ? open : directive.find('"', open + 1);
        if (close == std::string::npos) {
            continue;  // <system> headers
        }
        std::string const include = directive.substr(open + 1, close - open - 1);
        if (!NamesTopFolder(include)) {
            continue;  // found beside the file or on the folder's own include paths
        }
        // An include in an unlisted folder is judged by its own directory, e.g.
        // "tests/support/AnimWriter.h" by "tests/support", which then has to be listed in or under
        // an allowed entry.
        std::string target = OwnerOf(table, include);
        if (target.empty()) {
            target = include.substr(0, include.rfind('/'));
        }
        // Each refused include is reported with the file's path and the 1-based line number of the
        // directive.
        if (!MayInclude(table, owner, target)) {
            problems.push_back(path + ":" + std::to_string(number) + ": " + owner + " may not include \"" +
                               include + "\"");
        }
    }
    return problems;
}

}  // namespace layers
