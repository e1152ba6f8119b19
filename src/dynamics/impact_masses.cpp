/*
 * Moves the masses of colliding bodies on and off the structure's nodes as a dynamic run advances.
 * DYN700 gathers the work arrays into one ImpactMassData and calls DYN710, which runs attach and
 * then detach on the end time of the step; both ask DYN711 which impact cases act at a given time.
 * The state between steps lives in the seven-word records of TIMPCT: the sign of word 7 tells a
 * waiting body (negative) from an attached one (positive), and zero marks one that has left.
 * Attaching writes the velocities DYNV, the nodal masses TNMASS and, if needed, the list MPMASS.
 */
#include "dynamics/impact_masses.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"
#include "dynamics/dynamic_common.hpp"
#include "dynamics/dynamic_dispatch.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/environment_combination.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kScreen = 6;
constexpr int kSpringRule = 9999;      // detachment by the spring criterion
constexpr int kNeverRule = 99999;      // never detached
// Just below 1, so that the test TEND >= word 7 in detach already holds in the step of the
// takeover: at t_end 10 the stored time is about 9.9999.
constexpr double kTakeOver = 0.99999f; // detachment time of a taken-over body, times t_end

// Word k, from 1, of case V's record; V = 2, k = 3 gives offset 14 + 2 = 16. Word 1 is the input
// node, 2 the speed or minus the case to take over, 3 the mass, 4 to 6 the direction and 7 the
// detachment rule. Once the body is attached, words 5 and 6 serve the spring criterion instead.
double* word(ImpactMassData& D, int V, int k) {
    return D.TIMPCT + 7LL * V + (k - 1);
}

// The solver node of case V's impact node; 0 when none.
int node_of(const ImpactMassData& D, int V) {
    const int in = nint_code(D.TIMPCT[7LL * V]);
    if (in < 1 || in > D.NNP) return 0;
    return D.MOPTNP[in - 1];
}

// The six masses of case V at node N: its own body, or the node's nodal masses.
void case_mass(const ImpactMassData& D, int V, int N, double* M) {
    // A body mass of 5000 gives 5000 for the three translations and 50 for the three rotations.
    // Below 1e-10 the body counts as having no mass of its own.
    const double w3 = D.TIMPCT[7LL * V + 2];
    for (int j = 0; j < 6; ++j) M[j] = w3 >= 1e-10 ? (j < 3 ? w3 : 0.01 * w3) : D.TNMASS[6LL * (N - 1) + j];
}

void add_mass(ImpactMassData& D, int N, const double* M, double SIGN) {
    for (int j = 0; j < 6; ++j) D.TNMASS[6LL * (N - 1) + j] += SIGN * M[j];
}

// The constant false lets a caller report and leave in one return statement.
bool model_error(int LPU, const std::string& DETAIL, int& IERR) {
    unit_write(LPU, "*** ERROR IN ROUTINE : DYN710 ***");
    unit_write(LPU, " AN ERROR IS DETECTED IN THE SHIP IMPACT MODEL ");
    unit_write(LPU, DETAIL);
    --IERR;
    return false;
}

// A struck node that had no mass at input is not in the mass-node list: its attached mass would
// never reach the system mass, so the node is appended (within the list's room).
bool list_mass_node(ImpactMassData& D, int N, int LPU, int& IERR) {
    if (D.MPMASS == nullptr || D.NMASND == nullptr) return true;
    for (int k = 0; k < *D.NMASND; ++k)
        if (D.MPMASS[k] == N) return true;
    // The room is checked before the count grows; attach calls this ahead of its changes to DYNV
    // and TNMASS, so a full list leaves both untouched for this case.
    if (*D.NMASND >= D.MPMASSCAP)
        return model_error(LPU, "   Mass-node list full for node" + ed::I(N, 8), IERR);
    D.MPMASS[(*D.NMASND)++] = N;
    return true;
}

// The impact cases active at T (DYN711); false after its failure, with the routine's line.
bool active(const ImpactMassData& D, double T, int& N, int* CASES, int LPU, int& IERR) {
    int e = 0;
    DYN711(D, T, N, CASES, LPU, e);
    if (e == 0) return true;
    unit_write(LPU, "*** ERROR IN ROUTINE : DYN710 ***");
    --IERR;
    return false;
}

