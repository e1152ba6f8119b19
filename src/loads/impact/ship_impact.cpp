/*
 * Turns the overlap of master and slave surfaces into nodal contact forces and keeps a record of
 * each contact per element. Load_SI collects the model into an SiCall, and SI_Impact sends each
 * definition either through generated beam surfaces (kind 1) or through its own element and node
 * lists; both paths feed the same hit-element and hit-force lists. Records are opened and extended
 * while a definition is handled, but closed only after the last one, since a later definition may
 * still hit the element. The load vector then gets the difference from the forces kept from the
 * previous call, so the work arrays must survive between calls. Approach velocities come last, for
 * new records only.
 */
#include "loads/impact/ship_impact.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/event_list.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/impact/impact_surface.hpp"
#include "loads/impact/impact_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kKeyWords = 14;
constexpr double kContact = 1e-10; // deepest penetration that still counts as no contact
// A new record starts with -2.0e6 in word 5, which lies below this mark, so "word 5 < kRateUnset"
// means that no penetration rate has been worked out yet.
constexpr double kRateUnset = -1.0e6;

// R and W count from 1: with 12 words per record, word 3 of record 2 is at index 12 * 1 + 2 = 14.
// The product is widened to 64 bits before it is formed.
double& rec(double* TSIREC, int MXSIRCPR, int R, int W) {
    return TSIREC[static_cast<std::int64_t>(MXSIRCPR) * (R - 1) + (W - 1)];
}
double rec(const double* TSIREC, int MXSIRCPR, int R, int W) {
    return TSIREC[static_cast<std::int64_t>(MXSIRCPR) * (R - 1) + (W - 1)];
}

// The model and the state one call of Load_SI works on.
struct SiCall {
    int NNP = 0, NEL = 0, MXELNP = 0, LPU = 0;
    int NSI = 0, NSIREC = 0, MXSIREC = 0, MXSIRCPR = 0;
    double TIME = 0.0, DT = 0.0;
    const int *MSI = nullptr, *MMMST = nullptr, *MMSLV = nullptr, *MELNP = nullptr, *MELEX = nullptr;
    double* TSIKEY = nullptr;
    int* MSIREC = nullptr;
    double* TSIREC = nullptr;
    SiBeamModel M;
    // the current hit-force list of the call
    int* MHITFO = nullptr;
    // Six words per entry, in the order of the nodes in MHITFO. Both pointers address the current
    // half of the work arrays, not storage owned by the call.
    double* HITFOR = nullptr;
    int NHITFO = 0;
    // the elements hit in this call with their force entries
    std::vector<int> hitel;
    // Six words per entry of hitel. hit_append tests the limit before it touches either vector, so
    // a refused entry leaves the two in step.
    std::vector<double> hitent;
};

// The surface models and hit lists of the contacts: some 1.6 MB, which every call of Load_SI took
// afresh and gave back, each time in new pages that the system had to supply. Kept here at their
// largest size and cleared at each use, as the fresh lists were: nothing passes from one use to the
// next.
struct SiScratch {
    std::vector<double> xyz, eta, hitf, grid_hitf; // the two hit lists: SI_Main11's, SI_Impact's
    // owner and eta run parallel to the nodes of the generated surface: the beam a node belongs to
    // and its position along that beam as a fraction from 0 to 1.
    std::vector<int> owner, mnpc, mpnpc, panels, points, lhit, grid_lhit;
};

SiScratch& si_scratch() {
    // One instance serves the whole process and its users hold references into it, so two calls of
    // Load_SI must not run at the same time.
    static SiScratch scratch;
    return scratch;
}

// Word W of definition row G of MSI.
int msi(const int* MSI, int G, int W) {
    // Word 1 is the kind; words 2, 3 and 4 are the 1-based starts in MMMST, MMSLV and TSIKEY. A
    // range ends where the next row's begins, so MSI needs a row NSI + 1 behind the last
    // definition.
    return MSI[4 * (G - 1) + (W - 1)];
}

// Appends element E with force entry ENTRY to the call's hit-element list; false when it is full.
bool hit_append(SiCall& C, int E, const double* ENTRY) {
    if (static_cast<int>(C.hitel.size()) >= kSiMaxHitElems) return false;
    C.hitel.push_back(E);
    C.hitent.insert(C.hitent.end(), ENTRY, ENTRY + 6);
    return true;
}

void hit_list_full(SiCall& C, const char* ROUTINE, int& IERR) {
    unit_write(C.LPU, std::string("*** ERROR IN ") + ROUTINE + " ***");
    unit_write(C.LPU, "   Number of hit elements exceeded !");
    unit_write(C.LPU, "   Max    number of hit elements   : " + ed::I(kSiMaxHitElems, 10));
    --IERR;
}

