#include "elements/dispatch/x_dispatch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/dispatch/dispatch_value_keys.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/shell/shell_value_keys.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/spring/spring_value_keys.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "model/loads_to_nodes.hpp"
#include "model/model_checks.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kMaxDof = 48;     // largest element vector of the X families
constexpr int kMaxNodes = 1000; // largest element MKINTF assembles

using Vec = std::array<double, kMaxDof>;

// The arrays the element routines of the dispatch read, element by element: kept views, looked up
// again only after some array has been booked or released (a family routine may book: a sub-model),
// so that a call costs no directory lookups.
RunBlock<BeamArrayViews> XARR;

int ival(std::int32_t* IW, double* RW, std::string_view NAME, int LPU, int& IERR) {
    return GTSTRU(XARR->MSTRU.ref(IW, RW), NAME, LPU, IERR);
}

double rval(std::int32_t* IW, double* RW, std::string_view NAME, int LPU, int& IERR) {
    return GTTSTR(XARR->MSTRU.ref(IW, RW), NAME, LPU, IERR);
}

bool is_spring(int ITYP) {
    return is_spring_family(ITYP);
}

bool is_x_shell(int ITYP) {
    return ITYP == kQuadShellType || ITYP == kTriShellType;
}

// Sends CINSTR for element IEL to the family routine of type ITYP; false for a type of no family.
bool send(std::int32_t* IW, double* RW, int ITYP, std::string_view CINSTR, int IEL, int& ITER, int& NDOF,
          double* EK, double* FVEC, double* SVEC, double* AUX, int LPU, int& IERR) {
    if (ITYP == kBeamType)
        BEAM(IW, RW, CINSTR, IEL, ITER, NDOF, EK, FVEC, SVEC, AUX, LPU, IERR);
    else if (is_spring(ITYP))
        Spring00(IW, RW, CINSTR, IEL, ITER, NDOF, EK, FVEC, LPU, IERR);
    else if (ITYP == kTriShellType)
        TRISH(IW, RW, CINSTR, IEL, EK, FVEC, SVEC, LPU, IERR);
    else if (ITYP == kQuadShellType)
        QuadSh(IW, RW, CINSTR, IEL, EK, FVEC, SVEC, LPU, IERR);
    else
        return false;
    return true;
}

// Whether the DQL entries of an element are corrected after its stiffness.
bool corrected(int ITYP, int KIND) {
    switch (ITYP) {
    case kQuadShellType:
    case kTriShellType:
    case kLineSpringType:
        return true;
    case kBeamType:
        return KIND == 1 || KIND == 2 || KIND == 3 || KIND == 5;
    case kBeamSpringType:
        return KIND == 2;
    case kNonlinearSpringToGroundType:
    case kTwoNodeSpringType:
        return KIND == 1;
    case kBeamCurveSpringType:
        return KIND == 4;
    default:
        return false;
    }
}

} // namespace

void X_EqCorrect(std::int32_t* IW, double* RW, int IEL, int NDOF, int ITER, const double* FVEC,
                 const double* SVEC, int LPU, int& IERR) {
    int ieqcor = ival(IW, RW, key::IEQCOR, LPU, IERR);
    const int idynsw = ival(IW, RW, key::IDYNSW, LPU, IERR);
    if (rval(IW, RW, key::EqCorFac, LPU, IERR) < -1e-10) ieqcor = 0;
    BeamArrayViews& A = *XARR;
    const int pos = A.MPEVEC.ref(IW, RW)(IEL);
    double* dql = view_span(A.DQL.ref(IW, RW), pos, NDOF); // the whole entry lies in the array
    if (ITER > 0) {
        std::fill(dql, dql + NDOF, 0.0);
    } else if (ieqcor == -1) {
        double* tfle = view_span(A.TFLE.ref(IW, RW), pos, NDOF);
        if (A.MFRACT.ref(IW, RW)(IEL) < 1 || idynsw < 1)
            VECDIF(NDOF, tfle, FVEC, dql);
        else
            EQCDYN(NDOF, tfle, dql);
    } else {
        std::copy(SVEC, SVEC + NDOF, dql);
    }
}

