/*
 * Runs the linear-mode export from start to end. Linear_Mode counts the hot shells and books the
 * work arrays, LIN_1000 fills one right-hand side per unit case, and LIN_1100 replaces them in
 * RHSIDE by their solutions. Then, case by case, LIN_1200 turns a solution into displacements,
 * rotations and element results, and LIN_1300 copies the stresses of that state into F2S or A2S.
 * These two must run as a pair, since the next case overwrites the state in the shared work array
 * IW/RW. The side files are written after the last case.
 */
#include "eigen/linear_mode.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/fracture_repair.hpp"
#include "analysis/load_increment.hpp"
#include "analysis/result_channels.hpp"
#include "analysis/rotation_update.hpp"
#include "analysis/step_close.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "solver/assembly.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

// constant-initialised: the driver fills in the weld-line writer during its own static start-up
constinit LinearModeServices LINSV{.X_ELEM = X_ELEM, .Final_Update = Final_Update, .WldLin00 = nullptr};

namespace {

using Idx = std::ptrdiff_t;

// Stores the trace text for NAME, with LINE below it when one is given, and sets the error word. A
// caller that finds a failed callee calls this again with its own name, so the trace gathers the
// path of the failure. It returns void so that void functions can write "return fail(...)".
void fail(int LPU, std::string_view NAME, int& IERR, const std::string& LINE = "") {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string text = "*** ERROR IN " + std::string(NAME) + " ***";
    if (!LINE.empty()) text += "\n" + LINE;
    TRCSTR(unit, -1, text, "Store");
    IERR = -1;
}

// The one test for a hot spot; e counts from 1. The count, the MHOT list and the loop in LIN_1310
// must share it, because they match their entries by position.
bool is_hot(const int* MELTYP, const int* MELWELD, int e) {
    return (MELTYP[e - 1] == kQuadShellType || MELTYP[e - 1] == kTriShellType) && MELWELD[e - 1] > 0;
}

int count_hot(int NEL, const int* MELTYP, const int* MELWELD) {
    int n = 0;
    for (int e = 1; e <= NEL; ++e) n += is_hot(MELTYP, MELWELD, e) ? 1 : 0;
    return n;
}

// Directions of a degree-of-freedom code (its non-zero digits).
int directions(int CODE, int* DIR) {
    int n = 0, e = 0; // DOFDEC never fails: every digit code decodes
    DOFDEC(CODE, n, DIR, 0, e);
    return n;
}

// Whether the element's slot of TROT holds its axes. The co-rotated quadrilateral shell never writes
// its slot: a unit load turned by the empty matrix would silently be zero.
bool has_axes(const double* TROT, int IEL) {
    // The absolute entries of a rotation matrix add up to at least 3, so the tiny limit just tells
    // a filled slot from one still at zero.
    double sum = 0.0;
    for (int k = 0; k < 9; ++k) sum += std::fabs(TROT[Idx(IEL - 1) * 9 + k]);
    return sum > 1.0e-10;
}

const char* kRule = "------------------------------------------------";

void banner(int LTO) {
    unit_write(LTO, "");
    unit_write(LTO, "");
    for (int k = 0; k < 3; ++k) unit_write(LTO, kRule);
    unit_write(LTO, "-----            Z E P A - F2S            ------");
    unit_write(LTO, "-----  Linear Mode analysis. F2S Calc.    ------");
    unit_write(LTO, "-----  Module version 1.0, linear modes   ------");
    unit_write(LTO, "-----  Questions: the program's support   ------");
    unit_write(LTO, "-----                                     ------");
    for (int k = 0; k < 2; ++k) unit_write(LTO, kRule);
}

} // namespace

void LIN_0010(double* ELHIST, const int* MPELHI, int NEL, int LPU, int& IERR) {
    IERR = 0;
    if (NEL < 1) return fail(LPU, "LIN_0010", IERR);
    // Element e owns the words MPELHI[e - 1] to MPELHI[e] - 1. Equal pointers mean an element
    // without history, which has no first word of its own: with pointers 1, 1, 6 element 1 is
    // passed over and element 2 has word 1 changed.
    for (int e = 1; e <= NEL; ++e)
        if (MPELHI[e] > MPELHI[e - 1]) ELHIST[MPELHI[e - 1] - 1] = std::fabs(ELHIST[MPELHI[e - 1] - 1]);
}