// Each hit node of a definition adds its force to the call's hit-force list.
void add_to_call(SiCall& C, int N, const int* NODES, const double* ENTRY) {
    // The factor is 1.0 because SI_Main11 has already split its forces between the beam ends, and
    // kind 2 forces act on the hit nodes themselves.
    for (int k = 0; k < N; ++k) SI_Acc_Force(C.MHITFO, C.NHITFO, NODES[k], ENTRY + 6 * k, 1.0, C.HITFOR);
}

} // namespace

// Entries are taken in list order, so an element listed twice opens its record with the first
// entry and adds to it with the second. Only records under way are matched: an element that is hit
// again after its contact ended gets a new record beside the old one.
void SI_Add_Impulse(int N, const int* LIST, const double* ENTRY, int* MSIREC, double* TSIREC, int& NSIREC,
                    int MXSIREC, int MXSIRCPR, int NPAIR, const int* PAIRS, double DT, double TIME, int LPU,
                    int& IERR) {
    for (int i = 0; i < N; ++i) {
        const int e = LIST[i];
        // Element 0 has no record to go to. The list is printed ten to a line and the entry
        // skipped; IERR is left alone and the remaining entries are still handled.
        if (e == 0) {
            unit_write(kScreenUnit, " Illegal element: " + ed::I(e, 8));
            unit_write(kScreenUnit, " Number of hits : " + ed::I(N, 8));
            unit_write(kScreenUnit, " NSIREC         : " + ed::I(NSIREC, 8));
            unit_write(kScreenUnit, " Contents of MELHIT :");
            for (int k = 0; k < N; k += 10) {
                std::string line;
                for (int j = k; j < std::min(N, k + 10); ++j) line += ed::I(LIST[j], 9);
                unit_write(kScreenUnit, line);
            }
            continue;
        }
        const double* F = ENTRY + 6 * i;
        // The impulse sums force magnitudes, so pushes in opposite directions do not cancel: a
        // force (3, 4, 0) over DT = 0.1 adds 5 * 0.1 = 0.5. The fourth word of the entry is the
        // depth.
        const double f = std::sqrt(F[0] * F[0] + F[1] * F[1] + F[2] * F[2]), D = F[3];
        int r = 0;
        for (int k = 1; k <= NSIREC && r == 0; ++k)
            if (MSIREC[k - 1] == -e) r = k;
        if (r > 0) {
            rec(TSIREC, MXSIRCPR, r, 3) += f * DT;
            const double t1 = rec(TSIREC, MXSIRCPR, r, 1);
            // The rate is formed once, at the first entry later than the start. TIME > t1 keeps
            // the divisor above zero when several entries of one element arrive at the start time.
            // Depth 0.02 at time 1.0 and 0.05 at 1.5 give 0.03 / 0.5 = 0.06.
            if (rec(TSIREC, MXSIRCPR, r, 5) < kRateUnset && TIME > t1) {
                const double d0 = rec(TSIREC, MXSIRCPR, r, 4);
                rec(TSIREC, MXSIRCPR, r, 5) = (D - d0) / (TIME - t1);
                rec(TSIREC, MXSIRCPR, r, 10) = d0;
                rec(TSIREC, MXSIRCPR, r, 11) = D;
                rec(TSIREC, MXSIRCPR, r, 12) = TIME - t1;
            }
            // Must follow the rate, which needs word 4 while it still holds the opening depth. For
            // the same reason further entries at the start time do not raise it.
            if (TIME > t1 && D > rec(TSIREC, MXSIRCPR, r, 4)) rec(TSIREC, MXSIRCPR, r, 4) = D;
            continue;
        }
        // Tested before NSIREC is raised, so a full table stays intact. The records already
        // updated keep their new values and the rest of the list is dropped.
        if (NSIREC + 1 > MXSIREC) {
            const std::string line = "    Number of Impact records exceeds max of: " + ed::I(MXSIREC, 8);
            unit_write(kScreenUnit, line);
            unit_write(LPU, line);
            --IERR;
            return;
        }
        r = ++NSIREC;
        MSIREC[r - 1] = -e;
        // Clears what an earlier use may have left, so that the end time and approach velocity
        // read 0 until they are set. Words up to 12 are written by this routine, so MXSIRCPR must
        // be at least 12.
        for (int w = 1; w <= MXSIRCPR; ++w) rec(TSIREC, MXSIRCPR, r, w) = 0.0;
        rec(TSIREC, MXSIRCPR, r, 1) = TIME;
        rec(TSIREC, MXSIRCPR, r, 3) = f * DT;
        rec(TSIREC, MXSIRCPR, r, 4) = D;
        rec(TSIREC, MXSIRCPR, r, 5) = -2.0e6;
        for (int p = 0; p < NPAIR; ++p) {
            const int* q = PAIRS + 3 * p;
            // The first pair that names the element on either side wins. Without one, words 6 to 8
            // stay 0, and SI_Velo then finds no element to work with and leaves the velocity at 0.
            if (q[0] != e && q[1] != e) continue;
            // The angle is carried as a whole number of millionths: 90000000 becomes 90.0.
            rec(TSIREC, MXSIRCPR, r, 6) = q[2] / 1.0e6;
            rec(TSIREC, MXSIRCPR, r, 7) = q[0];
            rec(TSIREC, MXSIRCPR, r, 8) = q[1];
            break;
        }
    }
}

