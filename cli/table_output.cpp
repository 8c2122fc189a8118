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
constexpr int MaxLinks = 40;

// The signals that end the process by default and come from outside its code:
// the terminal, another process, a timer or a resource limit. Any of them
// would leave the new file behind, so each is caught while one exists. The
// faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are not:
// they mean the program itself went wrong, its memory, the new file's name
// among it, cannot be trusted, and the core dump should show the fault as it
// happened.
constexpr int NamedSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#if defined(__linux__)
    SIGPOLL, SIGPWR,  // which end the process there by default
#endif
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
};

sigset_t CleanedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : NamedSignals) sigaddset(&set, signal);
#if defined(SIGRTMIN)
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
#endif
    return set;
}

// The new file a signal must take away with the process. Set and cleared only
// while the cleaned signals are held back.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
struct sigaction previousActions[NSIG];

extern "C" void RemovePendingAndDie(int signal) {
    if (pending) ::unlink(pendingPath);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // delivered as soon as the handler returns
}

// Holds the cleaned signals back for the life of the guard.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t set = CleanedSignals();
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

// A signal the process ignores (SIGHUP under nohup, the front end's SIGXFSZ)
// does not end it, and catching it would make it do so.
void CatchSignals() {
    const sigset_t cleaned = CleanedSignals();
    struct sigaction action = {};
    action.sa_handler = RemovePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&cleaned, signal) != 1) continue;
        struct sigaction& previous = previousActions[signal];
        sigaction(signal, nullptr, &previous);
        if ((previous.sa_flags & SA_SIGINFO) || previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

void RestoreSignals() {
    const sigset_t cleaned = CleanedSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&cleaned, signal) == 1) sigaction(signal, &previousActions[signal], nullptr);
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

// Where the last part of path, the file's own name, starts.
std::size_t NameStart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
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
        const std::size_t start = NameStart(current);
        const bool ok = linked.starts_with('/') || start == 0 ? Copy(target, linked)
                                                              : Copy(target, current.substr(0, start), linked);
        if (!ok) return Target::Unusable;
    }
    errno = ELOOP;
    return Target::Unusable;
}

// The folder that holds file, with its final slash ("." for a bare name).
bool FolderOf(const char* file, char (&folder)[PATH_MAX]) {
    const std::string_view path(file);
    const std::size_t start = NameStart(path);
    return Copy(folder, start == 0 ? "." : path.substr(0, start));
}

// Makes the rename itself survive a crash; a folder that cannot be synced is no failure.
void SyncFolderOf(const char* file) {
    char folder[PATH_MAX];
    if (!FolderOf(file, folder)) return;
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The new file's template: the target's name and the suffix, in the target's
// folder so that the rename is atomic. Where the two would pass the folder's
// longest name, the target's part is cut, at the start of a UTF-8 character,
// so that any legal name can be replaced.
bool TemporaryName(const char* target, char (&name)[PATH_MAX]) {
    char folder[PATH_MAX];
    if (!FolderOf(target, folder)) return false;
    const long limit = ::pathconf(folder, _PC_NAME_MAX);
    const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::size_t suffix = sizeof TemporarySuffix - 1;

    const std::string_view path(target);
    const std::size_t start = NameStart(path);
    std::size_t kept = path.size() - start;
    if (kept + suffix > longest) {
        kept = longest > suffix ? longest - suffix : 0;
        while (kept > 0 && (static_cast<unsigned char>(path[start + kept]) & 0xC0) == 0x80) --kept;
    }
    return Copy(name, path.substr(0, start + kept), TemporarySuffix);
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

    // As the shell's > would: the rename could replace a file the user may
    // not write (its owner's, or one made read-only), but must not. Root may
    // write any, there as here.
    if (exists && ::faccessat(AT_FDCWD, target_, W_OK, AT_EACCESS) != 0) return Fail("cannot write ");

    HeldSignals held;
    if (!TemporaryName(target_, pendingPath)) return Fail("cannot write ");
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

ExitStatus Print(std::string_view text) {
    TableOutput out(nullptr);
    return out.Write(text) && out.Finish() ? ExitStatus::Success : ExitStatus::UsageError;
}