// Builds the unit load as six components in the element's axes, turns it into the axes of the node
// and hands it to NVADEQ, which places it in RHS by the equation tables. RHS is not cleared here,
// so it must arrive as zeros; Linear_Mode books it that way.
void LIN_1010(int IEL, int IDIR, int NODE, int, const int* MPAR, const int* MADOF, const int* MEQN,
              const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MNT, const double* TROT,
              double* RHS, int LPU, int& IERR) {
    IERR = 0;
    double v[6] = {}, w[3];
    if (IDIR < 1 || IDIR > 6) return fail(LPU, "LIN_1010", IERR, "Illegal direction:" + ed::I(IDIR, 6));
    if (!has_axes(TROT, IEL))
        return fail(LPU, "LIN_1010", IERR, " Element without local axes:" + ed::I(IEL, 8));
    v[IDIR - 1] = 1.0;
    int e = 0;
    // Forces (components 1 to 3) and moments (4 to 6) are turned separately by the same 3 by 3
    // matrix. For IDIR 5 the first pass turns zeros and the second carries the load.
    for (int part = 0; part < 2; ++part) {
        VECTRA(TROT + Idx(IEL - 1) * 9, v + 3 * part, w, 3, 3, 1, 2, LPU, e);
        // A positive MNT entry names the TROT slot with the node's own axes, so the load is turned
        // a second time. This has to follow the element's turn, as two rotations may not be
        // swapped.
        if (MNT[NODE - 1] > 0) VECTRA(TROT + Idx(MNT[NODE - 1] - 1) * 9, v + 3 * part, w, 3, 3, 1, 1, LPU, e);
    }
    if (e == 0) NVADEQ(v, TTCC, MPAR, MADOF, MEQN, MPMCEQ, MMCEQ, NODE, LPU, RHS, e);
    if (e != 0) fail(LPU, "LIN_1010", IERR);
}

void LIN_1020(int IDIR, int NNP, int, const int* MPAR, const int* MADOF, const int* MEQN, const double* TTCC,
              const int* MPMCEQ, const int* MMCEQ, const int* MNT, const double* TROT, const double* TNMASS,
              double* TSCRA2, double* RHS, int LPU, int& IERR) {
    IERR = 0;
    // The acceleration cases share TSCRA2. Without the clearing, the masses of the previous
    // direction would still act in this case.
    RVFILL(TSCRA2, 6 * NNP, 1, 0.0);
    // A unit acceleration gives a load of mass times 1, so the masses themselves are the load
    // vector. For IDIR 3 this copies the third of the six values of a node and leaves the other
    // five at zero.
    for (Idx n = 0; n < NNP; ++n) TSCRA2[6 * n + IDIR - 1] = TNMASS[6 * n + IDIR - 1];
    int e = 0;
    NV2EQ(NNP, TSCRA2, RHS, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, 1.0, LPU, e);
    if (e != 0) {
        std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(unit, -1, " ", "Store");
        IERR = -1;
    }
}

