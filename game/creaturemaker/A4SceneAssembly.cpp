// How the creature maker's creature is put together: the variant each part
// shows, shaking the device for a random creature, and clearing the photo.
#include "game/creaturemaker/A4Scene.h"

#include "game/creaturemaker/A4SceneRunState.h"

#include "engine/core/AccelerometerState.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// Sound categories and the priority passed to the sound steps below.
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kPriority = 100;
// SlidePartUp scales an amount in seconds by this to get pixels.
const std::int64_t kPixelsPerSecond = 100;

}  // namespace

// Zeroes the sample count and both flags, so a shake is counted from scratch starting with the
// next sample.
void A4Scene::ShakeInit()
{
    m_uShakeCount = 0;
    m_bRandomizing = false;
    m_bShakeDetected = false;
}

// Counts each sample whose acceleration magnitude reaches the setting. Samples below it leave the
// count alone, so the counted samples need not be consecutive. Without input or settings nothing
// is counted.
void A4Scene::ShakeUpdate()
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    if (ka::Input::s_pInput == nullptr || settings == nullptr) {
        return;
    }
    // A copy taken under the accelerometer's own lock: the platform's thread
    // writes it while this runs.
    ka::AccelerometerState const state = ka::Input::s_pInput->GetAccelerometer().GetState();
    Fixed const magnitude = ka::Vector3(state.m_x, state.m_y, state.m_z).magnitude();
    if (magnitude >= settings->GetRealValue("Shake Sensitivity")) {
        ++m_uShakeCount;
        // The raw value has 16 fraction bits, so dividing by 65536 prints it as a real number: raw
        // 98304 prints 1.5.
        ka::AutomationPrintf("Accelerometer magnitude: %f, shake number: %u\n",
                             static_cast<double>(magnitude.GetRaw()) / 65536.0, m_uShakeCount);
    }
}

bool A4Scene::ShakeEvent()
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // With a trigger of 3, a count of 2 returns false and keeps the count, while a count of 3 or
    // more fires. Without settings nothing fires and the count is kept.
    if (settings == nullptr || settings->GetU32Value("Shake Count Trigger") > m_uShakeCount) {
        return false;
    }
    // Because the count is zeroed, the next shake needs a full new run of samples.
    m_uShakeCount = 0;
    m_uShakeDelay = 0;
    m_bShakeDetected = true;
    return true;
}

void A4Scene::AllowRandomize()
{
    m_bRandomizing = false;
}

void A4Scene::RandomizeMonster()
{
    m_bShakeDetected = false;
    m_bRandomizing = true;
    m_uShakeDelay = 0;
    // The idle-hint timer starts over.
    a4run::s_uInactivityTimer = 0;

    // Queued steps are dropped so the sparkle, its sound and the praise play at once.
    m_sequencer.Empty();
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pSparkle, true, 0));
    m_sequencer.AppendItem(new kafw::PlayMemorySoundSeqItem("SFX_ShakeSparkle", kEffectCategory, 0, true, kPriority));
    m_sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pSparkle, ka::HashString("Idle"), 0, false, 0));
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pSparkle, false, 0));
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(m_dialogue.NextPraise().c_str(), kVoiceCategory, 0, false, kPriority));
    // This last step clears m_bRandomizing, so the flag stays set while the sparkle and the praise
    // play.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<A4Scene, &A4Scene::AllowRandomize>, this, 0));

    for (partButton* part : m_partButtons) {
        // Each part draws its new variant independently, with its own variant count as the bound.
        part->m_uCurrentVariant = ka::GameHost::GetRandomU32(static_cast<std::uint32_t>(part->m_variants.size()));
        // A part takes its photo form only when a picture is on the face and the part wears it.
        bool const photo = m_bTookPicture && part->WearsPhoto();
        if (photo) {
            ka::AutomationPrintf("Has photo. Appending.");
        }
        ShowVariant(part, photo);
    }
}

void A4Scene::ClearMonster()
{
    // The size check lets a tool list without a Clear button pass.
    if (m_toolButtons.size() > A4Data::eClear && m_toolButtons[A4Data::eClear] != nullptr) {
        m_toolButtons[A4Data::eClear]->SetVisible(false);
    }
    m_bTookPicture = false;
    m_canvas.BeginPaint();
    // Opaque white is the face's look without a photo.
    m_canvas.Clear(ka::Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    m_canvas.EndPaint();
    for (partButton* part : m_partButtons) {
        ShowVariant(part, false);
    }
}

void A4Scene::SlidePartUp(ka::TileAnimation* anim, Fixed amount)
{
    if (anim == nullptr) {
        return;
    }
    ka::Vector3 position = anim->GetPosition();
    // The product is formed in 64 bits before it becomes raw again: an amount of 0.5 s (raw 32768)
    // times 100 gives raw 3276800, which is 50 pixels.
    position.y -= Fixed::FromRaw(static_cast<Fixed::RawType>(amount.GetRaw() * kPixelsPerSecond));
    anim->SetPosition(position);
}

void A4Scene::ShowVariant(partButton* part, bool photo)
{
    if (part == nullptr || part->m_pAnim == nullptr) {
        return;
    }
    // Holds frame 0 of the variant's sequence. The current flips are passed back so a mirrored
    // part stays mirrored.
    part->m_pAnim->Hold(ka::HashString(part->SequenceName(photo, false).c_str()), 0, part->m_pAnim->GetHFlip(),
                        part->m_pAnim->GetVFlip());
}

}  // namespace game
