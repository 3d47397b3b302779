// A step that calls a callable once, when it starts, and finishes in that
// frame. The callable is copied into the step and must be set.
#pragma once

#include "framework/app/SequencerItem.h"

#include <boost/function.hpp>

namespace kafw {

class FunctionSeqItem : public SequencerItem {
public:
    FunctionSeqItem(boost::function<void()> const& function, std::uint32_t id);

    void Initialize() override;

    boost::function<void()> m_function;
};

}  // namespace kafw