void SI_Term_Impact(int N, const int* LIST, int NOLD, int* MSIREC, double* TSIREC, int MXSIRCPR,
                    double TIME) {
    for (int r = 1; r <= NOLD; ++r) {
        // A positive entry is a contact that has already ended; its end time must not be
        // overwritten.
        if (MSIREC[r - 1] >= 0) continue;
        if (std::find(LIST, LIST + N, -MSIREC[r - 1]) != LIST + N) continue;
        // Turning the sign ends the contact but keeps the element number, which Si_Log_Event needs
        // to report the detachment.
        MSIREC[r - 1] = -MSIREC[r - 1];
        rec(TSIREC, MXSIRCPR, r, 2) = TIME;
    }
}

// The two lists need not hold the same nodes: all current forces are added, then all previous ones
// subtracted. A node going from 100 to 130 gains 30, and a node that is no longer hit loses its
// whole former force.
void SI_Load_Incr(const int* NCUR, int NC, const double* FCUR, int* NPRE, int& NP, double* FPRE, double* F) {
    for (int i = 0; i < NC; ++i) {
        double* f = F + 6LL * (NCUR[i] - 1);
        for (int k = 0; k < 6; ++k) f[k] += FCUR[6 * i + k];
    }
    for (int j = 0; j < NP; ++j) {
        double* f = F + 6LL * (NPRE[j] - 1);
        for (int k = 0; k < 6; ++k) f[k] -= FPRE[6 * j + k];
    }
    // Only now may the previous list be overwritten, since the loop above still needed it. NPRE
    // and FPRE must have room for NC entries.
    std::copy(NCUR, NCUR + NC, NPRE);
    std::copy(FCUR, FCUR + 6LL * NC, FPRE);
    NP = NC;
}

double SI_Rel_Vel(const double* X1, const double* V1, const double* X2, const double* V2) {
    double P[30], V[30];
    // Element 1 is sampled at ten points. Positions and velocities go through the same routine, so
    // index k means the same place in both.
    SI_Line_Pts(X1, X1 + 3, 10, P);
    SI_Line_Pts(V1, V1 + 3, 10, V);
    double best = 1.0e6, sbest = 0.0;
    int k = -1;
    for (int i = 0; i < 10; ++i) {
        const double d = DistPtLine(X2, X2 + 3, P + 3 * i);
        const double s = GTXHIT(X2, X2 + 3, P + 3 * i);
        // Drops points whose foot lies beyond the ends of element 2. The strict comparison keeps
        // the first of several equally near points, and a point 1.0e6 or more away is not taken.
        if (s < 0.0 || s > 1.0 || !(d < best)) continue;
        best = d;
        sbest = s;
        k = i;
    }
    if (k < 0) return 0.0; // no point of element 1 faces element 2
    double n[3], len = 0.0, out = 0.0;
    for (int j = 0; j < 3; ++j) {
        // The direction runs from element 1 to element 2, which fixes the sign: with n = (0, 0,
        // 1), a velocity of 2 along z on element 1 and -1 on element 2 give 2 - (-1) = 3, an
        // approach.
        n[j] = X2[j] + sbest * (X2[3 + j] - X2[j]) - P[3 * k + j];
        len += n[j] * n[j];
    }
    len = std::sqrt(len);
    if (!(len > 0.0)) return 0.0; // the elements cross: no direction of approach
    for (int j = 0; j < 3; ++j) {
        // The velocity of element 2 is interpolated linearly at the foot of the perpendicular,
        // with the same fraction that gave its position.
        const double vb = V2[j] + sbest * (V2[3 + j] - V2[j]);
        out += (V[3 * k + j] - vb) * n[j] / len;
    }
    return out;
}

