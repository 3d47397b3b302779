// The level styles the title knows, found by style id. Whoever registers a
// style keeps it alive; the manager only points at it.
#pragma once

#include "engine/core/AgentStyle.h"

#include <cstdint>
#include <map>

namespace kafw {

class StyleManager {
public:
    static StyleManager* sm_pInstance;  // null until Create

    static void Create();
    static void Destroy();

    StyleManager(StyleManager const&) = delete;
    StyleManager& operator=(StyleManager const&) = delete;

    // Enters count records under their ids; a later record of an id replaces
    // the earlier one. The records are not copied.
    void Load(ka::AgentStyle const* styles, std::uint32_t count);
    // Null for id 0 (no style) and for ids never loaded.
    ka::AgentStyle const* GetStyle(std::uint32_t id) const;

private:
    StyleManager() = default;
    ~StyleManager() = default;

    std::map<std::uint32_t, ka::AgentStyle const*> m_Styles;
};

}  // namespace kafw