bool X_Corrected(int ITYP, int KIND) {
    return corrected(ITYP, KIND);
}

void X_Pointers(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    std::string w = instr_word("**Pointers**");
    int iel = 0, iter = 0, ndof = 0, e = 0;
    Vec ek{}, fvec{}, svec{}, aux{};
    // BEAM's failure is caught with Spring00's: both share the flag.
    BEAM(IW, RW, w, iel, iter, ndof, ek.data(), fvec.data(), svec.data(), aux.data(), LPU, e);
    Spring00(IW, RW, w, iel, iter, ndof, ek.data(), fvec.data(), LPU, e);
    if (e == 0) TRISH(IW, RW, w, iel, ek.data(), fvec.data(), svec.data(), LPU, e);
    if (e == 0) QuadSh(IW, RW, w, iel, ek.data(), fvec.data(), svec.data(), LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN X_Pointers ***");
        IERR = -1;
    }
}

void X_Initiate(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN X_Initiate ***");
        IERR = -1;
    };
    int e = 0;
    X_Pointers(IW, RW, LPU, e);
    if (e != 0) return fail();
    const int nel = ival(IW, RW, key::NEL, LPU, e);
    if (ival(IW, RW, key::NXELEM, LPU, e) < 1) return;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    PTSTRU(mstru, key::ISHELM, 30, LPU, e);
    PTSTRU(mstru, key::ISHMAT, 6, LPU, e);
    if (e != 0) return fail();
    const std::string w = instr_word("**Initiate**");
    // a family routine may book (a sub-model): the views are found again after that, not per element
    BeamArrayViews& A = *XARR;
    for (int iel = 1; iel <= nel; ++iel) {
        if (A.MELMOD.ref(IW, RW)(iel) == 0 || A.MELPAS.ref(IW, RW)(iel) == 1) continue;
        int iter = 0, ndof = 0;
        Vec ek{}, fvec{}, svec{}, aux{};
        const int type = A.MELTYP.ref(IW, RW)(iel);
        if (!send(IW, RW, type, w, iel, iter, ndof, ek.data(), fvec.data(), svec.data(), aux.data(), LPU, e))
            A.MELMOD.ref(IW, RW)(iel) = 0; // no family: the element leaves the X path
        if (e != 0) return fail();
    }
}

