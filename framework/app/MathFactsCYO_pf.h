// Platform half of the math-facts level list: the platform's curriculum
// content of type 2, what it reported when it was read, and its statuses.
#pragma once

#include "framework/app/CYOStatus.h"
#include "platform/Cyo.h"

#include <cstdint>

namespace kafw {

class MathFactsCYO_pf {
public:
    // Reads the content (with two debug lines); completion and entry count
    // stay 0 when it is not loaded.
    MathFactsCYO_pf();
    virtual ~MathFactsCYO_pf();
    MathFactsCYO_pf(MathFactsCYO_pf const&) = delete;
    MathFactsCYO_pf& operator=(MathFactsCYO_pf const&) = delete;

    // The platform's status of the entry: 0, 1, or 2 for anything else.
    CYOStatus::eCYOStatus GetStatus(std::uint32_t index) const;
    // Passes 0 and 1 to the platform; every other value is ignored.
    void SetStatus(std::uint32_t index, CYOStatus::eCYOStatus status);

protected:
    RAZ::CCyo m_cyo;
    std::uint32_t m_uCompletion;
    bool m_bMathFactsCYOFileAvailable;
    std::uint32_t m_uEntryCount;
};

}  // namespace kafw
