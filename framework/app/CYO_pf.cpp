/*
 * Reads the platform's spelling curriculum once, at construction, and caches its completion
 * threshold and word count, which WordListMastered then walks.
 */
#include "framework/app/CYO_pf.h"

namespace kafw {

namespace {

const std::int32_t kSpellingWords = 0;  // curriculum type

}  // namespace

// Members initialize in declaration order, so m_cyo exists before IsLoaded is asked.
CYO_pf::CYO_pf() : m_cyo(kSpellingWords), m_uCompletion(0), m_bFileAvailable(m_cyo.IsLoaded()), m_uWordCount(0)
{
    if (m_bFileAvailable) {
        m_uCompletion = m_cyo.GetCompletionParameters();
        m_uWordCount = m_cyo.size();
    }
}

CYO_pf::~CYO_pf() = default;

bool CYO_pf::WordListMastered() const
{
    for (std::uint32_t i = 0; i < m_uWordCount; ++i) {
        if (m_cyo.GetStatus(i) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace kafw
