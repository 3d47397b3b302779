/*
 * Collects 2D quads for up to ten textures in CPU-side batch buffers and draws each batch through
 * one shared set of GL buffers. begin resets every batch, swapTexture chooses the batch for a
 * texture, addQuad appends four vertices through quadBatch, and end draws the batches in use. A
 * full batch or an eleventh texture draws everything collected through flush and the run
 * continues. The three vertex buffers are sized for one batch and overwritten per batch, while the
 * static index buffer turns every four vertices into two triangles.
 */
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"

#include <GLES/gl.h>

#include <cstring>
#include <vector>

namespace {

// 6000 vertices of two 32-bit fixed-point values: 6000 * 2 * 4 = 48000 bytes, used for positions
// and texture coordinates alike.
std::size_t const kPositionBytes = AnimatedModel2DRender::MAX_VERTEX_NUM * 2 * sizeof(std::int32_t);
std::size_t const kColourBytes = AnimatedModel2DRender::MAX_VERTEX_NUM * 4;
static_assert(kPositionBytes == 48000, "positions and texture coordinates take 48000 bytes a batch");
static_assert(kColourBytes == 24000, "colours take 24000 bytes a batch");
// 6000 / 4 quads, enough for the 1499 a batch can hold; the largest index, 5999, fits in 16 bits.
int const kIndexedQuads = 1500;

// Leaves the new buffer bound to target; the constructor unbinds both targets afterwards.
GLuint MakeBuffer(GLenum target, std::size_t size, void const* data, GLenum usage)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    return name;
}

}  // namespace

AnimatedModel2DRender::BatchBuffer::BatchBuffer()
    : vertexData(nullptr),
      texCoordData(nullptr),
      colorData(nullptr),
      vertexCursor(nullptr),
      texCoordCursor(nullptr),
      colorCursor(nullptr),
      textureId(0)
{
}

AnimatedModel2DRender::BatchBuffer::~BatchBuffer()
{
    delete[] vertexData;
    delete[] texCoordData;
    delete[] colorData;
}

void AnimatedModel2DRender::BatchBuffer::init()
{
    if (vertexData == nullptr) {
        vertexData = new std::int32_t[MAX_VERTEX_NUM * 2];
        texCoordData = new std::int32_t[MAX_VERTEX_NUM * 2];
        colorData = new std::uint8_t[MAX_VERTEX_NUM * 4];
    }
    rewind();
}

void AnimatedModel2DRender::BatchBuffer::rewind()
{
    vertexCursor = vertexData;
    texCoordCursor = texCoordData;
    colorCursor = colorData;
}

