// A step that calls a test once a frame, from the frame it starts in, and
// finishes in the frame the test answers true. The test is copied into the
// step and must be set.
#pragma once

#include "framework/app/SequencerItem.h"

#include <boost/function.hpp>

namespace kafw {

class CheckBoolFunctionSeqItem : public SequencerItem {
public:
    CheckBoolFunctionSeqItem(boost::function<bool()> const& test, std::uint32_t id);

    // Running while the test answers false.
    bool Update(std::uint32_t ms) override;

    boost::function<bool()> m_test;
};

}  // namespace kafw
