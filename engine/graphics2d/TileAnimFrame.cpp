/*
 * Walks the layer blocks of one frame's tile data for drawing. ResetCursor points at the first
 * block, NextLayer steps block by block up to the sequence entry's layer block count, and
 * ClearCursor or ForgetFrame drop the cursor. ResetCursor needs m_pSequenceEntry and m_pTileData
 * set first.
 */
#include "engine/graphics2d/TileAnimFrame.h"

namespace ka {

// Starts with no frame, a cleared cursor (both indices kNoIndex) and zero tile sizes.
TileAnimFrame::TileAnimFrame(TileAnimData& data)
    : m_Data(data),
      m_pTileData(nullptr),
      m_pLayer(nullptr),
      m_pSequenceEntry(nullptr),
      m_pTilePositions(nullptr),
      m_pTileTexCoords(nullptr),
      m_pFrameEntry(nullptr),
      m_uLayerIndex(kNoIndex),
      m_uTileIndex(kNoIndex),
      m_TileUSize(),
      m_TileVSize()
{
}

TileAnimFrame::~TileAnimFrame() = default;

void TileAnimFrame::UnloadOffscreenResources()
{
}

FixedPoint<long, 16u> TileAnimFrame::GetTileUSize() const
{
    return m_TileUSize;
}

FixedPoint<long, 16u> TileAnimFrame::GetTileVSize() const
{
    return m_TileVSize;
}

void TileAnimFrame::ResetCursor()
{
    // With no sequence, no layer blocks or no tile data there is nothing to walk, so the cursor
    // stays cleared.
    if (m_pSequenceEntry == nullptr || m_pSequenceEntry->m_uLayerBlockCount == 0 || m_pTileData == nullptr) {
        ClearCursor();
        return;
    }
    m_pLayer = m_pTileData;
    m_pTilePositions = TexFile::TilePositions(m_pLayer);
    m_pTileTexCoords = TexFile::TileTexCoords(m_pLayer);
    m_uLayerIndex = 0;
    m_uTileIndex = 0;
}

void TileAnimFrame::ClearCursor()
{
    m_pLayer = nullptr;
    m_pTilePositions = nullptr;
    m_pTileTexCoords = nullptr;
    m_uLayerIndex = kNoIndex;
    m_uTileIndex = kNoIndex;
}

void TileAnimFrame::NextLayer()
{
    // A cleared or finished cursor stays put, so extra calls after the last block do nothing.
    if (m_pLayer == nullptr) {
        return;
    }
    // Example: with 3 blocks, calls from index 0 reach 1 and 2; the third sets index 3 and nulls
    // the pointers.
    ++m_uLayerIndex;
    m_uTileIndex = 0;
    // Stepping past the last block would read a tile count that is not there.
    if (m_uLayerIndex >= m_pSequenceEntry->m_uLayerBlockCount) {
        m_pLayer = nullptr;
        m_pTilePositions = nullptr;
        m_pTileTexCoords = nullptr;
        return;
    }
    m_pLayer = TexFile::NextLayer(m_pLayer);
    m_pTilePositions = TexFile::TilePositions(m_pLayer);
    m_pTileTexCoords = TexFile::TileTexCoords(m_pLayer);
}

void TileAnimFrame::ForgetFrame()
{
    m_pFrameEntry = nullptr;
    m_pSequenceEntry = nullptr;
    m_pTileData = nullptr;
    // Clears the cursor too, since its pointers lead into the forgotten frame's tile data.
    ClearCursor();
}

}  // namespace ka
