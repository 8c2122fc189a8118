#include "cli/usable_processors.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {
// A small file's text, at most size - 1 bytes; empty when it cannot be read.
std::string_view ReadSmallFile(const char* path, char* buffer, std::size_t size) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t got = ::read(fd, buffer, size - 1);
    ::close(fd);
    return got > 0 ? std::string_view(buffer, static_cast<std::size_t>(got)) : std::string_view{};
}

bool Number(std::string_view text, std::int64_t& value) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

unsigned Allowed(std::int64_t quota, std::int64_t period) {
    if (quota <= 0 || period <= 0) return 0;
    return static_cast<unsigned>(std::max<std::int64_t>(1, (quota + period - 1) / period));
}

// The least non-zero of two counts.
unsigned Fewer(unsigned a, unsigned b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

// The tightest cpu.max of the group and every group above it.
unsigned UnifiedQuota() {
    char text[4096];
    std::string_view group = UnifiedGroup(ReadSmallFile("/proc/self/cgroup", text, sizeof text));
    unsigned fewest = 0;
    while (!group.empty()) {
        char path[4200];
        std::snprintf(path, sizeof path, "/sys/fs/cgroup%.*s/cpu.max", static_cast<int>(group.size()), group.data());
        char cpuMax[64];
        fewest = Fewer(fewest, ProcessorsOfCpuMax(ReadSmallFile(path, cpuMax, sizeof cpuMax)));
        if (group == "/") break;
        const std::size_t slash = group.rfind('/');
        group = slash == 0 ? std::string_view("/") : group.substr(0, slash);
    }
    return fewest;
}

// cgroup v1's, at the root of the cpu hierarchy as the process sees it.
unsigned LegacyQuota() {
    char quota[32], period[32];
    return ProcessorsOfQuota(ReadSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_quota_us", quota, sizeof quota),
                             ReadSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_period_us", period, sizeof period));
}
}  // namespace

unsigned ProcessorsOfCpuMax(std::string_view cpuMax) {
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) return 0;
    std::int64_t quota = 0, period = 0;
    if (!Number(cpuMax.substr(0, space), quota) || !Number(cpuMax.substr(space + 1), period)) return 0;
    return Allowed(quota, period);
}

unsigned ProcessorsOfQuota(std::string_view quota, std::string_view period) {
    std::int64_t q = 0, p = 0;
    return Number(quota, q) && Number(period, p) ? Allowed(q, p) : 0;
}

std::string_view UnifiedGroup(std::string_view procSelfCgroup) {
    for (std::size_t at = 0; at < procSelfCgroup.size();) {
        std::size_t end = procSelfCgroup.find('\n', at);
        if (end == std::string_view::npos) end = procSelfCgroup.size();
        const std::string_view line = procSelfCgroup.substr(at, end - at);
        if (line.starts_with("0::/")) return line.substr(3);
        at = end + 1;
    }
    return {};
}

unsigned UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const unsigned affinity = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    return Fewer(affinity, Fewer(UnifiedQuota(), LegacyQuota()));
}
