#pragma once
// The core's one thread policy. A front end says once how many processors it
// may use; every threaded part of the core (the table's parallel writer, the
// answers' table and row counter) takes its number of threads from Threads(),
// under one cap, and does its work on fewer, down to the calling thread
// alone, when no thread can be started.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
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

// visit(i) for each i below count, on up to workers threads (as RunOnThreads)
// taking the items from one counter: the visits must not depend on one
// another. Once a visit throws, no item is started after it; when all have
// ended, the failure of the lowest item that failed is thrown.
template <class Visit>
void ForEachOnThreads(std::size_t workers, std::size_t count, const Visit& visit) {
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> failures(count);
    RunOnThreads(std::max<std::size_t>(1, std::min(workers, count)), [&](std::size_t) {
        for (std::size_t i; (i = next++) < count;) {
            try {
                visit(i);
            } catch (...) {
                failures[i] = std::current_exception();
                next = count;
            }
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}
