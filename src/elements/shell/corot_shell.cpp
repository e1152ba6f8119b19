#include "elements/shell/corot_shell.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/corot/corot_element.hpp"
#include "elements/shell/flat_triangle.hpp"
#include "elements/shell/shell_result.hpp"
#include "elements/shell/shell_value_keys.hpp"
#include "elements/shell/six_node_triangle.hpp"
#include "input/input_value_keys.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#ifdef ZERIN_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace zerin {

namespace {

// -- history layout of the two co-rotational shells (1-based word numbers) --
struct Layout {
    const char* name10; // routine names of the four instruction routines
    const char* name11;
    const char* name12;
    const char* name13;
    int nn;        // nodes
    int len;       // record length
    int starts[9]; // words 2 to 10
    int npts;      // stress points (word 11)
    int coord;     // initial coordinates
    int eflag;     // eccentricity flags
    int eoff;      // eccentricity offsets
    int matb;      // material block (13 or 16 words, factors at +9 and +10)
    int matlen;
    int stiff;         // stiffness, by rows
    int force;         // internal forces
    int saved;         // saved copy of the state blocks
    int kind_for_mat6; // element kind a material kind of 6 forces: the shell's own kernel
    bool tri;
};

constexpr Layout kTri{
    "TriSh10", "TriSh11", "TriSh12", "TriSh13", 3,  544, {11, 51, 127, 451, 469, 545, 545, 545, 545},
    4,         17,        26,        29,        38, 13,  127,
    451,       469,       30,        true};
constexpr Layout kQuad{
    "QuadSh10", "QuadSh11", "QuadSh12", "QuadSh13", 4,  850, {11, 61, 156, 732, 756, 851, 851, 851, 851},
    5,          17,         29,         33,         45, 16,  156,
    732,        756,        40,         false};

// Word k (1-based) of a history record.
double& W(double* H, int k) {
    return H[k - 1];
}

// Sizes of the three state blocks: resultants (6), strains (8), plastic history (5) per point.
struct States {
    int p1, p2, p3, words;
};
States states_of(double* H) {
    const int n = std::abs(nint_code(W(H, 11))) * nint_code(W(H, 12));
    const int p = nint_code(W(H, 3));
    return {p, p + 6 * n, p + 14 * n, 19 * n};
}

// -- "**Initiate**" --
void initiate(const Layout& L, int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT,
              const int* MELGEO, const int* MELECC, const double* ECC, const double* TCOORD, int MXMAPR,
              const double* TMAPA, int MXGEPR, const double* TCRGEO, const int* MATYP, int ISHELM, int ISHMAT,
              double* H, int LEN, int LPU, int& IERR) {
    auto fail = [&](const std::string& why) {
        if (!why.empty()) unit_write(LPU, why);
        error_in_at_margin(LPU, L.name10);
        IERR = -1;
    };
    const int mat = MELMAT[IEL - 1], geo = MELGEO[IEL - 1];
    const double* TM = TMAPA + static_cast<long>(mat - 1) * MXMAPR;
    const double t = TCRGEO[static_cast<long>(geo - 1) * MXGEPR];
    // -- library kinds from the material type --
    int kmat = ISHMAT, kel = ISHELM;
    const int mtype = MATYP[mat - 1];
    if (mtype == 10)
        kmat = 1;
    else if (mtype != 1)
        return fail(" Shell element " + ed::I(IEL, 8) + ": material " + ed::I(mat, 8) + " has type " +
                    ed::I(mtype, 6) + "; a shell takes material type 1 or 10");
    if (kmat == 6)
        kel = L.kind_for_mat6;
    else if (L.tri && kel == 31)
        kmat = 1;
    // Each shell takes a kernel of its own node count whatever the material: a four-node shell
    // handed a triangle's kind (the default 30) would be computed as the triangle of its first three
    // nodes, and a triangle handed the four-node kind would read a fourth node it does not have.
    if (!L.tri || kel < 30 || kel > 39) kel = L.kind_for_mat6;
    if (LEN != L.len) return fail("");
    // A shell without thickness has no stiffness and divides its results by zero.
    if (!(t > 0.0))
        return fail(" Shell element " + ed::I(IEL, 8) + ": thickness of cross-section " + ed::I(geo, 8) +
                    " is not positive:" + ed::E(t, 12, 4));
    // -- hardening curve: option -3 gives its points, any other a nearly flat default --
    const int option = std::fabs(TM[5]) < 10.0 ? nint_code(TM[5]) : 0;
    double H1, a, b, c, d;
    std::string why;
    if (!shell_hardening(TM, IEL, mat, H1, why)) return fail(why);
    if (option == -3) {
        a = TM[6], b = TM[7], c = TM[8], d = TM[9];
    } else {
        a = TM[2] + static_cast<double>(0.1f) * H1;
        b = static_cast<double>(0.1f);
        c = TM[2];
        d = static_cast<double>(0.15f);
    } // -- the record --
    std::fill(H, H + L.len, 0.0);
    W(H, 1) = -L.len;
    for (int k = 0; k < 9; ++k) W(H, 2 + k) = L.starts[k];
    W(H, 11) = L.npts, W(H, 12) = 1, W(H, 13) = 5;
    W(H, 14) = t, W(H, 15) = kel, W(H, 16) = kmat;
    const int* nodes = MNPC + (MPMNPC[IEL - 1] - 1);
    for (int i = 0; i < L.nn; ++i) {
        for (int k = 0; k < 3; ++k) W(H, L.coord + 3 * i + k) = TCOORD[3L * (nodes[i] - 1) + k];
        const int ie = MELECC[MPMNPC[IEL - 1] - 1 + i];
        if (ie > 0) {
            W(H, L.eflag + i) = 1.0;
            ShMatPar(ECC + 9L * (ie - 1), 9, W(H, L.eoff + 3 * i), W(H, L.eoff + 3 * i + 1),
                     W(H, L.eoff + 3 * i + 2));
        }
    }
    const double m[9] = {TM[0], TM[1], TM[2] / 1.12, H1 / 1.12, TM[4], a / 1.12, b, c / 1.12, d};
    std::copy(m, m + 9, &W(H, L.matb));
}

// N doubles from FROM to TO, the two apart. memcpy, not std::copy: in the sanitizer build std::copy's
// memmove is the sanitizer's own, which copies byte by byte, and the copies of every element call
// took a fiftieth of a sanitized shell sub-model's run.
void copy_apart(const double* from, int n, double* to) {
    if (n > 0) std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(double));
}

