/*
 * Turns linear-dependency and non-structural element records into internal tables, and later
 * checks the dependencies against the connectivity. Inp_LinDep writes one eight-word row per
 * record into MTCEQ and changes the slave node's codes in NBOUN; MOD_0021 reads both tables back,
 * so it has to run after it. Inp_NonStru works independently on the passive flags. External
 * numbers from the records are converted to internal indices on reading and converted back only
 * for messages. The adapters at the end take counts from SIZCTL and arrays from the model phase.
 */
#include "records/linear_dependency.hpp"

#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "input/record_cursor.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kBlindp2 = 48; // fixed slots of the record identifier table
constexpr int kNonstru = 42;

// Only prints; IERR stays as it is, so each caller sets it.
void old_error(int LPU, const std::string& text) {
    blank_lines(LPU, 2);
    unit_write(LPU, " * ERROR   IN ROUTINE INPPRO - " + text);
}

void slave_master(int LPU, int master, int slave) {
    unit_write(LPU, "   Master Element : " + ed::I(master, 10));
    unit_write(LPU, "   Slave  Node    : " + ed::I(slave, 10));
}

// Opens a warning that the caller completes with its own lines; IERR is not touched, so reading
// goes on.
void slave_header(int LPU) {
    blank_lines(LPU, 2);
    unit_write(LPU, " * WARNING IN ROUTINE INPPRO - NODES INCLUDING SLAVE ");
    unit_write(LPU, "   DOFS ARE REFERRED TO SPECIAL COORDINATE SYSTEM");
}

} // namespace

void Inp_LinDep(const RecordStore& S, int NCEQ, int NLDP, int NNPINP, int NELINP,
                Ref1<const std::int32_t> MNPEX, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MTCEQ,
                Ref1<std::int32_t> NBOUN, int LPU, int& IERR) {
    if (NCEQ == 0 || NLDP < 1) return;
    RecordCursor c(S, kBlindp2, LPU, IERR);
    // the node and element numbers, indexed on first use instead of searched for every record
    LazyNumberIndex nodes(MNPEX, NNPINP), elements(MELEX, NELINP);
    // Record k fills row k. When the records run out before NLDP, the remaining rows keep their
    // previous content, which is why MOD_0021 tests each row before using it.
    for (int k = 1; k <= NLDP; ++k) {
        if (!c.next()) return;
        // IERR may already be nonzero on entry, so a failed conversion is recognised by a change
        // from this value, not by a test against zero.
        const int start = IERR;
        const int n = c.n();
        const int slave = c.integer(1), master = c.integer(2);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        // Zero and negative numbers skip the lookup and give 0, so they end in the same error as a
        // number that is not found.
        const int node = slave > 0 ? nodes.find(slave) : 0;
        const int elem = master > 0 ? elements.find(master) : 0;
        if (node < 1 || elem < 1) {
            old_error(LPU, node < 1 ? "INCORRECT NP NO." : "INCORRECT EL. NO.");
            slave_master(LPU, master, slave);
            IERR = -1;
            return;
        }
        // Positions are 1-based and rows are eight words long: k = 3 starts at word 17. The 8LL
        // keeps the product in 64 bits.
        std::int32_t* row = MTCEQ.at((8LL * (k - 1)) + 1);
        row[0] = node;
        row[1] = elem;
        std::int32_t* b = NBOUN.at((6LL * (node - 1)) + 1);
        for (int i = 1; i <= 6; ++i) {
            // Fields 1 and 2 are slave and master, so the code of freedom i is field 2 + i. With n
            // = 5, freedoms 1 to 3 are given and 4 to 6 are stored as 0.
            const bool given = n >= 2 + i;
            const int code = given ? c.integer(2 + i) : 0;
            if (IERR != start) return;
            if (code > 1) {
                old_error(LPU, "INCORRECT CONSTRAINT EQUATION CODE");
                blank_lines(LPU, 2);
                IERR = -1;
                return;
            }
            row[1 + i] = code;
            if (code == 0) {
                // only a code written as 0 releases a support: a short record keeps the supports
                if (given && b[i - 1] == 1) {
                    slave_header(LPU);
                    unit_write(LPU, "   - LOCAL DOF NO" + ed::I(i, 3) + " FOR SLAVE NODE" + ed::I(slave, 8) +
                                        " IS RELEASED");
                    blank_lines(LPU, 4);
                    b[i - 1] = 0;
                }
            } else {
                // Any nonzero code is reported before it is overwritten, including a 3 left by an
                // earlier dependency of the same node.
                if (b[i - 1] != 0) {
                    slave_header(LPU);
                    unit_write(LPU, "   - STATUS CODE FOR LOCAL DOF NO" + ed::I(i, 3) + " FOR SLAVE NODE");
                    unit_write(LPU, "   " + ed::I(slave, 8) + " IS CHANGED TO LINEARLY DEPENDENT");
                    blank_lines(LPU, 4);
                }
                // MOD_0021 looks for code 1 only, so a support replaced here no longer counts as
                // fixed there.
                b[i - 1] = 3;
            }
        }
    }
}

