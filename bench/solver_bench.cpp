// The sparse multifrontal solver (MPRASS 2) against CHOLMOD's supernodal Cholesky, with an AMD ordering
// and with its default ordering choice (METIS when the library has it), on the same assembled frame
// lattices in sorted and shuffled node order.
//
// Each solver runs three times per matrix, each time in a forked child, so that no case inherits
// another's heap; in the child it runs once untimed (both solvers warm: their libraries initialised,
// their code and the BLAS kernels loaded) and then timed:
//   set-up   ours MPRASS (numbering, ordering, tree, symbolic), CHOLMOD cholmod_analyze
//   factor   ours MSOLVE job 1 (assembly excluded), CHOLMOD cholmod_factorize
//   solve    one right-hand side: ours jobs 5 and 6, CHOLMOD cholmod_solve
// The table gives the best of the three for each time (and the memory of the run with the best
// factorisation). Times are CPU time of the whole child process, so that a solver that runs threads
// is charged for all of them; "threads" is the number of threads the child had after the timed run
// (OpenMP and BLAS pools included): every contender is meant to run on one (scripts/bench sets
// OMP_THREAD_LIMIT, OMP_NUM_THREADS and OPENBLAS_NUM_THREADS to 1). Fill is nnz(L) with the diagonal: ours
// MSPAR(16) (the supernodes are fundamental, so no stored zeros), CHOLMOD Common->lnz of the chosen ordering.
// Memory is the growth of the child's peak resident set (VmHWM after resetting it through
// /proc/self/clear_refs) over the run; the inputs (our element data, CHOLMOD's matrix A) exist before.
// Work is the operation count of the factorisation, the sum over factor columns of the squared column
// count (diagonal included): ours from the supernodes' rows and columns, CHOLMOD Common->fl of the
// chosen ordering (the zeros that its relaxed supernodes store are not counted there).
// The residual |Kx - f| / |f| uses the assembled matrix in the input numbering, outside both solvers.
//
// Usage: solver_bench [--cases J1,J2,...] [--solvers ours,cholmod-amd,...]
//   (default J1, J2, J3, each sorted and shuffled; all three solvers)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cholmod.h>

#include "frame_lattice.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"

namespace zerin::bench {
namespace {

using test::FrameModel;
using test::Order;

struct Lattice {
    const char* name;
    int nx, ny, nlev;
};

const Lattice kLattices[] = {{"J1", 5, 5, 39}, {"J2", 10, 10, 49}, {"J3", 14, 14, 60}};

enum Solver { Ours = 0, CholmodAmd = 1, CholmodDefault = 2 };
const char* const kSolverNames[] = {"ours", "cholmod-amd", "cholmod-default"};

// What one child hands back through its pipe.
struct Result {
    int ok = 0;
    double setup = 0, factor = 0, solve = 0, fill = 0, flops = 0, mem_mb = 0, resid = 0;
    int threads = 0;
    char note[24] = {};
};

// CPU time of the whole process, every thread: the machine is shared, so wall time alone overstates
// the work, and the calling thread's own time would hide the work of a solver's other threads.
double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// A kB field of /proc/self/status.
double status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atof(line.c_str() + n + 1);
    return 0;
}

// Resets the peak resident set to the current one and returns it (kB).
double reset_peak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return status_kb("VmRSS");
}

// The assembled matrix in the input numbering (status-1 dofs in dof order): lower triangle by
// columns, and the load vector.
struct Csc {
    int n = 0;
    std::vector<int> eq; // equation (0-based) of each dof, -1 for none
    std::vector<int> p, i;
    std::vector<double> x, f;
};

