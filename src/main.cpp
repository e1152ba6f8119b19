// Process entry only: everything else starts in zerin_entry.
#include "driver/entry.hpp"

#if ZERIN_SANITIZE
// The sanitized program pays some 0.3-0.45 CPU seconds at each start (the sanitizers' registration of
// every global, their allocator) before main: the test runner, which starts it about two thousand
// times, starts it once as a fork server instead (ZERIN_FORK_SERVER=NAME, an abstract socket) and has each run forked
// from it at this point, past that start-up and before the program has done anything of its own.
// The child is then the process a fresh start would be: its descriptors 0-2 those the runner passed,
// its working folder the one the runner named, the runner's environment, the program's state as
// main finds it; it exits as the program exits, with the leak check of every exit. Only the
// sanitizer build has this: the normal program starts in a few milliseconds.
#include <link.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A run forked from the server ends as the program ends, through exit: the program's static objects
// are destroyed and the leak check runs. Exit then went on through the sanitizers' own destructors,
// which undo their registration of every global one by one (the shadow of every global's red zones
// written again, a fault on each of its pages in the child), and the shared libraries' finalisers: a
// tenth of the CPU time of the short sanitized cases, for a process about to end. The handler below
// is registered before any of the program's static objects is built, so exit runs it after their
// destructors: in a forked run it flushes the C streams, makes the leak check (the sanitizer's own
// at-exit check, registered before the finalisers, would run after them) and ends the process with
// the status main returned. A run started afresh ends as it always did.
bool forked_run = false; // the process is a run forked from the server
int run_status = 0;      // what main returned in it

void end_forked_run() {
    if (!forked_run) return;
    std::fflush(nullptr);
    __lsan_do_leak_check();
    _exit(run_status);
}

// The first of the program's constructors: after the C library has registered the dynamic linker's
// finalisers (a pre-initialisation function comes before that, and its handler would run after them).
__attribute__((constructor(101))) void register_end_of_forked_run() {
    std::atexit(end_forked_run);
}

// A request is one datagram "FOLDER\0SECONDS\0ARG0\0ARG1\0..." carrying the run's descriptors 0-2,
// on a connection of its own (the runner makes several runs at once); the reply gives its wait status
// and CPU microseconds (user + system). Static storage: the child keeps its arguments here, and the
// server allocates nothing that a leak check could find in the child.
char request[1 << 16];
char* child_argv[256];

struct Reply {
    int status;
    long long cpu_us;
};

// The child: the run's descriptors, folder and arguments; returns its argc.
int child_run(const int* fd, ssize_t n, char**& argv) {
    for (int k = 0; k < 3; ++k)
        if (::dup2(fd[k], k) < 0) _exit(127);
    for (int k = 0; k < 3; ++k)
        if (fd[k] > 2) ::close(fd[k]);
    // the fields: folder, seconds allowed (0: no limit), arguments
    const char* p = request;
    const char* end = request + n;
    const char* folder = p;
    p += std::strlen(p) + 1;
    const unsigned seconds = p < end ? static_cast<unsigned>(std::strtoul(p, nullptr, 10)) : 0;
    p += std::strlen(p) + 1;
    int argc = 0;
    for (; p < end && argc < 255; p += std::strlen(p) + 1) child_argv[argc++] = const_cast<char*>(p);
    child_argv[argc] = nullptr;
    if (argc == 0 || ::chdir(folder) != 0) _exit(127);
    // a shell that changed into the folder passes it on as PWD
    if (std::getenv("PWD") != nullptr) ::setenv("PWD", folder, 1);
    if (seconds > 0) ::alarm(seconds);
    argv = child_argv;
    return argc;
}