// Current translations (3 per node) and rotation matrices (9 per node) of the element's nodes.
void gather(const Layout& L, int IEL, const int* MNPC, const int* MPMNPC, const double* U,
            const double* TNROT, double* u, double* Rn) {
    const int* nodes = MNPC + (MPMNPC[IEL - 1] - 1);
    for (int i = 0; i < L.nn; ++i) {
        const long n = nodes[i] - 1;
        copy_apart(U + 6 * n, 3, u + 3 * i);
        copy_apart(TNROT + 9 * n, 9, Rn + 9 * i);
    }
}

// Temperature factors at T into the material block; false (message written) on a curve failure.
bool factors(const Layout& L, double* H, double T, const int* MATDEP, const double* TMPDEP, int MXDPPR,
             int LPU, double& fE, double& fY, double& fX) {
    int e1 = 0, e2 = 0, e3 = 0;
    fE = TMPRED_2("EMOD", T, MATDEP, TMPDEP, MXDPPR, LPU, e1);
    fY = TMPRED_2("YIELD", T, MATDEP, TMPDEP, MXDPPR, LPU, e2);
    fX = TMPRED_2("EXP", T, MATDEP, TMPDEP, MXDPPR, LPU, e3);
    W(H, L.matb + 9) = fY;
    W(H, L.matb + 10) = fE;
    return e1 == 0 && e2 == 0 && e3 == 0;
}

