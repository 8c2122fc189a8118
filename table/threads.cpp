#include "table/threads.h"

#include <algorithm>
#include <atomic>

namespace {
unsigned MachineProcessors() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::thread::hardware_concurrency();
#endif
}

std::atomic<unsigned> usable{0};  // 0: the machine's count
}  // namespace

void SetUsableProcessors(unsigned processors) { usable = processors; }

unsigned Threads() {
    const unsigned processors = usable ? usable.load() : MachineProcessors();
    return std::clamp(processors, 1u, MaxThreads);
}
