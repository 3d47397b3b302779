// The matrices that level scenes draw their world in: the view's orthographic
// projection (near 0, far -1000) and the camera's offset, pushed on both GL
// stacks and popped again afterwards.
#pragma once

namespace ka {
class Camera;
class Window;
}  // namespace ka

namespace kafw {
namespace WorldSpace {

// Pushes both matrices; the model-view stack is current afterwards.
void Push(ka::Window const& view, ka::Camera& camera);
// Pops both; the model-view stack is current afterwards.
void Pop();

}  // namespace WorldSpace
}  // namespace kafw
