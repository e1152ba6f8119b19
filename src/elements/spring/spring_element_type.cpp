#include "elements/spring/spring_element_type.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/transform/element_transforms.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// What the three routines read of element IEL.
struct SpringElement {
    std::int32_t* IW;
    double* RW;
    int IEL;
    int mxmapr = 0;

    SpringElement(std::int32_t* iw, double* rw, int iel) : IW(iw), RW(rw), IEL(iel) {
        int e = 0;
        mxmapr = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), "MXMAPR", LUNITS.LPU, e);
    }
    int material() const { return ar_ref<std::int32_t>(IW, RW, "MELMAT")(IEL); }
    bool reference_material() const { return ar_ref<std::int32_t>(IW, RW, "MATYP")(material()) == 3; }
    const double* column(int m) const {
        auto t = ar_ref<double>(IW, RW, "TMAPA");
        (void)t(static_cast<std::int64_t>(m) * mxmapr);
        return t.at(static_cast<std::int64_t>(m - 1) * mxmapr + 1);
    }
    bool fractured() const { return ar_ref<std::int32_t>(IW, RW, "MFRACT")(IEL) > 0; }
    // Node and eccentricity number of element node entry j (1 or 2).
    int node(int j) const {
        return ar_ref<std::int32_t>(IW, RW, "MNPC")(ar_ref<std::int32_t>(IW, RW, "MPMNPC")(IEL) + j - 1);
    }
    int ecc(int j) const {
        return ar_ref<std::int32_t>(IW, RW, "MELECC")(ar_ref<std::int32_t>(IW, RW, "MPMNPC")(IEL) + j - 1);
    }
    const double* ecc_matrix(int n) const {
        auto e = ar_ref<double>(IW, RW, "ECC");
        if (n <= 0) return e.data();
        (void)e(9L * n);
        return e.at(9L * (n - 1) + 1);
    }
    int special_axes(int j) const { return ar_ref<std::int32_t>(IW, RW, "MNT")(node(j)); }
    const double* trot(int n) const {
        auto t = ar_ref<double>(IW, RW, "TROT");
        if (n <= 0) return t.data();
        (void)t(9L * n);
        return t.at(9L * (n - 1) + 1);
    }
    double* stored(int n) const {
        auto v = ar_ref<double>(IW, RW, "ESKEL");
        const int p = ar_ref<std::int32_t>(IW, RW, "MPESEL")(IEL);
        (void)v(p + n - 1);
        return v.at(p);
    }
    double* history() const {
        auto v = ar_ref<double>(IW, RW, "ELHIST");
        const auto mp = ar_ref<std::int32_t>(IW, RW, "MPELHI");
        if (mp(IEL + 1) > mp(IEL)) (void)v(mp(IEL + 1) - 1);
        return v.at(mp(IEL));
    }
    const double* end_displacements() const {
        auto v = ar_ref<double>(IW, RW, "UL");
        (void)v(12L * IEL);
        return v.at(12L * (IEL - 1) + 1);
    }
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
        const int m = nint_code(ref[k - 1]);
        if (m == 0) continue;
        const double* hk = h + 4 * (k - 1);
        if (ITER != 0 && std::abs(nint_code(hk[0])) != 3) return false;
        const double* curve = el.column(m);
        const double d = NN == 2 ? ul[k + 5] - ul[k - 1] : ul[k - 1];
        double stiff = 0.0;
        int e = 0;
        SPRSTF(nint_code(curve[7]), curve + 8, hk, d, stiff, LUNITS.LPU, e);
        if (e != 0) {
            unit_write(LUNITS.LPU, std::string("*** ") + who + " : ERROR RETURN FROM SPRSTF ***");
            IERR = 1;
            return true;
        }
        if (curve[1] > 0.1) stiff *= curve[2];
        DIAG[STEP * (k - 1)] = stiff;
    }
    return true;
}

// Equilibrium correction of the N DQL entries of the element (switched on by "IEQCOR" -1).
void equilibrium_correction(const SpringElement& el, int N, const char* failure_line, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(el.IW, el.RW, "MSTRU");
    if (GTSTRU(mstru, "IEQCOR", LUNITS.LPU, e) != -1) return;
    const double fac = GTTSTR(mstru, "EqCorFac", LUNITS.LPU, e);
    const int pos = ar_ref<std::int32_t>(el.IW, el.RW, "MPEVEC")(el.IEL);
    auto dql = ar_ref<double>(el.IW, el.RW, "DQL");
    auto tfle = ar_ref<double>(el.IW, el.RW, "TFLE");
    (void)dql(pos + N - 1);
    (void)tfle(pos + N - 1);
    e = 0;
    SPRFOR_CORR(el.IEL, tfle.at(pos), ar_ref<std::int32_t>(el.IW, el.RW, "MELMAT").data(),
                ar_ref<double>(el.IW, el.RW, "TMAPA").data(), el.mxmapr,
                ar_ref<double>(el.IW, el.RW, "ELHIST").data(),
                ar_ref<std::int32_t>(el.IW, el.RW, "MPELHI").data(),
                ar_ref<double>(el.IW, el.RW, "UL").data(),
                ar_ref<std::int32_t>(el.IW, el.RW, "MELTYP")(el.IEL), dql.at(pos), LUNITS.LPU, e);
    if (e != 0) {
        if (failure_line) unit_write(LUNITS.LPU, failure_line);
        IERR = -e;
        return;
    }
    for (int i = 0; i < N; ++i) dql.at(pos)[i] *= fac;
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
    const int loc = ar_ref<std::int32_t>(IA, RA, "MELLOC")(IEL);
    if (loc > 0) {
        auto rn = ar_ref<double>(IA, RA, "RNTRAN");
        (void)rn(9L * loc);
        const int e1 = el.ecc(1);
        TRAK12(e1, 0, rn.at(9L * (loc - 1) + 1), el.ecc_matrix(e1), el.ecc_matrix(0), k12, kg);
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
    const int e1 = el.ecc(1), e2 = el.ecc(2);
    TRAK12(e1, e2, el.trot(IEL), el.ecc_matrix(e1), el.ecc_matrix(e2), stored, EK);
    if (!to_special_axes(el, 2, EK, "EL05ST", IERR)) return;
    equilibrium_correction(el, 12, "*** EL05ST : ERROR RETURN FROM SPRFOR_CORR***", IERR);
}

} // namespace zerin