// The leak check at the end of every run reads all the writable data of the program and its
// libraries (its roots; the program's alone is 35 MB, mostly the sanitizers' records). A fork
// copies the server's page table entries of that data, but only of the pages the server has in
// memory: each page it never touched was a fault again in every run, a quarter of a forked run's
// page faults. The server maps them all in once, for reading, before it serves (nothing is
// written: the runs see the memory exactly as before).
int map_in_writable_segments(dl_phdr_info* info, std::size_t, void*) {
#ifdef MADV_POPULATE_READ
    const long sys_page = ::sysconf(_SC_PAGESIZE);
    const std::uintptr_t page = sys_page > 0 ? static_cast<std::uintptr_t>(sys_page) : 4096;
    for (int k = 0; k < info->dlpi_phnum; ++k) {
        const ElfW(Phdr)& h = info->dlpi_phdr[k];
        if (h.p_type != PT_LOAD || (h.p_flags & PF_W) == 0) continue;
        const std::uintptr_t from = (info->dlpi_addr + h.p_vaddr) / page * page;
        const std::uintptr_t to = (info->dlpi_addr + h.p_vaddr + h.p_memsz + page - 1) / page * page;
        (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ); // advice only
    }
#else
    (void)info;
#endif
    return 0;
}

// Serves requests until a request without descriptors. Returns in each child only, with its argc and
// argv. Each request is answered by a helper forked for it, which forks the child and waits for it.
int serve_forks(const char* name, char**& argv) {
    // The server ends with the runner, however the runner ends (its runs finish on their own): it
    // looks at its parent each second. A death signal would not do: it follows the runner's thread
    // that started the server, and the keyword decks start it from a pool thread that ends early.
    const pid_t runner = ::getppid();
    // an abstract socket name: nothing in the file system to leave behind
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    const std::size_t len = std::strlen(name);
    if (len + 1 >= sizeof(at.sun_path)) _exit(2);
    std::memcpy(at.sun_path + 1, name, len);
    ::unsetenv("ZERIN_FORK_SERVER"); // the runs see the runner's environment as it is
    const int ls = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    const auto at_len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + len);
    if (ls < 0 || ::bind(ls, reinterpret_cast<sockaddr*>(&at), at_len) != 0 || ::listen(ls, 64) != 0) _exit(2);
    ::dl_iterate_phdr(map_in_writable_segments, nullptr);
    for (;;) {
        pollfd waiting{ls, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 1000);
        if (::getppid() != runner) _exit(0);
        if (ready <= 0) continue;
        const int c = ::accept4(ls, nullptr, nullptr, SOCK_CLOEXEC);
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        } // the helpers that have answered
        if (c < 0) continue;
        // only the runner that started this server may ask it for runs: the socket has no file
        // permissions, and any process on the machine could otherwise have a run made as this user
        ucred peer{};
        socklen_t peer_len = sizeof peer;
        if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &peer, &peer_len) != 0 || peer.pid != runner ||
            peer.uid != ::getuid()) {
            ::close(c);
            continue;
        }
        iovec io{request, sizeof request - 1};
        alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))];
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(c, &m, MSG_CMSG_CLOEXEC);
        const cmsghdr* h = n > 0 ? CMSG_FIRSTHDR(&m) : nullptr;
        if (h == nullptr || h->cmsg_type != SCM_RIGHTS || h->cmsg_len != CMSG_LEN(3 * sizeof(int))) {
            ::close(c);
            if (n <= 0) continue;
            // a request without descriptors ends the server, once its helpers have answered
            while (::waitpid(-1, nullptr, 0) > 0) {
            }
            _exit(0);
        }
        request[n] = '\0';
        int fd[3];
        std::memcpy(fd, CMSG_DATA(h), sizeof fd);
        if (::fork() == 0) { // the helper
            ::close(ls);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(c);
                return child_run(fd, n, argv);
            }
            for (int k = 0; k < 3; ++k) ::close(fd[k]);
            Reply r{-1, 0};
            rusage u{};
            if (pid > 0 && ::wait4(pid, &r.status, 0, &u) == pid)
                r.cpu_us = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000LL + u.ru_utime.tv_usec +
                           u.ru_stime.tv_usec;
            ::send(c, &r, sizeof r, MSG_NOSIGNAL);
            _exit(0);
        }
        for (int k = 0; k < 3; ++k) ::close(fd[k]);
        ::close(c);
    }
}

} // namespace
#endif

int main(int argc, char** argv) {
#if ZERIN_SANITIZE
    if (const char* path = std::getenv("ZERIN_FORK_SERVER"); path != nullptr && *path != '\0') {
        argc = serve_forks(path, argv);
        forked_run = true;
    }
    run_status = zerin::zerin_entry(argc, argv);
    return run_status;
#else
    return zerin::zerin_entry(argc, argv);
#endif
}
