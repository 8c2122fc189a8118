#include "cli/table_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/terminal_warnings.h"

namespace {
constexpr char TemporarySuffix[] = ".quorvane-tmp-XXXXXX";
constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int MaxLinks = 40;

// The new file a signal must take away with the process. Set and cleared only
// while the cleaned signals are held back.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
struct sigaction previousActions[std::size(CleanedSignals)];

extern "C" void RemovePendingAndDie(int signal) {
    if (pending) ::unlink(pendingPath);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // delivered as soon as the handler returns
}

// Holds the cleaned signals back for the life of the guard.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : CleanedSignals) sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

void CatchSignals() {
    struct sigaction action = {};
    action.sa_handler = RemovePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < std::size(CleanedSignals); ++k) {
        sigaction(CleanedSignals[k], &action, &previousActions[k]);
    }
}

void RestoreSignals() {
    for (std::size_t k = 0; k < std::size(CleanedSignals); ++k) {
        sigaction(CleanedSignals[k], &previousActions[k], nullptr);
    }
}

bool Copy(char (&to)[PATH_MAX], std::string_view first, std::string_view second = {}) {
    if (first.size() + second.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return false;
    }
    first.copy(to, first.size());
    second.copy(to + first.size(), second.size());
    to[first.size() + second.size()] = '\0';
    return true;
}

// The open descriptor that /dev/stdout, /dev/fd/N or /proc/self/fd/N names, or -1.
int NamedDescriptor(std::string_view path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
        int descriptor = 0;
        for (char c : path.substr(prefix.size())) {
            if (c < '0' || c > '9' || descriptor > 1'000'000) return -1;
            descriptor = descriptor * 10 + (c - '0');
        }
        return descriptor;
    }
    return -1;
}

enum class Target { Replace, Direct, Descriptor, Unusable };

// Follows the symlinks from path to what they name, in target.
Target Resolve(const char* path, char (&target)[PATH_MAX], int& descriptor) {
    if (!Copy(target, path)) return Target::Unusable;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        descriptor = NamedDescriptor(target);
        if (descriptor >= 0) return Target::Descriptor;
        struct stat status;
        // A name that cannot be looked at is left to the creation, which says why.
        if (::lstat(target, &status) != 0) return Target::Replace;
        if (!S_ISLNK(status.st_mode)) return S_ISREG(status.st_mode) ? Target::Replace : Target::Direct;

        char link[PATH_MAX];
        const ssize_t length = ::readlink(target, link, sizeof link);
        if (length < 0) return Target::Unusable;
        if (static_cast<std::size_t>(length) == sizeof link) {
            errno = ENAMETOOLONG;
            return Target::Unusable;
        }
        const std::string_view linked(link, static_cast<std::size_t>(length));
        const std::string_view current(target);
        const std::size_t slash = current.rfind('/');
        const bool ok = linked.starts_with('/') || slash == std::string_view::npos
                            ? Copy(target, linked)
                            : Copy(target, current.substr(0, slash + 1), linked);
        if (!ok) return Target::Unusable;
    }
    errno = ELOOP;
    return Target::Unusable;
}

// Makes the rename itself survive a crash; a folder that cannot be synced is no failure.
void SyncFolderOf(const char* file) {
    char folder[PATH_MAX];
    const std::string_view path(file);
    const std::size_t slash = path.rfind('/');
    if (!Copy(folder, slash == std::string_view::npos ? "." : path.substr(0, slash + 1))) return;
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

TableOutput::TableOutput(const char* path) : path_(path) {}

TableOutput::~TableOutput() {
    if (failed_) return;
    Abandon();
}

bool TableOutput::Write(std::string_view chunk) {
    if (failed_) return false;
    if (!opened_ && !Open()) return false;
    while (!chunk.empty()) {
        const ssize_t written = ::write(fd_, chunk.data(), chunk.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail("cannot write ");
        chunk.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TableOutput::Finish() {
    if (failed_) return false;
    if (!opened_) return true;
    if (replacing_) {
        if (::fsync(fd_) != 0) return Fail("cannot write ");
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return Fail("cannot write ");
        {
            HeldSignals held;
            if (::rename(pendingPath, target_) != 0) return Fail("cannot replace ");
            pending = 0;
            replacing_ = false;
            RestoreSignals();
        }
        SyncFolderOf(target_);
        return true;
    }
    if (path_ && fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return Fail("cannot write ");
    }
    return true;
}

bool TableOutput::Open() {
    opened_ = true;
    if (!path_) {
        fd_ = STDOUT_FILENO;
        return true;
    }
    int descriptor = -1;
    switch (Resolve(path_, target_, descriptor)) {
        case Target::Replace: return OpenReplacement();
        case Target::Descriptor:
            fd_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
            break;
        case Target::Direct:
            fd_ = ::open(path_, O_WRONLY | O_NOCTTY | O_CLOEXEC);
            break;
        case Target::Unusable: return Fail("cannot write ");
    }
    if (fd_ < 0) return Fail("cannot write ");
    // A pipe whose reader went away is reported like any failed write.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool TableOutput::OpenReplacement() {
    struct stat status;
    const bool exists = ::stat(target_, &status) == 0;
    mode_t mode = 0;
    if (exists) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    HeldSignals held;
    if (!Copy(pendingPath, target_, TemporarySuffix)) return Fail("cannot write ");
    const int fd = ::mkostemp(pendingPath, O_CLOEXEC);
    if (fd < 0) return Fail("cannot write ");
    fd_ = fd;
    pending = 1;
    replacing_ = true;
    CatchSignals();
    if (::fchmod(fd_, mode) != 0) return Fail("cannot write ");
    if (exists) {
        // Only root may give the file away; a group the user is in is kept.
        if (::fchown(fd_, status.st_uid, status.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd_, static_cast<uid_t>(-1), status.st_gid);
        }
    }
    return true;
}

bool TableOutput::Fail(const char* what) {
    const int error = errno;
    if (path_) {
        PrintError({{what}, {path_, Escape::ControlsOnly}, {": "}, {std::strerror(error)}});
    } else {
        PrintError({{"cannot write to standard output: "}, {std::strerror(error)}});
    }
    Abandon();
    failed_ = true;
    return false;
}

void TableOutput::Abandon() {
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
    if (replacing_) {
        HeldSignals held;
        ::unlink(pendingPath);
        pending = 0;
        replacing_ = false;
        RestoreSignals();
    }
}
