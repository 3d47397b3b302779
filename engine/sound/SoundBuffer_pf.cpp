// The buffer's life: made by reading a file, freed with its last reference.
#include "engine/sound/SoundBuffer.h"

namespace ka {

// These defaults (rate 16000, format code 2) stay when the file has no readable fmt chunk.
SoundBuffer::SoundBuffer(std::string const& path)
    : m_uFormatCode(2), m_bOwnsData(false), m_uRefCount(0), m_uSize(0), m_uSampleRate(16000), m_pData(nullptr),
      m_bCut(false)
{
    LoadWavBuffer(path, &m_pData, &m_uSize, &m_uSampleRate, &m_uFormatCode, &m_bCut);
    // Set even when loading failed; delete[] on a null m_pData does nothing.
    m_bOwnsData = true;
    AddRef();
}

SoundBuffer::~SoundBuffer()
{
    if (m_bOwnsData) {
        ReleaseWavBuffer(m_pData);
    }
}

std::uint32_t SoundBuffer::Release()
{
    if (m_uRefCount > 0) {
        --m_uRefCount;
    }
    if (m_uRefCount == 0) {
        // Only the data are freed; the owner deletes the buffer on a return of 0, and the
        // destructor then finds m_pData null.
        ReleaseWavBuffer(m_pData);
        m_pData = nullptr;
        m_uSize = 0;
    }
    return m_uRefCount;
}

void SoundBuffer::ReleaseWavBuffer(void* data)
{
    delete[] static_cast<std::uint8_t*>(data);
}

}  // namespace ka