void X_Stiffness(std::int32_t* IW, double* RW, int IEL, int ITYP, double* EK, int& NDOF, int KIND,
                 std::string_view CINSTR, int ITER, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN X_Stiffness ***");
        IERR = -1;
    };
    // The vectors start cleared on every call: a spring brings no correction of its own, a shell
    // gets a cleared one to fill.
    Vec fvec{}, svec{}, copy2{}, aux{};
    int iter = ITER, e = 0;
    if (ITYP == kBeamType) {
        BEAM(IW, RW, CINSTR, IEL, iter, NDOF, EK, fvec.data(), svec.data(), aux.data(), LPU, e);
        if (KIND == 2 && e == 0) {
            ZERIN_REQUIRE(NDOF >= 0 && NDOF <= kMaxDof, "beam degrees of freedom beyond 48");
            std::copy_n(svec.begin(), NDOF, copy2.begin());
            std::fill_n(svec.begin(), NDOF, 0.0);
        }
    } else if (is_spring(ITYP)) {
        Spring00(IW, RW, CINSTR, IEL, iter, NDOF, EK, fvec.data(), LPU, e);
    } else if (ITYP == kTriShellType) {
        NDOF = KIND == 2 ? 36 : 18;
        TRISH(IW, RW, CINSTR, IEL, EK, fvec.data(), svec.data(), LPU, e);
    } else if (ITYP == kQuadShellType) {
        NDOF = 24;
        QuadSh(IW, RW, CINSTR, IEL, EK, fvec.data(), svec.data(), LPU, e);
    } else {
        char line[64];
        std::snprintf(line, sizeof line, "*** Illegal Element type: %8d", ITYP);
        unit_write(LPU, line);
        return fail();
    }
    if (e != 0) return fail();
    ZERIN_REQUIRE(NDOF >= 0 && NDOF <= kMaxDof, "element degrees of freedom beyond 48");
    BeamArrayViews& A = *XARR;
    if (ITYP == kQuadShellType || ITYP == kTriShellType || ITYP == kLineSpringType) {
        // the whole entry lies in the array
        double* eskel = view_span(A.ESKEL.ref(IW, RW), A.MPESEL.ref(IW, RW)(IEL), NDOF * NDOF);
        std::copy_n(EK, NDOF * NDOF, eskel);
    }
    if (corrected(ITYP, KIND)) X_EqCorrect(IW, RW, IEL, NDOF, ITER, fvec.data(), svec.data(), LPU, e);
    if (ITYP == kBeamType && KIND == 2 && ival(IW, RW, key::NewLoInc, LPU, e) == 1)
        ELNODV(IEL, copy2.data(), A.CLOADI.ref(IW, RW), A.MNPC.ref(IW, RW), A.MPMNPC.ref(IW, RW), LPU, e);
    if (e != 0) return fail();
}

void X_Mass(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    const int nel = ival(IW, RW, key::NEL, LPU, e);
    const int mxmapr = ival(IW, RW, key::MXMAPR, LPU, e), mxgepr = ival(IW, RW, key::MXGEPR, LPU, e);
    const auto meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    auto plate = [&](int iel) {
        const int t = meltyp(iel);
        return t == kQuadShellType || t == kPlateType || t == kTriShellType;
    };
    // Only plates and shells carry these masses: without one, nothing is looked up.
    int first = 1;
    while (e == 0 && first <= nel && !plate(first)) ++first;
    if (e == 0 && first <= nel) {
        // Nothing in the loop books or releases: the views hold to its end.
        const auto tnmass = ar_ref<double>(IW, RW, "TNMASS");
        const auto mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
        const auto mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
        const auto tcoord = ar_ref<const double>(IW, RW, "TCOORD");
        const auto melmat = ar_ref<const std::int32_t>(IW, RW, "MELMAT");
        const auto tmapa = ar_ref<const double>(IW, RW, "TMAPA");
        const auto matyp = ar_ref<const std::int32_t>(IW, RW, "MATYP");
        const auto melgeo = ar_ref<const std::int32_t>(IW, RW, "MELGEO");
        const auto tcrgeo = ar_ref<const double>(IW, RW, "TCRGEO");
        const auto mgetyp = ar_ref<const std::int32_t>(IW, RW, "MGETYP");
        for (int iel = first; iel <= nel && e == 0; ++iel)
            if (plate(iel))
                dMas2Nmas(iel, tnmass, mnpc, mpmnpc, tcoord, melmat, tmapa, mxmapr, matyp, melgeo, tcrgeo,
                          mxgepr, mgetyp, LPU, e);
    }
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN X_Mass  ***");
        IERR = -1;
    }
}

