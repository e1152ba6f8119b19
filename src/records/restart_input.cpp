#include "records/restart_input.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/control_blocks.hpp"
#include "input/counting.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "model/chord_dependencies.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/hydro_stage.hpp"
#include "records/model_phase.hpp"
#include "records/phase_steps.hpp"
#include "records/prescribed_motion.hpp"
#include "records/record_conventions.hpp"
#include "records/record_standins.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

constexpr int kCcomb = 3;  // fixed identifier of CCOMB
constexpr int kCnodes = 4; // fixed identifier of CNODES

// The shell-node dependencies recomputed from the recalled shell joints; false after a fault.
bool shell_dependencies(ModelPhase& M) {
    int ierr = 0;
    // the shell tables hold 3 and 2 rows of NSHELL words, the equations NCEQ + 1 pointers into MMCEQ
    const int nshell = M.geti(key::NSHELL), nceq = M.geti(key::NCEQ), nnp = M.geti(key::NNP),
              nel = M.geti(key::NEL);
    const int nmmceq = static_cast<int>(ar_info(M.IW, "MMCEQ").len);
    const Ref1<std::int32_t> mpmnpc = M.ints("MPMNPC");
    INLDEP(view_head(M.ints("MSHPAR"), 3LL * nshell),
           view_head(M.ints("MNPC"), nel >= 1 ? mpmnpc(nel + 1) - 1LL : 0), view_head(mpmnpc, nel + 1LL),
           view_head(M.ints("MMCEQ"), nmmceq), view_head(M.ints("MPMCEQ"), nceq + 1LL),
           view_head(M.reals("TTCC"), nmmceq), view_head(M.reals("TCOORD"), 3LL * nnp),
           view_head(M.ints("MNT"), nnp), nshell, M.geti(key::NSURNP), nceq, nnp,
           view_head(M.ints("MCHELM"), 2LL * nshell), nmmceq, M.LPU, ierr);
    if (ierr >= 0) return true;
    unit_write(M.LPU, "");
    unit_write(M.LPU, "");
    unit_write(M.LPU, "     *** INPRES : ERROR RETURN FROM INLDEP ***");
    unit_write(M.LPU, "");
    unit_write(M.LPU, "");
    return false;
}

} // namespace

bool restart_combinations(const RecordStore& S, int NLCOMB, int NLDCS, int MXLCMB, Ref1<std::int32_t> MCOMB,
                          int LPU) {
    if (NLCOMB < 1) return true;
    int ierr = 0;
    RecordCursor c(S, kCcomb, LPU, ierr);
    for (int r = 1; r <= NLCOMB && c.next(); ++r) {
        if (c.n() < 2) {
            old_form_error(LPU,
                           {" * ERROR   IN ROUTINE INPRES - TOO FEW VALUES IN \"CCOMB\" RECORD NO." +
                            ed::I(r, 4) + ":" + ed::I(c.n(), 3) + ", AT LEAST 2 (COMBINATION, LOAD CASE)"});
            write_record_place(LPU, c.pos());
            return false;
        }
        const int L = c.integer(1);
        const int cases[3] = {c.integer(2), c.integer(3), c.integer(4)};
        if (!c.ok()) return false;
        if (L < 1 || L > MXLCMB) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE INPRES - INCORRECT LOAD COMBINATION NO."});
            unit_write(LPU, ccomb_combination_line(r, L, MXLCMB));
            write_record_place(LPU, c.pos());
            return false;
        }
        std::int32_t* entry = MCOMB.at((4 * (L - 1)) + 1);
        if (entry[0] == L && entry[1] == 0 && entry[2] == 0) { // not defined by the earlier run
            for (int j = 0; j < 3; ++j)
                if (cases[j] < 0 || cases[j] > NLDCS) {
                    old_form_error(LPU,
                                   {" * ERROR   IN ROUTINE INPRES - INCORRECT LOAD CASE NO. IN \"CCOMB\""});
                    unit_write(LPU, ccomb_case_line(r, 2 + j, cases[j], NLDCS));
                    write_record_place(LPU, c.pos());
                    return false;
                }
            for (int k = 0; k < 3; ++k) entry[k] = cases[k];
            continue;
        }
        if (entry[0] != cases[0] || entry[1] != cases[1] || entry[2] != cases[2]) {
            unit_write(LPU, "");
            unit_write(LPU, "");
            ILLVAL("INPRES", "Loadcomb is changed !    ", L, LPU);
            return false;
        }
    }
    return true;
}

