#pragma once
// How many threads the answers may use, and running work on them.

#include <algorithm>
#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// A WebAssembly build without threads reports the browser's cores yet can
// start no thread: it has one.
inline unsigned MachineThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

// Runs work(0) on the calling thread and work(1) to work(workers - 1) on
// threads of their own, and returns when all have ended. A thread that
// cannot be started is left out, so the workers must share out what there
// is to do as they go (taking items from one counter). work must not throw.
template <class Work>
void RunOnThreads(std::size_t workers, const Work& work) {
    std::vector<std::thread> started;
    started.reserve(workers);
    for (std::size_t k = 1; k < workers; ++k) {
        try {
            started.emplace_back([&work, k] { work(k); });
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    work(0);
    for (std::thread& thread : started) thread.join();
}