void X_Load(std::int32_t* IW, double* RW, std::string_view CMODE, int LPU, int& IERR) {
    int e = 0;
    const int nel = ival(IW, RW, key::NEL, LPU, e), nnp = ival(IW, RW, key::NNP, LPU, e);
    const int mxldcs = ival(IW, RW, key::MXLDCS, LPU, e);
    if (ival(IW, RW, key::NXELEM, LPU, e) < 1) return;
    const char mode = CMODE.empty() ? ' ' : CMODE[0];
    if (mode != 'I' && mode != 'N') return;
    // Only X-shells carry these loads: without one, nothing is looked up.
    const auto melmod = ar_ref<std::int32_t>(IW, RW, "MELMOD");
    const auto meltyp = ar_ref<std::int32_t>(IW, RW, "MELTYP");
    auto x_shell = [&](int iel) { return melmod(iel) != 0 && is_x_shell(meltyp(iel)); };
    bool any = false;
    for (int iel = 1; iel <= nel && !any; ++iel) any = x_shell(iel);
    if (!any) return;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const auto cloadi = ar_ref<double>(IW, RW, "CLOADI");
    const auto dloadi = ar_ref<double>(IW, RW, "DLOADI");
    const auto pressi = ar_ref<double>(IW, RW, "PRESSI");
    const auto presst = ar_ref<const double>(IW, RW, "PRESST");
    const auto prelfo = ar_ref<double>(IW, RW, "PRELFO");
    const auto mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const auto mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const auto tcoord = ar_ref<const double>(IW, RW, "TCOORD");
    if (mode == 'I') {
        const auto mlotyp = ar_ref<std::int32_t>(IW, RW, "MLOTYP");
        // Follower pressures of any element, in any load case, keep the flag up: a later element
        // with pressures turned into fixed nodal loads must not hide them.
        int follower = 0;
        for (int l = 1; l <= mxldcs && e == 0; ++l) {
            // load case l follows block 0 (the current loads) in each array
            const Ref1<double> cl = cloadi.sub(6LL * nnp * l + 1, 6LL * nnp);
            const Ref1<double> dl = dloadi.sub(6LL * nel * l + 1, 6LL * nel);
            const Ref1<double> pl = pressi.sub(static_cast<std::int64_t>(nel) * l + 1, nel);
            for (int iel = 1; iel <= nel && e == 0; ++iel) {
                if (!x_shell(iel)) continue;
                const int k = mlotyp(static_cast<long>(l - 1) * nel + iel);
                if (k == 0) {
                    Surlo2Nlo(iel, 0, cl, dl, mnpc, mpmnpc, tcoord, prelfo, pl, presst, LPU, e);
                } else if (k == 1 || k == 2) {
                    const std::int64_t row = 6LL * (iel - 1);
                    pl(iel) = dl(row + 1);
                    for (int i = 1; i <= 6; ++i) dl(row + i) = 0.0;
                    if (k == 1)
                        follower = 1;
                    else
                        Surlo2Nlo(iel, 2, cl, dl, mnpc, mpmnpc, tcoord, prelfo, pl, presst, LPU, e);
                }
            }
        }
        if (e == 0) PTSTRU(mstru, key::NCONSLOA, follower, LPU, e);
    } else if (ival(IW, RW, key::NCONSLOA, LPU, e) != 0) {
        for (int iel = 1; iel <= nel && e == 0; ++iel)
            if (x_shell(iel) && std::fabs(pressi(iel)) >= 1e-20)
                Surlo2Nlo(iel, 1, cloadi, dloadi, mnpc, mpmnpc, tcoord, prelfo, pressi, presst, LPU, e);
    }
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN X_Load  ***");
        IERR = -1;
    }
}

namespace {

// True when the M words of V are zeros and none of the sums of R at the N nodes of the element (node
// list from MNPC(P)) is a negative zero: adding the turned vector would change none of them.
bool zero_vector_adds_nothing(const double* V, int M, const double* R, const Ref1<const std::int32_t>& MNPC,
                              int P, int N) {
    for (int i = 0; i < M; ++i)
        if (V[i] != 0.0) return false;
    for (int k = 0; k < N; ++k) {
        const double* r = R + 6L * (MNPC(P + k) - 1);
        for (int i = 0; i < 6; ++i)
            if (r[i] == 0.0 && std::signbit(r[i])) return false;
    }
    return true;
}

} // namespace