namespace {

// Kind 1: beam surfaces of the definition's master elements against its slave beams.
void SI_Main11(SiCall& C, int G, double& PEN, int& IERR) {
    const auto fail = [&] {
        unit_write(C.LPU, "*** ERROR IN SI_Main11 ***");
        --IERR;
    };
    if (C.NNP > kSiMaxNodes) {
        unit_write(C.LPU, "");
        unit_write(C.LPU, "");
        unit_write(C.LPU, "*** ERROR IN SI_Main11 ***");
        unit_write(C.LPU, "   Number of nodes exeeded !");
        unit_write(C.LPU, "   Actual number of nodes          : " + ed::I(C.NNP, 10));
        unit_write(C.LPU, "   Max    number of nodes          : " + ed::I(kSiMaxNodes, 10));
        --IERR;
        return;
    }
    double* key = C.TSIKEY + (msi(C.MSI, G, 4) - 1);
    const int m0 = msi(C.MSI, G, 2), m1 = msi(C.MSI, G + 1, 2);
    const int s0 = msi(C.MSI, G, 3), s1 = msi(C.MSI, G + 1, 3);
    std::vector<int> nodes(C.NNP), cand(std::max(1, s1 - s0)), pairs, defpairs;
    std::vector<double> sums(6LL * C.NNP, 0.0);
    int nnodes = 0;
    const int ndivm = nint_code(key[12]), ndivs = nint_code(key[13]);
    // surface model storage, all of it cleared
    SiScratch& W = si_scratch();
    std::vector<double>&xyz = W.xyz, &eta = W.eta, &hitf = W.hitf;
    std::vector<int>&owner = W.owner, &mnpc = W.mnpc, &mpnpc = W.mpnpc, &panels = W.panels,
    &points = W.points, &lhit = W.lhit;
    xyz.assign(3LL * kSiMaxNodes, 0.0);
    eta.assign(kSiMaxNodes, 0.0);
    owner.assign(kSiMaxNodes, 0);
    mnpc.assign(4LL * kSiMaxPanels, 0);
    mpnpc.assign(2LL * kSiMaxPanels + 1, 0);
    panels.assign(kSiMaxPanels, 0);
    points.assign(kSiMaxNodes, 0);
    pairs.resize(3LL * std::max(1, s1 - s0));
    SiSurface S;
    S.XYZ = xyz.data();
    S.OWNER = owner.data();
    S.ETA = eta.data();
    S.MNPC = mnpc.data();
    S.MPNPC = mpnpc.data();
    S.PANELS = panels.data();
    S.POINTS = points.data();
    S.PAIRS = pairs.data();
    hitf.assign(6LL * kSiMaxHitNodes, 0.0);
    lhit.assign(kSiMaxHitNodes, 0);
    // Marks where this definition's entries begin. Only these go to SI_Add_Impulse; passing the
    // earlier ones again would count their impulse twice.
    const std::size_t first = C.hitel.size();
    for (int j = m0; j < m1; ++j) {
        const int e = C.MMMST[j - 1];
        const int geo = C.M.MELGEO[e - 1];
        const int type = geo >= 1 ? C.M.MSUTYP[geo - 1] : 0;
        // An element without a geometry number yields null here, which ends the definition with an
        // error.
        const double* g = geo >= 1 ? C.M.TSUGEO + static_cast<std::int64_t>(C.M.MXGEPR) * (geo - 1) : nullptr;
        if (!g) return fail();
        const double s = SI_CroDiam(g, type);
        if (!(s > 0.0)) {
            // an unknown section type has no size: no box and no contact can be formed
            unit_write(C.LPU, "*** ERROR IN SI_Main11 ***");
            unit_write(C.LPU, "   Illegal surface section type of element : " +
                                  ed::I(C.MELEX ? C.MELEX[e - 1] : e, 10) + ed::I(type, 6));
            --IERR;
            return;
        }
        // A stiffness above 1.0 in key word 11 applies to every master of the definition;
        // otherwise each master's own section supplies it.
        const double K = key[10] > 1.0 ? key[10] : SI_CroStiff(g, type);
        int ncand = 0;
        SI_Cand_Elems(e, s, s1 - s0, C.MMSLV + (s0 - 1), C.M.MNPC, C.M.MPMNPC, C.M.TCOORD, ncand,
                      cand.data());
        if (ncand == 0) continue;
        int e2 = 0;
        Si_Mk_SurfMod(e, ncand, cand.data(), C.M, S, ndivm, ndivs, C.LPU, e2);
        if (e2 != 0) return fail();
        if (S.nq == 0) continue;
        // search box around the master's end nodes
        const double* a = C.M.TCOORD + 3LL * (C.M.MNPC[C.M.MPMNPC[e - 1] - 1] - 1);
        const double* b = C.M.TCOORD + 3LL * (C.M.MNPC[C.M.MPMNPC[e - 1]] - 1);
        double L[3], Lmax = 0.0;
        for (int k = 0; k < 3; ++k) {
            // The box is written into the definition's key words, so each master replaces the box
            // of the one before. Ends at x = 0 and x = 10 with s = 2 give -2 to 12, a side of 14.
            key[4 + k] = std::min(a[k], b[k]) - s;
            key[7 + k] = std::max(a[k], b[k]) + s;
            L[k] = key[7 + k] - key[4 + k];
            Lmax = std::max(Lmax, L[k]);
        }
        double grid[12];
        // SI_Main01 gets a private key: the first ten words are copied with the new box, then the
        // word count, divisions, stiffness and last word are set for this master alone.
        std::copy(key, key + 10, grid);
        grid[0] = 12;
        // The longest side gets key[2] divisions and the others a proportional number, at least 1.
        // The factor 0.9999 keeps the longest from getting one too many: sides 14 and 4 with
        // key[2] = 10 give 9.999 and 2.857, hence 10 and 3. It reads key[2], not grid[2], because
        // the loop overwrites grid[2].
        for (int k = 0; k < 3; ++k) grid[1 + k] = static_cast<int>(L[k] * key[2] * 0.9999 / Lmax) + 1;
        grid[10] = K;
        grid[11] = key[11] >= 1e-10 ? key[11] : s / 200.0;
        // A value below 1e-10 counts as not given and is replaced by a two-hundredth of the
        // section size: s = 2 gives 0.01.
        int nhit = 0;
        SI_Main01(S.np, S.nq, 1, S.PANELS, S.POINTS, grid, S.MNPC, S.MPNPC, S.XYZ, hitf.data(), nhit,
                  lhit.data(), kSiMaxHitNodes, S.nn, PEN, C.LPU, e2);
        if (e2 != 0) return fail();
        for (int k = 0; k < nhit; ++k) {
            // lhit holds nodes of the generated surface, not of the model, so the beam has to be
            // looked up. A node without an owner is passed over.
            const int el = owner[lhit[k] - 1];
            if (el <= 0) continue;
            if (!hit_append(C, el, &hitf[6LL * k])) return hit_list_full(C, "SI_Main11", IERR);
            const double w = eta[lhit[k] - 1];
            const int* en = C.M.MNPC + (C.M.MPMNPC[el - 1] - 1);
            // Splits the force between the beam's end nodes by the position of the hit: at w =
            // 0.25 the first node takes three quarters and the second one quarter.
            SI_Acc_Force(nodes.data(), nnodes, en[0], &hitf[6LL * k], 1.0 - w, sums.data());
            SI_Acc_Force(nodes.data(), nnodes, en[1], &hitf[6LL * k], w, sums.data());
            // Only pairs that really touch are kept, each once, although several nodes of the same
            // beam may be hit. They later give the records their pair and crossing angle.
            for (int p = 0; p < S.npair; ++p) {
                const int* q = S.PAIRS + 3 * p;
                if (q[0] != e || q[1] != el) continue;
                bool listed = false;
                for (std::size_t z = 0; z < defpairs.size() && !listed; z += 3)
                    listed = defpairs[z + 1] == el && defpairs[z] == e;
                if (!listed) defpairs.insert(defpairs.end(), q, q + 3);
            }
        }
    }
    // Nodal forces are handed over only when every master has been handled, so a definition that
    // fails midway adds none to the call's list.
    add_to_call(C, nnodes, nodes.data(), sums.data());
    SI_Add_Impulse(int(C.hitel.size() - first), C.hitel.data() + first, C.hitent.data() + 6 * first, C.MSIREC,
                   C.TSIREC, C.NSIREC, C.MXSIREC, C.MXSIRCPR, int(defpairs.size() / 3), defpairs.data(), C.DT,
                   C.TIME, C.LPU, IERR);
}

// Kind 2: the box around the master elements' nodes and the slave nodes, widened by a thousandth
// of its diagonal.
void SI_NodeBox(const SiCall& C, int G) {
    double* key = C.TSIKEY + (msi(C.MSI, G, 4) - 1);
    // The limits start inverted, so the first node taken sets both of them.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    const auto take = [&](int n) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], C.M.TCOORD[3LL * (n - 1) + k]);
            hi[k] = std::max(hi[k], C.M.TCOORD[3LL * (n - 1) + k]);
        }
    };
    for (int j = msi(C.MSI, G, 2); j < msi(C.MSI, G + 1, 2); ++j) {
        const int e = C.MMMST[j - 1];
        for (int i = C.M.MPMNPC[e - 1]; i < C.M.MPMNPC[e]; ++i) take(C.M.MNPC[i - 1]);
    }
    // For this kind the slave list holds node numbers; in SI_Main11 the same array supplies beam
    // elements.
    for (int j = msi(C.MSI, G, 3); j < msi(C.MSI, G + 1, 3); ++j) take(C.MMSLV[j - 1]);
    // The margin gives a flat box some thickness: sides 3, 4 and 0 have the diagonal 5, so d =
    // 0.005 and the flat side becomes 0.01 wide.
    const double d = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                               (hi[2] - lo[2]) * (hi[2] - lo[2])) /
                     1000.0;
    for (int k = 0; k < 3; ++k) {
        key[4 + k] = lo[k] - d;
        key[7 + k] = hi[k] + d;
    }
}