// One library call from the saved state; false after the library's text and the routine's line.
bool library(const Layout& L, int update, double* H, const double* u, const double* Rn, double* FVEC,
             double T, double fE, double fY, double fX, double* Re, const char* NAME, int LPU) {
    const States s = states_of(H);
    copy_apart(&W(H, L.saved), s.words, &W(H, s.p1));
    int eflag[4], skew[4] = {};
    for (int i = 0; i < L.nn; ++i) eflag[i] = nint_code(W(H, L.eflag + i));
    const double sect[6] = {W(H, 14)}, orient[3] = {};
    const double* Tn[4] = {};
    const double temps[4] = {T, T, T, L.tri ? 0.0 : T};
    const corot::CorStatus st = corot::corElement(
        update,
        {.elem_type = nint_code(W(H, 15)),
         .mat_mode = nint_code(W(H, 16)),
         .ecc_flag = eflag,
         .skew_flag = skew,
         .mat = &W(H, L.matb),
         .sect = sect,
         .orient = orient,
         .X0 = &W(H, L.coord),
         .ecc = &W(H, L.eoff)},
        {.u = u,
         .Rn = Rn,
         .Tn = Tn,
         .hist_yield = &W(H, s.p3),
         .hist_force = &W(H, s.p1),
         .hist_strain = &W(H, s.p2)},
        {.thermal = 1, .efac = fE, .yfac = fY, .xfac = fX, .temps = temps}, Re, FVEC, &W(H, L.stiff));
    if (st == corot::CorStatus::Ok) return true;
    // The library's own text, then this routine's line: the run ends with its phase tag.
    const std::string& text = corot::cor_messages();
    std::size_t b = 0;
    while (b < text.size()) {
        std::size_t e = text.find('\n', b);
        if (e == std::string::npos) e = text.size();
        unit_write(LPU, std::string_view(text).substr(b, e - b));
        b = e + 1;
    }
    error_in_at_margin(LPU, NAME);
    return false;
}

// The element at temperature T from its saved state and the current motion of its nodes; false
// after the messages and the routine's error line (a failing temperature curve stops the element).
bool evaluate(const Layout& L, int update, int IEL, const int* MNPC, const int* MPMNPC, const double* U,
              const double* TNROT, double* H, double T, int MXDPPR, const int* MATDEP, const double* TMPDEP,
              double* FVEC, double* Re, const char* NAME, int LPU) {
    double u[12], Rn[36];
    gather(L, IEL, MNPC, MPMNPC, U, TNROT, u, Rn);
    double fE, fY, fX;
    if (!factors(L, H, T, MATDEP, TMPDEP, MXDPPR, LPU, fE, fY, fX)) {
        error_in_at_margin(LPU, NAME);
        return false;
    }
    return library(L, update, H, u, Rn, FVEC, T, fE, fY, fX, Re, NAME, LPU);
}

// Element matrix (by columns) from the record's stiffness (by rows): its symmetric part. The
// co-rotated tangent is not symmetric away from equilibrium (the moment and projector terms), while
// the equation solvers keep one triangle of a symmetric matrix: one triangle of the full tangent
// would drop half of every unsymmetric pair and the iterations stall or wander off (an end moment
// rolling a strip up never converges). The symmetric part is the tangent of the same forces up to
// the unsymmetric terms, which vanish as the iterations reach equilibrium. It runs over the fixed
// ND x ND of both, so the sanitizer build leaves its loads and stores unchecked (they were a
// fortieth of a sanitized shell sub-model's run) and stiffness_out looks at both once instead.
template <int ND>
ZERIN_FIXED_EXTENT_KERNEL void symmetric_part(const double* __restrict K, double* __restrict EK) {
    for (int j = 0; j < ND; ++j) // column by column: the matrix written in order
        for (int i = 0; i < ND; ++i) EK[i + ND * j] = 0.5 * (K[ND * i + j] + K[ND * j + i]);
}
void stiffness_out(const Layout& L, double* H, double* EK) {
    const double* K = &W(H, L.stiff);
#ifdef ZERIN_SANITIZE
    const std::size_t bytes = static_cast<std::size_t>(36 * L.nn * L.nn) * sizeof(double);
    ZERIN_ASSERT(__asan_region_is_poisoned(const_cast<double*>(K), bytes) == nullptr &&
                     __asan_region_is_poisoned(EK, bytes) == nullptr,
                 "stiffness_out: the record's stiffness or EK is not all the caller's memory");
#endif
    if (L.nn == 3)
        symmetric_part<18>(K, EK);
    else
        symmetric_part<24>(K, EK);
}

