// Co-rotational shell library: the single entry.
#include "elements/shell/corot/corot_element.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "elements/shell/corot/corot_beam.hpp"
#include "elements/shell/corot/corot_consistency.hpp"
#include "elements/shell/corot/corot_frames.hpp"
#include "elements/shell/corot/shell_quad_kernels.hpp"
#include "elements/shell/corot/shell_tri_kernels.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/system.hpp"

#ifdef ZERIN_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace zerin::corot {

namespace {

// f := P^T*fp and K := P^T*K*P on the ND x ND corner, A the work matrix (K*P on return).
// Each f(i) is summed over every l in order from 0.0. The sums of K*P and P^T*(K*P) run over l in
// order from 0.0 too, and the terms with a zero entry of P are left out: P is a unit vector in every
// column the frame does not turn (the rotations of the shells), and such a term is a signed zero,
// which changes no bit of a sum begun at +0.0 (never -0.0 when rounding to nearest). A = K*P is
// formed column by column from the rows of K^T, K = P^T*A row by row; the sums of a column or row
// are formed side by side, ND of them at once in the sizes of the elements. The rows l of each
// column of P that hold a term are found once, for both products.
template <int ND>
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void
project_nd(const double* const* Prows, const double* fp, double* f, double* const* Krows,
           double* const* Arows) {
    // the row addresses in arrays of this function's own, which no store through a row can reach
    const double* P[ND];
    double *Kr[ND], *A[ND];
    for (int i = 0; i < ND; ++i) P[i] = Prows[i], Kr[i] = Krows[i], A[i] = Arows[i];
    double KT[ND][ND], AT[ND][ND], row[ND];
    for (double& v : row) v = 0.0;
    for (int l = 0; l < ND; ++l) {
        const double* p = P[l];
        const double c = fp[l];
        for (int i = 0; i < ND; ++i) row[i] += p[i] * c;
    }
    for (int i = 0; i < ND; ++i) f[i] = row[i];
    // column j of P: bit l of terms[j] set where P(l, j) is not zero; the rows are taken lowest first
    std::uint64_t terms[ND] = {};
    for (int l = 0; l < ND; ++l) {
        const double* p = P[l];
        for (int j = 0; j < ND; ++j) terms[j] |= static_cast<std::uint64_t>(p[j] != 0.0) << l;
    }
    for (int i = 0; i < ND; ++i) {
        const double* k = Kr[i];
        for (int l = 0; l < ND; ++l) KT[l][i] = k[l];
    }
    for (int j = 0; j < ND; ++j) { // A = K*P, column j into row j of AT
        for (double& v : row) v = 0.0;
        for (std::uint64_t m = terms[j]; m != 0; m &= m - 1) {
            const int l = std::countr_zero(m);
            const double p = P[l][j];
            const double* kt = KT[l];
#pragma GCC unroll 24
            for (int i = 0; i < ND; ++i) row[i] += kt[i] * p;
        }
        for (int i = 0; i < ND; ++i) AT[j][i] = row[i];
    }
    for (int i = 0; i < ND; ++i) {
        double* a = A[i];
        for (int j = 0; j < ND; ++j) a[j] = AT[j][i];
    }
    for (int i = 0; i < ND; ++i) { // K = P^T*A
        for (double& v : row) v = 0.0;
        for (std::uint64_t m = terms[i]; m != 0; m &= m - 1) {
            const int l = std::countr_zero(m);
            const double p = P[l][i];
            const double* a = A[l];
#pragma GCC unroll 24
            for (int j = 0; j < ND; ++j) row[j] += p * a[j];
        }
        double* k = Kr[i];
        for (int j = 0; j < ND; ++j) k[j] = row[j];
    }
}

// project_nd for the nd freedoms (12, 18 or 24), in the plain copy or the one for 256-bit registers
// (the same bits: each sum side by side with the others of its row, in the same order).
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void project_by_size(int nd, const double* const* P,
                                                                             const double* fp, double* f,
                                                                             double* const* Kr,
                                                                             double* const* A) {
    if (nd == 12)
        project_nd<12>(P, fp, f, Kr, A);
    else if (nd == 18)
        project_nd<18>(P, fp, f, Kr, A);
    else
        project_nd<24>(P, fp, f, Kr, A);
}
ZERIN_FIXED_EXTENT_KERNEL void project_plain(int nd, const double* const* P, const double* fp, double* f,
                                             double* const* Kr, double* const* A) {
    project_by_size(nd, P, fp, f, Kr, A);
}
ZERIN_FIXED_EXTENT_KERNEL ZERIN_WIDE_REGISTERS void project_wide(int nd, const double* const* P,
                                                                 const double* fp, double* f,
                                                                 double* const* Kr, double* const* A) {
    project_by_size(nd, P, fp, f, Kr, A);
}

void project(int nd, const double* const* P, const double* fp, double* f, double* const* Kr,
             double* const* A) {
    if (wide_registers())
        project_wide(nd, P, fp, f, Kr, A);
    else
        project_plain(nd, P, fp, f, Kr, A);
}

} // namespace

