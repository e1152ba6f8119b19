/*
 * Fills the parameter table of the eigenvalue analysis and decides whether that analysis runs.
 * Defaults go in first, records then overwrite single positions, and the checks read the merged
 * table, so a default and a value from a record pass the same tests. The switch and the mode count
 * reach the structure record last, after the checks have passed. The adapter at the end takes the
 * arguments from the model phase.
 */
#include "records/eigen_records.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kPositions = 100;

// The 0 also suits the working sizes, where it falls below 10 and becomes 20.
int rounded(double v) {
    std::int32_t k = 0;
    return nint_checked(v, k) ? k : 0; // NaN or beyond 32 bits: out of every range tested below
}

} // namespace

void Pro_Eigen(const RecordStore& S, Ref1<std::int32_t> MSTRU, int NEWLTY, Ref1<double> EIGENPAR, int LPU,
               int& IERR) {
    // -- defaults --
    const double d = NEWLTY != 0 ? 1.0 : 2.0;
    const std::pair<int, double> defaults[] = {
        {1, -1e20}, {2, 20.0}, {3, 1.0},  {4, 1e-8},  {5, 1e-8},  {7, 0.0},   {8, 1.0},  {9, d},  {10, -1.0},
        {11, 0.0},  {12, d},   {13, 1.0}, {14, 50.0}, {15, 50.0}, {16, -1.0}, {17, 2.0}, {18, d}, {20, 0.0}};
    for (const auto& [pos, value] : defaults) EIGENPAR(pos) = value;
    // -- the records, each setting one position --
    const int start = IERR;
    // Records apply in the order read, so a repeated position keeps its last value.
    RecordCursor c(S, "EIGENVAL", LPU, IERR);
    while (c.next()) {
        if (c.n() < 2) {
            error_in(LPU, "Pro_Eigen ");
            read_error(LPU, "EIGENVAL", {"   Too few parameters given      : " + ed::I(c.n(), 10)});
            IERR = -1;
            return;
        }
        // The position is written negative: -14 sets position 14, while a positive first value
        // gives k below 1 and is skipped without an error.
        const int k = -c.integer(1);
        // Compared with the entry value, not 0, so a fault from an earlier routine does not stop
        // the reading.
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        if (k < 1 || k > kPositions) continue;
        EIGENPAR(k) = c.real(2);
        unit_write(LUNITS.LTO, " iPos, Value:" + ed::I(k, 6) + ed::F(c.real(2), 10, 3));
    }
    // -- checks --
    auto fault = [&](std::string_view text) {
        IERR -= 1;
        error_in(LPU, "Pro_Eigen ");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error during processing of input " + std::string(text));
    };
    const int m = rounded(EIGENPAR(2 + 1));
    if (m != 1 && m != 2) return fault("Illegal eigenvalue metod      ");
    const int n = rounded(EIGENPAR(1 + 1));
    if (n < 1 || n > kPositions) return fault("Illegal no of eigenvalues     ");
    // -- working sizes --
    for (int pos : {14, 15}) {
        // With n = 30 the default 50 becomes 60; with n = 4 an entered 5 becomes 20, but 12 stays
        // 12.
        int p = rounded(EIGENPAR(pos));
        if (p < 10) p = 20;
        EIGENPAR(pos) = std::max(2 * n, p);
    }
    // -- records that set parameters but no analysis time: nothing runs, which is said --
    if (RecordCursor::count(S, "EIGENVAL") > 0 && EIGENPAR(1) < -1.0)
        for (const int unit : {LPU, LUNITS.LTO}) {
            unit_write(unit, "");
            unit_write(unit,
                       " *** WARNING: EIGENVAL records without an analysis time (EIGENVAL -1 and the time):");
            unit_write(unit, "     no eigenvalue analysis runs");
        }
    if (EIGENPAR(1) > 0.0) {
        // Collects the status of both stores apart from IERR, which may already hold an earlier
        // fault.
        int e = 0;
        PTSTRU(MSTRU, key::iEigenSW, 1, LPU, e);
        PTSTRU(MSTRU, key::MXEIG, n, LPU, e);
        if (e != 0) IERR = -1;
    }
}

// -- the model phase's adapter --

namespace {

void a_Pro_Eigen(ModelPhase& M) {
    Pro_Eigen(M.store(), M.mstru(), MAXDIM.NEWLTY, M.reals("EIGENPAR"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> eigen_record_routines() {
    return {{"Pro_Eigen", a_Pro_Eigen}};
}

} // namespace zerin
