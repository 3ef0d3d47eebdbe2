// A slow disk for the benchmarks, preloaded into a program (LD_PRELOAD): every fsync and
// fdatasync waits PLYTKON_FSYNC_MS milliseconds (50 unless set) before it syncs, as a laptop's
// slow disk or an SD card does, so that a benchmark can show what a window does meanwhile.

#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

namespace {

using Sync = int (*)(int);

void Wait()
{
    static const long milliseconds = [] {
        const char* set = std::getenv("PLYTKON_FSYNC_MS");
        return set != nullptr ? std::atol(set) : 50L;
    }();
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0) {
    }
}

Sync Next(const char* name) { return reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" int fsync(int descriptor)
{
    static const Sync real = Next("fsync");
    Wait();
    return real(descriptor);
}

extern "C" int fdatasync(int descriptor)
{
    static const Sync real = Next("fdatasync");
    Wait();
    return real(descriptor);
}