// -- phase 1: attach the bodies of the cases active at t_end --
bool attach(ImpactMassData& D, double DT, double TEND, int LPU, int& IERR) {
    // DYN711 fills at most NLOHST places from the histories or three from a combination, hence the
    // larger of the two.
    std::vector<int> list(static_cast<std::size_t>(std::max(D.NLOHST, 3)) + 1);
    int n = 0;
    if (!active(D, TEND, n, list.data(), LPU, IERR)) return false;
    for (int i = 0; i < n; ++i) {
        const int V = list[static_cast<std::size_t>(i)];
        const int node = node_of(D, V);
        // Only a negative word 7 is waiting. Attachment makes it positive and detachment zero, so
        // a case still active in later steps does not add its mass twice.
        if (node < 1 || *word(D, V, 7) >= -1e-10) continue;
        double vel[6] = {}, mass[6];
        if (*word(D, V, 3) > 0.0 && *word(D, V, 2) > 0.0) {
            for (int j = 0; j < 3; ++j) vel[j] = *word(D, V, 2) * *word(D, V, 4 + j);
            case_mass(D, V, node, mass);
        } else {
            // Without both a speed and a mass, word 2 names the body to take over: -3 means the
            // body of case 3, and 0 means the single case active two steps before TEND, which is
            // looked up with NEWLTY 1 only.
            const int k = nint_code(*word(D, V, 2));
            if (k > 0) return model_error(LPU, "   Illegal impact speed for Lcase:" + ed::I(V, 5), IERR);
            int m = -k;
            if (m == 0 && D.NEWLTY == 1) {
                int n2 = 0;
                std::vector<int> prev(list.size());
                if (!active(D, TEND - 2.0 * DT, n2, prev.data(), LPU, IERR)) return false;
                if (n2 == 1) m = prev[0];
            }
            if (m < 1 || m > D.NLDCS)
                return model_error(LPU, "   No body to take over for Lcase:" + ed::I(V, 5), IERR);
            const int src = node_of(D, m);
            if (src < 1) return model_error(LPU, "   Illegal source node of Lcase:" + ed::I(m, 5), IERR);
            // Word 3 of case V wins if it is set; otherwise the source node's nodal masses are
            // copied. They must be read here, before detach takes the source body off that node.
            // The first mass then goes into word 3, from which detachment later works.
            case_mass(D, V, src, mass);
            if (*word(D, V, 3) < 1e-10) *word(D, V, 3) = mass[0];
            for (int j = 0; j < 6; ++j) vel[j] = D.VELNP[6LL * (src - 1) + j];
            *word(D, m, 7) = TEND * kTakeOver;
        }
        if (!list_mass_node(D, node, LPU, IERR)) return false;
        set_node_velocities(node, D.MADOF, D.MEQN, D.NEQ, D.NNP, vel, D.DYNV);
        add_mass(D, node, mass, 1.0);
        *word(D, V, 7) = std::fabs(*word(D, V, 7));
        // word 3 keeps the body's mass: detachment takes it off again (cleared, the node's whole
        // mass would leave with the body)
        for (int k : {2, 4, 5, 6}) *word(D, V, k) = 0.0;
    }
    return true;
}

// The spring criterion of case M at node N: true when the body leaves the spring.
bool spring_releases(ImpactMassData& D, int M, int N, int LPU, int& IERR, bool& FAILED) {
    const int cnt = D.MNELNP[N - 1];
    // The last element listed at the node is taken as the spring: with MXELNP 8, node 3 and two
    // elements, the offset is 8 * 2 + 1 = 17.
    const int e = cnt >= 1 ? D.MELNP[static_cast<std::int64_t>(D.MXELNP) * (N - 1) + cnt - 1] : 0;
    if (e < 1 || D.MELTYP[e - 1] != kBeamSpringType) {
        FAILED = !model_error(LPU, "   Spring criterion needs a spring at node" + ed::I(N, 8), IERR);
        return false;
    }
    const double a = D.TFLE[D.MPEVEC[e - 1] - 1];
    const double b = a + D.TDFLE[D.MPEVEC[e - 1] - 1];
    *word(D, M, 5) += 1.0;
    // The largest force so far is read before the update, so the ratio below compares the new
    // force with the earlier peak.
    const double w6 = *word(D, M, 6);
    if (b > w6) *word(D, M, 6) = b;
    const double thr = 0.001f;
    const double ratio = std::fabs(w6) > thr ? std::fabs(b / w6) : 1.0;
    // The body leaves when the force is falling, is not positive, has been counted at least ten
    // times and is more than a thousandth of the peak in size. With a peak of 2000, a force of -1
    // (ratio 0.0005) holds the body and -5 (0.0025) releases it.
    return b < a && nint_code(*word(D, M, 5)) >= 10 && b <= 0.0 && ratio > thr;
}

