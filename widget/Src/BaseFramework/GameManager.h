// The widget library's application object: creates the library's service
// singletons, holds the archive, media store and learning log, and runs one
// game state at a time. A launched state is entered on the first update,
// finishes its transition on the second and is updated from the third.
#pragma once

#include <cstdint>

class Archive;
class GameState;
class Logging;
class MediaCenter;
class WafArchiveManager;

class GameManager {
public:
    enum EStatePhase {
        ESP_None = 0,
        ESP_Launch = 1,
        ESP_Transition = 2,
        ESP_Running = 3,
    };

    GameManager();
    virtual ~GameManager();

    virtual void Initialize();
    virtual void Destroy();
    virtual void Update(float seconds);
    virtual void Render();
    virtual std::int32_t IsGameFinished() const { return mIsGameFinished; }
    virtual void SetGameFinished(std::int32_t finished) { mIsGameFinished = finished; }

    bool needRender() const;
    // The state is owned by its creator; a null state is a programming error.
    bool LaunchState(GameState* state);
    // Exits the running state (not deleted).
    void ExitState();

    MediaCenter* GetMediaCenter() const;
    Archive* GetArchiver() const;
    GameState* GetCurrentState() const { return mCurrentState; }
    std::int32_t GetStatePhase() const { return mStatePhase; }
    std::int32_t GetExitCode() const { return mExitCode; }
    void SetExitCode(std::int32_t code) { mExitCode = code; }

protected:
    std::int32_t mIsGameFinished;
    Archive* mArchiver;
    MediaCenter* mMediaCenter;
    Logging* mLogging;
    GameState* mCurrentState;
    GameState* mNextState;
    std::int32_t mStatePhase;
    std::int32_t mExitCode;
    WafArchiveManager* mWafArchiveManager;
};