bool restart_control_nodes(const RecordStore& S, Ref1<const std::int32_t> MNPEX, int NNP, int MXCNDS,
                           Ref1<std::int32_t> MCNODI, Ref1<double> MCNODR, int LPU) {
    int ierr = 0; // the cursor's refusals are read through c.ok() below
    RecordCursor c = RecordCursor::first(S, kCnodes, LPU, ierr);
    if (c.pos() == 0) return true;
    const int m = std::max(0, (c.n() - 1) / 3);
    if (m > MXCNDS) {
        old_form_error(LPU, {" * ERROR   IN ROUTINE INPRES - NO. OF CONTROL NODES EXCEEDS LIMIT"});
        return false;
    }
    double sum = 0.0;
    for (int j = 1; j <= m; ++j) {
        const int ext = c.integer(3 * j - 1);
        int dof = c.integer(3 * j);
        double w = c.real(3 * j + 1);
        if (!c.ok()) return false;
        const int node = find_external(ext, MNPEX, NNP);
        if (node < 1) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE INPRES - INCORRECT NP NO."});
            return false;
        }
        if (dof < 1 || dof > 6) dof = 4, w = 0.0;
        MCNODI((2 * (j - 1)) + 1) = node;
        MCNODI(2 * (j - 1) + 2) = dof;
        MCNODR(j) = w;
        sum += std::fabs(w);
    }
    // the weights are scaled as in the model phase, so that the same record measures the same
    // control displacement in the restarted run
    if (m >= 2 && sum > 1e-20)
        for (int j = 1; j <= m; ++j) MCNODR(j) /= sum;
    for (int j = m + 1; j <= MXCNDS; ++j) {
        MCNODI((2 * (j - 1)) + 1) = MCNODI(2 * (j - 1) + 2) = 0;
        MCNODR(j) = 0.0;
    }
    return true;
}

namespace {

// The model phase's view of the restart's work space and control records.
ModelPhase restart_view(std::int32_t* IW, double* RW, const std::int32_t* IDFRST,
                        const std::int32_t* IDLAST) {
    ModelPhase M;
    M.IW = IW;
    M.RW = RW;
    M.IDFRST = IDFRST;
    M.IDLAST = IDLAST;
    M.LPU = LUNITS.LPU;
    return M;
}

} // namespace

void INPRES(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int, int,
            int& IERRPH) {
    IERRPH = 0;
    ModelPhase M = restart_view(IW, RW, IDFRST, IDLAST);
    const RecordStore S = M.store();
    if (SIZCTL.IPRIN1 < 4) {
        unit_write(M.LPU, "");
        unit_write(M.LPU, "1");
        unit_write(M.LPU, "");
    }
    IERRPH = 1;
    standin::refuse_unavailable(M); // the new control input may ask for what is not there
    if (M.IERR != 0) return;
    if (IWUCHK(IW, M.LPU) == 1) return;
    if (!inppro_ok(M, "PROCZE") || !inppro_ok(M, "PROITR") || !inppro_ok(M, "PRODYN")) return;
    // the run ends on the end time its control file asks now, not on the stored run's
    inppro_call(M, "ENDTIM");
    // The dynamic record just read gives the Rayleigh coefficients to the control block again. A run
    // that iterates, or continues one that kept them in the system damping matrix (its named factors
    // are set), keeps them in the matrix, as the model phase arranged for the stored run: left in the
    // block as well, they damped every restarted step twice (in the integration coefficients and
    // through the matrix).
    const auto stored_in_matrix = [&] {
        return M.geti(key::iSysDamp) >= 1 && (M.getr(key::C0ALFA1) != 0.0 || M.getr(key::C0ALFA2) != 0.0);
    };
    if ((SIZCTL.ITMAX >= 1 || stored_in_matrix()) && SIZCTL.NTK > 0 && ar_len(IW, "C0DAMP") >= SIZCTL.NTK &&
        !move_rayleigh_to_damping_matrix(M))
        return;
    // the pairs just read name the source histories of prescribed velocities and accelerations
    restart_prescribed_histories(M);
    if (M.IERR != 0) return;
    if (!restart_combinations(S, SIZCTL.NLCOMB, SIZCTL.NLDCS, MAXDIM.MXLCMB, M.ints("MCOMB"), M.LPU)) return;
    // the new control file may apply sea, wind or ice cases by load levels: refused as in a new run
    refuse_level_run_environment(M, M.IERR);
    if (M.IERR != 0) {
        IERRPH = std::abs(M.IERR);
        return;
    }
    if (!restart_control_nodes(S, M.ints("MNPEX"), SIZCTL.NNP, MAXDIM.MXCNDS, M.ints("MCNODI"),
                               M.reals("MCNODR"), M.LPU))
        return;
    if (!inppro_ok(M, "PROHIN")) return;
    if (M.geti(key::NSHELL) >= 1 && !shell_dependencies(M)) return;
    inppro_call(M, "PROUFR");
    if (M.IERR != 0) {
        IERRPH = std::abs(M.IERR);
        return;
    }
    inppro_call(M, "PROACT");
    IERRPH = std::abs(M.IERR);
}

