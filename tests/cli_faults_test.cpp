// quorvane-cli under faults: whatever fails or interrupts a write, the file it
// was to replace stays whole, nothing that is not a regular file is removed, and
// no refused allocation aborts the process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "cli/front_end.h"
#include "cli/table_output.h"
#include "engine/memory.h"
#include "scratch_folder.h"

namespace {
namespace fs = std::filesystem;

constexpr char MemoryMessage[] = "quorvane-cli: There is not enough memory available.\n";

// An expression over the first count variables: a | b | c ..., skipping the
// constants T and F.
std::string Chain(std::size_t count) {
    std::string text;
    for (char c = 'a'; text.size() < 2 * count - 1; ++c) {
        if (c == 't' || c == 'f') continue;
        if (!text.empty()) text += '|';
        text += c == '{' ? '[' : c;
    }
    return text;
}

struct Finished {
    int wait;  // as waitpid gives it
    std::string err;
};

class Faults : public ScratchFolder {
protected:
    // Starts quorvane-cli with args; stdin from input, stdout to /dev/null,
    // stderr to a file of its own; inChild runs in the child before exec.
    pid_t Start(const std::vector<std::string>& args, const std::function<void()>& inChild = {},
                const std::string& input = "") {
        const fs::path in = dir_ / ("in-" + std::to_string(started_));
        const fs::path err = dir_ / ("err-" + std::to_string(started_++));
        WriteFile(in, input);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(in.c_str(), O_RDONLY), 0);
            ::dup2(::open("/dev/null", O_WRONLY), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (inChild) inChild();
            std::vector<char*> argv{const_cast<char*>(program_.c_str())};
            for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program_.c_str(), argv.data());
            ::_exit(127);
        }
        errs_[pid] = err;
        return pid;
    }

    Finished Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {status, ReadFile(errs_[pid])};
    }

    Finished Run(const std::vector<std::string>& args, const std::function<void()>& inChild = {},
                 const std::string& input = "") {
        return Wait(Start(args, inChild, input));
    }

    // The new files a replacement left beside its target.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename();
            if (name.find(".quorvane-tmp-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    int started_ = 0;
    std::map<pid_t, fs::path> errs_;
    std::string program_ = QUORVANE_CLI;
};

int ExitStatus(const Finished& run) { return WIFEXITED(run.wait) ? WEXITSTATUS(run.wait) : -1; }

TEST_F(Faults, AFailedWriteLeavesWhatItWasToReplace) {
    const fs::path file = dir_ / "notes.txt";
    const fs::path linkToFull = dir_ / "full";
    const fs::path fifo = dir_ / "fifo";
    const struct {
        const char* name;
        fs::path target;
        std::function<void()> inChild;
        const char* reason;
        std::function<void()> check;  // the target as it must be afterwards
    } cases[] = {
        {"full device", "/dev/full", {}, "No space left on device",
         [] { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
        {"symlink to a full device", linkToFull, {}, "No space left on device",
         [&] { EXPECT_EQ(fs::read_symlink(linkToFull), "/dev/full"); }},
        {"file-size limit", file,
         [] {
             const rlimit limit{100 * 1024, 100 * 1024};
             ::setrlimit(RLIMIT_FSIZE, &limit);
             ::signal(SIGXFSZ, SIG_DFL);  // the front end itself must ignore it
         },
         "File too large", [&] { EXPECT_EQ(ReadFile(file), "old notes"); }},
        {"fifo whose reader stops", fifo, {}, "Broken pipe",
         [&] { EXPECT_TRUE(fs::is_fifo(fifo)); }},
        {"missing folder", dir_ / "missing" / "table.txt", {}, "No such file or directory",
         [&] { EXPECT_FALSE(fs::exists(dir_ / "missing")); }},
    };
    fs::create_symlink("/dev/full", linkToFull);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const auto& c : cases) {
        WriteFile(file, "old notes");
        pid_t reader = 0;
        if (c.target == fifo) {
            reader = ::fork();
            if (reader == 0) {
                char bytes[10];
                const int fd = ::open(fifo.c_str(), O_RDONLY);
                ::_exit(::read(fd, bytes, sizeof bytes) > 0 ? 0 : 1);  // then stops reading
            }
        }
        const Finished run = Run({"-o", c.target.string(), Chain(16)}, c.inChild);
        if (reader) ::waitpid(reader, nullptr, 0);
        EXPECT_EQ(ExitStatus(run), 2) << c.name;
        EXPECT_EQ(run.err, "quorvane-cli: cannot write " + c.target.string() + ": " + c.reason + "\n")
            << c.name;
        c.check();
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(Faults, ARefusedWriteOfAReplacementKeepsTheOldFile) {
    const fs::path file = dir_ / "table.txt";
    const std::string chunk(64 * 1024, 'x');
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited;
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    for (int refused = 1; refused <= 3; ++refused) {
        WriteFile(file, "old table");
        ::chmod(file.c_str(), 0640);
        {
            TableOutput output(file.c_str());
            const rlimit limit{(refused - 1) * chunk.size() + 100, unlimited.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            for (int k = 1; k < refused; ++k) EXPECT_TRUE(output.Write(chunk)) << k;
            EXPECT_FALSE(output.Write(chunk)) << refused;
            EXPECT_FALSE(output.Finish()) << refused;
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
        }
        EXPECT_EQ(ReadFile(file), "old table") << refused;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << refused;
    }
    // And one that succeeds replaces the file whole, keeping its permission bits.
    TableOutput output(file.c_str());
    EXPECT_TRUE(output.Write(chunk));
    EXPECT_TRUE(output.Finish());
    EXPECT_EQ(ReadFile(file), chunk);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Faults, ASymlinkKeepsPointingAtTheReplacedFile) {
    fs::create_directories(dir_ / "real");
    WriteFile(dir_ / "real" / "table.txt", "old");
    fs::create_symlink("real/table.txt", dir_ / "link.txt");
    const Finished run = Run({"-o", (dir_ / "link.txt").string(), "a"});
    EXPECT_EQ(ExitStatus(run), 0) << run.err;
    EXPECT_EQ(fs::read_symlink(dir_ / "link.txt"), "real/table.txt");
    EXPECT_EQ(ReadFile(dir_ / "real" / "table.txt"), "A Result\r\nF F\r\nT T");
}

TEST_F(Faults, ASignalMidWriteLeavesTheOldFileWhole) {
    const fs::path file = dir_ / "table.txt";
    // Whether the new file has grown past bytes, waiting for it a while.
    const auto grows = [&](std::uintmax_t bytes) {
        for (int tries = 0; tries < 20000; ++tries) {
            const auto left = Leftovers();
            std::error_code error;
            if (!left.empty() && fs::file_size(dir_ / left.front(), error) > bytes) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    };
    const struct {
        int signal;
        int ignoredBefore = 0;  // a signal the child ignores before it runs the front end
        int endsBy = 0;         // what the run dies of, when not the signal itself
    } cases[] = {
        {SIGTERM}, {SIGINT}, {SIGHUP}, {SIGPIPE}, {SIGQUIT}, {SIGUSR1}, {SIGUSR2}, {SIGALRM},
        {SIGVTALRM}, {SIGPROF}, {SIGXCPU}, {SIGRTMIN}, {SIGRTMIN + 1}, {SIGRTMAX}, {SIGKILL},
#if defined(__linux__)
        {SIGPOLL}, {SIGPWR},
#endif
        // An ignored signal stays ignored, the front end's own SIGXFSZ and
        // SIGHUP under nohup alike: the write goes on until SIGTERM.
        {SIGXFSZ, 0, SIGTERM},
        {SIGHUP, SIGHUP, SIGTERM},
    };
    for (const auto& c : cases) {
        WriteFile(file, "old table");
        const pid_t pid = Start({"-o", file.string(), Chain(24)}, [&] {
            const rlimit noCore{0, 0};  // SIGQUIT and SIGXCPU would dump one
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (c.ignoredBefore) ::signal(c.ignoredBefore, SIG_IGN);
        });
        EXPECT_TRUE(grows(1u << 20)) << c.signal;
        ::kill(pid, c.signal);
        if (c.endsBy) {
            EXPECT_TRUE(grows(2u << 20)) << c.signal << " stopped the write";
            ::kill(pid, c.endsBy);
        }
        const int endsBy = c.endsBy ? c.endsBy : c.signal;
        const Finished run = Wait(pid);
        EXPECT_TRUE(WIFSIGNALED(run.wait) && WTERMSIG(run.wait) == endsBy) << c.signal;
        EXPECT_EQ(ReadFile(file), "old table") << c.signal;
        if (c.signal == SIGKILL) {
            for (const auto& name : Leftovers()) fs::remove(dir_ / name);
        }
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.signal;
    }
}

TEST_F(Faults, AFileTheUserMayNotWriteIsRefusedAsTheShellRefusesIt) {
    // Run as root, the test writes as nobody, beside root's files; root itself
    // may write any file, in the shell as here. Run as anyone else, it has
    // only its own files to try.
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    fs::permissions(dir_, fs::perms::all);
    // The build may lie in a folder only its owner can enter (a clone in
    // mktemp -d): nobody runs a copy beside the files.
    program_ = (dir_ / "quorvane-cli").string();
    fs::copy_file(QUORVANE_CLI, program_);
    fs::permissions(program_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const auto as = [](uid_t uid, gid_t gid) {
        return [uid, gid] {
            if (::geteuid() == uid) return;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
        };
    };
    const struct {
        const char* name;
        mode_t mode;
        bool ownedByWriter;
        bool writerIsRoot;
        bool refused;
    } cases[] = {
        {"own-read-only", 0444, true, false, true},
        {"own-readable-by-owner-only", 0400, true, false, true},
        {"another-users", 0644, false, false, true},
        {"another-users-shared", 0666, false, false, false},
        {"own", 0644, true, false, false},
        {"read-only-for-root", 0444, false, true, false},
    };
    for (const auto& c : cases) {
        if (!root && (c.writerIsRoot || !c.ownedByWriter)) {
            std::printf("not run: %s, which needs root to give a file away or to write as root\n", c.name);
            continue;
        }
        const uid_t writer = c.writerIsRoot ? 0 : user;
        const uid_t owner = c.ownedByWriter ? writer : (c.writerIsRoot ? user : 0);
        const auto write = as(writer, c.writerIsRoot ? 0 : group);
        const fs::path file = dir_ / c.name;
        const fs::path twin = dir_ / (std::string(c.name) + "-for-the-shell");
        for (const fs::path& made : {file, twin}) {
            WriteFile(made, "old");
            ASSERT_EQ(::chmod(made.c_str(), c.mode), 0);
            if (root) {
                ASSERT_EQ(::chown(made.c_str(), owner, owner == 0 ? 0 : group), 0);
            }
        }

        const Finished run = Run({"-o", file.string(), "a"}, write);
        struct stat status;
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        if (c.refused) {
            EXPECT_EQ(ExitStatus(run), 2) << c.name;
            EXPECT_EQ(run.err, "quorvane-cli: cannot write " + file.string() + ": Permission denied\n") << c.name;
            EXPECT_EQ(ReadFile(file), "old") << c.name;
            EXPECT_EQ(status.st_uid, owner) << c.name;
        } else {
            EXPECT_EQ(ExitStatus(run), 0) << c.name << ": " << run.err;
            EXPECT_EQ(ReadFile(file), "A Result\r\nF F\r\nT T") << c.name;
        }
        EXPECT_EQ(status.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name;

        const pid_t shell = ::fork();
        if (shell == 0) {
            write();
            ::execl("/bin/sh", "sh", "-c", "exec 2>/dev/null; echo new >\"$0\"", twin.c_str(), nullptr);
            ::_exit(127);
        }
        int shellStatus = 0;
        ::waitpid(shell, &shellStatus, 0);
        ASSERT_TRUE(WIFEXITED(shellStatus) && WEXITSTATUS(shellStatus) != 126 && WEXITSTATUS(shellStatus) != 127);
        EXPECT_EQ(WEXITSTATUS(shellStatus) != 0, c.refused) << c.name << ": the shell disagrees";
    }
}

TEST_F(Faults, ANameUpToTheLongestIsReplacedThroughANewFileThatFits) {
    ASSERT_EQ(::pathconf(dir_.c_str(), _PC_NAME_MAX), 255) << "the names below are cut for 255 bytes";
    std::string accents;  // 127 e-acutes and an a: 255 bytes, and byte 235 inside a character
    for (int k = 0; k < 127; ++k) accents += "\xc3\xa9";
    accents += 'a';
    const struct {
        std::string name;
        std::string kept;  // its part in the new file's name
    } cases[] = {
        {std::string(100, 'n'), std::string(100, 'n')},
        {std::string(235, 'n'), std::string(235, 'n')},  // the new name just fits
        {std::string(236, 'n'), std::string(235, 'n')},
        {std::string(250, 'n'), std::string(235, 'n')},
        {std::string(255, 'n'), std::string(235, 'n')},
        {accents, accents.substr(0, 234)},
    };
    for (const auto& c : cases) {
        const fs::path file = dir_ / c.name;
        WriteFile(file, "old");
        {
            TableOutput output(file.c_str());
            EXPECT_TRUE(output.Write("new")) << c.name.size();
            const auto left = Leftovers();
            ASSERT_EQ(left.size(), 1u) << c.name.size();
            EXPECT_EQ(left[0].size(), c.kept.size() + 20) << c.name.size();
            EXPECT_EQ(left[0].substr(0, left[0].size() - 6), c.kept + ".quorvane-tmp-") << c.name.size();
            EXPECT_TRUE(output.Finish()) << c.name.size();
        }
        EXPECT_EQ(ReadFile(file), "new") << c.name.size();

        const Finished run = Run({"-o", file.string(), "a"});
        EXPECT_EQ(ExitStatus(run), 0) << c.name.size() << ": " << run.err;
        EXPECT_EQ(ReadFile(file), "A Result\r\nF F\r\nT T") << c.name.size();
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name.size();
        fs::remove(file);
    }
}

TEST_F(Faults, RivalWritersLeaveOneWholeTable) {
    const std::string expressions[] = {Chain(18), "!(" + Chain(18) + ")"};
    std::string tables[2];
    for (int k = 0; k < 2; ++k) {
        const fs::path alone = dir_ / ("alone-" + std::to_string(k));
        ASSERT_EQ(ExitStatus(Run({"-o", alone.string(), expressions[k]})), 0);
        tables[k] = ReadFile(alone);
    }
    const fs::path file = dir_ / "shared.txt";
    WriteFile(file, "old");
    for (int round = 0; round < 3; ++round) {
        std::vector<pid_t> writers;
        for (int k = 0; k < 6; ++k) writers.push_back(Start({"-o", file.string(), expressions[k % 2]}));
        for (pid_t pid : writers) EXPECT_EQ(ExitStatus(Wait(pid)), 0);
        const std::string result = ReadFile(file);
        EXPECT_TRUE(result == tables[0] || result == tables[1]) << result.size();
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// The front end in a child process with the request number refused; returns
// the exit status and what it printed on stderr.
std::size_t refusedRequest = 0;
std::size_t requestsSeen = 0;

void* RefuseOne(std::size_t bytes) {
    return ++requestsSeen == refusedRequest ? nullptr : std::malloc(bytes);
}

TEST_F(Faults, EveryRefusedAllocationGivesTheMemoryMessage) {
    const fs::path file = dir_ / "table.txt";
    const std::string expression = "(a | b) & !(c => (d <=> e)) ^ " + Chain(12);
    bool finished = false;
    for (refusedRequest = 1; refusedRequest < 200 && !finished; ++refusedRequest) {
        WriteFile(file, "old table");
        const fs::path err = dir_ / "err";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            requestsSeen = 0;
            SetAllocateFunction(RefuseOne);
            const char* argv[] = {"quorvane-cli", "-o", file.c_str(), expression.c_str()};
            ::_exit(RunFrontEnd(4, argv));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << refusedRequest;
        if (WEXITSTATUS(status) == 0) {
            finished = true;  // every request of the run has been refused once
            EXPECT_NE(ReadFile(file), "old table");
            break;
        }
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(ExitStatus::OutOfMemory)) << refusedRequest;
        EXPECT_EQ(ReadFile(err), MemoryMessage) << refusedRequest;
        EXPECT_EQ(ReadFile(file), "old table") << refusedRequest;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(refusedRequest, 1u);  // the run does ask for memory
}

TEST_F(Faults, ASmallAddressSpaceNeverAbortsTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit in a small address space";
#endif
    const struct {
        std::vector<std::string> args;
        std::string input;
    } runs[] = {
        {{"--", Chain(16) + " & (" + Chain(16) + ") ^ !(" + Chain(14) + ")"}, ""},
        {{}, std::string(999, '!') + "a"},
        {{"--no-such-option-at-all"}, ""},
    };
    bool memoryMessageSeen = false;
    for (rlim_t bytes = 4 << 20; bytes <= 16 << 20; bytes += 256 << 10) {
        for (const auto& r : runs) {
            const Finished run = Run(r.args, [bytes] {
                const rlimit limit{bytes, bytes};
                ::setrlimit(RLIMIT_AS, &limit);
            }, r.input);
            ASSERT_TRUE(WIFEXITED(run.wait)) << bytes << " " << run.err;
            const int status = WEXITSTATUS(run.wait);
            // 127: too small even to load the program's libraries.
            EXPECT_TRUE(status == 0 || status == 1 || status == 2 || status == 3 || status == 127)
                << bytes << " " << status;
            if (status == 3) {
                EXPECT_EQ(run.err, MemoryMessage) << bytes;
                memoryMessageSeen = true;
            }
        }
    }
    EXPECT_TRUE(memoryMessageSeen);
}
}  // namespace