void LIN_1000(int NNP, int NEQ, int NRHSIDE, int NF2SDATA, const int* MPF2SDAT, const double* F2SDATA,
              const AssemblyTables& T, const double* TNMASS, double* TSCRA2, double* RHSIDE, int LPU,
              int& IERR) {
    const int *MPAR = T.MPAR, *MADOF = T.MADOF, *MEQN = T.MEQN, *MPMCEQ = T.MPMCEQ, *MMCEQ = T.MMCEQ,
              *MNT = T.MNT, *MPMNPC = T.MPMNPC, *MNPC = T.MNPC;
    const double *TTCC = T.TTCC, *TROT = T.TROT;
    IERR = 0;
    int col = 0, e = 0, dir[6];
    // Two passes put the force cases ahead of the acceleration cases whatever the order of the
    // records, since LIN_1300 tells the two kinds apart by column number alone. Two type-1 records
    // with code 123 and a type-2 record with code 3 give force columns 1 to 6 and acceleration
    // column 7.
    for (int type : {1, 2})
        for (int r = 1; r <= NF2SDATA; ++r) {
            // MPF2SDAT holds record starts counted from 1. After the type, a type-1 record has the
            // element and then the direction code, while a type-2 record has the code first.
            const double* rec = F2SDATA + (MPF2SDAT[r - 1] - 1);
            if (nint_code(rec[0]) != type) continue;
            const int n = directions(nint_code(type == 1 ? rec[2] : rec[1]), dir);
            for (int k = 0; k < n; ++k) {
                // The count is tested before the column's address is used, so a surplus case
                // cannot write past the end of RHSIDE.
                if (++col > NRHSIDE)
                    return fail(LPU, "LIN_1000", IERR, "More load cases than nRHside:" + ed::I(NRHSIDE, 6));
                double* rhs = RHSIDE + Idx(col - 1) * NEQ;
                if (type == 1) {
                    const int el = nint_code(rec[1]);
                    // The force acts at the element's first node; MPMNPC gives the place, counted
                    // from 1, where the element's nodes start in MNPC.
                    LIN_1010(el, dir[k], MNPC[MPMNPC[el - 1] - 1], NEQ, MPAR, MADOF, MEQN, TTCC, MPMCEQ,
                             MMCEQ, MNT, TROT, rhs, LPU, e);
                } else {
                    LIN_1020(dir[k], NNP, NEQ, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, TNMASS,
                             TSCRA2, rhs, LPU, e);
                }
                if (e != 0) return fail(LPU, "LIN_1000", IERR);
            }
        }
    // Too few cases are an error as well: a column left at zero would pass through the solver and
    // end up as zero coefficients that look like results.
    if (col != NRHSIDE)
        fail(LPU, "LIN_1000", IERR, "Load cases" + ed::I(col, 6) + " , nRHside" + ed::I(NRHSIDE, 6));
}

// RHSIDE holds the loads on entry and the solutions on return, NEQ values per case. Positive codes
// from MSOLVE do not count as failures here.
void LIN_1100(int ISOLVR, double EPSSOL, int NEQ, int NRHSIDE, int* MSOL, double* TK, double* RHSIDE,
              double* TSCRA, const int* MADOF, const int* MEQN, int MXELNP, int NNP, const int* MNPEX,
              const int* MELEX, const int* MELNP, const int* MNELNP, int LPU, int& IERR) {
    IERR = 0;
    int ieq = 0, nneg = 0, e = 0;
    double pivrat = 0.0, detlog = 0.0;
    MSOLVE(ISOLVR, 3, MSOL, ieq, TK, RHSIDE, TSCRA, EPSSOL, NEQ, NEQ, NRHSIDE, nneg, pivrat, detlog, LPU, e);
    // any negative code is a failed solution, -1 included
    if (e < 0) {
        int ee = 0; // the report of the equation only adds lines: the solution has failed already
        // A zero ieq means there is no equation to report. The sign passed to ERRSOL carries the
        // kind of failure: code -1 gives -ieq, while -2 and below give ieq.
        if (ieq != 0)
            ERRSOL(e <= -2 ? ieq : -ieq, NNP, MADOF[NNP] - 1, MEQN, MADOF, MNPEX, MELEX, MNELNP, MELNP,
                   MXELNP, LPU, ee);
        fail(LPU, "LIN_1100", IERR);
    }
}

