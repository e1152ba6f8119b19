/*
 * Measures one whole program run by running it in a child process. The parent forks, executes its
 * own binary again with --child, waits, and reads nine numbers back from measure.txt. The child
 * enters the run's folder, redirects its standard streams and calls the program's entry, while
 * wrappers in the service table count and time calls into one shared probe. Since the child starts
 * again at main, a host program must call child_main before handling its own arguments.
 */
#include "whole_run.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/control_blocks.hpp"
#include "driver/entry.hpp"
#include "driver/step_loop.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"

namespace zerin::bench {
namespace {

// CPU time of the whole process, summed over its threads; time spent waiting does not count.
double cpu_now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// -- the child's measurement, filled by the wrapped services --
struct Probe {
    StopAt stop = StopAt::End;
    RunMeasure m;
    // A negative first_ldcomb means that no load combination has been reached yet.
    double start = 0.0, first_ldcomb = -1.0, last_ldcomb = 0.0;
    StepServices program; // the program's own services, called by the wrappers
};
Probe probe;

void ldcomb(std::int32_t* IW, double* RW, int& LCPHAS, int& NPREVT, int& IERR) {
    const double now = cpu_now();
    if (probe.first_ldcomb < 0.0) {
        probe.first_ldcomb = now;
        probe.m.cpu_setup = now - probe.start;
        if (probe.stop == StopAt::ModelPhase) throw RunAbort(0, "model phase measured");
    }
    // Taken before the call, so calls at 2.0, 5.0 and 9.0 s give a loop time of 7.0 s, without the
    // last call's own work.
    probe.last_ldcomb = now;
    probe.program.LDCOMB(IW, RW, LCPHAS, NPREVT, IERR);
    // Read after the program's own service, so the test sees the state which that call leaves.
    if (RUNSTA.LDACT != 0) ++probe.m.steps; // a load step follows
}

void itrctr(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR) {
    ++probe.m.passes;
    probe.program.ItrCtr(IW, RW, ITER, LPU, IERR);
}

void msolve(int ISOLVR, int IFLAG, int* MSOL, int& IEQERR, double* A, double* B, double* SCRA, double EPS,
            int NEQ, int NEQ1, int NRHS, int& NNEG, double& DET1, double& DET2, int LPU, int& IERR) {
    const double t0 = cpu_now();
    probe.program.MSOLVE(ISOLVR, IFLAG, MSOL, IEQERR, A, B, SCRA, EPS, NEQ, NEQ1, NRHS, NNEG, DET1, DET2, LPU,
                         IERR);
    const double dt = cpu_now() - t0;
    // Only IFLAG 1 counts as a factorisation; the time of any other call goes to the
    // substitutions.
    if (IFLAG == 1) {
        probe.m.cpu_factor += dt;
        ++probe.m.factorisations;
        probe.m.equations = NEQ;
    } else {
        probe.m.cpu_subst += dt;
    }
}

// After every reset of the run state (at the start of the run) the wrappers go into the table.
void install_wrappers() {
    StepServices& s = step_services();
    // Saved before the entries are replaced. The table must hold the program's own services here,
    // or the wrappers would call themselves without end.
    probe.program = s;
    s.LDCOMB = ldcomb;
    s.ItrCtr = itrctr;
    s.MSOLVE = msolve;
}

std::string self_executable() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, hence the byte kept free in the buffer.
    if (n <= 0) return "";
    buf[n] = '\0';
    return buf;
}

} // namespace

bool write_text(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closes the file even after a short write; a failed close also counts as failure, since
    // buffered data may be lost there.
    return std::fclose(f) == 0 && ok;
}

std::string fresh_folder(const std::string& tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zerin_bench_" + std::to_string(::getpid()) + "_" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

RunMeasure run_program(const std::string& dir, int megawords, StopAt stop) {
    RunMeasure m;
    const std::string exe = self_executable();
    const std::string result = dir + "/measure.txt";
    // A result left from an earlier run must not pass for this one if the child dies early.
    std::filesystem::remove(result);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return m;
    if (pid == 0) {
        const std::string mw = std::to_string(megawords);
        const char* stopword = stop == StopAt::ModelPhase ? "model" : "end";
        execl(exe.c_str(), exe.c_str(), "--child", dir.c_str(), mw.c_str(), stopword, result.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    int wstatus = 0;
    rusage ru{};
    if (wait4(pid, &wstatus, 0, &ru) != pid) return m;
    m.max_rss_kb = ru.ru_maxrss;
    std::FILE* f = std::fopen(result.c_str(), "r");
    if (f == nullptr) return m;
    const int got =
        std::fscanf(f, "%d %lf %lf %lf %lf %ld %ld %ld %ld", &m.status, &m.cpu_setup, &m.cpu_loop,
                    &m.cpu_factor, &m.cpu_subst, &m.steps, &m.passes, &m.factorisations, &m.equations);
    std::fclose(f);
    // Says only that the measurement is complete; the program's own outcome is in status, so
    // callers check both.
    m.ok = got == 9 && WIFEXITED(wstatus);
    return m;
}

int child_main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--child") != 0) return -1;
    if (argc != 6) return 2;
    const std::string dir = argv[2], mw = argv[3], result = argv[5];
    probe.stop = std::strcmp(argv[4], "model") == 0 ? StopAt::ModelPhase : StopAt::End;
    // The result file is opened after this change of folder, so its path should be absolute.
    if (chdir(dir.c_str()) != 0) return 3;
    // the keyboard is stdin.txt, the screen a file
    const int in = open("stdin.txt", O_RDONLY);
    const int out = open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) return 4;
    close(in);
    close(out);
    // Must precede zerin_entry, whose reset of the run state puts the wrappers in.
    register_run_block(install_wrappers);
    const char* args[] = {"zerin", mw.c_str()};
    probe.start = cpu_now();
    const int status = zerin_entry(2, args);
    // the loop ends at the load combination that finds the history used up
    if (probe.first_ldcomb >= 0.0 && probe.stop == StopAt::End)
        probe.m.cpu_loop = probe.last_ldcomb - probe.first_ldcomb;
    std::FILE* f = std::fopen(result.c_str(), "w");
    if (f == nullptr) return 5;
    std::fprintf(f, "%d %.6f %.6f %.6f %.6f %ld %ld %ld %ld\n", status, probe.m.cpu_setup, probe.m.cpu_loop,
                 probe.m.cpu_factor, probe.m.cpu_subst, probe.m.steps, probe.m.passes, probe.m.factorisations,
                 probe.m.equations);
    std::fclose(f);
    return 0;
}

} // namespace zerin::bench