CorStatus corElement(int update, const CorElementData& E, const CorState& S, const CorThermal& T, double* Re,
                     double* f, double* K) {
    // The body reads the fields under their own short names.
    const int elem_type = E.elem_type, mat_mode = E.mat_mode;
    const int *ecc_flag = E.ecc_flag, *skew_flag = E.skew_flag;
    const double *mat = E.mat, *sect = E.sect, *orient = E.orient, *X0 = E.X0, *ecc = E.ecc;
    const double *u = S.u, *Rn = S.Rn;
    const double* const* Tn = S.Tn;
    double *hist_yield = S.hist_yield, *hist_force = S.hist_force, *hist_strain = S.hist_strain;
    const int thermal = T.thermal;
    const double efac = T.efac, yfac = T.yfac, xfac = T.xfac;
    const double* temps = T.temps;
    cor_clear_messages();
    constexpr int option = 2; // frame option of every element call

    // -- node count of the element kind --
    int NN = 0;
    if (elem_type == 20 || elem_type == 21)
        NN = 2;
    else if (elem_type >= 30 && elem_type <= 39)
        NN = 3;
    else if (elem_type == 40)
        NN = 4;
    else {
        cor_message("**** Wrong element type in corElement ****\n");
        return CorStatus::WrongType;
    }
    const int nd = 6 * NN;
    double* Kr[kMaxDof];
    for (int i = 0; i < nd; ++i) Kr[i] = K + i * nd;

    // -- frame and deformational displacements --
    const double *X0p[4], *up[4], *Rnp[4];
    for (int i = 0; i < NN; ++i) X0p[i] = X0 + 3 * i, up[i] = u + 3 * i, Rnp[i] = Rn + 9 * i;
    double director[6] = {}, x0l[12], xl[12], d[kMaxDof];
    CorStatus st = corot_data(option, NN, X0p, up, Rnp, orient, director, x0l, xl, Re, d);
    if (st != CorStatus::Ok) return st;

    // -- kernel: stiffness and forces for the deformational displacements --
    if (NN == 2) {
        const double L0 = x0l[3] - x0l[0];
        if (elem_type == 20)
            k_beam_cubic(mat[0], mat[1], sect[0], sect[1], sect[2], L0, sect[3], sect[4], sect[5], Kr);
        else
            k_beam_lin(mat[0], mat[1], sect[0], sect[1], sect[2], L0, sect[3], sect[4], sect[5], Kr);
        for (int i = 0; i < nd; ++i) f[i] = dot(Kr[i], d, nd);
    } else if (elem_type == 30) {
        double T_mean = 0.0;
        for (int i = 0; i < NN; ++i) T_mean += temps[i];
        T_mean *= 1.0 / 3.0;
        st = k_shell3(kTriRecord, update, x0l, sect[0], mat_mode, mat, hist_yield, hist_force, hist_strain, d,
                      f, Kr, thermal, efac, yfac, xfac, T_mean);
        if (st != CorStatus::Ok) return st;
    } else if (elem_type == 31 && mat_mode == 1) {
        const double t = sect[0];
        MatDescriptor desc{1, {mat[0], 0.0, mat[1]}};
        double C[9], Dm[9], Db[9];
        st = get2D_Cmat(desc, C);
        if (st != CorStatus::Ok) return st;
        for (int i = 0; i < 9; ++i) Dm[i] = t * C[i], Db[i] = t * t * t * C[i] / 12.0;
        st = k_lin_shell3(kTriRecord, x0l, Dm, Db, Kr);
        if (st != CorStatus::Ok) return st;
        for (int i = 0; i < nd; ++i) f[i] = dot(Kr[i], d, nd);
    } else if (elem_type == 40) {
        const double T_mean = 0.25 * (temps[0] + temps[1] + temps[2] + temps[3]);
        st = k_quad4(kQuadRecord, update, x0l, sect[0], mat_mode, mat, hist_yield, hist_force, hist_strain, d,
                     f, Kr, thermal, efac, yfac, xfac, T_mean);
        if (st != CorStatus::Ok) return st;
    } else { // no kernel computes this kind: K and f stay as supplied
        cor_message(ed::cfmt("**** No kernel for element type %d in corElement ****\n", elem_type));
        return CorStatus::NoKernel;
    }

    // -- rotation-vector Jacobian and moment terms --
    double H[36], fp[kMaxDof];
    for (int i = 0; i < NN; ++i) hmat(d + 6 * i + 3, H + 9 * i);
    h_transform_rows(NN, 1, H, Kr);
    h_transform_cols(NN, 0, H, Kr);
    for (int i = 0; i < NN; ++i) {
        const double* m = f + 6 * i + 3;
        const double* Hi = H + 9 * i;
        for (int a = 0; a < 3; ++a) {
            fp[6 * i + a] = f[6 * i + a];
            fp[6 * i + 3 + a] = Hi[a] * m[0] + Hi[3 + a] * m[1] + Hi[6 + a] * m[2];
        }
        double Km[9];
        rot_moment_stiffness(d + 6 * i + 3, m, Km);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) Kr[6 * i + 3 + a][6 * i + 3 + b] += Km[3 * a + b];
    }

