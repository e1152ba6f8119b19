#include "elements/spring/spring_element_type.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_arrays.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/spring/spring_value_keys.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// The arrays the three routines read, element by element: kept views, looked up again only after
// some array has been booked or released, so that a call costs no directory lookups.
RunBlock<SpringArrays> SPELAR;

// What the three routines read of element IEL.
struct SpringElement {
    std::int32_t* IW;
    double* RW;
    int IEL;
    int mxmapr = 0;
    SpringArrays& A = *SPELAR;

    SpringElement(std::int32_t* iw, double* rw, int iel) : IW(iw), RW(rw), IEL(iel) {
        int e = 0;
        mxmapr = GTSTRU(A.MSTRU.ref(IW, RW), key::MXMAPR, LUNITS.LPU, e);
    }
    template <class T> Ref1<T> ref(PassView<T>& V) const { return V.ref(IW, RW); }
    int material() const { return ref(A.MELMAT)(IEL); }
    bool reference_material() const { return ref(A.MATYP)(material()) == 3; }
    const double* column(int m) const {
        return view_span(ref(A.TMAPA), static_cast<std::int64_t>(m - 1) * mxmapr + 1, mxmapr);
    }
    bool fractured() const { return ref(A.MFRACT)(IEL) > 0; }
    // Node and eccentricity number of element node entry j (1 or 2).
    int node(int j) const { return ref(A.MNPC)(ref(A.MPMNPC)(IEL) + j - 1); }
    int ecc(int j) const { return ref(A.MELECC)(ref(A.MPMNPC)(IEL) + j - 1); }
    // Eccentricity matrix N (none for N <= 0: the array's first address, not read).
    const double* ecc_matrix(int n) const {
        const Ref1<double> e = ref(A.ECC);
        return n <= 0 ? view_head(e, 0) : view_span(e, 9L * (n - 1) + 1, 9);
    }
    int special_axes(int j) const { return ref(A.MNT)(node(j)); }
    // Axis matrix N (none for N <= 0: the array's first address, not read).
    const double* trot(int n) const {
        const Ref1<double> t = ref(A.TROT);
        return n <= 0 ? view_head(t, 0) : view_span(t, 9L * (n - 1) + 1, 9);
    }
    double* stored(int n) const { return view_span(ref(A.ESKEL), ref(A.MPESEL)(IEL), n); }
    double* history() const {
        const auto mp = ref(A.MPELHI);
        return view_span(ref(A.ELHIST), mp(IEL), std::max(0, mp(IEL + 1) - mp(IEL)));
    }
    const double* end_displacements() const { return view_span(ref(A.UL), 12L * (IEL - 1) + 1, 12); }
};

// Rotates the 12 x 12 matrix KG into the special axes of the element's nodes (NN of them); false on
// failure with the routine's line printed and IERR set to the negated error.
bool to_special_axes(const SpringElement& el, int NN, double* KG, const char* who, int& IERR) {
    const int n1 = el.special_axes(1), n2 = NN == 2 ? el.special_axes(2) : 0;
    if (n1 <= 0 && n2 <= 0) return true;
    int e = 0;
    TGSM01(n1, n2, KG, el.trot(n1), el.trot(n2), e);
    if (e == 0) return true;
    unit_write(LUNITS.LPU, std::string("*** ") + who + " : ERROR RETURN FROM TGSM01 ***");
    IERR = -e;
    return false;
}

