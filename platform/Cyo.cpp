/*
 * Loads one curriculum type's content file into memory at construction. Each status change
 * rebuilds the whole record from memory and writes it back to the same file.
 */
#include "platform/Cyo.h"

#include "platform/DebugMPI.h"
#include "platform/internal/CyoFile.h"

namespace RAZ {

CCyo::CCyo(std::int32_t curriculumType) : m_iType(curriculumType), m_bLoaded(false), m_uCompletion(0)
{
    std::string const path = CyoFile::PathOf(curriculumType);
    CyoFile::Data data;
    // A type with no file path, or a file that cannot be read, leaves the object unloaded, with no
    // entries, an empty ID and completion 0.
    if (path.empty() || !CyoFile::Read(path, data)) {
        return;
    }
    m_bLoaded = true;
    m_strID = data.id;
    m_uCompletion = data.completion;
    for (CyoFile::Entry const& entry : data.entries) {
        m_Entries.push_back(Entry{entry.value, entry.audio, entry.status});
    }
}

CCyo::~CCyo() = default;

Glib::ustring CCyo::GetValue(std::uint32_t index) const
{
    return index < m_Entries.size() ? m_Entries[index].value : Glib::ustring();
}

Glib::ustring CCyo::GetAudio(std::uint32_t index) const
{
    return index < m_Entries.size() ? m_Entries[index].audio : Glib::ustring();
}

std::int32_t CCyo::GetStatus(std::uint32_t index) const
{
    return index < m_Entries.size() ? m_Entries[index].status : 0;
}

bool CCyo::SetStatus(std::uint32_t index, std::int32_t status)
{
    // A refused call changes nothing and writes nothing; the refusal is logged at level 1.
    if (index >= m_Entries.size() || status < 0) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CCyo::SetStatus: entry %u of %zu, status %d refused\n", index,
                                                     m_Entries.size(), status);
        return false;
    }
    m_Entries[index].status = status;
    // The new status is stored in memory before the write, so after a failed write GetStatus
    // already shows it even though false is returned.
    CyoFile::Data data;
    data.id = m_strID.raw();
    data.completion = m_uCompletion;
    for (Entry const& entry : m_Entries) {
        data.entries.push_back(CyoFile::Entry{entry.value.raw(), entry.audio.raw(), entry.status});
    }
    std::string const path = CyoFile::PathOf(m_iType);
    return !path.empty() && CyoFile::Write(path, data);
}

}  // namespace RAZ