// -- stiffness words --
void stiffness(const Layout& L, int IEL, double* EK, double* SVEC, const int* MNPC, const int* MPMNPC,
               const double* U, double* FVEC, const double* TNROT, double* H, const double* TEMPI,
               const double* TEMPT, int MXDPPR, const int* MATDEP, const double* TMPDEP, double* TROT,
               int LPU, int& IERR) {
    const int nd = 6 * L.nn;
    bool first = false;
    if (W(H, 1) < 0.0) W(H, 1) = -W(H, 1), first = true;
    double* stored = &W(H, L.force);
    if (!first && std::fabs(TEMPI[0]) <= 0.001) { // recall: nothing has moved since the last update
        stiffness_out(L, H, EK);
        copy_apart(stored, nd, FVEC);
        std::fill(SVEC, SVEC + nd, 0.0);
        return;
    }
    double Re[9];
    if (!evaluate(L, 0, IEL, MNPC, MPMNPC, U, TNROT, H, TEMPT[0] + TEMPI[0], MXDPPR, MATDEP, TMPDEP, FVEC, Re,
                  L.name11, LPU)) {
        IERR = -1;
        return;
    }
    for (int i = 0; i < nd; ++i) SVEC[i] = stored[i] - FVEC[i], stored[i] = FVEC[i];
    stiffness_out(L, H, EK);
    if (L.tri) std::copy(Re, Re + 9, TROT + 9L * (IEL - 1));
}

// -- "**Update**" --
void update(const Layout& L, int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC,
            const double* TNROT, double* H, const double* TEMPT, int MXDPPR, const int* MATDEP,
            const double* TMPDEP, double* TROT, int LPU, int& IERR) {
    if (W(H, 1) < 0.0) {
        error_in_at_margin(LPU, L.name12);
        IERR = -1;
        return;
    }
    double Re[9];
    if (!evaluate(L, 1, IEL, MNPC, MPMNPC, U, TNROT, H, TEMPT[0], MXDPPR, MATDEP, TMPDEP, FVEC, Re, L.name12,
                  LPU)) {
        IERR = -1;
        return;
    }
    copy_apart(FVEC, 6 * L.nn, &W(H, L.force));
    if (L.tri) std::copy(Re, Re + 9, TROT + 9L * (IEL - 1));
}

} // namespace

bool shell_first_yield(const double* HIST) {
    double* H = const_cast<double*>(HIST); // read only: W and states_of take the record as words
    const long len = std::lround(std::fabs(W(H, 1)));
    if (len != kTri.len && len != kQuad.len) return false; // not a co-rotational shell's record
    const Layout& L = len == kTri.len ? kTri : kQuad;
    const States s = states_of(H);
    const int n = s.words / 19;
    // the saved copy holds the three blocks in the same order; the plastic history is the third
    const double* now = &W(H, s.p3);
    const double* was = &W(H, L.saved) + (s.p3 - s.p1);
    for (int k = 0; k < n; ++k) {
        const double h = std::max(now[5 * k], now[5 * k + 1]), h0 = std::max(was[5 * k], was[5 * k + 1]);
        if (h > 0.0 && !(h0 > 0.0)) return true;
    }
    return false;
}

bool shell_stress_points(const double* HIST, ShellStressPoints& POINTS) {
    double* H = const_cast<double*>(HIST); // read only: W and states_of take the record as words
    if (!(W(H, 1) > 0.0)) return false;
    const long len = std::lround(W(H, 1));
    if (len != kTri.len && len != kQuad.len) return false; // not a co-rotational shell's record
    const Layout& L = len == kTri.len ? kTri : kQuad;
    const States s = states_of(H);
    POINTS.count = s.words / 19;
    POINTS.resultants = &W(H, s.p1);
    POINTS.plastic = &W(H, s.p3);
    POINTS.material = &W(H, L.matb);
    POINTS.thickness = W(H, 14);
    POINTS.material_kind = nint_code(W(H, 16));
    return true;
}

