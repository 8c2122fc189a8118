#pragma once
// How many processors quorvane-cli may use: the ones its affinity mask lets
// it run on, fewer where a control group's CPU quota allows less time than
// that (a container's, a service's). A machine may show 15 processors to a
// process that a quota holds to 2; threads past the quota only wait.
// Nothing here allocates.

#include <string_view>

unsigned UsableProcessors();

// The processors a quota allows, rounded up; 0 when there is none. cpu.max
// of cgroup v2 is "QUOTA PERIOD" or "max PERIOD"; cgroup v1 gives the two
// numbers in two files, -1 for none.
unsigned ProcessorsOfCpuMax(std::string_view cpuMax);
unsigned ProcessorsOfQuota(std::string_view quota, std::string_view period);

// The control group of the process in the unified hierarchy, from
// /proc/self/cgroup ("0::/PATH"); empty when it has none there.
std::string_view UnifiedGroup(std::string_view procSelfCgroup);
