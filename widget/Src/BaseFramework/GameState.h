// A game state with its stack of scenes. Scenes never change the stack
// directly: PushScene and PopScene queue operations that the state applies,
// in order, at the start of its next update.
#pragma once

#include "widget/Src/BaseFramework/IScene.h"

#include <cstdint>
#include <list>

class GameState {
public:
    enum EOptCode {
        EOC_None = 0,
        EOC_Idle = 1,  // after construction and ExitState
        EOC_Push = 2,
        EOC_Pop = 4,
        EOC_Update = 5,
    };

    struct OptSeqUnit {
        IScene* scene;
        EReservedAction action;
        std::int32_t code;
    };

    struct SceneEntry {
        IScene* scene;
        std::int32_t mode;  // an EReservedAction value
    };

    GameState();
    virtual ~GameState();

    virtual void EnterState();
    // Exits every stacked scene, top first; the scenes are not deleted.
    virtual void ExitState();
    virtual bool ProcessTransition();
    virtual void Update(float seconds);
    virtual void Render();

    bool needRender() const { return !mSceneStack.empty(); }
    IScene* GetCurrentTickScene() const { return mCurrentTickScene; }

    // action: the mode the scene now on top keeps while the new one covers it.
    void PushScene(IScene* scene, EReservedAction action);
    void PopScene();

    // Moves the front operation into mCurrentOp; false (and cleared) when there
    // is none, or when it is a pop on an empty stack.
    bool ResolveOpt(std::list<OptSeqUnit>& ops);

protected:
    std::list<SceneEntry> mSceneStack;  // front = top
    std::list<OptSeqUnit> mPendingOps;
    IScene* mCurrentTickScene;
    std::int32_t mLastOp;
    OptSeqUnit mCurrentOp;

private:
    void ApplyPop(float seconds, bool last);
    void ApplyPush(float seconds, bool last);
    void UpdateStack(float seconds);
};