namespace {

// -- "**Final Update**" --
void final_update(const Layout& L, double* H, double* FVEC, double* RELPA, int LPU, int& IERR) {
    if (W(H, 1) < 0.0) {
        error_in_at_margin(LPU, L.name13);
        IERR = -1;
        return;
    }
    const States s = states_of(H);
    std::copy(&W(H, s.p1), &W(H, s.p1) + s.words, &W(H, L.saved));
    int e = 0;
    const int ng = std::abs(nint_code(W(H, 11))), np = nint_code(W(H, 12)), nh = nint_code(W(H, 13));
    (L.tri ? TriSh13a : QuadSh13a)(ng, np, nh, &W(H, s.p3), &W(H, s.p1), &W(H, s.p2), FVEC, W(H, 14),
                                   &W(H, L.matb), LPU, e);
    if (e != 0) {
        error_in_at_margin(LPU, L.name13);
        IERR = -1;
        return;
    }
    SHRLPA(&W(H, L.matb), RELPA, FVEC);
}

// ---------------------------------------------------------------------------------------------
// The drivers
// ---------------------------------------------------------------------------------------------

// Arrays "**Pointers**" looks up, in the order of the look-up; all must be booked.
constexpr std::array<const char*, 28> kArrays = {
    "MSTRU",  "MATYP",  "MGETYP", "MELECC", "MELGEO", "MELINT", "MELMAT", "MELMOD", "MELTYP", "MNPC",
    "MPELHI", "MPEVEC", "MPMNPC", "ECC",    "ELHIST", "TCOORD", "TCRGEO", "TDFLE",  "TFLE",   "TMAPA",
    "TNROT",  "TROT",   "U",      "MATDEP", "TMPDEP", "TEMPT",  "TEMPI",  "RELPA"};

// Sizes each driver reads at "**Pointers**".
struct DriverSizes {
    int MXMAPR = 0, MXGEPR = 0, MXTHPR = 0, MXDPPR = 0, MXTPEL = 0, MXELRE = 0;
};
struct ShellDrivers {
    DriverSizes tri, quad;
};
RunBlock<ShellDrivers> SHDRV;

// The arrays the shells read, element by element: kept views, looked up again only after some array
// has been booked or released, so that a call costs no directory lookups.
RunBlock<BeamArrayViews> SHARR;

enum class Word { Pointers, Initiate, Stiffness, Update, Final, Unknown };

Word word_of(std::string_view C) {
    if (instr_is(C, "**Pointers**")) return Word::Pointers;
    if (instr_is(C, "**Initiate**")) return Word::Initiate;
    if (instr_is(C, "**Calculate stiffness**") || instr_is(C, "**Recall stiffness**")) return Word::Stiffness;
    if (instr_is(C, "**Update**")) return Word::Update;
    if (instr_is(C, "**Final Update**")) return Word::Final;
    return Word::Unknown;
}

// N doubles of V from 1-based position POS; nullptr when they do not lie in the array.
double* slice(PassView<double>& V, std::int32_t* IW, double* RW, std::int64_t POS, std::int64_t N) {
    if (POS < 1 || POS + N - 1 > V.len(IW, RW)) return nullptr;
    return view_span(V.ref(IW, RW), POS, N);
}

// The flat triangle (formulation 0) and the six-node triangle (formulation 2) for one word (0
// "**Initiate**", 1 stiffness, 2 "**Update**"); returns the routine's error count.
int triangle_word(std::int32_t* IW, double* RW, const DriverSizes& S, int form, int word, int IEL, double* EK,
                  double* FVEC, int LPU) {
    BeamArrayViews& A = *SHARR;
    const auto mpelhi = A.MPELHI.ref(IW, RW);
    const int hpos = mpelhi(IEL), hlen = mpelhi(IEL + 1) - mpelhi(IEL);
    double* H = slice(A.ELHIST, IW, RW, hpos, hlen);
    const auto mpmnpc = A.MPMNPC.ref(IW, RW);
    const int nn = mpmnpc(IEL + 1) - mpmnpc(IEL);
    const int mat = A.MELMAT.ref(IW, RW)(IEL), geo = A.MELGEO.ref(IW, RW)(IEL);
    const double* TM = slice(A.TMAPA, IW, RW, static_cast<long>(mat - 1) * S.MXMAPR + 1, 3);
    const double* TG = slice(A.TCRGEO, IW, RW, static_cast<long>(geo - 1) * S.MXGEPR + 1, 1);
    const int need = form == 0 ? 3 : 6;
    bool ok = H != nullptr && hlen >= 1 && nn >= need && mat >= 1 && mat <= A.MATYP.len(IW, RW) && geo >= 1 &&
              TM != nullptr && TG != nullptr;
    const int* nodes = ok ? view_span(A.MNPC.ref(IW, RW), mpmnpc(IEL), need) : nullptr;
    const long nnod = A.TCOORD.len(IW, RW) / 3;
    for (int k = 0; ok && k < need; ++k)
        ok = nodes[k] >= 1 && nodes[k] <= nnod && 6L * nodes[k] <= A.U.len(IW, RW);
    double* TFLE = nullptr;
    if (ok && form == 0) {
        TFLE = slice(A.TFLE, IW, RW, A.MPEVEC.ref(IW, RW)(IEL), 18);
        ok = TFLE != nullptr && 9L * IEL <= A.TROT.len(IW, RW);
    }
    if (!ok) {
        unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": history, nodes, material or section" +
                            " words lie outside their arrays");
        return 1;
    }
    // whole arrays (as booked) for the routines that index them by node, element or material number
    auto I = [&](PassView<std::int32_t>& V) { return view_head(V.ref(IW, RW), V.len(IW, RW)); };
    auto R = [&](PassView<double>& V) { return view_head(V.ref(IW, RW), V.len(IW, RW)); };
    int e = 0;
    if (form == 0) {
        TRISH01(IEL, EK, TFLE, R(A.U), R(A.TCOORD), TM, TG, nodes, H, R(A.TROT), hlen, word, LPU, e);
        return e;
    }
    if (word == 0) {
        const Ref1<std::int32_t> mstru = A.MSTRU.ref(IW, RW);
        int es = 0;
        const int kel = GTSTRU(mstru, key::ISHELM, LPU, es), kmat = GTSTRU(mstru, key::ISHMAT, LPU, es);
        if (mat * static_cast<long>(S.MXMAPR) > A.TMAPA.len(IW, RW))
            e = -1;
        else
            TriSh20(IEL, I(A.MNPC), I(A.MPMNPC), I(A.MELMAT), I(A.MELGEO), R(A.TCOORD), S.MXMAPR, R(A.TMAPA),
                    S.MXGEPR, R(A.TCRGEO), I(A.MATYP), I(A.MGETYP), kel, kmat, H, hlen, LPU, e);
        return e != 0 || es != 0;
    }
    if (hlen != 1367) {
        unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": history record of" + ed::I(hlen, 6) +
                            " words is not the six-node triangle's");
        return 1;
    }
    if (word == 1)
        TriSh21(IEL, EK, I(A.MNPC), I(A.MPMNPC), R(A.U), FVEC, H, LPU, e);
    else
        TriSh22(IEL, I(A.MNPC), I(A.MPMNPC), R(A.U), FVEC, H, LPU, e);
    return e != 0;
}

