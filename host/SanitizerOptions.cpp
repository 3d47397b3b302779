// The host's defaults under the sanitizers (built only with KA_SANITIZE or
// KA_FUZZ), linked into every program of the tree: the test programs, the
// fuzz replays, the libFuzzer programs and the tools load the GL driver
// in-process as well.
//
// The GL driver's shader compiler keeps thread-local data in a block that
// glibc mallocs on first use. When such a block starts 16 bytes into a page,
// this sanitizer runtime takes the 16 bytes before it for the header older
// glibc put there; they are the allocator's chunk header, so the recorded
// range is garbage and the leak check at exit crashes scanning it ("Tracer
// caught signal 11"), in whichever run the block happens to land there.
// Without that record the leak check still scans those blocks: it treats
// everything the dynamic linker allocated as a root.
extern "C" char const* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