Csc assemble(const FrameModel& m) {
    Csc a;
    a.eq.assign(m.ndof, -1);
    for (int d = 0; d < m.ndof; ++d)
        if (m.msc[d] == 1) a.eq[d] = a.n++;
    struct T {
        int col, row;
        double v;
    };
    std::vector<T> t;
    double k[144];
    int eqs[12];
    for (int e = 1; e <= m.nel; ++e) {
        test::element_stiffness(m, e, k);
        for (int q = 0; q < 2; ++q) {
            const int node = m.mnpc[m.mpmnpc[e - 1] - 1 + q];
            for (int c = 0; c < 6; ++c) eqs[6 * q + c] = a.eq[m.madof[node - 1] - 1 + c];
        }
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < 12; ++r)
                if (eqs[c] >= 0 && eqs[r] >= eqs[c]) t.push_back({eqs[c], eqs[r], k[c * 12 + r]});
    }
    std::sort(t.begin(), t.end(),
              [](const T& u, const T& v) { return u.col != v.col ? u.col < v.col : u.row < v.row; });
    a.p.assign(a.n + 1, 0);
    for (std::size_t s = 0; s < t.size();) {
        std::size_t e = s;
        double v = 0;
        for (; e < t.size() && t[e].col == t[s].col && t[e].row == t[s].row; ++e) v += t[e].v;
        a.i.push_back(t[s].row);
        a.x.push_back(v);
        ++a.p[t[s].col + 1];
        s = e;
    }
    for (int j = 0; j < a.n; ++j) a.p[j + 1] += a.p[j];
    a.f.assign(a.n, 0.0);
    for (int d = 0; d < m.ndof; ++d)
        if (a.eq[d] >= 0) a.f[a.eq[d]] += m.load[d];
    return a;
}

// |K x - f| / |f| with the stored lower triangle.
double residual(const Csc& a, const std::vector<double>& sol) {
    std::vector<double> r(a.n, 0.0);
    for (int j = 0; j < a.n; ++j)
        for (int q = a.p[j]; q < a.p[j + 1]; ++q) {
            const int i = a.i[q];
            r[i] += a.x[q] * sol[j];
            if (i != j) r[j] += a.x[q] * sol[i];
        }
    double rr = 0, ff = 0;
    for (int i = 0; i < a.n; ++i) rr += (r[i] - a.f[i]) * (r[i] - a.f[i]), ff += a.f[i] * a.f[i];
    return std::sqrt(rr / ff);
}

