/*
 * A single manager owns numbered categories and the rules attached to them, and decides whether a
 * sound may play. Play runs pre-slot-check rules, frees a slot in a full category, and enforces a
 * per-class global limit by stopping a quieter sound elsewhere. It then runs pre-play rules, lists
 * the sound or a copy and starts it. Categories report end events back through
 * ExecutePostPlayRules and OnSoundEnded. Update rebuilds the per-class counts from the lists on
 * each tick.
 */
#include "engine/sound/SoundManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Settings.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundRule.h"
#include "engine/sound/StreamingSound.h"

#include <algorithm>
#include <memory>
#include <set>

namespace ka {

SoundManager* SoundManager::sm_pInstance = nullptr;

// A second Create is ignored; ids and slotLimits must each hold count entries.
void SoundManager::Create(std::uint32_t count, std::uint32_t const* ids, std::uint32_t const* slotLimits)
{
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new SoundManager();
    sm_pInstance->Initialise(count, ids, slotLimits);
}

void SoundManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

// Limits and counts are indexed by class: 5 memory and 3 streaming; a limit of 0 means no limit.
SoundManager::SoundManager() : m_pBackgroundMusic(nullptr), m_uGlobalLimit{5, 3}, m_uPlayingCount{0, 0} {}

SoundManager::~SoundManager()
{
    StopAll();
    // A rule added for any category sits in every category's list, so the set collects each rule
    // once and each is deleted once.
    std::set<SoundRule*> rules;
    for (auto const& entry : m_Categories) {
        rules.insert(entry.second->GetRules().begin(), entry.second->GetRules().end());
    }
    for (SoundRule* const rule : rules) {
        delete rule;
    }
    // StopAll above has already emptied the lists, so the category destructors find nothing to
    // remove.
    for (auto const& entry : m_Categories) {
        delete entry.second;
    }
}

void SoundManager::Initialise(std::uint32_t count, std::uint32_t const* ids, std::uint32_t const* slotLimits)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        SoundCategoryData* const category = new SoundCategoryData(this, ids[i], slotLimits[i]);
        CategoryMap::iterator const held = m_Categories.find(ids[i]);
        // A repeated id replaces the earlier category: it leaves the priority vector and is
        // deleted.
        if (held != m_Categories.end()) {
            m_CategoriesByPriority.erase(
                std::remove(m_CategoriesByPriority.begin(), m_CategoriesByPriority.end(), held->second),
                m_CategoriesByPriority.end());
            delete held->second;
        }
        m_Categories[ids[i]] = category;
        m_CategoriesByPriority.push_back(category);
    }
}

bool SoundManager::Play(Sound* sound, std::uint32_t categoryId, bool copy)
{
    // A null sound or one at volume 0 is never played.
    if (sound == nullptr || sound->GetVolume() == 0) {
        return false;
    }
    SoundCategoryData* const category = GetCategory(categoryId);
    if (category == nullptr) {
        return false;
    }
    // A true result from any pre-slot-check rule refuses the play.
    if (ExecutePreSlotCheckRules(sound, category)) {
        return false;
    }
    std::string const name = sound->GetName();
    if (category->IsFull() && !MakeRoomInCategory(sound, category)) {
        AutomationPrintf("SoundManager::Play: Lower priority sound skipped [%s]\n", name.c_str());
        return false;
    }
    if (!MakeRoomInClass(sound, category)) {
        AutomationPrintf("SoundManager::Play: Global limit reached, sound skipped [%s]\n", name.c_str());
        return false;
    }
    ExecutePrePlayRules(sound, category);
    // Stopping first means that a sound object played again while playing is ended before it is
    // listed again.
    sound->Stop();
    // A copy is marked owned, so the category deletes it when it leaves the list.
    Sound* const played = copy ? sound->Copy() : sound;
    category->Add(SoundData{played, copy});
    SoundClass::eSoundClasses const cls = played->GetClass();
    // The class count rises only for a sound that starts.
    if (played->Play()) {
        ++m_uPlayingCount[cls];
        return true;
    }
    // A sound that did not start without saying so (no samples) must not
    // stay listed: its owner may delete it.
    if (category->FindSound(played) != category->GetSounds().end()) {
        category->Remove(played);
    }
    return false;
}