void Inp_NonStru(const RecordStore& S, int NELINP, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELPAS,
                 int& NPASS, int LPU, int& IERR) {
    // The count restarts but MELPAS does not: an element already flagged on entry is not counted
    // again.
    NPASS = 0;
    auto fail = [&](int number) {
        old_error(LPU, "ILLEGAL NONSTRUCTURAL ELEMENT NUMBER =" + ed::I(number, 5));
        IERR = -1;
    };
    LazyNumberIndex elements(MELEX, NELINP); // built on the first element named
    // On false the message is written and IERR is set, so callers only have to return.
    auto mark = [&](int number) {
        const int e = number > 0 ? elements.find(number) : 0;
        if (e < 1) {
            fail(number);
            return false;
        }
        // an element named twice is one passive element
        if (MELPAS(e) != 1) ++NPASS;
        MELPAS(e) = 1;
        return true;
    };
    RecordCursor c(S, kNonstru, LPU, IERR);
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        if (n < 1) continue;
        const int form = c.integer(1);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        if (form == -1) {
            for (int k = 2; k <= n; ++k) {
                const int number = c.integer(k);
                if (IERR != start || !mark(number)) return;
            }
        } else if (form == 0) {
            int last = 0;
            // The values after the form code must make whole triplets: n = 7 holds two, while n =
            // 6 is rejected before any element is marked, with 0 as the number shown.
            if ((n - 1) % 3 != 0) return fail(last);
            for (int k = 2; k + 2 <= n; k += 3) {
                const int first = c.integer(k), to = c.integer(k + 1), step = c.integer(k + 2);
                if (IERR != start) return;
                if (step == 0) { // no count can be formed: reject instead of dividing by zero
                    old_error(LPU, "ILLEGAL NONSTRUCTURAL ELEMENT NUMBER =" + ed::I(first, 5));
                    unit_write(LPU, "   Step 0 in the element triplet of NONSTRU");
                    IERR = -1;
                    return;
                }
                // Number of values from first to last inclusive: 10, 20, 5 gives (10 + 5) / 5 = 3,
                // hence 10, 15, 20; a last value of 19 gives 2. Descending triplets work with a
                // negative step, and a range running against its step gives no pass. The 64-bit
                // sum prevents overflow for extreme numbers.
                const std::int64_t count = (std::int64_t{to} - first + step) / step;
                for (std::int64_t j = 0; j < count; ++j) {
                    last = static_cast<int>(first + j * step);
                    if (!mark(last)) return;
                }
            }
        }
    }
}

