/*
 * Reads a whole file into a byte vector through File, copying its buffer and releasing it
 * afterwards.
 */
#include "widget/Src/AnimatedSprite/SpriteFileReader.h"

#include "widget/Src/File/File.h"

bool LoadSpriteFileBytes(char const* path, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    File file;
    if (!file.open(path, "rb")) {
        return false;
    }
    File::FBuffer buffer;
    if (file.readFile2Buf(&buffer)) {
        bytes.assign(buffer.data, buffer.data + buffer.size);
        File::releaseFileBuf(&buffer);
    }
    return true;
}
