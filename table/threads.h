#pragma once
// The core's one thread policy. A front end says once how many processors it
// may use; every threaded part of the core (the table's parallel writer, the
// answers' table and row counter) takes its number of threads from Threads(),
// under one cap, and does its work on fewer, down to the calling thread
// alone, when no thread can be started.

#include <cstddef>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// Beyond this many threads, starting and stopping them costs about what they save.
inline constexpr unsigned MaxThreads = 8;

// Called once, before any work, by a front end that knows better than the
// machine's count (a quota, an affinity mask); 0 keeps the machine's count.
void SetUsableProcessors(unsigned processors);

// The threads one part of the work may use: from 1 to MaxThreads. Until a
// front end says otherwise, the processors the machine reports; one in a
// WebAssembly build without threads, which reports the browser's cores yet
// can start no thread.
unsigned Threads();

// Runs work(0) on the calling thread and work(1) to work(workers - 1) on
// threads of their own, and returns when all have ended. A thread that
// cannot be started is left out, so the workers must share out what there
// is to do as they go (taking items from one counter). work must not throw.
template <class Work>
void RunOnThreads(std::size_t workers, const Work& work) {
    std::vector<std::thread> started;
    try {
        started.reserve(workers);
    } catch (const std::bad_alloc&) {
        workers = 1;
    }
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
