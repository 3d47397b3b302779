// The scene of every activity-1 (stealth) level, scene ids 13 to 40. A
// scroller scene whose camera stays on the one screen: it picks the level, its
// style and the lead character from the scene id, registers the factories of
// the level objects, owns the light map and its textures, builds the player,
// wires enemies, noisy props, the fear meter and itself as listeners, builds
// the path graph for enemy routes, and runs the play flow (input, tutorials,
// endings, comments) through its sequencers and timers.
//
// The code is split by concern:
//   A1Scene.cpp           construction, destruction, level table, factories,
//                         drawing and lit state, level population, unloading
//   A1ScenePhysics.cpp    collision pools and line of sight
//   A1ScenePathGraph.cpp  path graph and routes
//   A1ScenePlay.cpp       play loop, input, pause and gameplay freeze
//   A1SceneTutorials.cpp  tutorials, hint button and highlights
//   A1SceneEndings.cpp    player, enemy and fear-meter events, level endings
//   A1SceneTimers.cpp     timer callbacks, chase music and comments
// Main thread only.
#pragma once

#include "engine/core/AgentStyle.h"
#include "engine/core/EventListener.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StopWatch.h"
#include "engine/core/Timer.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics3d/TextureFile.h"
#include "engine/sound/MemorySound.h"
#include "framework/app/Sequencer.h"
#include "framework/level/ScrollerScene.h"
#include "game/stealth/StealthSceneServices.h"

#include <boost/graph/adjacency_list.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ka {
class Animation;
class Camera;
class TileAnimation;
template <typename TVertex, typename TDirected>
struct PathFinderConfig;
template <typename TVertex, typename TDirected, typename TConfig>
class PathFinder;
}  // namespace ka

