// Batches textured 2D quads between begin and end and draws them with one
// glDrawElements per texture. A full batch or a texture beyond the batch
// count draws what is collected and carries on in the same run.
#pragma once

#include "widget/Src/Base/singleton.h"

#include <cstdint>

class AnimatedModel2DRender : public Singleton<AnimatedModel2DRender, Tag_Singleton_Manual> {
public:
    static int const MAX_TEXTURE_SWAP = 10;
    static int const MAX_VERTEX_NUM = 6000;
    // A batch drawn must hold fewer than MAX_VERTEX_NUM vertices.
    static int const MAX_QUAD_NUM = (MAX_VERTEX_NUM - 1) / 4;

    struct BatchBuffer {
        BatchBuffer();
        ~BatchBuffer();
        BatchBuffer(BatchBuffer const&) = delete;
        BatchBuffer& operator=(BatchBuffer const&) = delete;

        void init();
        // Cursors back to the starts.
        void rewind();
        int vertexCount() const { return static_cast<int>((vertexCursor - vertexData) / 2); }

        std::int32_t* vertexData;    // 2 x 16.16 per vertex
        std::int32_t* texCoordData;  // 2 x 16.16 per vertex
        std::uint8_t* colorData;     // R, G, B, A per vertex
        std::int32_t* vertexCursor;
        std::int32_t* texCoordCursor;
        std::uint8_t* colorCursor;
        unsigned textureId;
    };

    // Needs a current GL context.
    AnimatedModel2DRender();
    ~AnimatedModel2DRender();
    AnimatedModel2DRender(AnimatedModel2DRender const&) = delete;
    AnimatedModel2DRender& operator=(AnimatedModel2DRender const&) = delete;

    // 0 (nothing changed) when a run is open, else 1.
    int begin(int useColor, int useTexture);
    // Selects or opens the batch of texID (never 0) for the next quads.
    int swapTexture(unsigned texID);
    // Draws the run's batches and closes it.
    void end();

    // The batch that receives the next quad, with room for it: a full batch
    // is drawn first. Writers append 4 vertices at its cursors.
    BatchBuffer& quadBatch();
    // Appends one quad: 8 position and 8 texture coordinates (16.16), and in
    // a coloured run 16 colour bytes (may be null otherwise).
    void addQuad(std::int32_t const* positions, std::int32_t const* texCoords, std::uint8_t const* colours);

    int isBegun() const { return isBegin; }
    int getUsedBatchCount() const { return usedBatchCount; }
    int getCurrentBatch() const { return currentBatch; }
    BatchBuffer const& getBatch(int index) const { return batches[index]; }

private:
    // Draws the batches in use and empties them, keeping the run and the
    // current texture.
    void flush();
    void drawBatches();

    unsigned vertexBuffer;
    unsigned texCoordBuffer;
    unsigned indexBuffer;
    unsigned colorBuffer;
    int isBegin;
    int usedBatchCount;
    int currentBatch;
    int useColor;
    int useTexture;
    BatchBuffer batches[MAX_TEXTURE_SWAP];
};
