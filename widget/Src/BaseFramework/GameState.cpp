/*
 * Queues pushes and pops of scenes and applies them, in queue order, at the start of the next
 * Update. ResolveOpt moves each operation into mCurrentOp, and it is then dispatched to ApplyPush
 * or ApplyPop and cleared. mLastOp records the kind last applied. Updates and draws walk the stack
 * from bottom to top and skip entries whose mode excludes them. ExitState exits every scene and
 * empties the stack and the queue.
 */
#include "widget/Src/BaseFramework/GameState.h"

namespace {

// mCurrentOp holds this cleared operation whenever no operation is being dispatched.
const GameState::OptSeqUnit kNoOp = {nullptr, ERA_None, GameState::EOC_None};

bool Updates(std::int32_t mode)
{
    return mode == ERA_Update || mode == ERA_UpdateRender;
}

bool Draws(std::int32_t mode)
{
    return mode == ERA_Render || mode == ERA_UpdateRender;
}

}  // namespace

GameState::GameState() : mCurrentTickScene(nullptr), mLastOp(EOC_Idle), mCurrentOp(kNoOp) {}

GameState::~GameState() = default;

void GameState::EnterState() {}

bool GameState::ProcessTransition()
{
    return true;
}

void GameState::PushScene(IScene* scene, EReservedAction action)
{
    mPendingOps.push_back(OptSeqUnit{scene, action, EOC_Push});
}

void GameState::PopScene()
{
    mPendingOps.push_back(OptSeqUnit{nullptr, ERA_None, EOC_Pop});
}

bool GameState::ResolveOpt(std::list<OptSeqUnit>& ops)
{
    if (ops.empty()) {
        mCurrentOp = kNoOp;
        return false;
    }
    mCurrentOp = ops.front();
    ops.pop_front();
    if (mCurrentOp.code == EOC_Pop && mSceneStack.empty()) {
        mCurrentOp = kNoOp;
        return false;
    }
    return true;
}

void GameState::Update(float seconds)
{
    if (mPendingOps.empty()) {
        // A frame with nothing queued only updates the stack (and allocates nothing).
        mCurrentOp = OptSeqUnit{nullptr, ERA_None, EOC_Update};
        mLastOp = EOC_Update;
        UpdateStack(seconds);
        mCurrentOp = kNoOp;
        return;
    }
    // Operations queued while this update runs wait for the next frame.
    std::list<OptSeqUnit> ops;
    ops.swap(mPendingOps);
    // A pop on an empty stack drops the rest of the frame's queue.
    while (ResolveOpt(ops)) {
        // Only the frame's final operation lets the new top run Update, and the rest of the stack
        // is not updated on such frames. For example, a queue of Push A then Push B enters both
        // scenes, but updates only B, once.
        bool const last = ops.empty();
        switch (mCurrentOp.code) {
        case EOC_Pop:
            ApplyPop(seconds, last);
            break;
        case EOC_Update:
            mLastOp = EOC_Update;
            UpdateStack(seconds);
            break;
        case EOC_Push:
            ApplyPush(seconds, last);
            break;
        default:
            mLastOp = mCurrentOp.code;
            break;
        }
        mCurrentOp = kNoOp;
    }
    mCurrentOp = kNoOp;
}

void GameState::ApplyPop(float seconds, bool last)
{
    mLastOp = EOC_Pop;
    // Here mCurrentTickScene is the top being removed, because every push, and every pop that
    // leaves scenes on the stack, sets it to the new top.
    if (mCurrentTickScene != nullptr) {
        mCurrentTickScene->ExitScene();
    }
    mSceneStack.pop_front();
    if (mSceneStack.empty()) {
        return;  // mCurrentTickScene keeps the scene that was exited
    }
    SceneEntry& top = mSceneStack.front();
    // The uncovered scene returns to full update and draw, whatever mode the push gave it.
    top.mode = ERA_UpdateRender;
    mCurrentTickScene = top.scene;
    mCurrentTickScene->ResumeScene();
    if (last) {
        mCurrentTickScene->Update(seconds);
    }
}

void GameState::ApplyPush(float seconds, bool last)
{
    mLastOp = EOC_Push;
    if (!mSceneStack.empty()) {
        // The covered scene takes the push's action as its mode; for example, ERA_Render keeps it
        // drawn under the new scene but no longer updated.
        mSceneStack.front().mode = mCurrentOp.action;
    }
    mSceneStack.push_front(SceneEntry{mCurrentOp.scene, ERA_UpdateRender});
    if (mCurrentTickScene != nullptr) {
        // The old top is suspended before the new scene's EnterScene runs.
        mCurrentTickScene->SuspendScene();
    }
    mCurrentTickScene = mCurrentOp.scene;
    mCurrentTickScene->EnterScene();
    if (last) {
        mCurrentTickScene->Update(seconds);
    }
}

void GameState::UpdateStack(float seconds)
{
    // Reverse iteration visits the bottom of the stack first, so the top scene updates last.
    for (auto entry = mSceneStack.rbegin(); entry != mSceneStack.rend(); ++entry) {
        if (Updates(entry->mode)) {
            entry->scene->Update(seconds);
        }
    }
}

void GameState::Render()
{
    // Bottom first means the top scene is drawn last, over the scenes it covers.
    for (auto entry = mSceneStack.rbegin(); entry != mSceneStack.rend(); ++entry) {
        if (Draws(entry->mode)) {
            entry->scene->Render();
        }
    }
}

void GameState::ExitState()
{
    for (SceneEntry& entry : mSceneStack) {
        entry.scene->ExitScene();
    }
    mSceneStack.clear();
    // Pushes and pops still queued are dropped without being applied.
    mPendingOps.clear();
    mLastOp = EOC_Idle;
    mCurrentTickScene = nullptr;
}