void MKINTF(std::int32_t* IW, double* RW, const double* EVEC, const int* MPVEC, double* R, int LPU,
            int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN ROUTINE MKINTF ***");
        --IERR;
    };
    int e = 0;
    const int nel = ival(IW, RW, key::NEL, LPU, e);
    const auto mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const auto mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const auto meltyp = ar_ref<std::int32_t>(IW, RW, "MELTYP");
    // The arrays of the turned elements, looked up at the first of them (not for every element):
    // nothing in the loop books or releases, so they hold to its end. The turn reads the node-list
    // positions of the elements, an eccentricity number per element node, the eccentricity matrices
    // those numbers name and nine axis words per element.
    bool turned = false;
    const int* mpmnpc_all = view_head(mpmnpc, nel + 1LL);
    const int* melecc = nullptr;
    const double* ecc = nullptr;
    const double* trot = nullptr;
    // scratch of the longest element vector met so far: a run of beams needs 12 words, not the
    // 6 * kMaxNodes the largest element could (called every iteration and step)
    std::vector<double> work;
    for (int iel = 1; iel <= nel; ++iel) {
        const int n = mpmnpc(iel + 1) - mpmnpc(iel);
        if (n > kMaxNodes) return fail();
        const int m = MPVEC[iel] - MPVEC[iel - 1];
        ZERIN_REQUIRE(m >= 0 && m <= 6 * kMaxNodes, "element vector longer than its nodes allow");
        const auto need = static_cast<std::size_t>(std::max(m, 6 * n));
        if (work.size() < need) work.resize(need);
        std::fill_n(work.begin(), m, 0.0);
        const int t = meltyp(iel);
        if (!ELTYOK(t)) continue;
        const double* v = EVEC + (MPVEC[iel - 1] - 1);
        switch (t) {
        case kTwoNodeSpringType:
        case kBeamSpringType:
        case kBeamCurveSpringType:
        case kSpudcanType:
        case kSpringToGroundType:
        case kBeamType:
        case kPlateType:
        case kNonlinearSpringToGroundType:
            // A vector of zeros turns into zeros of either sign, which leave every sum at its nodes
            // as it is unless the sum is a negative zero: such an element (most of them where the
            // members carry no loads) is passed over.
            if (m >= 6 * n && zero_vector_adds_nothing(v, m, R, mnpc, mpmnpc(iel), n)) continue;
            if (!turned) {
                melecc = view_head(ar_ref<const std::int32_t>(IW, RW, "MELECC"), mpmnpc(nel + 1) - 1LL);
                const auto eccv = ar_ref<const double>(IW, RW, "ECC");
                ecc = view_head(eccv, ar_len(IW, "ECC"));
                trot = view_head(ar_ref<const double>(IW, RW, "TROT"), 9LL * nel);
                turned = true;
            }
            TLGVEC(iel, mpmnpc_all, melecc, ecc, trot, v, work.data(), LPU, e);
            if (e != 0) return fail();
            break;
        case kQuadShellType:
        case kTriShellType:
        case kLineSpringType:
        case kJointElementType:
            std::copy_n(v, m, work.begin());
            break;
        case kGeneralMatrixType:
            continue; // the general matrix element adds no internal forces here
        default:
            continue;
        }
        ZERIN_REQUIRE(m >= 6 * n, "element vector shorter than its nodes");
        for (int k = 0; k < n; ++k) {
            double* r = R + 6L * (mnpc(mpmnpc(iel) + k) - 1);
            for (int i = 0; i < 6; ++i) r[i] += work[6 * k + i];
        }
    }
}

void ELDUMY(std::string_view CINSTR, int LPU, int&) {
    for (std::string_view w :
         {"**Calculate stiffness**", "**Recall stiffness**", "**Full increment**", "**Scale increment**",
          "**Update totals**", "**Internal forces**", "**Update material status**"})
        if (instr_is(CINSTR, w)) return;
    unit_write(LPU, "** UNKNOWN INSTRUCTION: **");
    unit_write(LPU, instr_word(CINSTR));
}

} // namespace zerin
