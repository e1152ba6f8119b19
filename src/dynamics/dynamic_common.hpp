// Small services shared by the dynamics routines: products of a stored system matrix with a
// vector in the four forms the time integration uses, and one line through the error trace.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zerin {

/// A stored system matrix layout (solver word, MSOL, NEQ) and the two work vectors its products
/// need, sized once per operation.
struct SystemProduct {
    int ISOLVR = 0;
    const int* MSOL = nullptr;
    int NEQ = 0;
    std::vector<double> y, w;
    SystemProduct(int isolvr, const int* msol, int neq);
    /// C := A B (FORM 1), C + A B (2), -A B (-1) or C - A B (-2) for one vector B of NEQ values;
    /// false after a failure of the product (IERR then decremented by the solver front end).
    bool mul(const double* A, const double* B, double* C, int FORM, int LPU, int& IERR);
};

/// One line through the error trace with LPU as its unit word.
void dyn_trace(int LPU, std::string_view TEXT);

/// Books TSCRA (NPDOF + NMMCEQ reals, class "SKIP") as the constraint copy of an assembly: words
/// NPDOF + 1 on a copy of TTCC whose constant term is 1 on every prescribed dof (a unit motion, so
/// that the assembly puts each prescribed dof's coupling column into its right-hand side). Returns
/// 0, 1 when the booking failed, 2 when PDICEQ failed (TSCRA is then released again).
int book_constraint_copy(std::int32_t* IW, double* RW, int NPDOF, int LPU);

/// The structure record MSTRU of the work space.
std::int32_t* dyn_mstru(std::int32_t* IW, double* RW);

} // namespace zerin