void driver(const Layout& L, const char* NAME, DriverSizes& S, std::int32_t* IW, double* RW,
            std::string_view CINSTR, int IEL, double* EK, double* FVEC, double* SVEC, int LPU, int& IERR) {
    auto frame = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN ROUTINE " + std::string(NAME) + " ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        --IERR;
    };
    const Word w = word_of(CINSTR);
    // -- "**Pointers**": every array booked, the sizes of the records --
    if (w == Word::Pointers) {
        int e = 0;
        for (const char* n : kArrays) ARGTIP(IW, n, LPU, e);
        if (e != 0) return frame();
        Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
        S.MXMAPR = GTSTRU(mstru, key::MXMAPR, LPU, e);
        S.MXGEPR = GTSTRU(mstru, key::MXGEPR, LPU, e);
        S.MXTHPR = GTSTRU(mstru, key::MXTHPR, LPU, e);
        S.MXDPPR = GTSTRU(mstru, key::MXDPPR, LPU, e);
        S.MXTPEL = GTSTRU(mstru, key::MXTPEL, LPU, e);
        S.MXELRE = GTSTRU(mstru, key::MXELRE, LPU, e);
        if (e != 0) return frame();
        return;
    }
    if (w == Word::Unknown) {
        unit_write(LPU, "** Unknown instruction: **");
        const auto n = CINSTR.find_last_not_of(' ');
        unit_write(LPU, n == std::string_view::npos ? std::string_view() : CINSTR.substr(0, n + 1));
        return;
    }
    // -- the element's data --
    BeamArrayViews& A = *SHARR;
    const int form = A.MELMOD.ref(IW, RW)(IEL);
    if (!(form == 1 || (L.tri && (form == 0 || form == 2)))) {
        // No formulation answers this word: the caller would keep its scratch matrix as the
        // element's stiffness. The two words that set an element up refuse it.
        if (w != Word::Initiate && w != Word::Stiffness) return;
        unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": formulation word " + ed::I(form, 6) +
                            " is not one of this element's formulations");
        return frame();
    }
    // Sizes read as 0 when the structure record lacks them: every element would then take the
    // first material, section and temperature slot.
    for (auto [name, v] : {std::pair{"MXMAPR", S.MXMAPR},
                           {"MXGEPR", S.MXGEPR},
                           {"MXTHPR", S.MXTHPR},
                           {"MXDPPR", S.MXDPPR},
                           {"MXTPEL", S.MXTPEL},
                           {"MXELRE", S.MXELRE}})
        if (v < 1) {
            unit_write(LPU, " Record size " + std::string(name) + " is not positive:" + ed::I(v, 8));
            return frame();
        }
    if (form == 0 || form == 2) {
        if (w != Word::Final && triangle_word(IW, RW, S, form,
                                              w == Word::Initiate    ? 0
                                              : w == Word::Stiffness ? 1
                                                                     : 2,
                                              IEL, EK, FVEC, LPU) != 0)
            frame();
        return;
    }
    const auto mpelhi = A.MPELHI.ref(IW, RW);
    const int hpos = mpelhi(IEL), hlen = mpelhi(IEL + 1) - mpelhi(IEL);
    double* H = slice(A.ELHIST, IW, RW, hpos, hlen);
    const int mat = A.MELMAT.ref(IW, RW)(IEL);
    const int nma = static_cast<int>(A.MATYP.len(IW, RW));
    const long tslot = static_cast<long>(IEL - 1) * S.MXTPEL + 1;
    const double* TEMPT = slice(A.TEMPT, IW, RW, tslot, 1);
    const double* TEMPI = slice(A.TEMPI, IW, RW, tslot, 1);
    double* RELPA = slice(A.RELPA, IW, RW, static_cast<long>(IEL - 1) * S.MXELRE + 1, 6);
    const auto matdep = A.MATDEP.ref(IW, RW);
    const long mdpos = static_cast<long>(mat - 1) * S.MXTHPR + 1;
    if (H == nullptr || hlen < 1 || mat < 1 || mat > nma || TEMPT == nullptr || TEMPI == nullptr ||
        RELPA == nullptr || mdpos + 3 > A.MATDEP.len(IW, RW) || (L.tri && 9L * IEL > A.TROT.len(IW, RW))) {
        unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": history, material, temperature or result" +
                            " words lie outside their arrays");
        return frame();
    }
    const int* MATDEP = matdep.at(mdpos);
    // whole arrays (as booked) for the routines that index them by node, element or material number
    auto I = [&](PassView<std::int32_t>& V) { return view_head(V.ref(IW, RW), V.len(IW, RW)); };
    auto R = [&](PassView<double>& V) { return view_head(V.ref(IW, RW), V.len(IW, RW)); };
    int e = 0;
    switch (w) {
    case Word::Initiate: {
        const Ref1<std::int32_t> mstru = A.MSTRU.ref(IW, RW);
        int es = 0;
        const int kel = GTSTRU(mstru, key::ISHELM, LPU, es), kmat = GTSTRU(mstru, key::ISHMAT, LPU, es);
        const int geo = A.MELGEO.ref(IW, RW)(IEL);
        if (mat * static_cast<long>(S.MXMAPR) > A.TMAPA.len(IW, RW) || geo < 1 ||
            geo * static_cast<long>(S.MXGEPR) > A.TCRGEO.len(IW, RW)) {
            unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": material or cross-section record missing");
            return frame();
        }
        initiate(L, IEL, I(A.MNPC), I(A.MPMNPC), I(A.MELMAT), I(A.MELGEO), I(A.MELECC), R(A.ECC), R(A.TCOORD),
                 S.MXMAPR, R(A.TMAPA), S.MXGEPR, R(A.TCRGEO), I(A.MATYP), kel, kmat, H, hlen, LPU, e);
        if (es != 0) e = -1;
        break;
    }
    case Word::Stiffness:
        stiffness(L, IEL, EK, SVEC, I(A.MNPC), I(A.MPMNPC), R(A.U), FVEC, R(A.TNROT), H, TEMPI, TEMPT,
                  S.MXDPPR, MATDEP, R(A.TMPDEP), R(A.TROT), LPU, e);
        break;
    case Word::Update:
        update(L, IEL, I(A.MNPC), I(A.MPMNPC), R(A.U), FVEC, R(A.TNROT), H, TEMPT, S.MXDPPR, MATDEP,
               R(A.TMPDEP), R(A.TROT), LPU, e);
        break;
    case Word::Final:
        final_update(L, H, FVEC, RELPA, LPU, e);
        break;
    default:
        break;
    }
    if (e != 0) frame();
}

} // namespace

