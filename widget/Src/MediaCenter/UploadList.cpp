/*
 * Searches and edits upload-list text by walking line boundaries through indices, without
 * splitting the text into a container.
 */
#include "widget/Src/MediaCenter/UploadList.h"

namespace UploadList {

bool Contains(std::string const& text, std::string const& path)
{
    std::string::size_type start = 0;
    // With <= the empty piece after a final newline is compared too, so an empty path matches
    // "a\n"; in "a\r\nb" the empty piece between "\r" and "\n" counts as a line.
    while (start <= text.size()) {
        std::string::size_type end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (text.compare(start, end - start, path) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string Without(std::string const& text, std::string const& path)
{
    std::string kept;
    std::string::size_type start = 0;
    // Only "\n" splits lines here, and one trailing "\r" is left out of the comparison.
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string::size_type compared = end - start;
        if (compared > 0 && text[end - 1] == '\r') {
            --compared;
        }
        if (text.compare(start, compared, path) != 0) {
            // The kept line is copied with its "\r", if it has one.
            kept.append(text, start, end - start);
            kept += '\n';
        }
        start = end + 1;
    }
    return kept;
}

}  // namespace UploadList