// -- phase 2: detach the bodies whose rule is met --
bool detach(ImpactMassData& D, double DT, double TEND, int LPU, int& IERR) {
    std::vector<int> L;
    // This list only decides how long the walk back in time goes on; the case handled at each
    // instant comes from DYN711.
    for (int k = 1; k <= D.NLDCS; ++k)
        if (nint_code(*word(D, k, 7)) >= 1) L.push_back(k);
    if (L.empty() || D.NEWLTY != 1) return true;
    std::vector<int> act(static_cast<std::size_t>(std::max(D.NLOHST, 3)) + 1);
    double t = TEND;
    int m = 0;
    for (;;) {
        // The case looked at in the last pass is struck off whether or not its body left, and the
        // walk ends once no attached case remains or time zero is reached. DT must be positive for
        // t to fall.
        if (m >= 1) std::erase(L, m);
        if (L.empty()) return true;
        t -= DT;
        if (t <= 0.0) return true;
        int n = 0;
        if (!active(D, t, n, act.data(), LPU, IERR)) return false;
        if (n == 0) {
            m = 0;
            continue;
        }
        // Of several cases active at one instant, the first alone is examined.
        m = act[0];
        const int node = node_of(D, m);
        if (node < 1 || *word(D, m, 7) <= 1e-10) continue;
        double mass[6];
        case_mass(D, m, node, mass);
        const int rule = nint_code(*word(D, m, 7));
        bool leave = false, failed = false;
        if (rule == kSpringRule) {
            leave = spring_releases(D, m, node, LPU, IERR, failed);
            if (failed) return false;
        } else if (rule != kNeverRule) {
            // Any other rule value is a time: an input of -2.5 became 2.5 on attachment, and the
            // body leaves in the first examined step with TEND of at least 2.5.
            leave = TEND >= *word(D, m, 7);
        }
        if (!leave) continue;
        // Takes off what case_mass derives from word 3. The node's velocities stay as they are,
        // and the zero in word 7 keeps attach from picking the case up again.
        add_mass(D, node, mass, -1.0);
        *word(D, m, 7) = 0.0;
        unit_write(kScreen, "");
        unit_write(kScreen, "****  Mass Detatched for Lcase: " + ed::I(m, 5) + " ****");
        unit_write(kScreen, "");
    }
}

} // namespace

// No active case is a normal result: NCASE is 0 and IERR stays unchanged. CASES must have room for
// NLOHST entries with NEWLTY 1, otherwise for three.
void DYN711(const ImpactMassData& D, double T, int& NCASE, int* CASES, int LPU, int& IERR) {
    NCASE = 0;
    auto impact = [&](int lc) { return lc >= 1 && lc <= D.NLDCS && nint_code(D.TIMPCT[7LL * lc]) >= 1; };
    if (D.NEWLTY == 1) {
        if (D.NLOHST < 1 || D.LOAHST == nullptr || D.TIMHST == nullptr) return;
        std::vector<int> lc(static_cast<std::size_t>(D.NLOHST));
        std::vector<double> f(static_cast<std::size_t>(D.NLOHST));
        int nact = 0, e = 0;
        GTLVEC(D.LOAHST, D.NLOHST, D.TIMHST, D.MXTHST, T, -T, nact, lc.data(), f.data(), LPU, e);
        if (e != 0) {
            unit_write(LPU, "*** ERROR IN DYN711 ***");
            --IERR;
            return;
        }
        for (int k = 0; k < nact; ++k)
            if (impact(lc[static_cast<std::size_t>(k)])) CASES[NCASE++] = lc[static_cast<std::size_t>(k)];
        return;
    }
    if (D.MCOMB == nullptr || D.ILCOMB < 1) return;
    for (int k = 0; k < 3; ++k) {
        // Combination 2 is read from offsets 4 to 6; the fourth word of its row is not a case and
        // is skipped.
        const int lc = D.MCOMB[4LL * (D.ILCOMB - 1) + k];
        if (lc > 0 && impact(lc)) CASES[NCASE++] = lc;
    }
}