// Tangents of the curve degrees of freedom of a nonlinear spring into DIAG (stride STEP): every one in
// the predictor, later only hyperelastic ones, the loop ending at the first other one. False when it
// ended early; IERR 1 on a curve failure.
bool curve_tangents(const SpringElement& el, int ITER, int NN, double* DIAG, int STEP, const char* who,
                    int& IERR) {
    const double* ref = el.column(el.material());
    const double* h = el.history();
    const double* ul = el.end_displacements();
    for (int k = 1; k <= 6; ++k) {
        const int m = nint_code(ref[spring_word::curve_of(k)]);
        if (m == 0) continue;
        const double* hk = h + 4 * (k - 1);
        if (ITER != 0 && std::abs(nint_code(hk[0])) != 3) return false;
        const double* curve = el.column(m);
        const double d = NN == 2 ? ul[k + 5] - ul[k - 1] : ul[k - 1];
        double stiff = 0.0;
        int e = 0;
        SPRSTF(nint_code(curve[curve_word::kPointCount]), curve + curve_word::kPoints, hk, d, stiff,
               LUNITS.LPU, e);
        if (e != 0) {
            unit_write(LUNITS.LPU, std::string("*** ") + who + " : ERROR RETURN FROM SPRSTF ***");
            IERR = 1;
            return true;
        }
        if (curve[curve_word::kFactorSwitch] > 0.1) stiff *= curve[curve_word::kFactor];
        DIAG[STEP * (k - 1)] = stiff;
    }
    return true;
}

// In an iteration that keeps the step's tangent: the stiffness of each curve dof that the iterations
// have taken back from its plastic branch into its elastic range (its force walked down that range
// from the step's start) into WALKED, the tangent the element's stiffness block keeps for the others;
// false when no dof is so walked. The kept tangent is the plastic branch's: with it a correction that
// takes such a dof back overshoots by the ratio of the two stiffnesses, and the iterations swing across
// the step's start without end. The kept block stays the plastic branch's for an iteration that takes
// the dof on along its flow again.
bool back_walked(const SpringElement& el, int ITER, int NN, double* WALKED) {
    if (ITER == 0) return false;
    bool any = false;
    for (int k = 1; k <= 6; ++k) {
        const double s = spring_back_walk_stiffness(el.IEL, k);
        if (s == 0.0) continue;
        any = true;
        const int i = k - 1;
        if (NN == 1) {
            WALKED[13 * i] = s;
        } else {
            WALKED[i + 12 * i] = WALKED[(i + 6) + 12 * (i + 6)] = s;
            WALKED[(i + 6) + 12 * i] = WALKED[i + 12 * (i + 6)] = -s;
        }
    }
    return any;
}

// Equilibrium correction of the N DQL entries of the element (switched on by "IEQCOR" -1).
void equilibrium_correction(const SpringElement& el, int N, const char* failure_line, int& IERR) {
    int e = 0;
    SpringArrays& A = el.A;
    const Ref1<std::int32_t> mstru = el.ref(A.MSTRU);
    if (GTSTRU(mstru, key::IEQCOR, LUNITS.LPU, e) != -1) return;
    const double fac = GTTSTR(mstru, key::EqCorFac, LUNITS.LPU, e);
    const int pos = el.ref(A.MPEVEC)(el.IEL);
    double* dql = view_span(el.ref(A.DQL), pos, N);
    const double* tfle = view_span(el.ref(A.TFLE), pos, N);
    const auto mpelhi = el.ref(A.MPELHI);
    e = 0;
    // the element's material and history words (up to its own), its end displacements
    SPRFOR_CORR(el.IEL, tfle, el.ref(A.MELMAT), el.ref(A.TMAPA), el.mxmapr, el.ref(A.ELHIST), mpelhi,
                el.ref(A.UL), el.ref(A.MELTYP)(el.IEL), dql, LUNITS.LPU, e);
    if (e != 0) {
        if (failure_line) unit_write(LUNITS.LPU, failure_line);
        IERR = -e;
        return;
    }
    for (int i = 0; i < N; ++i) dql[i] *= fac;
}

// A nonlinear spring needs a spring reference material; LINE and IERR 1 otherwise.
bool reference_material(const SpringElement& el, const char* LINE, int& IERR) {
    if (el.reference_material()) return true;
    unit_write(LUNITS.LPU, LINE);
    IERR = 1;
    return false;
}

