// Platform half of a spelling word list: the platform's curriculum content of
// type 0 and what it reported when it was read.
#pragma once

#include "platform/Cyo.h"

#include <cstdint>
#include <string>

namespace kafw {

class CYO_pf {
public:
    // Reads the content; completion and word count stay 0 when it is not loaded.
    CYO_pf();
    virtual ~CYO_pf();
    CYO_pf(CYO_pf const&) = delete;
    CYO_pf& operator=(CYO_pf const&) = delete;

    // True for an empty list; otherwise false at the first word the platform
    // reports with status 0.
    bool WordListMastered() const;

protected:
    RAZ::CCyo m_cyo;
    std::uint32_t m_uCompletion;  // correct spellings that master a word
    bool m_bFileAvailable;        // the platform reported the content loaded
    std::uint32_t m_uWordCount;
};

}  // namespace kafw
