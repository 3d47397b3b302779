// Curriculum content of one curriculum type (0 spelling words, 2 math facts):
// an identifier, a completion parameter and a list of entries, each a value
// text, an audio file name and a status (0 not mastered, 1 mastered; other
// values are the content's own). Kept in "<device root>/Curriculum/Cyo<type>.txt".
//
// File format (ours, the "key=value" lines of platform/MetaInfo.h):
//   ID=<text>
//   Completion=<decimal 0 .. 4294967295>
//   Count=<decimal 0 .. 4096>
//   Value<i>=<text>     required for every i below Count
//   Audio<i>=<text>     optional, empty when missing
//   Status<i>=<decimal> optional, 0 when missing
// A missing file is no content. A malformed file (bad number, missing value,
// a count above 4096, anything KeyValueFile refuses) is reported through the
// debug output and is no content either. SetStatus rewrites the file at once.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <vector>

namespace RAZ {

class CCyo {
public:
    // Reads the content of that type once; a later change of the file by
    // another object is not seen.
    explicit CCyo(std::int32_t curriculumType);
    ~CCyo();

    bool IsLoaded() const { return m_bLoaded; }
    std::uint32_t GetCompletionParameters() const { return m_uCompletion; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_Entries.size()); }
    // Empty texts and status 0 for an index past the end.
    Glib::ustring GetValue(std::uint32_t index) const;
    Glib::ustring GetAudio(std::uint32_t index) const;
    std::int32_t GetStatus(std::uint32_t index) const;
    // Records the status and writes the content file; false (and a debug
    // line) for an index past the end, a negative status or a failed write.
    bool SetStatus(std::uint32_t index, std::int32_t status);
    Glib::ustring GetID() const { return m_strID; }

private:
    struct Entry {
        Glib::ustring value;
        Glib::ustring audio;
        std::int32_t status;
    };

    std::int32_t m_iType;
    bool m_bLoaded;
    Glib::ustring m_strID;
    std::uint32_t m_uCompletion;
    std::vector<Entry> m_Entries;
};

}  // namespace RAZ
