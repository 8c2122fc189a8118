#pragma once
// How many threads the answers may use.

#include <algorithm>
#include <thread>

// A WebAssembly build without threads reports the browser's cores yet can
// start no thread: it has one.
inline unsigned MachineThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}