Result run_ours(const FrameModel& m, const Csc& a) {
    Result res;
    const double base = reset_peak();
    std::vector<int> mpar(25, 0), meqn(m.ndof, 0);
    mpar[0] = m.nnod, mpar[1] = m.nel, mpar[2] = m.ndof;
    const std::int64_t room = 120LL * m.ndof + 100000;
    std::unique_ptr<int[]> msol(new int[room]); // pages the set-up never touches stay unmapped
    int nwsol = static_cast<int>(room), ierr = 0;
    const double t0 = thread_seconds();
    MPRASS(2, msol.get(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(), m.msc.data(),
           m.mpmceq.data(), m.mmceq.data(), mpar.data(), meqn.data(), 0, ierr);
    res.setup = thread_seconds() - t0;
    if (ierr != 0) return std::snprintf(res.note, sizeof res.note, "set-up failed"), res;
    const int neq = mpar[10];
    std::vector<double> sm(mpar[11], 0.0), b(neq, 0.0);
    double k[144];
    for (int e = 1; e <= m.nel; ++e) {
        test::element_stiffness(m, e, k);
        MADDEM(2, k, m.ttcc.data(), mpar.data(), m.madof.data(), meqn.data(), m.mpmnpc.data(), m.mnpc.data(),
               m.mpmceq.data(), m.mmceq.data(), msol.get(), e, 12, 0, 0, sm.data(), b.data(), ierr);
    }
    for (int d = 0; d < m.ndof; ++d)
        if (meqn[d] > 0) b[meqn[d] - 1] += m.load[d];
    std::vector<double> scra(std::max(1, MSOLSC(2, msol.get())));
    int ieq = 0, nneg = 0;
    double pivrat = 0, detlog = 0;
    const double t1 = thread_seconds();
    MSOLVE(2, 1, msol.get(), ieq, sm.data(), b.data(), scra.data(), 1e-20, neq, neq, 1, nneg, pivrat, detlog,
           0, ierr);
    const double t2 = thread_seconds();
    MSOLVE(2, 5, msol.get(), ieq, sm.data(), b.data(), scra.data(), 1e-20, neq, neq, 1, nneg, pivrat, detlog,
           0, ierr);
    MSOLVE(2, 6, msol.get(), ieq, sm.data(), b.data(), scra.data(), 1e-20, neq, neq, 1, nneg, pivrat, detlog,
           0, ierr);
    const double t3 = thread_seconds();
    res.mem_mb = (status_kb("VmHWM") - base) / 1024.0;
    if (ierr != 0) return std::snprintf(res.note, sizeof res.note, "solve failed"), res;
    res.factor = t2 - t1;
    res.solve = t3 - t2;
    res.fill = msol[10 + 15]; // MSPAR(16)
    {
        const int* mspar = msol.get() + 10;
        const int ns = mspar[10];
        const int* colptr = msol.get() + (msol[3] - 1); // MTREES: column pointers, ..., row pointers
        const int* rowptr = colptr + 3 * (ns + 1);
        for (int J = 0; J < ns; ++J) {
            const int c = colptr[J + 1] - colptr[J], r = rowptr[J + 1] - rowptr[J];
            for (int i = 0; i < c; ++i) res.flops += static_cast<double>(r - i) * (r - i);
        }
    }
    std::vector<double> sol(a.n, 0.0);
    for (int d = 0; d < m.ndof; ++d)
        if (a.eq[d] >= 0) sol[a.eq[d]] = b[meqn[d] - 1];
    res.resid = residual(a, sol);
    std::snprintf(res.note, sizeof res.note, "nneg %d", nneg);
    res.threads = static_cast<int>(status_kb("Threads"));
    res.ok = 1;
    return res;
}

Result run_cholmod(const Csc& a, bool amd) {
    Result res;
    cholmod_common c;
    cholmod_start(&c);
    if (amd) {
        c.nmethods = 1;
        c.method[0].ordering = CHOLMOD_AMD;
    }
    c.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse* A = cholmod_allocate_sparse(a.n, a.n, a.x.size(), 1, 1, -1, CHOLMOD_REAL, &c);
    std::copy(a.p.begin(), a.p.end(), static_cast<int*>(A->p));
    std::copy(a.i.begin(), a.i.end(), static_cast<int*>(A->i));
    std::copy(a.x.begin(), a.x.end(), static_cast<double*>(A->x));
    cholmod_dense* B = cholmod_allocate_dense(a.n, 1, a.n, CHOLMOD_REAL, &c);
    std::copy(a.f.begin(), a.f.end(), static_cast<double*>(B->x));
    const double base = reset_peak();
    const double t0 = thread_seconds();
    cholmod_factor* L = cholmod_analyze(A, &c);
    const double t1 = thread_seconds();
    cholmod_factorize(A, L, &c);
    const double t2 = thread_seconds();
    cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, B, &c);
    const double t3 = thread_seconds();
    res.mem_mb = (status_kb("VmHWM") - base) / 1024.0;
    if (X != nullptr && c.status == CHOLMOD_OK) {
        res.setup = t1 - t0, res.factor = t2 - t1, res.solve = t3 - t2;
        res.fill = c.lnz;
        res.flops = c.fl;
        const double* x = static_cast<const double*>(X->x);
        res.resid = residual(a, std::vector<double>(x, x + a.n));
        const int o = c.method[c.selected].ordering;
        std::snprintf(res.note, sizeof res.note, "%s",
                      o == CHOLMOD_AMD      ? "AMD"
                      : o == CHOLMOD_METIS  ? "METIS"
                      : o == CHOLMOD_NESDIS ? "NESDIS"
                                            : "other");
        res.threads = static_cast<int>(status_kb("Threads"));
        res.ok = 1;
    } else {
        std::snprintf(res.note, sizeof res.note, "status %d", c.status);
    }
    cholmod_free_dense(&X, &c);
    cholmod_free_dense(&B, &c);
    cholmod_free_factor(&L, &c);
    cholmod_free_sparse(&A, &c);
    cholmod_finish(&c);
    return res;
}

// A run after an untimed run of the same work (its storage given back before): both solvers warm.
Result run_warm(Solver s, const FrameModel& m, const Csc& a) {
    if (s == Ours) {
        run_ours(m, a);
        return run_ours(m, a);
    }
    run_cholmod(a, s == CholmodAmd);
    return run_cholmod(a, s == CholmodAmd);
}

