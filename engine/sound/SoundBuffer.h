// The decoded samples of one ".wav" file, shared by every memory sound that
// plays it, by reference count. The last memory sound to release it deletes
// it. Its reader takes RIFF/WAVE files of PCM or IMA ADPCM (decoded to 16-bit
// PCM once, here); anything it cannot read leaves the buffer without data.
#pragma once

#include <cstdint>
#include <string>

namespace ka {

class SoundBuffer {
public:
    // Reads path; the new buffer holds the first reference.
    explicit SoundBuffer(std::string const& path);
    virtual ~SoundBuffer();
    SoundBuffer(SoundBuffer const&) = delete;
    SoundBuffer& operator=(SoundBuffer const&) = delete;

    void AddRef() { ++m_uRefCount; }
    // Drops a reference; at 0 the data are freed. Returns the count left: the
    // owner deletes the buffer when it is 0.
    std::uint32_t Release();

    // Format code: 0 mono 8-bit, 1 stereo 8-bit, 2 mono 16-bit, 3 stereo 16-bit.
    std::uint8_t GetFormatCode() const { return m_uFormatCode; }
    std::uint32_t GetRefCount() const { return m_uRefCount; }
    std::uint32_t GetSize() const { return m_uSize; }  // bytes
    std::uint32_t GetSampleRate() const { return m_uSampleRate; }
    void* GetData() const { return m_pData; }  // null when nothing was loaded
    // The file's "data" chunk claims more bytes than the file holds: the
    // buffer has what is there.
    bool IsCut() const { return m_bCut; }

    // The WAVE reader: on success *data is a new[] array of *size bytes. On
    // any failure *data stays null and *size 0; nothing is printed. rate and
    // formatCode change once a "fmt " chunk is read; *cut, when given, is set
    // when the "data" chunk is shorter in the file than its header says.
    static void LoadWavBuffer(std::string const& path, void** data, std::uint32_t* size, std::uint32_t* rate,
                              std::uint8_t* formatCode, bool* cut = nullptr);
    // Frees what LoadWavBuffer allocated; null is ignored.
    static void ReleaseWavBuffer(void* data);

private:
    std::uint8_t m_uFormatCode;
    bool m_bOwnsData;
    std::uint32_t m_uRefCount;
    std::uint32_t m_uSize;
    std::uint32_t m_uSampleRate;
    void* m_pData;
    bool m_bCut;
};

}  // namespace ka