namespace game {

class Enemy;
class FearMeter;
class InteractableBase;
class Light;
class LightBuffer;
class Player;
class Train;

// Builds a map entry by entry: create_map<K, V>(k1, v1)(k2, v2)...
template <typename TKey, typename TValue>
class create_map {
public:
    create_map(TKey const& key, TValue const& value) { m_Map[key] = value; }
    create_map& operator()(TKey const& key, TValue const& value)
    {
        m_Map[key] = value;
        return *this;
    }
    operator std::map<TKey, TValue>() const { return m_Map; }

private:
    std::map<TKey, TValue> m_Map;
};

class A1Scene : public kafw::ScrollerScene,
                public ka::EventListener<Player>,
                public ka::EventListener<Enemy>,
                public ka::EventListener<FearMeter>,
                public StealthSceneServices {
    KA_DECLARE_TYPE_INFO()

    typedef ka::FixedPoint<long, 16u> Fixed;

    // One graph point of the level, in graph-point order.
    struct Node {
        ka::Vector2 position;
        std::uint32_t vertex;  // its index in the graph, equal to the node's own
    };

    typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, ka::Vector2, ka::FixedPoint<long, 16u>,
                                  boost::no_property, boost::listS>
        PathGraph;
    typedef ka::PathFinder<ka::Vector2, boost::undirectedS, ka::PathFinderConfig<ka::Vector2, boost::undirectedS>>
        PathFinderType;
    // The path finder lives with the path graph's code, which alone needs its
    // definition; null until that code makes it.
    struct PathFinderDeleter {
        void operator()(PathFinderType* finder) const;
    };

    // Scene ids of the level table.
    static constexpr std::uint32_t kFirstLevelId = 13u;
    static constexpr std::uint32_t kLastLevelId = 40u;

    // The level's style: 1 for ids 13 to 20 and 37 to 39, 2 for 21 to 28 and
    // 40, 3 for every other id (also outside the table).
    static std::uint32_t LevelStyleOf(std::uint32_t sceneId);
    // Pello leads when (id - 13) is even.
    static bool PlayerIsPelloIn(std::uint32_t sceneId);

    // Everything that lives as long as the scene; the level is loaded by Enter.
    A1Scene(std::uint32_t sceneId, bool firstVisit);
    ~A1Scene() override;

    // The level, then its path graph; the play time starts from zero and the
    // camera is snapped to the screen's centre.
    void Enter() override;

    // -- Play loop and input (A1ScenePlay.cpp) --
    void Update(std::uint32_t deltaMs) override;
    void Leave() override;
    void Pause() override;
    void Resume() override;
    std::uint32_t GetNumViews() override { return 1u; }
    bool HandleInput(kafw::ScrollerView& view) override;
    void StylusDown(ka::Vector2 position) override;
    void StylusHeld(ka::Vector2 position) override;
    void StylusUp(ka::Vector2 position) override;
    // Freeze and thaw of play; hold refuses a plain resume until released.
    void PauseGameplay(bool hold);
    void ResumeGameplay(bool release);

    // -- Level table and loading --
    // The level file's base name; empty outside 13 to 40.
    std::string GetLevelFunFile(std::uint32_t sceneId) const override;
    // The level file's name, with "_Easy" on the easy levels at difficulty 0.
    std::string GetLevelBackgroundFile(std::uint32_t sceneId) const override;
    void LoadLevel(std::string const& path) override;
    void UnloadLevel() override;
    void RegisterFactories() override;
    // Every enemy of the main arena back where it started; the light map clears to black.
    void ResetEnemies();

    // -- Collision pools and line of sight (A1ScenePhysics.cpp) --
    void SetupPhysics() override;
    // Nothing in the traced pools on the segment (x and y only).
    bool HasLineOfSight(ka::Vector3 from, ka::Vector3 to, bool passThroughIsClear, bool candlesBlock);

    // -- Path graph and routes (A1ScenePathGraph.cpp) --
    void SetupPathGraph();
    // Appends a route's points, goal side first; true when route holds any point.
    bool GetRoute(ka::Vector2 start, ka::Vector2 end, std::vector<ka::Vector2>& route);

    // -- Backgrounds, drawing and lit state --
    // The scroller scene's layers with the light map over the world.
    void Draw(kafw::ScrollerView& view) override;
    void LoadBackgrounds(std::string const& name) override;
    void UpdateBackgrounds(kafw::ScrollerView& view) override;
    void DrawForegrounds() override;
    void UpdatePlayerLitState();

    // -- Tutorials, hints and highlights (A1SceneTutorials.cpp) --
    bool PlayTutorial(std::uint32_t id);
    void PlayHint();
    void Highlight(ka::Vector2 position);
    void RemoveHighlights();
    void HighlightFearMeter();
    template <typename T>
    void HighlightObjectsAutomaticArena();
    template <typename T>
    void HighlightObjectsGlobalArena();
    void HighlightPennant(bool withLine);
    void SetTutorialSkippable(bool skippable);

    // -- Events and level endings (A1SceneEndings.cpp) --
    void OnEventOccurred(Player* player, ka::EventData const* data) override;
    void OnEventOccurred(Enemy* enemy, ka::EventData const* data) override;
    void OnEventOccurred(FearMeter* meter, ka::EventData const* data) override;
    // A pennant was taken: m_bPennantCollected tells whether it was the last;
    // after the last the exits are highlighted.
    void PennantCollected();
    // An exit reached with every pennant taken (a level door or an end-level
    // volume, once each): the success ending.
    void LevelEndPennant();
    // An exit door touched before the last pennant: a pennant reminder, at
    // most once per 12 s of play.
    void ExitDoorTooEarly();
    // The capture ending (also the fear meter's alarm and a weak scare).
    void LevelEndCaptured();
    // The player reached the bed: the scare the fear meter's level decides.
    void LevelEndScareSim();
    // Result, awards, save flags, then DoneScene(2).
    void LevelComplete();
    // DoneScene(3).
    void LevelFailed();
    // A collectable was taken, with the type hash ("ScareCard", "Souvenir",
    // "Token"), index and flag of the level's collectable entry.
    void PickedUpCollectable(std::uint32_t typeHash, std::uint32_t index, bool flag);
    void ScareItemActivated(std::int32_t amount) override;
    // The player used an activity door: its line, then the pop-up minigame,
    // or with "Skip Minigames" a won result and play goes on.
    void OnActivityDoor();

    // -- Timers, chase music and comments (A1SceneTimers.cpp) --
    void OnCommentTimer(std::uint32_t data);
    void OnInteractCommentTimer(std::uint32_t data);
    void OnTrainWhistleTimer(std::uint32_t data);
    void OnIdlePennantTimer(std::uint32_t data);
    void OnLightHintTimer(std::uint32_t data);
    void OnDoorVOTimer(std::uint32_t data);
    void OnIdleMonsterSfxTimer(std::uint32_t data);
    void StartChaseMusic();
    void StopChaseMusic();
    void PlayBackgroundMusic(std::string name);
    void CommentComplete();
    // What the player's and enemies' events start: the interaction comment
    // (or its tutorial) and the train loop, the bell-belt line, and the chase
    // theme with the enemy's alarm light while any enemy chases.
    void OnInteractionComment();
    void OnBellBeltComment();
    void OnChaseStarted(Enemy* enemy);
    void OnChaseEnded(Enemy* enemy);
    // A line queued on m_Sequencer: waits for its end, volume 100, step id 0.
    void SayLine(std::string const& line, std::uint32_t category = 1u);

    // -- What the level objects ask --
    // 0 glow, 1 train glow, 2 alarm; null otherwise.
    ka::TextureFile* GetLightTexture(std::uint32_t index) override;
    LightBuffer* GetLightBuffer() override { return m_pLightBuffer; }
    ka::Vector2 GetLightScale() const override { return m_vLightScale; }
    ka::Camera* GetCamera();
    Player* GetPlayer() { return m_pPlayer; }

    bool m_bFirstVisit;
    kafw::Sequencer m_Sequencer;           // tutorials, comments, endings
    kafw::Sequencer m_HighlightSequencer;  // the universal highlight's blink
    ka::Timer m_CommentTimer;
    ka::Timer m_InteractCommentTimer;
    ka::Timer m_TrainWhistleTimer;
    ka::Timer m_IdlePennantTimer;
    ka::Timer m_LightHintTimer;
    ka::Timer m_DoorVOTimer;
    ka::StopWatch m_PlayStopWatch;
    LightBuffer* m_pLightBuffer;  // owned
    ka::Vector2 m_vLightScale;    // light-map pixels per screen pixel
    ka::TextureFile m_LevelLightTexture;
    ka::TextureFile m_GlowTexture;
    ka::TextureFile m_TrainGlowTexture;
    ka::TextureFile m_AlarmTexture;
    Light* m_pLevelLight;  // owned by the light map
    Light* m_pAlarmLight;  // owned by the light map
    std::uint32_t m_iLevelStyle;
    Player* m_pPlayer;  // owned by the main arena
    std::uint32_t m_iCollectablesPickedUp;
    std::string m_sPausedMusic;
    std::set<Enemy*> m_ChasingEnemies;
    ka::TileAnimation* m_pPopupAnim;       // owned
    ka::TileAnimation* m_pScareCardsAnim;  // owned
    ka::TileAnimation* m_pToolsPopupAnim;  // owned
    ka::TileAnimation* m_pStylusAnim;      // owned
    ka::TileAnimation* m_pDialogBoxAnim;   // owned
    // The HUD's animations and both dialog boxes: in the world's engine, drawn
    // apart over the light map, at full brightness, outside the camera.
    std::vector<ka::Animation*> m_ScreenLayer;
    ka::TileAnimation* m_pUniversalHighlightAnim;  // owned; made by level loading
    ka::TileAnimation* m_pScreamCanisterAnim;      // owned; made by style-3 level loading
    std::list<ka::TileAnimation*> m_HighlightAnims;  // owned
    bool m_bPennantCollected;
    bool m_bGameplayPaused;
    bool m_bGameplayHeld;
    bool m_bPlayerIsPello;
    bool m_bPlayerLit;
    bool m_bChaseCommentPending;
    bool m_bInteractCommentPending;
    bool m_bTutorialSkippable;
    FearMeter* m_pFearMeter;  // owned; style 3 only
    bool m_bScareSimLevel;
    ka::Vector3 m_vClearColor;  // the light map's ambient colour
    std::uint32_t m_iInteractionDistanceSq;
    std::vector<Train*> m_Trains;
    ka::MemorySound m_TrainLoopSound;
    ka::RandomExhaustiveList<std::string> m_TrainWhistles;
    ka::RandomExhaustiveList<std::string> m_IdleMonsterLines;
    ka::RandomExhaustiveList<std::string> m_ChaseLines;
    ka::Timer m_IdleMonsterSfxTimer;
    std::vector<Node> m_PathNodes;
    std::unique_ptr<PathFinderType, PathFinderDeleter> m_PathFinder;
    PathGraph m_PathGraph;
    // The main arena's enemies as the frame's bell-belt check lists them; kept
    // so that listing them allocates nothing from frame to frame.
    std::vector<Enemy*> m_vBellBeltEnemies;

    // "Simulator", "YUF", "Library", without pairs.
    static ka::AgentStyle const g_AgentStyles[3];
    // Tutorial id -> (still playable, save index).
    static std::map<std::uint32_t, std::pair<bool, std::uint32_t>> s_FirstTutorialPerPowerMap;
    static bool s_FirstLibraryCapturePerPower;
    static bool s_FirstFearFailurePerPower;
    // Direction-pad presses seen since start; never reset.
    static std::uint32_t s_iIncorrectInputCount;

private:
    // The steps of a tutorial's own script, between its duck and its ending.
    void QueueTutorialScript(std::uint32_t id);
    // The train loop, when the level has a running train and the loop is silent.
    void PlayTrainLoopIfRunning();
    // A PlayBackgroundMusic step on m_Sequencer.
    void QueueMusic(char const* name);
    // A player in the main arena, the fear meter in a scare-simulation level.
    bool IsPlayable() const;
    // The player at the spawn point "Player"; false (reported) without one.
    bool CreatePlayer();
    // Props of the automatic arena and enemies of the main arena, in arena order.
    void CollectPropsAndEnemies(std::vector<InteractableBase*>& props, std::vector<Enemy*>& enemies);
    void LoadTrainSounds();
    void BuildFearMeter(std::vector<InteractableBase*> const& props);
    // A new animation on the named data of the cache, anchored at "Origin",
    // at the screen's centre unless told otherwise, in the world engine.
    ka::TileAnimation* MakeSceneAnim(char const* dataName, bool positioned = true);
    // Out of the world engine and deleted; anim becomes null.
    void DeleteSceneAnim(ka::TileAnimation*& anim);
};

}  // namespace game
