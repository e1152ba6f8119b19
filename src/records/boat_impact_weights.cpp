/*
 * Turns the BIMPDATA and WEIGHT input records into two real tables, replacing external element,
 * node and history numbers by internal indices on the way. The first reader copies a single record
 * into a counted list; the second goes over its records twice, since option records refer to
 * packages that the weight records must have made first. Both write into arrays sized beforehand,
 * report the first fault to the listing unit and return with IERR -1, leaving what was stored up
 * to then. The adapters at the end fetch the arrays from the model phase and skip a reader that
 * has nothing to read.
 */
#include "records/boat_impact_weights.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "input/input_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

// Value k of the record lands in word k + 1, because word 1 holds the number of words in use,
// itself included. The record (1, 0.5, 101, 102) has n = 4 and gives 5, 1, 0.5 and the internal
// indices of elements 101 and 102.
void Pro_BImpData(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX, Ref1<double> BOIMPDAT,
                  std::int64_t NwBoImpD, int LPU, int& IERR) {
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "Pro_BImpData ");
        quoted_read_error(LPU, "BIMPDATA", {detail});
        IERR = -1;
    };
    RecordCursor c(S, "BIMPDATA", LPU, IERR);
    if (!c.next()) return;
    const int start = IERR;
    const int format = c.integer(1);
    if (IERR != start) {
        error_in(LPU, "Pro_BImpData ");
        IERR = -1;
        return;
    }
    if (format != 1) {
        read_warning(LPU, "BIMPDATA", {detail_line("   Unknown format type, record not used  : ", format)});
        return;
    }
    const int n = c.n();
    if (n < 3) return fail(detail_line("   Too few parameters specified          : ", n - 1));
    // the counting pass gave the table the room of the first record
    ZERIN_REQUIRE(n + 1 <= NwBoImpD, "BOIMPDAT shorter than its BIMPDATA record");
    BOIMPDAT(1) = n + 1;
    BOIMPDAT(1 + 1) = 1.0;
    // A fault in reading value 2 is caught by the test inside the loop, which runs at least once
    // because n is 3 or more here.
    BOIMPDAT(2 + 1) = c.real(2);
    for (int k = 3; k <= n; ++k) {
        const int ext = c.integer(k);
        if (IERR != start) {
            error_in(LPU, "Pro_BImpData ");
            IERR = -1;
            return;
        }
        const int e = ext > 0 ? find_external(ext, MELEX, NEL) : 0;
        if (e < 1) return fail(detail_line("   Illegal external element number       : ", ext));
        BOIMPDAT(k + 1) = e;
    }
}

namespace {

// One run of Pro_Weight: the fault forms and the node look-up.
struct Weights {
    int LPU;
    int& IERR;
    void alone() {
        error_in(LPU, "Pro_Weight");
        IERR = -1;
    }
    void starred(std::initializer_list<std::string> details) {
        alone();
        read_error(LPU, "WEIGHT", details);
    }
    void illegal_list(int type) {
        alone();
        quoted_read_error(LPU, "WEIGHT", {detail_line("   Illegal ID List Type                  : ", type)});
    }
    // internal index of node ID, 0 after a fault
    int node(int id, int NNP, Ref1<const std::int32_t> MNPEX) {
        if (id <= 0) {
            starred({detail_line("   Illegal Node  ID number : ", id)});
            return 0;
        }
        const int n = find_external(id, MNPEX, NNP);
        if (n < 1) starred({detail_line("   Nonexisiting  Node ID number : ", id)});
        return n;
    }
};

} // namespace