// Kind 2 records: each hit node is credited to the first element connected to it. The entries are
// appended to the call's list, so that the elements hit by earlier definitions stay listed.
void SI_Main02(SiCall& C, int NHIT, const int* LHIT, const double* HITF, int& IERR) {
    const std::size_t first = C.hitel.size();
    for (int k = 0; k < NHIT; ++k) {
        // MELNP has MXELNP words per node; the first of a node's row is the element credited.
        const int el = C.MELNP[static_cast<std::int64_t>(C.MXELNP) * (LHIT[k] - 1)];
        if (!hit_append(C, el, HITF + 6LL * k)) return hit_list_full(C, "SI_Main02", IERR);
    }
    // No pairs are passed, so records of this kind carry no angle and no approach velocity.
    SI_Add_Impulse(int(C.hitel.size() - first), C.hitel.data() + first, C.hitent.data() + 6 * first, C.MSIREC,
                   C.TSIREC, C.NSIREC, C.MXSIREC, C.MXSIRCPR, 0, nullptr, C.DT, C.TIME, C.LPU, IERR);
}

// All definitions of one call; PEN the deepest (most negative) penetration value.
void SI_Impact(SiCall& C, double& PEN, int& IERR) {
    const auto fail = [&] {
        unit_write(C.LPU, "*** ERROR IN SI_Impact ***");
        --IERR;
    };
    PEN = 0.0;
    C.NHITFO = 0;
    C.hitel.clear();
    C.hitent.clear();
    // Taken before any definition runs, so that SI_Term_Impact looks only at contacts that were
    // there when the call began.
    const int nold = C.NSIREC;
    std::vector<double>& hitf = si_scratch().grid_hitf;
    std::vector<int>& lhit = si_scratch().grid_lhit;
    for (int g = 1; g <= C.NSI; ++g) {
        const double* key = C.TSIKEY + (msi(C.MSI, g, 4) - 1);
        // The search box occupies words 5 to 10, so a key shorter than ten words cannot hold it.
        if (nint_code(key[0]) < 10) return fail();
        double pen = 0.0;
        int e = 0;
        if (msi(C.MSI, g, 1) == 1) {
            SI_Main11(C, g, pen, e);
        } else {
            // Writes the box through TSIKEY into the very words that key points to, and must
            // therefore run before SI_Main01 reads them.
            SI_NodeBox(C, g);
            const int np = msi(C.MSI, g + 1, 2) - msi(C.MSI, g, 2),
                      nq = msi(C.MSI, g + 1, 3) - msi(C.MSI, g, 3);
            hitf.assign(6LL * kSiMaxHitNodes, 0.0);
            lhit.assign(kSiMaxHitNodes, 0);
            int nhit = 0;
            SI_Main01(np, nq, 2, C.MMMST + (msi(C.MSI, g, 2) - 1), C.MMSLV + (msi(C.MSI, g, 3) - 1), key,
                      C.M.MNPC, C.M.MPMNPC, C.M.TCOORD, hitf.data(), nhit, lhit.data(), kSiMaxHitNodes, C.NNP,
                      pen, C.LPU, e);
            if (e == 0) SI_Main02(C, nhit, lhit.data(), hitf.data(), e);
            if (e == 0) add_to_call(C, nhit, lhit.data(), hitf.data());
        }
        if (e != 0) return fail();
        // Depths are negative here, so the minimum is the deepest: -0.01 and -0.03 leave -0.03.
        // PEN starts at 0 and can never become positive.
        PEN = std::min(PEN, pen);
    }
    // Runs once with the hits of all definitions; run inside the loop, it would end contacts that
    // a later definition still holds.
    SI_Term_Impact(int(C.hitel.size()), C.hitel.data(), nold, C.MSIREC, C.TSIREC, C.MXSIRCPR, C.TIME);
}