// Brings the model into the state of one load case, in the order displacements, nodal rotations,
// element results. Every step needs the one before it, and nothing of the previous case may
// remain, because the cases are independent and not increments of each other.
void LIN_1200(std::int32_t* IW, double* RW, const double* X, int LPU, int& IERR) {
    IERR = 0;
    const NamedPointers A{IW, RW};
    const Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return fail(LPU, "LIN_1200", IERR);
    int e = 0;
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int ndof = 6 * NNP;
    double *du = A.reals("DU", ndof), *u = A.reals("U", ndof), *tfle = A.reals("TFLE"),
           *tnrot = A.reals("TNROT", 9LL * NNP);
    const double* back = A.reals("TNROTBCK", 9LL * NNP);
    if (e != 0 || du == nullptr || u == nullptr || tnrot == nullptr || back == nullptr)
        return fail(LPU, "LIN_1200", IERR);
    // DU is cleared before the expansion so that freedoms EXPSYS does not set stay at zero instead
    // of keeping the value of the last case.
    RVFILL(du, ndof, 1, 0.0);
    const AssemblyTables t = assembly_tables(IW, RW);
    // X has one value per equation; the expansion gives six per node, with the constraint tables
    // supplying the dependent freedoms.
    EXPSYS(X, t.TTCC, t.MPMCEQ, t.MMCEQ, t.MEQN, 1.0, 1.0, ndof, du);
    // The case is a single step from the unloaded state, so the total displacement U equals the
    // increment DU.
    RVCOPY(du, u, ndof, 1, 1);
    if (tfle != nullptr) RVFILL(tfle, static_cast<int>(ar_len(IW, "TFLE")), 1, 0.0);
    // The initial rotations go back into TNROT before the update. Otherwise case 2 would turn the
    // nodes on from where case 1 left them.
    RVCOPY(back, tnrot, 9 * NNP, 1, 1);
    UpdTrotAll(NNP, du, tnrot, LPU, e);
    if (e == 0) ZERIN_SERVICE(LINSV, X_ELEM)(IW, RW, RUNSTA.NEVENT, A.ints("MEVENT"), 1.0, 0, LPU, e);
    if (e == 0) ZERIN_SERVICE(LINSV, Final_Update)(IW, RW, LPU, e);
    if (e != 0) fail(LPU, "LIN_1200", IERR);
}

void LIN_1310(int ICOL, int NCOLS, int NHOT, int NEL, double* COEF, int NERESSHL, const double* TELRES,
              int NWMNPC, const int* MELWELD, const int* MELEX, const int* MELTYP, const int* MPMNPC,
              int NATT, int LPU, int& IERR) {
    IERR = 0;
    // COEF has room for NHOT spots per attribute. A different count would move the later
    // attributes to wrong places or run past the array.
    if (count_hot(NEL, MELTYP, MELWELD) != NHOT) return fail(LPU, "LIN_1310", IERR);
    int e = 0;
    for (int a = 1; a <= NATT; ++a) {
        int h = 0;
        for (int el = 1; el <= NEL; ++el) {
            if (!is_hot(MELTYP, MELWELD, el)) continue;
            int k = 1;
            // Attributes 1 to 3 are read from result columns 21 to 23. The element is asked for by
            // its MELEX number, not by its position el.
            const double v =
                GTERES(MELEX[el - 1], k, 20 + a, MELEX, MPMNPC, TELRES, NERESSHL, NEL, NWMNPC, LPU, e);
            if (e != 0) return fail(LPU, "LIN_1310", IERR);
            // The case runs fastest, then the hot spot, then the attribute, which is the order the
            // table files read. With NCOLS 6, NHOT 4, ICOL 2, the second hot spot (h = 1) and a =
            // 2, the offset is 1 + 6 * (1 + 4) = 31.
            COEF[Idx(ICOL - 1) + Idx(NCOLS) * (h + Idx(NHOT) * (a - 1))] = v;
            ++h;
        }
    }
}

