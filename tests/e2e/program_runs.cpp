#include "program_runs.hpp"

#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zerin::e2e {

namespace {


// The shell's form of a run: the command the runner has always given std::system.
int shell_run(const ProgramRun& r) {
    std::string cmd = "cd \"" + r.folder.string() + "\" && ";
    if (r.seconds > 0) cmd += "timeout " + std::to_string(r.seconds) + " ";
    cmd += r.wrapper + "\"" + std::string(ZERIN_EXE) + "\" " + r.args + " <" + r.in + " >" + r.out +
           (r.err.empty() ? std::string(" 2>&1") : " 2>" + r.err);
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The words of a run's arguments, as the shell splits them.
std::vector<std::string> argument_words(const std::string& ARGS) {
    std::vector<std::string> words;
    std::istringstream in(ARGS);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The wait status of a run as the shell reports it: the exit code, or 128 + the signal that ended it.
int shell_status(int st) {
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

// A run without a wrapper or a time limit, started directly rather than through a shell: the same
// folder, descriptors, arguments (the words of ARGS) and environment (PWD naming the folder, as the
// shell's cd leaves it), the same status, without a shell's start (its exec and its libraries'
// relocation) and its fork of the program in every run.
int spawn_run(const ProgramRun& r, const int fd[3]) {
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
    bool ok = ::posix_spawn_file_actions_addchdir_np(&actions, r.folder.c_str()) == 0;
    for (int k = 0; k < 3 && ok; ++k) ok = ::posix_spawn_file_actions_adddup2(&actions, fd[k], k) == 0;
    std::string exe = ZERIN_EXE;
    std::vector<std::string> words = argument_words(r.args);
    std::vector<char*> argv{exe.data()};
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(std::strncmp(*e, "PWD=", 4) == 0 ? "PWD=" + r.folder.string() : std::string(*e));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ok = ok && ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    if (!ok) return 127; // as the shell reports a program it cannot start
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0)
        if (errno != EINTR) return -1;
    return shell_status(st);
}

struct Reply {
    int status;
    long long cpu_us;
};

// The fork server of this runner: started at the first run of the sanitized program, ended when the
// runner ends and then waited for, so that its CPU time and its runs' reach the runner's own count.
// Each run is a connection of its own: the keyword decks make four runs at once.
class ForkServer {
public:
    ~ForkServer() {
        if (pid_ <= 0) return;
        const int s = connected();
        char end = '\0';
        if (s >= 0) ::send(s, &end, 1, MSG_NOSIGNAL); // a request without descriptors: the end
        if (s >= 0) ::close(s);
        if (s < 0) ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // Whether the server serves (when not, the runs go through the shell).
    bool serving() {
        const std::lock_guard<std::mutex> g(lock_);
        if (tried_) return pid_ > 0;
        tried_ = true;
        // an abstract socket name (a leading zero byte): no file to clean up
        const std::string name = "zerin_fork_" + std::to_string(::getpid());
        at_.sun_family = AF_UNIX;
        std::memcpy(at_.sun_path + 1, name.data(), name.size());
        at_len_ = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
        env.push_back("ZERIN_FORK_SERVER=" + name);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = ZERIN_EXE;
        char* argv[] = {exe.data(), nullptr};
        if (::posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            pid_ = 0;
            return false;
        }
        // the server binds once past the sanitizers' start-up: wait for it (a loaded machine is slow)
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int s;
        while ((s = connected()) < 0) {
            if (::waitpid(pid_, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > give_up) {
                ::kill(pid_, SIGTERM);
                ::waitpid(pid_, nullptr, 0);
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(s); // the server reads a request from it: an empty connection it passes over
        return true;
    }
    double cpu_seconds() const { return 1e-6 * static_cast<double>(cpu_us_.load()); }

    // One run forked from the server; false when the server failed it (the run is then not made).
    bool run(const ProgramRun& r, int fd[3], int& status) {
        std::string req = r.folder.string();
        req.push_back('\0');
        req += std::to_string(r.seconds);
        req.push_back('\0');
        req += ZERIN_EXE;
        req.push_back('\0');
        for (const std::string& w : argument_words(r.args)) {
            req += w;
            req.push_back('\0');
        }
        iovec io{req.data(), req.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        cmsghdr* h = CMSG_FIRSTHDR(&m);
        h->cmsg_level = SOL_SOCKET;
        h->cmsg_type = SCM_RIGHTS;
        h->cmsg_len = CMSG_LEN(3 * sizeof(int));
        std::memcpy(CMSG_DATA(h), fd, 3 * sizeof(int));
        Reply rep{};
        const int s = connected();
        const bool answered = s >= 0 && ::sendmsg(s, &m, MSG_NOSIGNAL) == static_cast<ssize_t>(req.size()) &&
                              ::recv(s, &rep, sizeof rep, 0) == static_cast<ssize_t>(sizeof rep);
        if (s >= 0) ::close(s);
        if (!answered) return false;
        cpu_us_ += rep.cpu_us;
        const int st = rep.status;
        // a run past its time ends as timeout reports it
        status = r.seconds > 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGALRM ? 124 : shell_status(st);
        return true;
    }

private:
    int connected() const {
        const int s = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&at_), at_len_) == 0) return s;
        if (s >= 0) ::close(s);
        return -1;
    }
    std::mutex lock_;
    bool tried_ = false;
    pid_t pid_ = 0;
    sockaddr_un at_{};
    socklen_t at_len_ = 0;
    std::atomic<long long> cpu_us_{0};
};

ForkServer& server() {
    static ForkServer s;
    return s;
}

bool forking() {
    if (!zerin::testing::program_sanitized()) return false;
    const char* f = std::getenv("ZERIN_E2E_FORK");
    return f == nullptr || std::strcmp(f, "0") != 0;
}

} // namespace

int run_program(const ProgramRun& r) {
    if (!r.wrapper.empty()) return shell_run(r);
    const bool served_runs = forking() && server().serving();
    if (!served_runs && r.seconds > 0) return shell_run(r); // timeout keeps the limit
    const auto at = [&](const std::string& n) { return (r.folder / n).string(); };
    int fd[3];
    fd[0] = ::open(at(r.in).c_str(), O_RDONLY | O_CLOEXEC);
    fd[1] = fd[0] < 0 ? -1 : ::open(at(r.out).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    fd[2] = r.err.empty() || fd[1] < 0 ? fd[1]
                                       : ::open(at(r.err).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int status = 2; // the shell's status when a redirection fails
    const bool opened = fd[0] >= 0 && fd[1] >= 0 && fd[2] >= 0;
    bool served = true;
    if (opened && served_runs)
        served = server().run(r, fd, status);
    else if (opened)
        status = spawn_run(r, fd);
    for (int k = 0; k < 3; ++k)
        if (fd[k] >= 0 && (k < 2 || fd[2] != fd[1])) ::close(fd[k]);
    if (!served) {
        ADD_FAILURE() << "the sanitized program's fork server did not answer a run in " << r.folder;
        return -1;
    }
    return status;
}

double forked_cpu_seconds() {
    return server().cpu_seconds();
}

} // namespace zerin::e2e