// End coordinates with eccentricities (X) and translational velocities (V) of element E; false when
// E is no two-node element or its coordinates cannot be fetched ("*** ERROR IN SI_Get_Vel ***").
bool SI_Get_Vel(const SiCall& C, const std::vector<double>& VEL, int E, double* X, double* V, int& IERR) {
    // The range is tested before MPMNPC is indexed. Element 0, from a record without a pair, ends
    // here as a plain false with IERR unchanged.
    if (E < 1 || E > C.NEL || C.M.MPMNPC[E] - C.M.MPMNPC[E - 1] != 2) return false;
    int e = 0;
    COOELM(E, X, C.M.MNPC, C.M.MPMNPC, C.M.MELECC, C.M.TCOORD, C.M.ECC, 9, 2, C.LPU, e);
    if (e != 0) {
        unit_write(C.LPU, "*** ERROR IN SI_Get_Vel ***");
        --IERR;
        return false;
    }
    for (int j = 0; j < 2; ++j) {
        const int n = C.M.MNPC[C.M.MPMNPC[E - 1] - 1 + j];
        // VEL has six words per node; only the three translations are taken.
        for (int k = 0; k < 3; ++k) V[3 * j + k] = VEL[6LL * (n - 1) + k];
    }
    return true;
}

// Approach velocities of the records opened since the last call.
void SI_Velo(std::int32_t* IW, double* RW, SiCall& C, int& NSIREC_O, int& IERR) {
    if (NSIREC_O >= C.NSIREC) return;
    std::vector<double> vel(6LL * C.NNP, 0.0);
    const Ref1<const double> dynv = ar_opt<const double>(IW, RW, "DYNV");
    // Without dynamic velocities the vector keeps its zeros, and the approach velocities come out
    // as 0.
    if (dynv && SIZCTL.NEQ >= 1)
        EXPSYS(dynv.data(), ar_opt<const double>(IW, RW, "TTCC").data(),
               ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MEQN").data(), 1.0, 1.0, 6 * C.NNP, vel.data());
    if (Ref1<double> velnp = ar_opt<double>(IW, RW, "VELNP")) std::copy(vel.begin(), vel.end(), velnp.data());
    for (int r = NSIREC_O + 1; r <= C.NSIREC; ++r) {
        if (!(rec(C.TSIREC, C.MXSIRCPR, r, 5) < kRateUnset)) continue;
        double X1[6], V1[6], X2[6], V2[6];
        const int before = IERR;
        const bool ok1 = SI_Get_Vel(C, vel, nint_code(rec(C.TSIREC, C.MXSIRCPR, r, 7)), X1, V1, IERR);
        const bool ok2 = ok1 && SI_Get_Vel(C, vel, nint_code(rec(C.TSIREC, C.MXSIRCPR, r, 8)), X2, V2, IERR);
        // A false result alone may just mean that the element is unsuitable; only a changed IERR
        // tells a real failure. NSIREC_O is then not advanced.
        if (IERR != before) {
            unit_write(C.LPU, "*** ERROR IN SI_Velo ***");
            return;
        }
        if (ok2) rec(C.TSIREC, C.MXSIRCPR, r, 9) = SI_Rel_Vel(X1, V1, X2, V2);
    }
    NSIREC_O = C.NSIREC;
}

} // namespace

