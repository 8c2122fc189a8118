// How many processors the terminal front end takes itself to have, and that
// its table's writer starts no more threads than that.

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "cli/usable_processors.h"
#include "table/threads.h"

namespace {
TEST(UsableProcessors, QuotasReadAsTheKernelWritesThem) {
    const struct {
        std::string_view cpuMax;
        unsigned processors;
    } cpuMax[] = {
        {"max 100000\n", 0}, {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000\n", 1},
        {"100000 100000\n", 1}, {"", 0}, {"max", 0}, {"abc 100000\n", 0}, {"200000 0\n", 0},
    };
    for (const auto& c : cpuMax) EXPECT_EQ(ProcessorsOfCpuMax(c.cpuMax), c.processors) << c.cpuMax;

    const struct {
        std::string_view quota, period;
        unsigned processors;
    } legacy[] = {
        {"-1\n", "100000\n", 0}, {"400000\n", "100000\n", 4}, {"250000", "100000", 3}, {"", "", 0},
    };
    for (const auto& c : legacy) EXPECT_EQ(ProcessorsOfQuota(c.quota, c.period), c.processors) << c.quota;

    const struct {
        std::string_view file, group;
    } groups[] = {
        {"0::/\n", "/"},
        {"12:cpu,cpuacct:/docker/1\n0::/system.slice/job.service\n", "/system.slice/job.service"},
        {"9:name=systemd:/\n8:pids:/\n", ""},
        {"", ""},
    };
    for (const auto& c : groups) EXPECT_EQ(UnifiedGroup(c.file), c.group) << c.file;
}

TEST(UsableProcessors, NeverMoreThanTheAffinityAllows) {
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_GE(UsableProcessors(), 1u);
    EXPECT_LE(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&set)));
}

TEST(Threads, OneCapAndAtLeastOne) {
    const struct {
        unsigned processors, threads;
    } cases[] = {{1, 1}, {2, 2}, {MaxThreads, MaxThreads}, {64, MaxThreads}};
    for (const auto& c : cases) {
        SetUsableProcessors(c.processors);
        EXPECT_EQ(Threads(), c.threads) << c.processors;
    }
    SetUsableProcessors(0);
    EXPECT_GE(Threads(), 1u);
}

// The threads of the front end writing a large table into a pipe that is
// not read, so that it waits with all it started, on the first processors
// of this process's own.
int ThreadsWhileWriting(int processors) {
    cpu_set_t own;
    if (sched_getaffinity(0, sizeof own, &own) != 0) return -1;
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int k = 0, given = 0; k < CPU_SETSIZE && given < processors; ++k) {
            if (CPU_ISSET(k, &own)) {
                CPU_SET(k, &set);
                ++given;
            }
        }
        if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(126);
        dup2(out[1], 1);
        close(out[0]);
        execl(QUORVANE_CLI, QUORVANE_CLI, "a^b^c^d^e^g^h^i^j^k^l^m^n^o^p^q^r^s^u^v", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Once the pipe is full every thread has started and waits.
    int threads = -1;
    for (int tries = 0; tries < 50; ++tries) {
        usleep(20000);
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Threads:")) threads = std::stoi(line.substr(8));
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(out[0]);
    return threads;
}

TEST(UsableProcessors, TheTableIsWrittenOnAsManyThreadsAsProcessors) {
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(ThreadsWhileWriting(1), 1);  // no worker: the one thread writes
    if (CPU_COUNT(&set) < 3) GTEST_SKIP() << "the rest needs three processors";
    // Three workers and the writer, unless a quota allows fewer.
    const unsigned allowed = std::min(3u, UsableProcessors());
    EXPECT_EQ(ThreadsWhileWriting(3), allowed < 2 ? 1 : static_cast<int>(allowed) + 1);
}
}  // namespace
