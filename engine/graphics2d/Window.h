// Base of everything drawn in a frame: scene views, menus, pop-ups, the screen
// transition, the fader and the debug overlay. Owners create, open (through
// the window manager), close and delete their windows; the manager never
// deletes one.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {

class Screen;

class Window : public NoCopy, public RTTIBase {
public:
    // Window states. eOpening counts as open for Close and is left alone by
    // Open; nothing in the engine sets it, so a subclass may use it for a
    // window that is still on its way in.
    enum eWindowState { eClosed = 0, eOpening = 1, eOpen = 2 };

    static const TypeInfo typeInfo;  // "ka::Window"

    // Closed, at (0, 0), size (0, 0), depth 0, no screen, visible.
    Window();
    ~Window() override;
    TypeInfo const* GetTypeInfo() const override;

    // Called once per frame with the frame clock's delta in milliseconds.
    virtual void Update(std::uint32_t ms);
    virtual void Draw() = 0;
    // State := open unless it is eOpening or open already.
    virtual void Open();
    // State := closed when it is eOpening or open.
    virtual void Close();
    virtual std::uint32_t GetWindowState() const;
    virtual void SetSize(Vector2 const& size);
    virtual Vector2 GetSize() const;
    virtual void SetPosition(Vector2 const& position);
    virtual Vector2 GetPosition() const;
    virtual void SetDepth(FixedPoint<long, 16u> depth);
    virtual FixedPoint<long, 16u> GetDepth() const;
    virtual void SetVisible(bool visible);
    virtual bool GetVisible() const;
    // Stores the screen; a window still sized (0, 0) takes the whole pixels of
    // the screen's virtual rectangle as its size.
    virtual void SetScreen(Screen* screen);
    virtual Screen* GetScreen() const;
    // True when the window took the frame's input; the base takes none.
    virtual bool HandleInput();

    // When set, the window's orthographic projection has its origin at the
    // window's centre instead of its top-left corner.
    bool IsProjectionCentered() const { return m_bProjectionCentered; }
    void SetProjectionCentered(bool centered) { m_bProjectionCentered = centered; }

protected:
    std::uint32_t m_uState;
    Vector2 m_Position;
    Vector2 m_Size;
    FixedPoint<long, 16u> m_Depth;
    Screen* m_pScreen;  // not owned
    bool m_bVisible;
    bool m_bProjectionCentered;
};

}  // namespace ka