void ShMatPar(const double* REC, int NW, double& DX, double& DY, double& DZ) {
    double sum = 0.0;
    for (int k = 3; k < std::min(NW, 9); ++k) sum += std::fabs(REC[k]);
    if (sum < 1e-10) {
        DX = REC[0], DY = REC[1], DZ = REC[2];
    } else { // the skew matrix (0, -dz, dy, dz, 0, -dx, -dy, dx, 0) of the offset
        DX = REC[7], DY = REC[2], DZ = REC[3];
    }
}

void TRISH(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, double* EK, double* FVEC,
           double* SVEC, int LPU, int& IERR) {
    driver(kTri, "TRISH", SHDRV->tri, IW, RW, CINSTR, IEL, EK, FVEC, SVEC, LPU, IERR);
}

void QuadSh(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, double* EK, double* FVEC,
            double* SVEC, int LPU, int& IERR) {
    driver(kQuad, "QuadSh", SHDRV->quad, IW, RW, CINSTR, IEL, EK, FVEC, SVEC, LPU, IERR);
}

void TriSh10(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
             const int* MELECC, const double* ECC, const double* TCOORD, int MXMAPR, const double* TMAPA,
             int MXGEPR, const double* TCRGEO, const int* MATYP, const int*, int ISHELM, int ISHMAT,
             double* HIST, int LEN, int LPU, int& IERR) {
    initiate(kTri, IEL, MNPC, MPMNPC, MELMAT, MELGEO, MELECC, ECC, TCOORD, MXMAPR, TMAPA, MXGEPR, TCRGEO,
             MATYP, ISHELM, ISHMAT, HIST, LEN, LPU, IERR);
}

