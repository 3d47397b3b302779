// make_package: writes the sample title package of a description into a
// device root's "Title" folder.
//   make_package DESCRIPTION ROOT
// Exits 1, writing nothing, when the description is faulty.
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Reads the whole description file as bytes and parses it, running CheckDescription only when
// parsing reported no errors. Any errors are printed, each prefixed with the description path, and
// the tool exits 1 before building anything. Otherwise it builds the package files in memory and
// writes them under ROOT/Title. It exits 1 with the writer's message if that fails, and 0 after
// printing the file count. A wrong argument count exits 2.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_package DESCRIPTION ROOT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_package: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(text.str(), errors);
    if (errors.empty()) {
        errors = package::CheckDescription(description);
    }
    if (!errors.empty()) {
        for (std::string const& error : errors) {
            std::cerr << argv[1] << ": " << error << "\n";
        }
        std::cerr << "make_package: description refused, nothing written\n";
        return 1;
    }
    std::string error;
    std::vector<package::PackageFile> const files = package::BuildPackage(description);
    if (!package::WritePackage(std::string(argv[2]) + "/Title", files, error)) {
        std::cerr << "make_package: " << error << "\n";
        return 1;
    }
    std::cout << "make_package: " << files.size() << " files written to " << argv[2] << "/Title\n";
    return 0;
}