void LIN_1300(std::int32_t* IW, double* RW, int K, int LPU, int& IERR) {
    IERR = 0;
    int e = 0;
    ZERIN_SERVICE(LINSV, WldLin00)(IW, RW, K, 1.0, LPU, e);
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU"); // after the weld lines' bookings
    const int nFor = GTSTRU(mstru, key::nForRHS, LPU, e), nAcc = GTSTRU(mstru, key::nAccRHS, LPU, e);
    const int nHot = GTSTRU(mstru, key::nHot, LPU, e), NEL = GTSTRU(mstru, key::NEL, LPU, e);
    const int nShl = GTSTRU(mstru, key::nEResShl, LPU, e), NWMNPC = GTSTRU(mstru, key::NWMNPC, LPU, e);
    int nAtt = GTSTRU(mstru, key::nF2S_Att, LPU, e);
    // Linear_Mode applies the same rule when it sizes F2S and A2S. The two must stay alike, or the
    // offsets here would no longer fit the booked length.
    if (nAtt < 1 || nAtt > 3) nAtt = 3;
    if (e != 0) return fail(LPU, "_LIN_1300", IERR);
    // Cases 1 to nFor are forces and the rest are accelerations, whose columns start again at 1:
    // with nFor 6, case 7 goes into column 1 of A2S.
    const bool force = K <= nFor;
    const NamedPointers A{IW, RW};
    // a column per case of the hot spots' attributes
    const int ncols = force ? nFor : nAcc;
    double* coef = A.reals(force ? "F2S" : "A2S", std::int64_t{ncols} * nHot * nAtt);
    if (coef == nullptr) return fail(LPU, "_LIN_1300", IERR);
    LIN_1310(force ? K : K - nFor, ncols, nHot, NEL, coef, nShl, A.reals("TELRES"), NWMNPC,
             A.ints("MELWELD", NEL), A.ints("MELEX", NEL), A.ints("MELTYP", NEL), A.ints("MPMNPC", NEL + 1LL),
             nAtt, LPU, e);
    if (e != 0) fail(LPU, "_LIN_1300", IERR);
}