#ifdef ZERIN_SANITIZE
    // the projection and the geometric terms below run unchecked over the nd x nd of K and the nd of f
    const auto callers = [](const double* p, int n) {
        return __asan_region_is_poisoned(const_cast<double*>(p),
                                         static_cast<std::size_t>(n) * sizeof(double)) == nullptr;
    };
    ZERIN_ASSERT(callers(K, nd * nd) && callers(f, nd), "corElement: K or f is not all the caller's memory");
#endif
    // -- projection: f = P^T f', K = P^T K P --
    double Pm[kMaxDof][kMaxDof], Am[kMaxDof][kMaxDof];
    double *P[kMaxDof], *A[kMaxDof];
    for (int i = 0; i < kMaxDof; ++i) P[i] = Pm[i], A[i] = Am[i];
    st = pmat_nonlin(option, NN, director, xl, P);
    if (st != CorStatus::Ok) return st;
    project(nd, P, fp, f, Kr, A);

    // -- geometric terms of the projector --
    add_geom_stiff_terms(option, NN, director, xl, P, f, Kr);

    // -- global axes, eccentricities, node axes --
    local_to_global(f, Kr, Re, NN);
    for (int i = 0; i < NN; ++i) {
        if (ecc_flag[i] != 1) continue;
        double e[3];
        for (int a = 0; a < 3; ++a) e[a] = dot(Rn + 9 * i + 3 * a, ecc + 3 * i, 3);
        ecc_stiffness_transform(e, Kr, i, NN);
        ecc_geom_stiffness(e, f, Kr, i);
        ecc_force_transform(e, f, i);
    }
    nodal_axes_transform(NN, skew_flag, Tn, f, Kr);
    return CorStatus::Ok;
}

} // namespace zerin::corot
