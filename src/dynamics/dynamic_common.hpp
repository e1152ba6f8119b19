// Small services shared by the dynamics routines: products of a stored system matrix with a
// vector in the four forms the time integration uses, and one line through the error trace.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/views.hpp"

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

/// PDICEQ on the work space's constraint tables (MPMCEQ, MMCEQ) and prescribed dofs (MPDOFS): V holds
/// the NPDOF prescribed values, TTCC the constant terms (NMMCEQ reals); IOPT 1 V -> TTCC, -1 back.
void pdiceq_named(std::int32_t* IW, double* RW, Ref1<double> V, Ref1<double> TTCC, int NPDOF, int IOPT,
                  int LPU, int& IERR);

/// Pointer to the first N items of V for a kernel that reads N items (both ends checked as by
/// view_head), nullptr for an array that is not booked (an empty view).
template <class T> T* opt_head(const Ref1<T>& V, std::int64_t N) {
    return V ? view_head(V, N) : nullptr;
}

/// Pointers over named arrays for the kernels of a routine that books and releases as it goes (a view
/// held across a booking goes stale): each call looks the array up afresh and checks the N items the
/// kernel reads (nullptr for an array that is not booked); without N, the whole booked array, for a
/// kernel that reads at places its own tables name.
struct NamedPointers {
    std::int32_t* IW;
    double* RW;
    std::int32_t* ints(const char* NAME, std::int64_t N) const;
    double* reals(const char* NAME, std::int64_t N) const;
    std::int32_t* ints(const char* NAME) const;
    double* reals(const char* NAME) const;
};

/// The model's tables an element assembly reads (MADDEM, the element transformations), each a pointer
/// over the words the kernels may read: the node and element pointer tables and what they point
/// into, the 25 solver parameters, the solver's layout and the axes and offsets as booked; the
/// constraint equations' terms TTCC (for EXPSYS). An array that is not booked gives nullptr. A
/// position: take them again after a booking.
struct AssemblyTables {
    const int *MPAR = nullptr, *MADOF = nullptr, *MEQN = nullptr, *MPMNPC = nullptr, *MNPC = nullptr,
              *MPMCEQ = nullptr, *MMCEQ = nullptr, *MELECC = nullptr, *MNT = nullptr;
    int* MSOL = nullptr;
    const double *TROT = nullptr, *ECC = nullptr, *TTCC = nullptr;
};
AssemblyTables assembly_tables(std::int32_t* IW, double* RW);

/// The structure record MSTRU of the work space (a position: take it again after a booking).
Ref1<std::int32_t> dyn_mstru(std::int32_t* IW, double* RW);

} // namespace zerin