int restart_mode_capacity(std::int32_t* IW, double* RW, const std::int32_t* IDFRST,
                          const std::int32_t* IDLAST) {
    const ModelPhase M = restart_view(IW, RW, IDFRST, IDLAST);
    const RecordStore S = M.store();
    if (RecordCursor::count(S, "EIGENVAL") < 1) return 0;
    // as a new run counts them: twice the number of modes asked (the iteration vectors), else room
    // for the default twenty; a count out of range is refused when the records are read
    constexpr int kDefaultModes = 20, kMostModes = 100;
    int capacity = kDefaultModes;
    int ierr = 0;
    RecordCursor c(S, "EIGENVAL", M.LPU, ierr);
    while (c.next()) {
        if (c.n() < 2 || c.integer(1) != -2) continue;
        const int n = c.integer(2);
        if (c.ok() && n >= 1 && n <= kMostModes) capacity = 2 * n;
    }
    return capacity;
}

int restart_updated_coordinates(std::int32_t* IW, double* RW, const std::int32_t* IDFRST,
                                const std::int32_t* IDLAST) {
    const ModelPhase M = restart_view(IW, RW, IDFRST, IDLAST);
    const RecordStore S = M.store();
    if (RecordCursor::count(S, "WRUPDCOO") < 1) return -1;
    int ierr = 0;
    RecordCursor c(S, "WRUPDCOO", M.LPU, ierr);
    return c.next() ? std::max(c.integer(1), 0) : -1;
}

bool restart_eigen_records(std::int32_t* IW, double* RW, const std::int32_t* IDFRST,
                           const std::int32_t* IDLAST, int& IERRPH) {
    IERRPH = 0;
    ModelPhase M = restart_view(IW, RW, IDFRST, IDLAST);
    if (RecordCursor::count(M.store(), "EIGENVAL") < 1) return false;
    // the stored run's request and its state (pending, done or none)
    const Ref1<const double> before = M.reals("EIGENPAR");
    const std::int64_t len = ar_len(IW, "EIGENPAR");
    std::vector<double> stored;
    for (std::int64_t k = 1; k <= len; ++k) stored.push_back(before(k));
    const int state = M.geti(key::iEigenSW);
    if (!inppro_ok(M, "Pro_Eigen")) {
        IERRPH = 1;
        return false;
    }
    // the arrays of the modes stay booked for the count this restart has booked
    M.puti(key::MXEIG, MAXDIM.MXEIG);
    const Ref1<const double> now = M.reals("EIGENPAR");
    bool same = true;
    for (std::int64_t k = 1; k <= len; ++k) same = same && now(k) == stored[static_cast<std::size_t>(k - 1)];
    if (same) {
        // the stored run's own request, given again: it stands as the recall left it
        M.puti(key::iEigenSW, state);
        return false;
    }
    if (now(1) <= 0.0) M.puti(key::iEigenSW, 0); // no analysis time: nothing runs (said by the reader)
    return M.geti(key::iEigenSW) > 0;
}

} // namespace zerin
