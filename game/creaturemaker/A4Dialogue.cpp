/*
 * Builds the creature maker's voice-line table, with each field holding its own voice id. The nine
 * praise fields are gathered by address into a list that is shuffled once and then cycled by
 * NextPraise.
 */
#include "game/creaturemaker/A4Dialogue.h"

namespace game {

A4Dialogue::A4Dialogue()
    : m_sNA280("GVNA280"),
      m_sNA281A("GVNA281A"),
      m_sNA282("GVNA282"),
      m_sNA283("GVNA283"),
      m_sNA330("GVNA330"),
      m_sNA330A("GVNA330A"),
      m_sNA284("GVNA284"),
      m_sNA285("GVNA285"),
      m_sNA286("GVNA286"),
      m_sNA288("GVNA288"),
      m_sNA288A("GVNA288A"),
      m_sNA289("GVNA289"),
      m_sNA182("GVNA182"),
      m_sNA293("GVNA293"),
      m_sNA294("GVNA294"),
      m_sNA295("GVNA295"),
      m_sNA296("GVNA296"),
      m_sNA297("GVNA297"),
      m_sNA298("GVNA298"),
      m_sNA299("GVNA299"),
      m_sNA300("GVNA300"),
      m_sNA301("GVNA301"),
      m_sNA303A("GVNA303A"),
      m_sNA304("GVNA304"),
      m_sNA351("GVNA351"),
      m_sNA351A("GVNA351A"),
      m_sNA353("GVNA353"),
      m_sNA354("GVNA354")
{
    // Addresses, not copies: the list and the references NextPraise returns stay tied to this
    // object's fields.
    std::string* const praise[] = {&m_sNA293, &m_sNA294, &m_sNA295, &m_sNA296, &m_sNA297,
                                   &m_sNA298, &m_sNA299, &m_sNA300, &m_sNA301};
    for (std::string* line : praise) {
        m_praiseList.Add(line);
    }
    m_praiseList.Shuffle();
}

A4Dialogue::~A4Dialogue() {}

std::string const& A4Dialogue::NextPraise()
{
    return *m_praiseList.GetNext();
}

}  // namespace game
