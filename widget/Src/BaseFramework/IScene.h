// One scene of a game state's scene stack. Every operation does nothing by
// default; the transition ends at once.
#pragma once

class IScene {
public:
    virtual ~IScene() {}
    virtual void EnterScene() {}
    virtual void SuspendScene() {}
    virtual void ResumeScene() {}
    virtual void ExitScene() {}
    virtual void Update(float /*seconds*/) {}
    virtual void Render() {}
    virtual bool ProcessTransition() { return true; }
};

// What the stack does with a scene that is not on top; also a stack entry's mode.
enum EReservedAction {
    ERA_None = 0,           // neither updated nor drawn
    ERA_Update = 1,         // updated, not drawn
    ERA_Render = 2,         // drawn, not updated
    ERA_UpdateRender = 3,   // updated and drawn (the top always is)
};
