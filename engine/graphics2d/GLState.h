// A debugging mirror of GL state: capability flags and client arrays that an
// owner writes, and copies of the model-view, projection and texture matrices
// read back from GL. It can describe its flags as text. Nothing in the game
// creates one; it is a tool kept beside the GL wrappers.
#pragma once

#include "engine/graphics2d/StateMatrix4x4.h"

#include <cstdint>
#include <vector>

namespace ka {

class GLState {
public:
    // Indexes of m_bFlags, in the order the flag text lists them.
    enum eFlag {
        eAlphaTest, eBlend, eColorLogicOp, eClipPlanes, eColorMaterial, eCullFace, eDepthTest, eDither, eFog,
        eLight0, eLight1, eLight2, eLight3, eLight4, eLight5, eLight6, eLight7, eLighting, eLineSmooth,
        eMultisample, eNormalize, ePointSmooth, ePointSprite, ePolygonOffsetFill, eRescaleNormal,
        eSampleAlphaToCoverage, eSampleAlphaToOne, eSampleCoverage, eScissorTest, eStencilTest, eTexture2D,
        eColorArray, eMatrixIndexArray, eNormalArray, ePointSizeArray, eTextureCoordArray, eVertexArray,
        eWeightArray,
        kFlagCount
    };

    // Flags false, stacks empty, mode GL_MODELVIEW, then InitStacks.
    GLState();

    // When GL's model-view stack is one deep, copies its matrix onto ours.
    void InitStacks();
    // Makes mode current and names it ("GL_MODELVIEW", "GL_PROJECTION",
    // "GL_TEXTURE", else "(Unknown matrix mode)").
    void glGetMatrixMode(std::uint32_t mode);
    // Appends GL's current matrix of that mode to its stack; other modes: nothing.
    void PushMatrix(std::uint32_t mode);
    // Removes the last matrix of that mode's stack, if any; other modes: nothing.
    void PopMatrix(std::uint32_t mode);
    // Replaces the top of the current mode's stack by the identity (pushes one
    // onto an empty stack).
    void SetIdentity();
    // Replaces the top of the current mode's stack by GL's current matrix.
    void Update();
    // Fills the flag text with "NAME, " for every set flag, in flag order.
    void UpdateFlagString();
    // Kept for callers; does nothing.
    void SetMatrix(std::vector<StateMatrix4x4>& stack, StateMatrix4x4 matrix);

    char const* GetMatrixModeName() const { return m_szMatrixModeName; }
    char const* GetFlagText() const { return m_szFlagText; }
    std::uint32_t GetMatrixMode() const { return m_uMatrixMode; }
    // The stack of mode; an unknown mode gives the model-view stack.
    std::vector<StateMatrix4x4> const& GetStack(std::uint32_t mode) const;

    bool m_bFlags[kFlagCount];  // written by the owner; no operation sets them

private:
    // The stack of mode, or null for an unknown mode.
    std::vector<StateMatrix4x4>* FindStack(std::uint32_t mode);

    char m_szMatrixModeName[32];
    char m_szFlagText[512];
    std::uint32_t m_uMatrixMode;
    std::vector<StateMatrix4x4> m_ModelViewStack;
    std::vector<StateMatrix4x4> m_ProjectionStack;
    std::vector<StateMatrix4x4> m_TextureStack;
};

}  // namespace ka