AnimatedModel2DRender::AnimatedModel2DRender()
    : vertexBuffer(0),
      texCoordBuffer(0),
      indexBuffer(0),
      colorBuffer(0),
      isBegin(0),
      usedBatchCount(0),
      currentBatch(0),
      useColor(0),
      useTexture(1)
{
    vertexBuffer = MakeBuffer(GL_ARRAY_BUFFER, kPositionBytes, nullptr, GL_DYNAMIC_DRAW);
    texCoordBuffer = MakeBuffer(GL_ARRAY_BUFFER, kPositionBytes, nullptr, GL_DYNAMIC_DRAW);
    colorBuffer = MakeBuffer(GL_ARRAY_BUFFER, kColourBytes, nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint16_t> indices(kIndexedQuads * 6);
    // Quad q uses vertices 4q to 4q + 3 as triangles (0, 1, 2) and (2, 3, 0): q = 1 gives 4, 5, 6,
    // 6, 7, 4.
    for (int q = 0; q < kIndexedQuads; ++q) {
        std::uint16_t const b = static_cast<std::uint16_t>(q * 4);
        std::uint16_t const quad[6] = {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                       std::uint16_t(b + 3), b};
        std::memcpy(&indices[static_cast<std::size_t>(q) * 6], quad, sizeof quad);
    }
    indexBuffer = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(),
                             GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Every batch gets its arrays here, so later appends never allocate.
    for (BatchBuffer& batch : batches) {
        batch.init();
    }
}

AnimatedModel2DRender::~AnimatedModel2DRender()
{
    // Names still 0 were never created and are not passed to GL.
    GLuint const names[] = {vertexBuffer, texCoordBuffer, indexBuffer, colorBuffer};
    for (GLuint name : names) {
        if (name != 0) {
            glDeleteBuffers(1, &name);
        }
    }
}

int AnimatedModel2DRender::begin(int color, int texture)
{
    if (isBegin) {
        return 0;
    }
    // All ten batches are rewound, not only those used in the last run.
    for (BatchBuffer& batch : batches) {
        batch.rewind();
        batch.textureId = 0;
    }
    usedBatchCount = 0;
    useColor = color;
    useTexture = texture;
    isBegin = 1;
    currentBatch = 0;
    // An untextured run has one batch, used without swapTexture; a textured run has none until the
    // first swapTexture, and end draws nothing while none is in use.
    if (useTexture == 0) {
        usedBatchCount = 1;
    }
    return 1;
}

int AnimatedModel2DRender::swapTexture(unsigned texID)
{
    if (usedBatchCount == 0) {
        batches[0].textureId = texID;
        usedBatchCount = 1;
        currentBatch = 0;
        return 1;
    }
    // The current batch is checked before the search, which walks the used batches in order.
    if (batches[currentBatch].textureId == texID) {
        return 1;
    }
    for (int i = 0; i < usedBatchCount; ++i) {
        if (batches[i].textureId == texID) {
            currentBatch = i;
            return 1;
        }
    }
    if (usedBatchCount == MAX_TEXTURE_SWAP) {
        // No batch left: draw what is collected, and this texture opens the next round.
        flush();
        batches[0].textureId = texID;
        usedBatchCount = 1;
        currentBatch = 0;
        return 1;
    }
    batches[usedBatchCount].textureId = texID;
    currentBatch = usedBatchCount;
    ++usedBatchCount;
    return 1;
}

AnimatedModel2DRender::BatchBuffer& AnimatedModel2DRender::quadBatch()
{
    // The limit is MAX_QUAD_NUM * 4 = 5996 vertices, so a batch holding 1499 quads is flushed
    // before the next quad. The flush draws every used batch, not only this one, and the current
    // texture restarts in batch 0.
    if (batches[currentBatch].vertexCount() + 4 > MAX_QUAD_NUM * 4) {
        unsigned const texture = batches[currentBatch].textureId;
        flush();
        batches[0].textureId = texture;
        usedBatchCount = 1;
        currentBatch = 0;
    }
    return batches[currentBatch];
}

void AnimatedModel2DRender::addQuad(std::int32_t const* positions, std::int32_t const* texCoords,
                                    std::uint8_t const* colours)
{
    BatchBuffer& batch = quadBatch();
    std::memcpy(batch.vertexCursor, positions, 8 * sizeof(std::int32_t));
    batch.vertexCursor += 8;
    std::memcpy(batch.texCoordCursor, texCoords, 8 * sizeof(std::int32_t));
    batch.texCoordCursor += 8;
    // Colours are taken only in a coloured run; otherwise the colour cursor does not move.
    if (useColor && colours != nullptr) {
        std::memcpy(batch.colorCursor, colours, 16);
        batch.colorCursor += 16;
    }
}

void AnimatedModel2DRender::end()
{
    isBegin = 0;
    // The batches are not rewound here; the next begin does that.
    if (usedBatchCount == 0) {
        return;
    }
    drawBatches();
    usedBatchCount = 0;
}

void AnimatedModel2DRender::flush()
{
    drawBatches();
    for (int i = 0; i < usedBatchCount; ++i) {
        batches[i].rewind();
        batches[i].textureId = 0;
    }
    usedBatchCount = 0;
    currentBatch = 0;
}

void AnimatedModel2DRender::drawBatches()
{
    // Client state follows the run's flags and is set once for all batches.
    glDisableClientState(GL_NORMAL_ARRAY);
    if (useColor) {
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    if (useTexture) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Batches are drawn in index order, each uploaded to offset 0 of the shared buffers, so every
    // upload replaces the previous batch's data.
    for (int i = 0; i < usedBatchCount; ++i) {
        BatchBuffer const& batch = batches[i];
        int const n = batch.vertexCount();
        if (useTexture) {
            glBindTexture(GL_TEXTURE_2D, batch.textureId);
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // Each vertex takes two 4-byte values, 8 bytes; colours take 4 bytes a vertex.
        glBufferSubData(GL_ARRAY_BUFFER, 0, n * 8, batch.vertexData);
        glVertexPointer(2, GL_FIXED, 0, nullptr);
        if (useTexture) {
            glBindBuffer(GL_ARRAY_BUFFER, texCoordBuffer);
            glBufferSubData(GL_ARRAY_BUFFER, 0, n * 8, batch.texCoordData);
            glTexCoordPointer(2, GL_FIXED, 0, nullptr);
        }
        if (useColor) {
            glBindBuffer(GL_ARRAY_BUFFER, colorBuffer);
            glBufferSubData(GL_ARRAY_BUFFER, 0, n * 4, batch.colorData);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
        }
        // Six indices per complete quad: 1499 quads draw 8994 indices.
        glDrawElements(GL_TRIANGLES, (n / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    // Both buffer targets are unbound and the colour and texture-coordinate arrays disabled; the
    // vertex array and GL_TEXTURE_2D stay as set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
