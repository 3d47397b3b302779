/*
 * Wraps the platform's curriculum object of type 2. The constructor asks whether it loaded and
 * only then caches its completion parameters and entry count. The status calls translate between
 * the platform's numbers and CYOStatus.
 */
#include "framework/app/MathFactsCYO_pf.h"

#include "engine/core/AutomationPrintf.h"

namespace kafw {

namespace {

const std::int32_t kMathFacts = 2;  // curriculum type

}  // namespace

MathFactsCYO_pf::MathFactsCYO_pf()
    : m_cyo(kMathFacts), m_uCompletion(0), m_bMathFactsCYOFileAvailable(false), m_uEntryCount(0)
{
    ka::AutomationPrintf("MathFactsCYO_pf::MathFactsCYO_pf ctor()\n");
    m_bMathFactsCYOFileAvailable = m_cyo.IsLoaded();
    ka::AutomationPrintf("  m_bMathFactsCYOFileAvaialble=%d\n", m_bMathFactsCYOFileAvailable ? 1 : 0);
    if (m_bMathFactsCYOFileAvailable) {
        m_uCompletion = m_cyo.GetCompletionParameters();
        m_uEntryCount = m_cyo.size();
    }
}

MathFactsCYO_pf::~MathFactsCYO_pf() = default;

CYOStatus::eCYOStatus MathFactsCYO_pf::GetStatus(std::uint32_t index) const
{
    // Any platform value above 1 becomes eOther.
    switch (m_cyo.GetStatus(index)) {
    case 0:
        return CYOStatus::eNotMastered;
    case 1:
        return CYOStatus::eMastered;
    default:
        return CYOStatus::eOther;
    }
}

void MathFactsCYO_pf::SetStatus(std::uint32_t index, CYOStatus::eCYOStatus status)
{
    // eOther is never written back, so a status read as other cannot be stored again through this
    // call.
    if (status == CYOStatus::eNotMastered || status == CYOStatus::eMastered) {
        m_cyo.SetStatus(index, status);
    }
}

}  // namespace kafw