void Load_SI(std::int32_t* IW, double* RW, double* F, double DT, int LPU, int& IERR) {
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    int e = 0;
    const auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Load_SI ***");
        --IERR;
    };
    SiCall C;
    C.NSI = GTSTRU(mstru(), key::NSI, LPU, e);
    if (e != 0) return fail();
    if (C.NSI <= 0) return;
    C.LPU = LPU;
    C.DT = DT;
    C.NNP = SIZCTL.NNP;
    C.NEL = SIZCTL.NEL;
    C.MXELNP = SIZCTL.MXELNP;
    C.NSIREC = GTSTRU(mstru(), key::NSIREC, LPU, e);
    C.MXSIREC = GTSTRU(mstru(), key::MXSIREC, LPU, e);
    C.MXSIRCPR = GTSTRU(mstru(), key::MXSIRCPR, LPU, e);
    C.TIME = GTTSTR(mstru(), key::Time, LPU, e);
    const int isiflg = GTSTRU(mstru(), key::ISIFLG, LPU, e);
    int nsirec_o = GTSTRU(mstru(), key::NSIREC_O, LPU, e);
    int ipentr = GTSTRU(mstru(), key::IPENTR, LPU, e);
    const double pentrmax = GTTSTR(mstru(), key::PentrMax, LPU, e);
    // On the first call there are no earlier forces, so the list to subtract is empty.
    int nprev = isiflg == 0 ? 0 : GTSTRU(mstru(), key::NHITFO, LPU, e);
    if (e != 0) return fail();
    C.MSI = ar_ref<const std::int32_t>(IW, RW, "MSI").data();
    C.MMMST = ar_ref<const std::int32_t>(IW, RW, "MMMST").data();
    C.MMSLV = ar_ref<const std::int32_t>(IW, RW, "MMSLV").data();
    C.TSIKEY = ar_ref<double>(IW, RW, "TSIKEY").data();
    C.MSIREC = ar_ref<std::int32_t>(IW, RW, "MSIREC").data();
    C.TSIREC = ar_ref<double>(IW, RW, "TSIREC").data();
    C.MELNP = ar_ref<const std::int32_t>(IW, RW, "MELNP").data();
    C.MELEX = ar_opt<const std::int32_t>(IW, RW, "MELEX").data();
    SiBeamModel& M = C.M;
    M.MXGEPR = GTSTRU(mstru(), key::MXGEPR, LPU, e);
    M.MNPC = ar_ref<const std::int32_t>(IW, RW, "MNPC").data();
    M.MPMNPC = ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data();
    M.MELTYP = ar_ref<const std::int32_t>(IW, RW, "MELTYP").data();
    M.MELECC = ar_ref<const std::int32_t>(IW, RW, "MELECC").data();
    M.MELGEO = ar_ref<const std::int32_t>(IW, RW, "MELGEO").data();
    M.MSUTYP = ar_opt<const std::int32_t>(IW, RW, "MSUTYP").data();
    M.MLOC = ar_ref<const std::int32_t>(IW, RW, "MELLOC").data();
    M.TCOORD = ar_ref<const double>(IW, RW, "TCOORD").data();
    M.ECC = ar_opt<const double>(IW, RW, "ECC").data();
    M.TROT = ar_ref<const double>(IW, RW, "TROT").data();
    M.TSUGEO = ar_opt<const double>(IW, RW, "TSUGEO").data();
    M.ZLOC = ar_opt<const double>(IW, RW, "ZLOC").data();
    const Ref1<double> hitfor = ar_ref<double>(IW, RW, "HITFOR");
    const Ref1<std::int32_t> mhitfo = ar_ref<std::int32_t>(IW, RW, "MHITFO");
    const std::int64_t half = ar_len(IW, "MHITFO") / 2; // node capacity of each list
    // Each half must be able to hold every node of the model, the most that one call can hit.
    if (half < C.NNP) return fail();
    double* hcur = hitfor.data();
    // Both arrays hold the current list first and the previous one behind it. With half = 100 the
    // previous forces start at word 600 and the previous nodes at 100.
    double* hpre = hcur + 6 * half;
    std::int32_t* ncur = mhitfo.data();
    std::int32_t* npre = ncur + half;
    if (isiflg == 0) {
        PTSTRU(mstru(), key::ISIFLG, 1, LPU, e);
        std::fill(hcur, hcur + 12 * half, 0.0);
        std::fill(ncur, ncur + 2 * half, 0);
    } else {
        // Later calls clear only the current forces; the previous half is still needed by
        // SI_Load_Incr.
        std::fill(hcur, hcur + 6 * half, 0.0);
    }
    C.MHITFO = ncur;
    C.HITFOR = hcur;
    double pen = 0.0;
    SI_Impact(C, pen, e);
    // Leaving here keeps F and the stored NHITFO and NSIREC as they were before the call.
    if (e != 0) return fail();
    SI_Load_Incr(ncur, C.NHITFO, hcur, npre, nprev, hpre, F);
    PTSTRU(mstru(), key::NHITFO, C.NHITFO, LPU, e);
    PTSTRU(mstru(), key::NSIREC, C.NSIREC, LPU, e);
    const double d = -pen;
    // The state is 0 without contact, 1 while the depth grows and -1 while it shrinks. Depths 0,
    // 0.02, 0.05, 0.04, 0 in successive calls give the states 0, 1, 1, -1, 0; an unchanged depth
    // keeps the state.
    if (ipentr == 0) {
        if (d > kContact) {
            ipentr = 1;
            unit_write(kScreenUnit, "New Contact");
        }
    } else if (d < kContact) {
        ipentr = 0;
        unit_write(kScreenUnit, "No  Contact");
    } else if (ipentr == 1 && d < pentrmax) {
        ipentr = -1;
    } else if (ipentr == -1 && d > pentrmax) {
        ipentr = 1;
    }
    PTSTRU(mstru(), key::IPENTR, ipentr, LPU, e);
    // Stores the depth of this call whether or not it is the largest so far, so the comparison
    // above is with the previous call.
    PTTSTR(mstru(), key::PentrMax, d, LPU, e);
    SI_Velo(IW, RW, C, nsirec_o, e);
    PTSTRU(mstru(), key::NSIREC_O, nsirec_o, LPU, e);
    if (e != 0) return fail();
}

void Si_Log_Event(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT, int* MEVENT,
                  int MAXEV, const int* MELEX, double TIME, int MXSIRCPR, int LPU, int& IERR) {
    constexpr int kPosition = 4, kImpact = 15, kDetach = 16;
    for (int r = 1; r <= std::min(NSIREC, MXSIREC); ++r) {
        const int m = MSIREC[r - 1];
        // The sign selects the time to compare: the start for a contact under way, the end for a
        // finished one. A record already ended is therefore not reported as an impact. Events
        // carry the element's number from MELEX.
        if (m < 0 && EQLREL(TIME, rec(TSIREC, MXSIRCPR, r, 1), 1e-6))
            UPEVEN(NEVENT, MEVENT, MELEX[-m - 1], kImpact, kPosition, MAXEV, LPU, IERR);
        else if (m > 0 && EQLREL(TIME, rec(TSIREC, MXSIRCPR, r, 2), 1e-6))
            UPEVEN(NEVENT, MEVENT, MELEX[m - 1], kDetach, kPosition, MAXEV, LPU, IERR);
    }
}

} // namespace zerin