// Runs one solver in a child process and reads its result from a pipe.
Result in_child(Solver s, const FrameModel& m, const Csc& a) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        const Result r = run_warm(s, m, a);
        const ssize_t w = write(fd[1], &r, sizeof r);
        _exit(w == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(fd[1]);
    Result r;
    if (read(fd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r))
        r = Result{}, std::strcpy(r.note, "child died");
    close(fd[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return r;
}

void print_row(const std::string& name, int neq, const char* solver, const Result& r) {
    if (!r.ok) {
        std::printf("%-12s %7d  %-16s  %s\n", name.c_str(), neq, solver, r.note);
        return;
    }
    std::printf("%-12s %7d  %-16s %9.3f %9.3f %9.4f %9.2f %9.2f %9.1f %9.1e %7d  %s\n", name.c_str(), neq,
                solver, r.setup, r.factor, r.solve, r.fill / 1e6, r.flops / 1e9, r.mem_mb, r.resid, r.threads,
                r.note);
}

// The best of three runs: the lowest of each time; fill, work, memory and the rest from the run with
// the lowest factorisation time.
Result best_of_three(Solver s, const FrameModel& m, const Csc& a) {
    Result best;
    for (int k = 0; k < 3; ++k) {
        const Result r = in_child(s, m, a);
        if (!r.ok) return r;
        if (!best.ok) {
            best = r;
            continue;
        }
        const double setup = std::min(best.setup, r.setup), solve = std::min(best.solve, r.solve);
        if (r.factor < best.factor) best = r;
        best.setup = setup;
        best.solve = solve;
        best.threads = std::max(best.threads, r.threads);
    }
    return best;
}

double ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

} // namespace
} // namespace zerin::bench

int main(int argc, char** argv) {
    using namespace zerin::bench;
    std::string only = "J1,J2,J3", solvers = "ours,cholmod-amd,cholmod-default";
    for (int k = 1; k + 1 < argc; ++k) {
        if (std::strcmp(argv[k], "--cases") == 0) only = argv[k + 1];
        if (std::strcmp(argv[k], "--solvers") == 0) solvers = argv[k + 1];
    }
    auto listed = [](const std::string& list, const char* item) {
        return ("," + list + ",").find("," + std::string(item) + ",") != std::string::npos;
    };
    std::printf("best of three runs, each warm; CPU seconds of all threads; OMP_THREAD_LIMIT=%s "
                "OMP_NUM_THREADS=%s OPENBLAS_NUM_THREADS=%s\n",
                std::getenv("OMP_THREAD_LIMIT") ? std::getenv("OMP_THREAD_LIMIT") : "unset",
                std::getenv("OMP_NUM_THREADS") ? std::getenv("OMP_NUM_THREADS") : "unset",
                std::getenv("OPENBLAS_NUM_THREADS") ? std::getenv("OPENBLAS_NUM_THREADS") : "unset");
    std::printf("%-12s %7s  %-16s %9s %9s %9s %9s %9s %9s %9s %7s  %s\n", "matrix", "neq", "solver",
                "setup_s", "factor_s", "solve_s", "fill_M", "work_G", "mem_MB", "resid", "threads", "note");
    struct Ratio {
        std::string name;
        double v[6];
    };
    std::vector<Ratio> ratios;
    for (const Lattice& l : kLattices) {
        if (!listed(only, l.name)) continue;
        for (Order order : {Order::Sorted, Order::Shuffled}) {
            const std::string name = std::string(l.name) + (order == Order::Sorted ? "_sorted" : "_shuffled");
            const FrameModel m = zerin::test::make_lattice(l.nx, l.ny, l.nlev, order, 17, false);
            const Csc a = assemble(m);
            Result r[3];
            for (int s = 0; s < 3; ++s) {
                if (!listed(solvers, kSolverNames[s])) continue;
                r[s] = best_of_three(static_cast<Solver>(s), m, a);
                print_row(name, a.n, kSolverNames[s], r[s]);
            }
            if (r[Ours].ok && r[CholmodAmd].ok)
                ratios.push_back({name,
                                  {ratio(r[0].setup, r[1].setup), ratio(r[0].factor, r[1].factor),
                                   ratio(r[0].solve, r[1].solve), ratio(r[0].fill, r[1].fill),
                                   ratio(r[0].flops, r[1].flops), ratio(r[0].mem_mb, r[1].mem_mb)}});
        }
    }
    std::printf("\nours / cholmod-amd\n%-12s %9s %9s %9s %9s %9s %9s\n", "matrix", "setup", "factor", "solve",
                "fill", "work", "memory");
    for (const Ratio& q : ratios)
        std::printf("%-12s %9.2f %9.2f %9.2f %9.3f %9.3f %9.2f\n", q.name.c_str(), q.v[0], q.v[1], q.v[2],
                    q.v[3], q.v[4], q.v[5]);
    zerin::units_close_all();
    return 0;
}
