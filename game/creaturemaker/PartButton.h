// One part of the creature maker's creature (eye, claw, mouth or body): its
// button in the button bar, its animation on the creature, the variants this
// player may use (always-available ones first) and a sequencer of its own for
// the highlight and flash animations. The button and the animation belong to
// the scene, which deletes them.
#pragma once

#include "framework/app/Sequencer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ka {
class TileAnimation;
}
namespace kafw {
class Button;
}

namespace game {

class A4Scene;

class partButton {
public:
    explicit partButton(A4Scene* scene);
    virtual ~partButton();
    partButton(partButton const&) = delete;
    partButton& operator=(partButton const&) = delete;

    // Queues the highlighted (on) or normal sequence of the current variant;
    // a new highlight drops the animation steps queued before it. A sequence
    // the animation lacks is reported and queues nothing.
    void Highlight(bool on);
    void SetFlashing(bool flashing) { m_bFlashing = flashing; }

    // The variant number shown (0 while no variant is offered).
    std::uint32_t CurrentVariant() const;
    // Whether this part shows a photo variant when the creature wears the photo.
    bool WearsPhoto() const { return m_strName != "Claw"; }
    // <name><variant>, then "_Photo" when photo, then "_HL" when highlighted.
    std::string SequenceName(bool photo, bool highlighted) const;

    kafw::Button* m_pButton;             // the scene's
    std::uint32_t m_uId;                 // A4ButtonIDs
    ka::TileAnimation* m_pAnim;          // the scene's
    std::string m_strName;               // "Eye", "Claw", "Mouth" or "Body"
    std::vector<std::uint32_t> m_variants;
    std::uint32_t m_uCurrentVariant;     // index into m_variants
    std::uint32_t m_uNumBaseVariants;    // the always-available ones, first in m_variants
    kafw::Sequencer m_sequencer;
    bool m_bFlashing;                    // a flash is queued on m_sequencer
    bool m_bRepeatFlash;                 // the scene restarts a flash that ran out
    A4Scene* m_pScene;                   // the owner
};

}  // namespace game
