// Base of the directors that move a 3D camera once a frame: the owner calls
// HandleInput and Update(ms) each frame. Angles are 16.16 degrees, distances
// 16.16 world units.
#pragma once

#include <cstdint>

namespace ka {
class Camera3D;
}

namespace kafw {

// The camera is not owned and must outlive its use here; null until set.
class Director {
public:
    Director();
    virtual ~Director();
    Director(Director const&) = delete;
    Director& operator=(Director const&) = delete;

    // Both empty here.
    virtual void HandleInput();
    virtual void Update(std::uint32_t deltaMs);
    virtual void SetCamera(ka::Camera3D* camera);

    ka::Camera3D* GetCamera() const { return m_pCamera; }

protected:
    ka::Camera3D* m_pCamera;
};

}  // namespace kafw