bool SoundManager::Play(std::string const& name, std::uint32_t category, std::uint32_t volume)
{
    // A group sound plays in place, so the volume is set on the shared sound itself.
    if (MemorySound* const held = SoundGroup::FindSound(name)) {
        held->SetVolume(volume);
        return Play(held, category, false);
    }
    // The stack object is only a template: copy is true, so the category holds a heap copy that
    // outlives this call.
    StreamingSound temporary(name, true);
    temporary.SetVolume(volume);
    return Play(&temporary, category, true);
}

bool SoundManager::PlayFromGroup(std::string const& name, std::uint32_t category, std::uint32_t volume)
{
    MemorySound* const held = SoundGroup::FindSound(name);
    if (held == nullptr) {
        AutomationPrintf("SoundManager::PlaySoundFromGroup: Sound not found in any group [%s]\n", name.c_str());
        return false;
    }
    held->SetVolume(volume);
    // Played as a copy, so one group sound can play several times at once.
    return Play(held, category, true);
}

bool SoundManager::PlayFromGroup(char const* name, std::uint32_t category, std::uint32_t volume)
{
    // A null name is looked up as an empty name.
    return PlayFromGroup(std::string(name != nullptr ? name : ""), category, volume);
}

bool SoundManager::MakeRoomInCategory(Sound* sound, SoundCategoryData* category)
{
    std::uint32_t const priority = sound->GetPriority();
    SoundCategoryData::SoundList& sounds = category->GetSounds();
    // The list is oldest first, so the oldest sound with priority no higher than the new one is
    // stopped; e.g. a new sound of priority 5 against [7, 5, 3] stops the 5.
    for (SoundData const& entry : sounds) {
        if (entry.m_pSound->GetPriority() <= priority) {
            // Stopping removes the entry: the walk ends here.
            category->StopSound(entry.m_pSound);
            break;
        }
    }
    if (!category->IsFull()) {
        return true;
    }
    // Copied: a rule may not change the list while it is walked, but be safe.
    SoundCategoryData::RuleList const rules = category->GetRules();
    // Only replacement-check rules that take this sound's type are tried, and only until one stops
    // something and leaves a slot free.
    for (SoundRule* const rule : rules) {
        if (rule->m_uKind != SoundRule::ReplacementCheck || !rule->TakesType(sound->GetType())) {
            continue;
        }
        SoundRuleResult result;
        rule->Apply(sound, category, category, result);
        if (result.m_uStopped != 0 && !category->IsFull()) {
            return true;
        }
    }
    return false;
}

bool SoundManager::MakeRoomInClass(Sound* sound, SoundCategoryData* category)
{
    SoundClass::eSoundClasses const cls = sound->GetClass();
    std::uint32_t const limit = m_uGlobalLimit[cls];
    if (limit == 0 || m_uPlayingCount[cls] < limit) {
        return true;
    }
    // Categories are walked in the vector's order, which SetCategoryPriority keeps sorted by
    // ascending priority; a category of higher priority than the requester is passed over.
    for (SoundCategoryData* const considered : m_CategoriesByPriority) {
        if (considered->GetPriority() > category->GetPriority() || considered->GetSounds().empty()) {
            continue;
        }
        // candidate starts as the new sound and moves to each listed sound of the same class no
        // louder than the current candidate; e.g. new 60, listed [50, 70, 40] gives 50, then 40.
        Sound* candidate = sound;
        for (SoundData const& entry : considered->GetSounds()) {
            if (entry.m_pSound->GetClass() == cls && entry.m_pSound->GetVolume() <= candidate->GetVolume()) {
                candidate = entry.m_pSound;
            }
        }
        if (candidate != sound) {
            AutomationPrintf("SoundManager::Play: Global limit reached, stopping lower priority sound [%s]\n",
                             candidate->GetName().c_str());
            // One stopped sound counts as room; the count itself is rebuilt by Update.
            considered->StopSound(candidate);
            return true;
        }
    }
    return false;
}