// Two separate passes, so all fixed-master messages precede the slave-node messages. IERR is
// lowered once per fault and reduced to -1 at the end.
void MOD_0021(int NLDP, Ref1<const std::int32_t> MTCEQ, Ref1<const std::int32_t> MNPEX,
              Ref1<const std::int32_t> MELEX, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC,
              Ref1<const std::int32_t> NBOUN, int LPU, int& IERR) {
    if (NLDP < 1) return;
    const int start = IERR;
    auto head = [&](int k) {
        const std::int32_t* row = MTCEQ.at((8LL * (k - 1)) + 1);
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR. Illegal Linear Dependency Definition");
        unit_write(LPU, "  Slave  Node         :" + ed::I(MNPEX(row[0]), 10));
        unit_write(LPU, "  Master Element      :" + ed::I(MELEX(row[1]), 10));
    };
    // a dependency left unfilled (no record read for it) has no master to check
    auto filled = [&](int k) { return MTCEQ((8LL * (k - 1)) + 1) > 0 && MTCEQ(8LL * (k - 1) + 2) > 0; };
    for (int k = 1; k <= NLDP; ++k) {
        if (!filled(k)) continue;
        const int e = MTCEQ(8LL * (k - 1) + 2);
        const int nn = LENPTR(e, MPMNPC);
        // Only the first two nodes are examined; the minimum also stops a one-node element from
        // reading into the next element's list.
        for (int j = 0; j < std::min(nn, 2); ++j) {
            const int node = MNPC(MPMNPC(e) - 1 + j + 1);
            bool fixed = false;
            // One code of 1 among the six is enough; node 4 has its codes in words 19 to 24.
            // Dependent freedoms (3) do not count as fixed.
            for (int i = 0; i < 6; ++i) fixed = fixed || NBOUN(6LL * (node - 1) + i + 1) == 1;
            if (!fixed) continue;
            --IERR;
            head(k);
            unit_write(LPU, "  Master Element Node :" + ed::I(MNPEX(node), 10) + " is fixed.");
        }
    }
    for (int k = 1; k <= NLDP; ++k) {
        if (!filled(k)) continue;
        const int slave = MTCEQ((8LL * (k - 1)) + 1), e = MTCEQ(8LL * (k - 1) + 2);
        const int nn = LENPTR(e, MPMNPC);
        const int n1 = MNPC(MPMNPC(e));
        // a one-node master has no second node: the word after it belongs to the next element
        const int n2 = nn >= 2 ? MNPC((MPMNPC(e)) + 1) : 0;
        // The 0 standing for an absent second node cannot match, because filled rows have a
        // positive slave number.
        const int index = slave == n1 ? 1 : (slave == n2 ? 2 : 0);
        if (index == 0) continue;
        --IERR;
        head(k);
        unit_write(LPU, "  Master Element Node1:" + ed::I(MNPEX(n1), 10));
        unit_write(LPU, "  Master Element Node2:" + (n2 > 0 ? ed::I(MNPEX(n2), 10) : ed::I(0, 10)));
        unit_write(LPU, "  Slave Node and Master Elm Node" + ed::I(index, 2) + " are same! ");
    }
    // Three faults from 0 give -3, which becomes -1 here. Without new faults the incoming IERR is
    // left unchanged.
    if (IERR < start && IERR < 0) {
        IERR = -1;
        std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, "*** ERROR IN MOD_0021 ***", "Store");
    }
}

// -- the model phase's adapters --

namespace {

void a_Inp_LinDep(ModelPhase& M) {
    // the counts of the counting pass live in the control block; the named values of MSTRU are
    // stored from it only later in the model phase
    const int nldp = SIZCTL.NLDP, nceq = SIZCTL.NCEQ;
    // Leaves before any array is requested from the model phase.
    if (nceq == 0 || nldp < 1) return;
    Inp_LinDep(M.store(), nceq, nldp, M.NNPINP, M.NELINP, M.ints("MNPEX"), M.ints("MELEX"), M.ints("MTCEQ"),
               M.ints("NBOUN"), M.LPU, M.IERR);
}

void a_Inp_NonStru(ModelPhase& M) {
    // NPASS is passed by reference, so the count lands directly in the control block, as 0 when
    // nothing is marked.
    Inp_NonStru(M.store(), M.NELINP, M.ints("MELEX"), M.ints("MELPAS"), SIZCTL.NPASS, M.LPU, M.IERR);
}

void a_MOD_0021(ModelPhase& M) {
    const int nldp = SIZCTL.NLDP;
    if (nldp < 1) return;
    MOD_0021(nldp, M.ints("MTCEQ"), M.ints("MNPEX"), M.ints("MELEX"), M.ints("MNPC"), M.ints("MPMNPC"),
             M.ints("NBOUN"), M.LPU, M.IERR);
}

} // namespace

// The adapters are local to this source, so this table is the only way for the model phase to
// reach them.
std::vector<InpproService> linear_dependency_routines() {
    return {{"Inp_LinDep", a_Inp_LinDep}, {"Inp_NonStru", a_Inp_NonStru}, {"MOD_0021", a_MOD_0021}};
}

} // namespace zerin