void DYN710(ImpactMassData& D, double DT, double TEND, int LPU, int& IERR) {
    if (D.TIMPCT == nullptr || D.NLDCS < 1) return;
    // Attachment comes first because a takeover needs the source node's masses still in place and
    // sets the source's detachment time for the second phase.
    if (!attach(D, DT, TEND, LPU, IERR)) return;
    detach(D, DT, TEND, LPU, IERR);
}

void DYN700(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    if (GTSTRU(mstru, key::IMPDYN, LPU) != 1) return;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    auto iv = [&](const char* n) { return ar_opt<std::int32_t>(IW, RW, n); };
    auto rv = [&](const char* n) { return ar_opt<double>(IW, RW, n); };
    // the words a pointer table of N items points at: up to its item N + 1
    auto pointed = [](const Ref1<std::int32_t>& mp, int N) -> std::int64_t {
        // The table's closing entry is one past the last word: 1, 7, 13 for two nodes gives 12
        // words. An absent table gives length 0.
        return mp && N >= 1 ? mp(N + 1) - 1LL : 0;
    };
    ImpactMassData D;
    D.NNP = nnp;
    D.NEQ = SIZCTL.NEQ;
    D.MXELNP = SIZCTL.MXELNP;
    D.MNELNP = opt_head(iv("MNELNP"), nnp);
    D.MELNP = opt_head(iv("MELNP"), std::int64_t{D.MXELNP} * nnp);
    D.MELTYP = opt_head(iv("MELTYP"), nel);
    const Ref1<std::int32_t> madof = iv("MADOF"), mpevec = iv("MPEVEC");
    D.MADOF = opt_head(madof, nnp + 1LL);
    D.MEQN = opt_head(iv("MEQN"), pointed(madof, nnp));
    D.MPEVEC = opt_head(mpevec, nel + 1LL);
    D.MOPTNP = opt_head(iv("MOPTNP"), nnp);
    D.MPMASS = opt_head(iv("MPMASS"), ar_len(IW, "MPMASS")); // read at places its records name
    D.MPMASSCAP = D.MPMASS != nullptr ? static_cast<int>(ar_len(IW, "MPMASS")) : 0;
    // DYN710 counts in this local copy, which has to be stored back afterwards.
    int nmass = GTSTRU(mstru, key::NMASND, LPU);
    D.NMASND = &nmass;
    D.TNMASS = opt_head(rv("TNMASS"), 6LL * nnp);
    D.NLDCS = SIZCTL.NLDCS;
    D.TIMPCT = opt_head(rv("TIMPCT"), 7LL * (D.NLDCS + 1)); // seven words per case, case V from 7V + 1
    D.TFLE = opt_head(rv("TFLE"), pointed(mpevec, nel));
    D.TDFLE = opt_head(rv("TDFLE"), pointed(mpevec, nel));
    D.DYNV = opt_head(rv("DYNV"), D.NEQ);
    D.VELNP = opt_head(rv("VELNP"), 6LL * nnp);
    D.NEWLTY = MAXDIM.NEWLTY;
    D.ILCOMB = RUNSTA.ILDCMB;
    D.MCOMB = opt_head(iv("MCOMB"), D.ILCOMB >= 1 ? 4LL * D.ILCOMB : 0);
    D.LOAHST = opt_head(iv("LOAHST"), ar_len(IW, "LOAHST")); // as booked: read at places its records name
    D.NLOHST = MAXDIM.NLOHST;
    D.TIMHST = opt_head(rv("TIMHST"), ar_len(IW, "TIMHST"));
    D.MXTHST = MAXDIM.MXTHST;
    // A model lacking one of these arrays is passed over without an error.
    if (D.TIMPCT == nullptr || D.TNMASS == nullptr || D.MOPTNP == nullptr || D.DYNV == nullptr) return;
    int err = 0;
    DYN710(D, SIZCTL.TDELTA, RUNSTA.TIME + SIZCTL.TDELTA, LPU, err);
    // Stored even after a failure, since nodes may have been appended before it and the count must
    // match the list.
    PTSTRU(mstru, key::NMASND, nmass, LPU);
    if (err != 0) IERR = -1;
}

} // namespace zerin