bool SoundManager::ExecuteRules(std::uint32_t kind, Sound* sound, SoundCategoryData* category)
{
    bool skip = false;
    SoundCategoryData::RuleList const rules = category->GetRules();
    for (SoundRule* const rule : rules) {
        if (rule->m_uKind != kind || !rule->TakesType(sound->GetType())) {
            continue;
        }
        // A rule for any target is applied against every category, including its own.
        if (rule->m_uTargetCategory == SoundRule::kAny) {
            // Copied: the rule may stop sounds but not change the categories.
            CategoryMap const categories = m_Categories;
            for (auto const& target : categories) {
                SoundRuleResult result;
                rule->Apply(sound, category, target.second, result);
                // Every matching rule still runs after one asks to skip; the results are OR-ed.
                skip = skip || result.m_bSkip;
            }
        } else if (SoundCategoryData* const target = GetCategory(rule->m_uTargetCategory)) {
            SoundRuleResult result;
            rule->Apply(sound, category, target, result);
            skip = skip || result.m_bSkip;
        }
    }
    return skip;
}

bool SoundManager::ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category)
{
    return ExecuteRules(SoundRule::PreSlotCheck, sound, category);
}

void SoundManager::ExecutePrePlayRules(Sound* sound, SoundCategoryData* category)
{
    // The skip result is ignored for pre-play and post-play rules.
    ExecuteRules(SoundRule::PrePlay, sound, category);
}

void SoundManager::ExecutePostPlayRules(Sound* sound, SoundCategoryData* category)
{
    ExecuteRules(SoundRule::PostPlay, sound, category);
}

void SoundManager::OnSoundEnded(SoundClass::eSoundClasses cls)
{
    // The count never goes below 0.
    if (m_uPlayingCount[cls] > 0) {
        --m_uPlayingCount[cls];
    }
}

SoundCategoryData* SoundManager::GetCategory(std::uint32_t id) const
{
    CategoryMap::const_iterator const found = m_Categories.find(id);
    return found == m_Categories.end() ? nullptr : found->second;
}

Sound* SoundManager::GetSound(std::uint32_t id) const
{
    SoundCategoryData* const category = GetCategory(id);
    // The front entry is the oldest sound in the category.
    return category == nullptr || category->GetSounds().empty() ? nullptr
                                                                : category->GetSounds().front().m_pSound;
}

void SoundManager::Stop(std::uint32_t id)
{
    AutomationPrintf("SoundManager::Stop: [category:%u]\n", static_cast<unsigned int>(id));
    SoundCategoryData* const category = GetCategory(id);
    if (category == nullptr) {
        return;
    }
    // Each StopSound takes the front entry out, so the loop ends once the list is empty.
    while (!category->GetSounds().empty()) {
        category->StopSound(category->GetSounds().front().m_pSound);
    }
}

void SoundManager::StopAll()
{
    AutomationPrintf("SoundManager::StopAll\n");
    // Iterates over a copy of the map, so the walk does not run over the live map while sounds are
    // stopped.
    CategoryMap const categories = m_Categories;
    for (auto const& entry : categories) {
        Stop(entry.first);
    }
}

void SoundManager::Pause(std::uint32_t id)
{
    SoundCategoryData* const category = GetCategory(id);
    if (category == nullptr) {
        return;
    }
    for (SoundData const& entry : category->GetSounds()) {
        entry.m_pSound->Pause();
    }
}

