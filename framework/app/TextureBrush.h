// A brush that stamps a disc textured with a repeating pattern; the pattern
// shifts with the stamp's position, so that overlapping stamps blend into one
// texture. Applies the scale, rotation and alpha parameters.
#pragma once

#include "engine/graphics2d/GLTexture.h"
#include "framework/app/Brush.h"

#include <cstdint>
#include <memory>

namespace kafw {

class TextureBrush : public Brush {
public:
    // An empty pattern texture (RGBA) and no mesh.
    TextureBrush();
    ~TextureBrush() override;

    // Loads name + ".tex" from the texture folders as the pattern; a missing
    // or broken file changes nothing.
    void SetTextureFromFile(char const* name);
    // Builds the disc: 32 rim vertices every 11.25 degrees and the centre.
    void SetRoundBrush(ka::Fixed radius);

    ka::Fixed GetRadius() const { return m_Radius; }
    ka::GLTexture const& GetPatternTexture() const { return m_Texture; }
    std::uint16_t GetVertexCount() const { return m_uVertexCount; }
    std::uint16_t GetTriangleCount() const { return m_uTriangleCount; }
    // x, y, z per vertex; s, t per vertex; three indices per triangle. Null without a mesh.
    std::int32_t const* GetVertices() const { return m_pVertices.get(); }
    std::int32_t const* GetTexCoords() const { return m_pTexCoords.get(); }
    std::uint8_t const* GetIndices() const { return m_pIndices.get(); }

protected:
    void ResetImpl() override;
    void PushBrushContext() override;
    void PopBrushContext() override;
    void DrawBrush(ka::Fixed x, ka::Fixed y) override;

private:
    ka::GLTexture m_Texture;
    ka::Fixed m_Radius;
    std::uint16_t m_uVertexCount;
    std::uint16_t m_uTriangleCount;
    std::unique_ptr<std::int32_t[]> m_pVertices;
    std::unique_ptr<std::int32_t[]> m_pTexCoords;
    std::unique_ptr<std::uint8_t[]> m_pIndices;
};

}  // namespace kafw
