// How a batch of triangles sharing one material is drawn: Begin sets up the
// OpenGL ES vertex arrays and render state for the material, the draws turn
// model key frames (or ready world-tile vertices) into triangles, End takes
// the state down. The renderer calls Begin once per batch, then any number of
// draws, then End, one render function at a time, on the drawing thread.
// Every model draw flushes what it wrote before it returns.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <string>

namespace ka {

class MaterialInstance;
class ModelInstance;
class WorldTileInstance;
struct MeshRenderData;
struct ModelSubMesh;
struct TileSubMesh;

class RenderFunction {
public:
    virtual ~RenderFunction() = default;

    // Sets the state for materialInstance's current material and takes
    // buffer (bufferSize bytes, at least one triangle) as scratch space.
    virtual void Begin(MaterialInstance* materialInstance, unsigned char* buffer, std::uint32_t bufferSize) = 0;
    // Takes down what Begin set for the features and forgets the material
    // instance and the buffer. Draws nothing.
    virtual void End() = 0;
    // One sub-mesh in one key frame, placed by instance's transformation.
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* frame) = 0;
    // Between two key frames; factor is the weight of first.
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first,
                      MeshRenderData const* second, Fixed factor) = 0;
    // Between two poses of two key frames each; blend is the weight of the
    // first pose.
    virtual void Draw(ModelInstance const* instance, ModelSubMesh const* subMesh, MeshRenderData const* first1,
                      MeshRenderData const* second1, Fixed factor1, MeshRenderData const* first2,
                      MeshRenderData const* second2, Fixed factor2, Fixed blend) = 0;
    // One world-tile sub-mesh from its vertices in the tile's loaded block.
    virtual void Draw(WorldTileInstance const* tile, TileSubMesh const* subMesh, unsigned char const* vertices) = 0;
    // The names of the features that are on, each followed by a blank.
    virtual std::string GetDescription() const = 0;

protected:
    RenderFunction() = default;
    RenderFunction(RenderFunction const&) = default;
    RenderFunction& operator=(RenderFunction const&) = default;
};

}  // namespace ka