void SoundManager::Resume(std::uint32_t id)
{
    SoundCategoryData* const category = GetCategory(id);
    if (category == nullptr) {
        return;
    }
    for (SoundData const& entry : category->GetSounds()) {
        // Only paused sounds are resumed; the others are left as they are.
        if (entry.m_pSound->IsPaused()) {
            entry.m_pSound->Resume();
        }
    }
}

bool SoundManager::IsPlaying(std::uint32_t id) const
{
    SoundCategoryData* const category = GetCategory(id);
    if (category == nullptr) {
        return false;
    }
    for (SoundData const& entry : category->GetSounds()) {
        if (entry.m_pSound->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void SoundManager::SetCategoryPriority(std::uint32_t id, std::uint32_t priority)
{
    SoundCategoryData* const category = GetCategory(id);
    if (category == nullptr) {
        return;
    }
    category->SetPriority(priority);
    // A stable sort keeps the insertion order among equal priorities, with the lowest priority
    // value first.
    std::stable_sort(m_CategoriesByPriority.begin(), m_CategoriesByPriority.end(),
                     [](SoundCategoryData const* a, SoundCategoryData const* b) {
                         return a->GetPriority() < b->GetPriority();
                     });
}

void SoundManager::AddRule(SoundRule* rule)
{
    if (rule == nullptr) {
        return;
    }
    // The rule goes only into categories that exist now; categories made later do not get it.
    if (rule->m_uCategory == SoundRule::kAny) {
        for (auto const& entry : m_Categories) {
            entry.second->GetRules().push_back(rule);
        }
    } else if (SoundCategoryData* const category = GetCategory(rule->m_uCategory)) {
        category->GetRules().push_back(rule);
    }
}

void SoundManager::RemoveRule(SoundRule* rule)
{
    for (auto const& entry : m_Categories) {
        // Rules are only unlisted here; one that was removed is no longer deleted by the
        // destructor.
        entry.second->GetRules().remove(rule);
    }
}

void SoundManager::PlayBackgroundMusic(std::string const& name, bool restart)
{
    StreamingSound* const music = m_pBackgroundMusic;
    if (music == nullptr) {
        return;
    }
    // Without settings the music plays at level 100.
    std::uint32_t const level =
        Settings::s_pSettings != nullptr ? Settings::s_pSettings->GetU32Value("Background Music Level") : 100u;
    music->SetVolume(level);
    music->SetIsDucked(false);
    if (restart || name.empty()) {
        music->Stop();
    }
    // The same name resumes a paused track or starts a stopped one; a playing track goes on
    // untouched, unless restart stopped it above.
    if (music->GetName() == name) {
        if (music->IsPaused()) {
            music->Resume();
        } else if (!music->IsPlaying()) {
            music->Play();
        }
        return;
    }
    music->Load(name);
    // An empty name loads nothing to play, so the music simply stays stopped.
    if (!name.empty()) {
        music->Play();
    }
}

void SoundManager::StopBackgroundMusic()
{
    if (m_pBackgroundMusic == nullptr) {
        return;
    }
    ++m_uPlayingCount[SoundClass::Streaming];
    m_pBackgroundMusic->Stop();
}

void SoundManager::Update(std::uint32_t deltaMs)
{
    // Counts are rebuilt from the lists on every tick: each listed sound counts whether or not it
    // is playing, and the music counts as one streaming sound.
    m_uPlayingCount[SoundClass::Memory] = 0;
    m_uPlayingCount[SoundClass::Streaming] = 0;
    for (auto const& entry : m_Categories) {
        for (SoundData const& listed : entry.second->GetSounds()) {
            listed.m_pSound->Update(deltaMs);
            ++m_uPlayingCount[listed.m_pSound->GetClass()];
        }
    }
    if (m_pBackgroundMusic != nullptr) {
        m_pBackgroundMusic->Update(deltaMs);
        ++m_uPlayingCount[SoundClass::Streaming];
    }
}

}  // namespace ka
