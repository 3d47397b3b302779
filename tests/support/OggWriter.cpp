/*
 * Encodes a mono 440 Hz sine tone at amplitude 0.3 into an Ogg Vorbis file with libvorbisenc,
 * writing each page straight to disk as it is produced. The three header packets are flushed to
 * pages before any audio goes in. The samples are then fed in blocks of up to 1024, and a final
 * zero-length write ends the stream. Each encoder object is set up, then cleared in reverse order,
 * whichever way the loop ends.
 */
#include "tests/support/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace testsupport {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

bool WritePage(FILE* file, ogg_page const& page)
{
    return std::fwrite(page.header, 1, page.header_len, file) == static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool WriteOggTone(std::string const& path, std::uint32_t msecs, std::uint32_t rate)
{
    // The deleter closes the file on every return path, including the early failures below.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    // One channel, variable bitrate at quality 0.1; on failure only the info struct exists yet, so
    // it alone is cleared.
    if (vorbis_encode_init_vbr(&info, 1, static_cast<long>(rate), 0.1f) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    bool ok = true;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Forces the header packets out onto pages before any audio packet is queued.
    while (ok && ogg_stream_flush(&stream, &page) != 0) {
        ok = WritePage(file.get(), page);
    }

    // Computed in 64 bits so msecs * rate cannot overflow; 2000 ms at 16000 Hz gives 32000
    // samples.
    std::uint64_t const total = static_cast<std::uint64_t>(msecs) * rate / 1000u;
    std::uint64_t written = 0;
    bool ended = false;
    while (ok && !ended) {
        // written never passes total, so this is 1024 until the remainder: 32000 samples are 31
        // chunks of 1024, then 256, then 0.
        long const chunk = static_cast<long>(std::min<std::uint64_t>(1024, total - written));
        if (chunk == 0) {
            // A zero-length write tells the encoder the input has ended, so it emits its last
            // packets with the end-of-stream mark; msecs of 0 reaches here at once.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** const buffer = vorbis_analysis_buffer(&dsp, chunk);
            for (long i = 0; i < chunk; ++i) {
                buffer[0][i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * (written + i) / rate));
            }
            vorbis_analysis_wrote(&dsp, chunk);
            written += static_cast<std::uint64_t>(chunk);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(file.get(), page);
                    // Stops the outer loop once the page carrying the end-of-stream mark has been
                    // written.
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        // If draining produced no end-of-stream page, force out whatever the stream still holds so
        // the loop cannot run past the end.
        if (chunk == 0 && !ended) {
            // Everything was handed in; flush what the stream still holds.
            while (ok && ogg_stream_flush(&stream, &page) != 0) {
                ok = WritePage(file.get(), page);
            }
            ended = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

}  // namespace testsupport
