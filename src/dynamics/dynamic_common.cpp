/*
 * Multiplies a stored system matrix by a vector through MPRMLT and hands out length-checked
 * pointers over the named arrays of the work space, seen as integers through IW and as reals
 * through RW. The lengths come from SIZCTL, from the closing entry of a pointer table or from the
 * booked size, so sizes and pointer tables must be in place before a lookup. The constraint
 * helpers build a copy of the constraint terms in which the prescribed dofs have chosen values. A
 * booking or release can move the arrays, so pointers are taken again afterwards.
 */
#include "dynamics/dynamic_common.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "solver/prescribed_dofs.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

#include <algorithm>
#include <string>

namespace zerin {

// A NEQ below 1 still gives each work vector one word. MSOL is kept as a pointer, not copied: the
// caller renews it when the solver's table moves.
SystemProduct::SystemProduct(int isolvr, const int* msol, int neq)
    : ISOLVR(isolvr), MSOL(msol), NEQ(neq), y(static_cast<std::size_t>(std::max(neq, 1))),
      w(static_cast<std::size_t>(std::max(neq, 1))) {}

// The product is formed in y and reaches C only after MPRMLT has succeeded: a failure leaves C as
// it was, and B and C may be the same array.
bool SystemProduct::mul(const double* A, const double* B, double* C, int FORM, int LPU, int& IERR) {
    if (NEQ < 1) return true;
    int e = 0;
    MPRMLT(ISOLVR, A, B, y.data(), w.data(), MSOL, NEQ, 1, 1, 1, LPU, e);
    if (e != 0) {
        IERR += e;
        return false;
    }
    for (int i = 0; i < NEQ; ++i) {
        switch (FORM) {
        case 1:
            C[i] = y[i];
            break;
        case 2:
            C[i] += y[i];
            break;
        case -1:
            C[i] = -y[i];
            break;
        // FORM -2 arrives here, as does every value other than 1, 2 and -1.
        default:
            C[i] -= y[i];
            break;
        }
    }
    return true;
}

void dyn_trace(int LPU, std::string_view TEXT) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, TEXT, "Store");
}

int book_constraint_copy(std::int32_t* IW, double* RW, int NPDOF, int LPU) {
    const int nmmceq = SIZCTL.NMMCEQ;
    int pos = 0, e = 0;
    ARBOOK(IW, "TSCRA", pos, std::max(NPDOF + nmmceq, 1), "SKIP", "RE", LPU, e);
    if (e != 0) return 1;
    const Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
    // With NPDOF 3 and NMMCEQ 10, TSCRA has 13 words: 1 to 3 for the unit values, 4 to 13 for the
    // copy.
    const Ref1<double> copy = tscra.sub(NPDOF + 1, nmmceq);
    if (nmmceq > 0)
        RVCOPY(view_head(ar_ref<const double>(IW, RW, "TTCC"), nmmceq), copy.data(), nmmceq, 1, 1);
    if (NPDOF < 1) return 0;
    // The copy of TTCC is already filled here: PDICEQ then replaces its constant terms, which a
    // later copy would overwrite.
    RVFILL(view_head(tscra, NPDOF), NPDOF, 1, 1.0);
    pdiceq_named(IW, RW, tscra.sub(1, NPDOF), copy, NPDOF, 1, LPU, e);
    if (e == 0) return 0;
    int ef = 0; // TSCRA was booked above: its release cannot fail
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, ef);
    return 2;
}

void pdiceq_named(std::int32_t* IW, double* RW, Ref1<double> V, Ref1<double> TTCC, int NPDOF, int IOPT,
                  int LPU, int& IERR) {
    if (NPDOF < 1) return;
    // PDICEQ reads MPMCEQ's NCEQ + 1 pointers, the slave words they point at in MMCEQ and the constant
    // terms at the same places of TTCC
    const int nceq = SIZCTL.NCEQ;
    const Ref1<const std::int32_t> mpmceq = ar_ref<const std::int32_t>(IW, RW, "MPMCEQ");
    // The closing pointer lies one past the last word: NCEQ 4 with MPMCEQ(5) = 12 gives 11 words.
    const std::int64_t nmm = nceq >= 1 ? mpmceq(nceq + 1) - 1LL : 0;
    PDICEQ(view_head(V, NPDOF), view_head(TTCC, nmm), nceq, NPDOF,
           view_head(mpmceq, nceq >= 1 ? nceq + 1LL : 0),
           view_head(ar_ref<const std::int32_t>(IW, RW, "MMCEQ"), nmm),
           view_head(ar_ref<const std::int32_t>(IW, RW, "MPDOFS"), NPDOF), IOPT, LPU, IERR);
}

std::int32_t* NamedPointers::ints(const char* NAME, std::int64_t N) const {
    return opt_head(ar_opt<std::int32_t>(IW, RW, NAME), N);
}

double* NamedPointers::reals(const char* NAME, std::int64_t N) const {
    return opt_head(ar_opt<double>(IW, RW, NAME), N);
}

std::int32_t* NamedPointers::ints(const char* NAME) const {
    return ints(NAME, ar_len(IW, NAME));
}

double* NamedPointers::reals(const char* NAME) const {
    return reals(NAME, ar_len(IW, NAME));
}

AssemblyTables assembly_tables(std::int32_t* IW, double* RW) {
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, nceq = SIZCTL.NCEQ;
    auto iv = [&](const char* n) { return ar_opt<const std::int32_t>(IW, RW, n); };
    // the words a pointer table of N items points at: up to its item N + 1
    auto pointed = [](const Ref1<const std::int32_t>& mp, int N) -> std::int64_t {
        // An unbooked table or an N below 1 gives length 0, and the closing entry is not read.
        return mp && N >= 1 ? mp(N + 1) - 1LL : 0;
    };
    const Ref1<const std::int32_t> madof = iv("MADOF"), mpmnpc = iv("MPMNPC"), mpmceq = iv("MPMCEQ");
    AssemblyTables t;
    t.MPAR = opt_head(iv("MPAR"), 25);
    t.MADOF = opt_head(madof, nnp + 1LL);
    t.MEQN = opt_head(iv("MEQN"), pointed(madof, nnp));
    t.MPMNPC = opt_head(mpmnpc, nel + 1LL);
    t.MNPC = opt_head(iv("MNPC"), pointed(mpmnpc, nel));
    // MELECC runs parallel to MNPC, so the element pointers give its length too.
    t.MELECC = opt_head(iv("MELECC"), pointed(mpmnpc, nel));
    t.MPMCEQ = opt_head(mpmceq, nceq >= 1 ? nceq + 1LL : 0);
    t.MMCEQ = opt_head(iv("MMCEQ"), pointed(mpmceq, nceq));
    t.TTCC = opt_head(ar_opt<const double>(IW, RW, "TTCC"), pointed(mpmceq, nceq));
    t.MNT = opt_head(iv("MNT"), nnp);
    // arrays the kernels read anywhere in: as booked
    t.MSOL = opt_head(ar_opt<std::int32_t>(IW, RW, "MSOL"), ar_len(IW, "MSOL"));
    t.TROT = opt_head(ar_opt<const double>(IW, RW, "TROT"), ar_len(IW, "TROT"));
    t.ECC = opt_head(ar_opt<const double>(IW, RW, "ECC"), ar_len(IW, "ECC"));
    return t;
}

Ref1<std::int32_t> dyn_mstru(std::int32_t* IW, double* RW) {
    return ar_ref<std::int32_t>(IW, RW, "MSTRU");
}

} // namespace zerin