// The input is checked and the hot spots are counted before the first booking. From there on the
// stages depend on each other, and a failure in one returns before the files are opened.
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    IERR = 0;
    const int lto = LUNITS.LTO;
    banner(lto);
    // The mode books as it goes: the arrays are looked up afresh for each kernel they are handed to.
    const NamedPointers A{IW, RW};
    auto mstru = [&] { return ar_opt<std::int32_t>(IW, RW, "MSTRU"); };
    if (!mstru()) return fail(LPU, "Linear_Mode", IERR);
    int e = 0;
    // The reads below share the error code e, which is tested once after the last of them.
    auto get = [&](std::string_view n) { return GTSTRU(mstru(), n, LPU, e); };
    const int NEL = get(key::NEL), NNP = get(key::NNP), NEQ = get(key::NEQ), nFor = get(key::nForRHS),
              nAcc = get(key::nAccRHS);
    const int nRHS = get(key::nRHside), nData = get(key::nF2Sdata), id = get(key::iF2S_ID),
              ISOLVR = get(key::ISOLVR);
    const int MXELNP = get(key::MXELNP), MXGEPR = get(key::MXGEPR);
    const int lf2s = get(key::LPUF2S), la2s = get(key::LPUA2S), lf31 = get(key::LPUF31);
    int nAtt = get(key::nF2S_Att);
    if (nAtt < 1 || nAtt > 3) nAtt = 3;
    const double EPSSOL = GTTSTR(mstru(), key::EPSSOL, LPU, e);
    // the element types and weld marks of the NEL elements
    auto meltyp = [&] { return A.ints("MELTYP", NEL); };
    auto melweld = [&] { return A.ints("MELWELD", NEL); };
    if (e != 0 || meltyp() == nullptr || melweld() == nullptr) return fail(LPU, "Linear_Mode", IERR);
    // -- hot spots --
    const int nHot = count_hot(NEL, meltyp(), melweld());
    // Leaves with the error word at 0; no array has been booked and no file opened yet.
    if (nHot == 0) return;
    // a unit force needs the axes of its element (a beam, a triangular shell; not a quadrilateral shell)
    const double* f2sdata = A.reals("F2SDATA");
    const int* mpf2sdat = A.ints("MPF2SDAT", nData + 1LL);
    if (nData > 0 && (f2sdata == nullptr || mpf2sdat == nullptr)) return fail(LPU, "Linear_Mode", IERR);
    for (int r = 1; r <= nData; ++r) {
        const double* rec = f2sdata + (mpf2sdat[r - 1] - 1);
        if (nint_code(rec[0]) != 1) continue;
        const int el = nint_code(rec[1]);
        // The order of the tests matters: the element number must be in range and TROT long enough
        // before has_axes reads its nine values. Acceleration records are skipped above because
        // they do not use element axes.
        if (el < 1 || el > NEL || ar_len(IW, "TROT") < 9LL * el || !has_axes(A.reals("TROT", 9LL * el), el))
            return fail(LPU, "Linear_Mode", IERR,
                        " Unit load at an element without local axes:" +
                            ed::I(el >= 1 && el <= NEL ? A.ints("MELEX", NEL)[el - 1] : el, 8));
    }
    // LIN_1300 reads this count back for each case, so it has to be stored before the case loop.
    PTSTRU(mstru(), key::nHot, nHot, LPU, e);
    // The solver states its own scratch need. A negative answer is a failure, while zero still
    // books one word so that TSCRA exists.
    const int nscra = MSOLSC(ISOLVR, A.ints("MSOL"));
    int pos = 0;
    if (e == 0 && nscra >= 0) ARBOOK(IW, "TSCRA", pos, std::max(nscra, 1), "SKIP", "RE", LPU, e);
    if (e != 0 || nscra < 0) return fail(LPU, "Linear_Mode", IERR);
    for (auto [t, v] : {std::pair{" NEQ      :", NEQ},
                        {" nRHside  :", nRHS},
                        {" nForRHS  :", nFor},
                        {" nAccRHS  :", nAcc},
                        {" nHot     :", nHot},
                        {" ISOLVR   :", ISOLVR}})
        unit_write(lto, t + ed::I(v, 6));
    unit_write(lto, " EPSSOL   :" + ed::E(EPSSOL, 12, 3));
    // -- the arrays of the export --
    const std::int64_t block = std::int64_t{nHot} * nAtt;
    const std::int64_t nrhsw = std::int64_t{NEQ} * nRHS; // the right-hand sides, NEQ values each
    book_zeroed(IW, "MPF2S", 2, "SCRA", "IN", LPU, e);
    // With no force cases the product is zero, and the lower limit of 1 still gives the array a
    // place. The same holds for A2S and RHSIDE.
    book_zeroed(IW, "F2S", std::max<std::int64_t>(nFor * block, 1), "SCRA", "RE", LPU, e);
    book_zeroed(IW, "MPA2S", 2, "SCRA", "IN", LPU, e);
    book_zeroed(IW, "A2S", std::max<std::int64_t>(nAcc * block, 1), "SCRA", "RE", LPU, e);
    book_zeroed(IW, "RHSIDE", std::max<std::int64_t>(nrhsw, 1), "SCRA", "RE", LPU, e);
    book_zeroed(IW, "TSCRA2", std::max(6 * NNP, 1), "SKIP", "RE", LPU, e);
    book_zeroed(IW, "MHOT", nHot, "SKIP", "IN", LPU, e);
    book_zeroed(IW, "TNROTBCK", std::max(9 * NNP, 1), "SKIP", "RE", LPU, e);
    if (e != 0 || A.reals("TNROT") == nullptr) return fail(LPU, "Linear_Mode", IERR);
    // The copy must be taken before the first case, since LIN_1200 overwrites TNROT and restores
    // it from here.
    RVCOPY(A.reals("TNROT", 9LL * NNP), A.reals("TNROTBCK", 9LL * NNP), 9 * NNP, 1, 1);
    {
        // MHOT lists the hot elements by rising position, the same order in which LIN_1310 numbers
        // its rows. The identifiers in the .f31 file therefore match the rows of both tables.
        const Ref1<std::int32_t> mhot = ar_ref<std::int32_t>(IW, RW, "MHOT");
        const int *typ = meltyp(), *weld = melweld();
        int h = 0;
        for (int el = 1; el <= NEL; ++el)
            if (is_hot(typ, weld, el)) mhot(++h) = el;
    }
    // -- right-hand sides and their solutions --
    if (A.reals("ELHIST") != nullptr) LIN_0010(A.reals("ELHIST"), A.ints("MPELHI", NEL + 1LL), NEL, LPU, e);
    if (e == 0) {
        const AssemblyTables t = assembly_tables(IW, RW);
        LIN_1000(NNP, NEQ, nRHS, nData, A.ints("MPF2SDAT", nData + 1LL), A.reals("F2SDATA"), t,
                 A.reals("TNMASS", 6LL * NNP), A.reals("TSCRA2", 6LL * NNP), A.reals("RHSIDE", nrhsw), LPU,
                 e);
    }
    if (e == 0) {
        const AssemblyTables t = assembly_tables(IW, RW);
        LIN_1100(ISOLVR, EPSSOL, NEQ, nRHS, A.ints("MSOL"), A.reals("TK"), A.reals("RHSIDE", nrhsw),
                 A.reals("TSCRA", std::max(nscra, 1)), t.MADOF, t.MEQN, MXELNP, NNP, A.ints("MNPEX", NNP),
                 A.ints("MELEX", NEL), A.ints("MELNP", std::int64_t{MXELNP} * NNP), A.ints("MNELNP", NNP),
                 LPU, e);
    }
    int ef = 0;
    // The scratch array is freed even when the solution failed. A separate code keeps the earlier
    // error in e from being overwritten, and both are tested together.
    ARFREE(IW, "TSCRA", "CLEAN", LPU, ef);
    if (e != 0 || ef != 0) return fail(LPU, "Linear_Mode", IERR);
    // -- one element update and one coefficient column per case --
    for (int k = 1; k <= nRHS && e == 0; ++k) {
        // Column k starts at word (k - 1) * NEQ + 1, so with NEQ 100 case 3 starts at word 201.
        // The copy into x keeps the vector outside the work array while the case changes that
        // array.
        const double* rhs = view_span(ar_ref<const double>(IW, RW, "RHSIDE"), Idx(k - 1) * NEQ + 1, NEQ);
        std::vector<double> x(rhs, rhs + NEQ);
        LIN_1200(IW, RW, x.data(), LPU, e);
        if (e == 0) LIN_1300(IW, RW, k, LPU, e);
    }
    if (e != 0) return fail(LPU, "Linear_Mode", IERR);
    // -- the three files --
    std::string names[3];
    const char* ext[3] = {".f2s", ".a2s", ".f31"};
    const int units[3] = {lf2s, la2s, lf31};
    for (int i = 0; i < 3; ++i) {
        const std::string tail = "_elm_" + std::to_string(id) + ext[i];
        // new files: an older, longer file of the same name must not keep its tail
        if (!prefix_file(A.ints("ICRPRE"), ar_len(IW, "ICRPRE"), tail, LPU, names[i]) ||
            !open_fresh(units[i], names[i])) {
            // Closes the units opened before the one that failed, so that an error leaves none of
            // them open.
            for (int j = 0; j < i; ++j) unit_close(units[j]);
            return fail(LPU, "Linear_Mode", IERR, "File not opened: " + names[i]);
        }
    }
    LIN_1410(nFor, nHot, A.reals("F2S", nFor * block), nAtt, lf2s);
    LIN_1420(nAcc, nHot, A.reals("A2S", nAcc * block), nAtt, la2s);
    LIN_1500(nData, A.ints("MPF2SDAT", nData + 1LL), A.reals("F2SDATA"), id, A.ints("MELEX", NEL),
             A.ints("MNPEX", NNP), nHot, A.ints("MHOT", nHot), nAtt, A.ints("MELGEO", NEL), MXGEPR,
             A.reals("TCRGEO"), names[0], names[1], lf31, e);
    int ec = 0;
    // The units are closed before e from LIN_1500 is looked at, and the or-assignment goes on
    // closing after a failed close.
    for (int u : units) ec |= unit_close(u);
    if (e != 0 || ec != 0) return fail(LPU, "Linear_Mode", IERR);
    for (const char* n : {"TSCRA2", "RHSIDE", "F2S", "MPF2S"}) ARFREE(IW, n, "NOCLEAN", LPU, e);
    // Both values are zeroed here after a complete export; the earlier returns do not reach these
    // lines.
    PTSTRU(mstru(), key::nWeldLin, 0, LPU, e);
    PTSTRU(mstru(), key::iF2S_SW, 0, LPU, e);
    if (e != 0) return fail(LPU, "Linear_Mode", IERR);
    for (int k = 0; k < 3; ++k) unit_write(lto, "");
    unit_write(lto, "  ======    Z E P A       A N A L Y S I S         C O M P L E T E D    ======");
}

} // namespace zerin