void Pro_Weight(const RecordStore& S, int nWghPack, int MxWghtPr, Ref1<double> WGHTDATA, int NNP,
                Ref1<const std::int32_t> MNPEX, int NTHIST, Ref1<const std::int32_t> MEXHST, int LPU,
                int& IERR) {
    Weights f{LPU, IERR};
    // Words 1 to 6 of a package are written below; in a package of five words the option value
    // would land in the next one.
    if (MxWghtPr < 10) {
        f.alone();
        unit_write(LPU, detail_line("   Weight package shorter than 10 words  : ", MxWghtPr));
        return;
    }
    const std::int64_t words = std::int64_t{nWghPack} * MxWghtPr;
    // The zero in word 1 marks a package as free; the search in pass 2 relies on it to pass over
    // packages that no record filled.
    for (std::int64_t i = 0; i < words; ++i) WGHTDATA(i + 1) = 0.0;
    auto package = [&](int p) { return WGHTDATA.at((std::int64_t{p - 1} * MxWghtPr) + 1); };
    RecordCursor c(S, "WEIGHT", LPU, IERR);
    const int start = IERR;
    int count = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        c.rewind();
        while (c.next()) {
            const int n = c.n();
            if (n < 4) return f.starred({detail_line("   Too few parameters given      : ", n)});
            const int K = c.integer(1), type = c.integer(3);
            const double W = c.real(2);
            if (IERR != start) return f.alone();
            // K up to 30 belongs to pass 1 and higher K to pass 2, so an option record may stand
            // before the weight record of its node. K 12 is skipped in pass 2, K 40 in pass 1.
            if ((pass == 1) != (K <= 30)) continue;
            if ((pass == 1 && (K < 10 || K > 13)) || type != 1) return f.illegal_list(type);
            for (int k = 4; k <= n; ++k) {
                const int id = c.integer(k);
                if (IERR != start) return f.alone();
                const int node = f.node(id, NNP, MNPEX);
                if (node < 1) return;
                if (pass == 1) {
                    // Counting comes before the write, so nothing is stored past the last package.
                    if (++count > nWghPack) return f.starred({});
                    double* w = package(count);
                    w[0] = 1.0;
                    w[1] = node;
                    w[2] = K;
                    w[3] = W;
                    continue;
                }
                int found = 0, p = 0;
                // The scan does not stop at the first match: a node with two weights is accepted
                // in pass 1, but an option for it would be ambiguous and is refused below.
                for (int q = 1; q <= nWghPack; ++q)
                    if (package(q)[0] == 1.0 && package(q)[1] == node) {
                        ++found;
                        p = q;
                    }
                if (found == 0)
                    return f.starred({"   Weight Option is assigned to a node without Weight",
                                      detail_line("   Node ID : ", id)});
                if (found > 1) return f.starred({detail_line("   Multiple Weights assigned to Node : ", id)});
                if (K == 40) {
                    package(p)[5] = std::round(W);
                } else if (K == 50) {
                    // For K 50 value 2 is an external history number, so it is read again as a
                    // whole number.
                    const int h = c.integer(2);
                    if (IERR != start) return f.alone();
                    if (h <= 0) return f.starred({detail_line("   Illegal History  ID number : ", h)});
                    const int index = static_cast<bool>(MEXHST) ? find_external(h, MEXHST, NTHIST) : 0;
                    if (index < 1) return f.starred({detail_line("   Nonexisiting  History ID : ", h)});
                    package(p)[4] = index;
                } else {
                    return f.illegal_list(type);
                }
            }
        }
    }
}

namespace {

void a_Pro_BImpData(ModelPhase& M) {
    const Ref1<double> b = ar_opt<double>(M.IW, M.RW, "BOIMPDAT");
    if (!b) return; // no BIMPDATA record was counted
    Pro_BImpData(M.store(), M.geti(key::NEL), M.ints("MELEX"), b, ar_len(M.IW, "BOIMPDAT"), M.LPU, M.IERR);
}

void a_Pro_Weight(ModelPhase& M) {
    const int npack = M.geti(key::nWghPack);
    const Ref1<double> w = ar_opt<double>(M.IW, M.RW, "WGHTDATA");
    // Records without any package still go to the reader, where they end in a fault instead of
    // being dropped unseen.
    if (npack < 1 && RecordCursor::count(M.store(), "WEIGHT") < 1) return;
    Pro_Weight(M.store(), npack, M.geti(key::MxWghtPr), w, M.geti(key::NNP), M.ints("MNPEX"),
               M.geti(key::NTHIST), ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> boat_impact_weight_routines() {
    return {{"Pro_BImpData", a_Pro_BImpData}, {"Pro_Weight", a_Pro_Weight}};
}

} // namespace zerin