void QuadSh10(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
              const int* MELECC, const double* ECC, const double* TCOORD, int MXMAPR, const double* TMAPA,
              int MXGEPR, const double* TCRGEO, const int* MATYP, const int*, int ISHELM, int ISHMAT,
              double* HIST, int LEN, int LPU, int& IERR) {
    initiate(kQuad, IEL, MNPC, MPMNPC, MELMAT, MELGEO, MELECC, ECC, TCOORD, MXMAPR, TMAPA, MXGEPR, TCRGEO,
             MATYP, ISHELM, ISHMAT, HIST, LEN, LPU, IERR);
}

void TriSh11(int IEL, double* EK, double* SVEC, const int* MNPC, const int* MPMNPC, const double* U,
             double* FVEC, const double* TNROT, double* HIST, const double* TEMPI, const double* TEMPT,
             int MXDPPR, const int* MATDEP, const double* TMPDEP, double* TROT, int LPU, int& IERR) {
    stiffness(kTri, IEL, EK, SVEC, MNPC, MPMNPC, U, FVEC, TNROT, HIST, TEMPI, TEMPT, MXDPPR, MATDEP, TMPDEP,
              TROT, LPU, IERR);
}

void QuadSh11(int IEL, double* EK, double* SVEC, const int* MNPC, const int* MPMNPC, const double* U,
              double* FVEC, const double* TNROT, double* HIST, const double* TEMPI, const double* TEMPT,
              int MXDPPR, const int* MATDEP, const double* TMPDEP, int LPU, int& IERR) {
    stiffness(kQuad, IEL, EK, SVEC, MNPC, MPMNPC, U, FVEC, TNROT, HIST, TEMPI, TEMPT, MXDPPR, MATDEP, TMPDEP,
              nullptr, LPU, IERR);
}

void TriSh12(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, const double* TNROT,
             double* HIST, const double* TEMPT, int MXDPPR, const int* MATDEP, const double* TMPDEP,
             double* TROT, int LPU, int& IERR) {
    update(kTri, IEL, MNPC, MPMNPC, U, FVEC, TNROT, HIST, TEMPT, MXDPPR, MATDEP, TMPDEP, TROT, LPU, IERR);
}

void QuadSh12(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, const double* TNROT,
              double* HIST, const double* TEMPT, int MXDPPR, const int* MATDEP, const double* TMPDEP, int LPU,
              int& IERR) {
    update(kQuad, IEL, MNPC, MPMNPC, U, FVEC, TNROT, HIST, TEMPT, MXDPPR, MATDEP, TMPDEP, nullptr, LPU, IERR);
}

void TriSh13(double* HIST, double* FVEC, double* RELPA, int LPU, int& IERR) {
    final_update(kTri, HIST, FVEC, RELPA, LPU, IERR);
}

void QuadSh13(double* HIST, double* FVEC, double* RELPA, int LPU, int& IERR) {
    final_update(kQuad, HIST, FVEC, RELPA, LPU, IERR);
}

} // namespace zerin