// Upper-left N x N block of the 12 x 12 matrix A into EK.
void upper_left(const double* A, int N, double* EK) {
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) EK[i + N * j] = A[i + 12 * j];
}

} // namespace

void EL02ST(std::int32_t* IA, double* RA, int IEL, int, int, int& NDOF, double* EK, int& IERR) {
    IERR = 0;
    NDOF = 6;
    const SpringElement el(IA, RA, IEL);
    const double* k = el.column(el.material());
    double k12[144] = {}, kg[144];
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) k12[i + 12 * j] = k[i + 6 * j];
    std::copy(k, k + 36, el.stored(36));
    // -- the element's local system, when it has one --
    const int loc = el.ref(el.A.MELLOC)(IEL);
    if (loc > 0) {
        const double* rn = view_span(el.ref(el.A.RNTRAN), 9L * (loc - 1) + 1, 9);
        const int e1 = el.ecc(1);
        TRAK12(e1, 0, rn, el.ecc_matrix(e1), el.ecc_matrix(0), k12, kg);
    } else {
        std::copy(k12, k12 + 144, kg);
    }
    if (!to_special_axes(el, 1, kg, "EL02ST", IERR)) return;
    upper_left(kg, 6, EK);
}

void EL04ST(std::int32_t* IA, double* RA, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR) {
    const SpringElement el(IA, RA, IEL);
    if (!reference_material(el, "*** EL04ST : INCORRECT MATERIAL TYPE *** ", IERR)) return;
    NDOF = 6;
    double* stored = el.stored(36);
    if (ICALC != 0) {
        if (ITER == 0) std::fill(stored, stored + 36, 0.0);
        // A fractured spring contributes nothing: its matrix is cleared, not left as it was.
        if (el.fractured()) {
            std::fill(EK, EK + 36, 0.0);
            return;
        }
        curve_tangents(el, ITER, 1, stored, 7, "EL04ST", IERR);
        if (IERR != 0) return;
    }
    // -- the diagonal to global node axes --
    double k12[144] = {}, kg[144];
    for (int k = 0; k < 6; ++k) k12[13 * k] = stored[7 * k];
    if (ICALC != 0) back_walked(el, ITER, 1, k12);
    const int e1 = el.ecc(1);
    TRAK12(e1, 0, el.trot(IEL), el.ecc_matrix(e1), el.ecc_matrix(0), k12, kg);
    if (!to_special_axes(el, 1, kg, "EL04ST", IERR)) return;
    upper_left(kg, 6, EK);
    equilibrium_correction(el, 6, nullptr, IERR);
}

void EL05ST(std::int32_t* IA, double* RA, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR) {
    const SpringElement el(IA, RA, IEL);
    if (!reference_material(el, "*** EL05ST : INCORRECT MATERIAL TYPE  *** ", IERR)) return;
    NDOF = 12;
    double* stored = el.stored(144);
    if (ICALC != 0) {
        if (ITER == 0) std::fill(stored, stored + 144, 0.0);
        std::fill(EK, EK + 144, 0.0);
        if (el.fractured()) return;
        double k6[36] = {};
        const bool all = curve_tangents(el, ITER, 2, k6, 7, "EL05ST", IERR);
        if (IERR != 0) return;
        if (all) two_node_matrix(k6, stored);
    }
    double walked[144];
    std::copy(stored, stored + 144, walked);
    const bool back = ICALC != 0 && back_walked(el, ITER, 2, walked);
    const int e1 = el.ecc(1), e2 = el.ecc(2);
    TRAK12(e1, e2, el.trot(IEL), el.ecc_matrix(e1), el.ecc_matrix(e2), back ? walked : stored, EK);
    if (!to_special_axes(el, 2, EK, "EL05ST", IERR)) return;
    equilibrium_correction(el, 12, "*** EL05ST : ERROR RETURN FROM SPRFOR_CORR***", IERR);
}

} // namespace zerin
