#include "records/load_table.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {

namespace {

constexpr double kTol = 1e-9;

// One line on the error trace of the listing unit LPU.
void trace_line(int LPU, std::string_view text) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, text, "Store");
}

// The six source blocks of load case 1 and what the walk needs to read them.
// One entry as the walk finds it: node, element or 0 (gravity), its code, its source values (N
// values, of which the first HAVE stand in the source block; the others are 0).
struct Entry {
    int number, code;
    const double* values;
    int n, have;
};

// Walks the entries of load case C in table order; CODE is the code word that the blocks set
// (see the type codes in the header) and every entry takes after its setting.
template <class Visit> void walk_case(const LoadTableSources& s, int c, int& code, Visit&& visit) {
    const std::int64_t nnp = s.NNP, nel = s.NEL, cm = c - 1;
    if (s.KIND[0] != 0) {
        code = 11;
        for (int n = 1; n <= s.NNP; ++n) {
            const double* v = s.CLO + 6 * nnp * cm + 6 * (n - 1);
            if (ALLSML(v, 6, kTol)) continue;
            const int m = s.MADOF[n] - s.MADOF[n - 1];
            visit(Entry{n, code, v, m, std::min(m, 6)});
        }
    }
    if (s.KIND[1] != 0) {
        for (int e = 1; e <= s.NEL; ++e) {
            if (s.MELTYP[e - 1] != kBeamType) continue;
            const double* v = s.DLO + 6 * nel * cm + 6 * (e - 1);
            if (ALLSML(v, 6, kTol)) continue;
            const int word = s.MLOTYP[nel * cm + e - 1];
            if (word == 1) code = 22;
            if (word == 0) code = 21;
            visit(Entry{e, code, v, 6, 6});
        }
    }
    if (s.KIND[2] != 0) {
        for (int e = 1; e <= s.NEL; ++e) {
            if (s.MELTYP[e - 1] == kBeamType) continue;
            const double* v = s.SLO + 6 * nel * cm + 6 * (e - 1);
            if (ALLSML(v, 4, kTol)) continue;
            const int word = s.MLOTYP[nel * cm + e - 1];
            // the readers store no other load type for these elements
            ZERIN_ASSERT(word >= 0 && word <= 2, "load type word outside 0 .. 2 of a non-beam element");
            if (word == 2) code = 31;
            if (word == 1) code = 32;
            if (word == 0) code = 33;
            visit(Entry{e, code, v, 4, 4});
        }
    }
    if (s.KIND[3] != 0) {
        code = 51;
        const double* v = s.GLO + 3 * cm;
        if (!ALLSML(v, 3, kTol)) visit(Entry{0, code, v, 3, 3});
    }
    if (s.KIND[4] != 0) {
        code = 41;
        for (int e = 1; e <= s.NEL; ++e) {
            const double* v = s.TLO + 3 * nel * cm + 3 * (e - 1);
            if (!ALLSML(v, 3, kTol)) visit(Entry{e, code, v, 3, 3});
        }
    }
    if (s.KIND[5] != 0) {
        for (int e = 1; e <= s.NEL; ++e) {
            const double* v = s.PLO + nel * cm + (e - 1);
            if (!ALLSML(v, 1, kTol)) visit(Entry{e, code, v, 1, 1});
        }
    }
}

// -- the two passes over the work array --

// What both passes find: the named values, the layout, the source blocks and MADOF.
struct Found {
    std::int32_t* mstru = nullptr;
    int NNP = 0, NEL = 0, NLDCS = 0, LpuErr = 0;
    bool sesam = true;
    int KIND[10] = {};
    const double *CLO = nullptr, *DLO = nullptr, *SLO = nullptr, *GLO = nullptr, *TLO = nullptr,
                 *PLO = nullptr;
    const std::int32_t *MLOTYP = nullptr, *MELTYP = nullptr, *MADOF = nullptr;
    LoadTableSources sources() const {
        return {.NLDCS = NLDCS,
                .NEL = NEL,
                .NNP = NNP,
                .CLO = CLO,
                .DLO = DLO,
                .SLO = SLO,
                .GLO = GLO,
                .TLO = TLO,
                .PLO = PLO,
                .KIND = KIND,
                .MLOTYP = MLOTYP,
                .MADOF = MADOF,
                .MELTYP = MELTYP};
    }
};

// Start of the values of load case 1 in a source array (SKIP the words before it); null when the
// array is missing or too short to hold the cases.
const double* block(std::int32_t* IW, double* RW, const char* name, std::int64_t skip, std::int64_t need) {
    const Ref1<double> a = ar_opt<double>(IW, RW, name);
    if (!a || ar_len(IW, name) < skip + need) return nullptr;
    return a.data() + skip;
}

// Steps 1 to 4 of both passes: named values, layout, source arrays, MADOF, switches and counts.
// False (nothing written) when a named array is missing.
bool find_and_count(std::int32_t* IW, double* RW, Found& f, int& nloa, int& ntloa, int LPU, int& IERR) {
    f.mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
    f.NNP = GTSTRU(f.mstru, key::NNP, LPU, IERR);
    f.NEL = GTSTRU(f.mstru, key::NEL, LPU, IERR);
    f.NLDCS = GTSTRU(f.mstru, key::NLDCS, LPU, IERR);
    f.LpuErr = GTSTRU(f.mstru, key::LpuErr, LPU, IERR);
    const std::int64_t nnp = f.NNP, nel = f.NEL, nc = f.NLDCS;
    // MADOF may be booked here, so it comes before every other view
    Ref1<std::int32_t> madof = ar_opt<std::int32_t>(IW, RW, "MADOF");
    if (!madof) {
        int pos = 0, ier = 0;
        ARBOOK(IW, "MADOF", pos, f.NNP + 1, "STRU", "IN", LPU, ier);
        if (ier != 0) return false;
        madof = ar_ref<std::int32_t>(IW, RW, "MADOF");
    }
    if (ar_len(IW, "MADOF") < nnp + 1) return false;
    if (madof(1) != 1) {
        madof(1) = 1;
        for (std::int64_t n = 1; n <= nnp; ++n) madof(n + 1) = madof(n) + 6;
    }
    f.MADOF = madof.data();
    f.sesam = ar_len(IW, "CONLOA") <= 0;
    if (f.sesam) {
        f.CLO = block(IW, RW, "CLOADI", 6 * nnp, 6 * nnp * nc);
        f.DLO = f.SLO = block(IW, RW, "DLOADI", 6 * nel, 6 * nel * nc);
        f.GLO = block(IW, RW, "GLOADI", 0, 3 * nc);
        f.TLO = block(IW, RW, "TEMPI", 3 * nel, 3 * nel * nc);
        f.PLO = block(IW, RW, "PRESSI", nel, nel * nc);
    } else {
        f.CLO = block(IW, RW, "CONLOA", 0, 6 * nnp * nc);
        f.DLO = block(IW, RW, "DISLOA", 0, 6 * nel * nc);
        f.SLO = block(IW, RW, "SURLOA", 0, 6 * nel * nc);
        f.GLO = block(IW, RW, "VOLMLO", 0, 3 * nc);
    }
    const Ref1<std::int32_t> mlotyp = ar_opt<std::int32_t>(IW, RW, "MLOTYP");
    const Ref1<std::int32_t> meltyp = ar_opt<std::int32_t>(IW, RW, "MELTYP");
    if (!mlotyp || !meltyp || ar_len(IW, "MLOTYP") < nel * nc || ar_len(IW, "MELTYP") < nel) return false;
    f.MLOTYP = mlotyp.data();
    f.MELTYP = meltyp.data();
    const bool sources =
        f.sesam ? (f.CLO && f.DLO && f.GLO && f.TLO && f.PLO) : (f.CLO && f.DLO && f.SLO && f.GLO);
    if (nc > 0 && !sources) return false;
    for (int k = 0; k < 4; ++k) f.KIND[k] = 1;
    f.KIND[4] = f.KIND[5] = f.sesam ? 1 : 0;
    const int start = IERR;
    CNTLOA(f.sources(), nloa, ntloa, ar_opt<std::int32_t>(IW, RW, "MNPEX").data(),
           ar_opt<std::int32_t>(IW, RW, "MELEX").data(), LPU, IERR);
    return IERR == start;
}

// Room for the nodal loads that the element data generation adds when it moves the line loads of
// flagged beams (DLOA2NLO, passive elements) to their end nodes after this count: one entry per
// load case for every end node of such a beam, with that node's values. Without it, a beam load on
// a beam whose nodes carry no nodal load overruns the table.
void moved_load_reserve(std::int32_t* IW, double* RW, const Found& f, int& nloa, int& ntloa) {
    const Ref1<std::int32_t> mpmnpc = ar_opt<std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<std::int32_t> mnpc = ar_opt<std::int32_t>(IW, RW, "MNPC");
    if (!mpmnpc || !mnpc || ar_len(IW, "MPMNPC") < std::int64_t{f.NEL} + 1) return;
    const Ref1<std::int32_t> mdl2nl = ar_opt<std::int32_t>(IW, RW, "MDL2NL");
    const Ref1<std::int32_t> melpas = ar_opt<std::int32_t>(IW, RW, "MELPAS");
    const std::int64_t nflag = std::min<std::int64_t>(f.NEL, mdl2nl ? ar_len(IW, "MDL2NL") : 0);
    const std::int64_t npas = std::min<std::int64_t>(f.NEL, melpas ? ar_len(IW, "MELPAS") : 0);
    std::vector<char> end_node(static_cast<std::size_t>(f.NNP) + 1, 0);
    for (std::int64_t e = 1; e <= f.NEL; ++e) {
        const bool flagged = (e <= nflag && mdl2nl(e) != 0) || (e <= npas && melpas(e) != 0);
        if (!flagged || f.MELTYP[e - 1] != kBeamType) continue;
        for (std::int64_t k = mpmnpc(e); k < mpmnpc(e + 1) && k <= ar_len(IW, "MNPC"); ++k)
            if (mnpc(k) >= 1 && mnpc(k) <= f.NNP) end_node[static_cast<std::size_t>(mnpc(k))] = 1;
    }
    for (int n = 1; n <= f.NNP; ++n) {
        if (end_node[static_cast<std::size_t>(n)] == 0) continue;
        nloa += f.NLDCS;
        ntloa += f.NLDCS * (f.MADOF[n] - f.MADOF[n - 1]);
    }
}

// The failure of a pass: IERR := -1, its line on the trace, then the message file, if one is named.
void fail(std::int32_t* IW, double* RW, const Found& f, std::string_view line, int LPU, int& IERR) {
    IERR = -1;
    trace_line(LPU, line);
    const Ref1<std::int32_t> name = ar_opt<std::int32_t>(IW, RW, "ICERRFIL");
    if (!name || ar_len(IW, "ICERRFIL") < 256) return;
    // a blank or empty name: no message file was given
    bool blank = true;
    for (std::int64_t i = 1; i <= 256 && blank; ++i) blank = name(i) == 0 || name(i) == ' ';
    if (blank) return;
    int ier = 0;
    MSG_1020(name.data(), f.LpuErr, LPU, ier);
}

} // namespace

bool ALLSML(const double* A, int N, double TOL) {
    for (int i = 0; i < N; ++i)
        if (!(std::fabs(A[i]) <= TOL)) return false;
    return true;
}

int NZGRAV(int C, const double* GLO, int, int&) {
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(GLO[3 * (C - 1) + k]) > kTol) ++n;
    return n;
}

void CNTLOA(const LoadTableSources& S, int& NWLOARR, int& NWTLOA, const std::int32_t* MNPEX,
            const std::int32_t* MELEX, int LPU, int& IERR) {
    NWLOARR = 0;
    NWTLOA = 0;
    const LoadTableSources& s = S;
    const int NLDCS = S.NLDCS;
    int code = 11;
    for (int c = 1; c <= NLDCS; ++c)
        walk_case(s, c, code, [&](const Entry& e) {
            ++NWLOARR;
            NWTLOA += e.n;
            bool nan = false;
            for (int k = 0; k < e.have; ++k) nan = nan || std::isnan(e.values[k]);
            if (!nan) return;
            const bool node = e.code == 11;
            const std::int32_t* ext = node ? MNPEX : MELEX;
            unit_write(LPU, "");
            unit_write(LPU, " *** ERROR IN CNTLOA ***");
            unit_write(LPU, "   Load value is not a number, load case : " + ed::I(c, 8));
            if (e.number == 0)
                unit_write(LPU, "   Gravity load");
            else
                unit_write(LPU, std::string(node ? "   Node                                  : "
                                                 : "   Element                               : ") +
                                    ed::I(ext ? ext[e.number - 1] : e.number, 8));
            --IERR;
        });
}

void LOA_0102(const LoadTableSources& S, int NWLOARR, int NWTLOA, const LoadTableArrays& A, int LPU,
              int& IERR) {
    const LoadTableSources& s = S;
    const int NLDCS = S.NLDCS;
    // The body reads the arrays under their own short names.
    std::int32_t *MPLOADS = A.MPLOADS, *MLOANOS = A.MLOANOS, *MLOADTYP = A.MLOADTYP, *MPTLOA = A.MPTLOA;
    double* TLOA = A.TLOA;
    MPLOADS[0] = 1;
    MPTLOA[0] = 1;
    // entries and the end of the values as found; written only while within the booked sizes
    std::int64_t i = 0, end = 1;
    int code = 11;
    for (int c = 1; c <= NLDCS; ++c) {
        int k = 0;
        walk_case(s, c, code, [&](const Entry& e) {
            ++i;
            ++k;
            const std::int64_t first = end;
            end += e.n;
            if (i > NWLOARR || end > std::int64_t{NWTLOA} + 1) return;
            MLOANOS[i - 1] = e.number;
            MLOADTYP[i - 1] = e.code;
            MPTLOA[i] = static_cast<std::int32_t>(end);
            for (int m = 0; m < e.n; ++m) TLOA[first - 1 + m] = m < e.have ? e.values[m] : 0.0;
        });
        MPLOADS[c] = MPLOADS[c - 1] + k;
    }
    if (i > NWLOARR) {
        IERR = -1;
        trace_line(LPU, "*** ERROR IN LOA_0102 ***\n nLoa    : " + ed::I(i, 12) +
                            "\n nWLoArr : " + ed::I(NWLOARR, 12));
    } else if (end > std::int64_t{NWTLOA} + 1) {
        IERR = -1;
        trace_line(LPU, "*** ERROR IN LOA_0102 ***\n MPTloa(nLoa+1): " + ed::I(end, 12) +
                            "\n NwTLOA+1      : " + ed::I(std::int64_t{NWTLOA} + 1, 12));
    }
}

void INP_0102(int IFILE, const std::int32_t* ICNAMES, int NCHR, const std::int32_t* LUNITS,
              const char* STATUS, int LPU, int& IERR) {
    std::string name(256, ' ');
    int ier = 0;
    INT2CH(name, ICNAMES + static_cast<std::int64_t>(NCHR) * (IFILE - 1), std::min(NCHR, 256), LPU, ier);
    const std::size_t last = name.find_last_not_of(" \0", std::string::npos, 2);
    if (ier != 0 || last == std::string::npos) {
        IERR = -1;
        trace_line(LPU, "*** ERROR IN INP_0102 ***");
        return;
    }
    name.resize(last + 1);
    const bool old = STATUS != nullptr && (STATUS[0] == 'o' || STATUS[0] == 'O');
    unit_write(kScreenUnit, " ... Tries Opening File       : " + name);
    OPNSEQ(name, LUNITS[IFILE - 1], old ? 1 : 0, ier);
    if (ier != 0) {
        IERR = -1;
        trace_line(LPU, "*** ERROR IN INP_0102 ***");
        return;
    }
    unit_write(kScreenUnit, " ... Successfully Opening File: " + name);
}

void MSG_1020(const std::int32_t* ICNAME, int LUNIT, int LPU, int& IERR) {
    if (LUNIT < 0) {
        unit_close(-LUNIT);
        return;
    }
    unit_close(LUNIT);
    const std::int32_t unit[1] = {LUNIT};
    int ier = 0;
    INP_0102(1, ICNAME, 256, unit, "UNKNOWN", LPU, ier);
    if (ier != 0) {
        IERR = -1;
        trace_line(LPU, "*** ERROR IN MSG_1020  ***");
        return;
    }
    std::string line;
    while (unit_read(LUNIT, line) == 0)
        if (LPU >= 1) trace_line(LPU, line);
    unit_close(LUNIT);
}

void Inp_2051(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    Found f;
    int nloa = 0, ntloa = 0;
    if (!find_and_count(IW, RW, f, nloa, ntloa, LPU, IERR)) {
        if (f.mstru != nullptr) fail(IW, RW, f, "*** ERROR IN Inp_2051       ***", LPU, IERR);
        return;
    }
    if (f.sesam) {
        // room for the loads that gravity and beams with a model word add to the table later
        int s = 0;
        for (int c = 1; c <= f.NLDCS; ++c) s += NZGRAV(c, f.GLO, LPU, IERR);
        nloa += (s - 1) * (f.NNP + f.NEL);
        ntloa += 6 * (s - 1) * (f.NNP + f.NEL);
        const Ref1<std::int32_t> melmod = ar_opt<std::int32_t>(IW, RW, "MELMOD");
        bool model_word = false;
        for (std::int64_t e = 1; e <= std::min<std::int64_t>(f.NEL, ar_len(IW, "MELMOD")) && !model_word; ++e)
            model_word = melmod(e) > 0 && f.MELTYP[e - 1] == kBeamType;
        if (model_word) {
            nloa += f.NNP * f.NLDCS;
            ntloa += 6 * f.NNP * f.NLDCS;
        }
    }
    moved_load_reserve(IW, RW, f, nloa, ntloa);
    PTSTRU(f.mstru, key::NwLoArr, nloa, LPU, IERR);
    PTSTRU(f.mstru, key::NwTLoa, ntloa, LPU, IERR);
}

void Inp_2050(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    Found f;
    int nloa = 0, ntloa = 0;
    const auto failed = [&] { fail(IW, RW, f, "*** ERROR IN Inp_2050       ***", LPU, IERR); };
    if (SIZCTL.IRESTA == 1 && ar_len(IW, "MPLOADS") >= 1) {
        // -- a restart keeps the table recalled with the structure data --
        // It is the table the steps before the restart used. Built again, it would be read from the
        // load arrays as the restart finds them: the input's nodal loads are not recalled, and the
        // loads that the element data and the steps added to the model's arrays would enter it.
        const Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
        if (!mstru) return failed();
        const std::int64_t stored = GTSTRU(mstru, key::NwLoArr, LPU, IERR);
        const std::int64_t stored_values = GTSTRU(mstru, key::NwTLoa, LPU, IERR);
        const std::int64_t nldcs = GTSTRU(mstru, key::NLDCS, LPU, IERR);
        if (ar_len(IW, "MPLOADS") < nldcs + 1 || ar_len(IW, "MPTLOA") < stored + 1 ||
            ar_len(IW, "MLOANOS") < stored || ar_len(IW, "MLOADTYP") < stored ||
            ar_len(IW, "TLOA") < stored_values)
            failed();
        return;
    }
    if (!find_and_count(IW, RW, f, nloa, ntloa, LPU, IERR)) {
        if (f.mstru != nullptr) failed();
        return;
    }
    if (ar_len(IW, "MPLOADS") < 1) {
        PTSTRU(f.mstru, key::NwLoArr, nloa, LPU, IERR);
        PTSTRU(f.mstru, key::NwTLoa, ntloa, LPU, IERR);
        int pos = 0, ier = 0;
        ARBOOK(IW, "MPLOADS", pos, f.NLDCS + 1, "STRU", "IN", LPU, ier);
        ARBOOK(IW, "MLOANOS", pos, nloa, "STRU", "IN", LPU, ier);
        ARBOOK(IW, "MLOADTYP", pos, nloa, "STRU", "IN", LPU, ier);
        ARBOOK(IW, "MPTLOA", pos, nloa + 1, "STRU", "IN", LPU, ier);
        ARBOOK(IW, "TLOA", pos, ntloa, "STRU", "RE", LPU, ier);
        if (ier != 0) return failed();
        // booking may move the arrays: find the sources again
        if (!find_and_count(IW, RW, f, nloa, ntloa, LPU, IERR)) return failed();
    } else {
        const int stored = GTSTRU(f.mstru, key::NwLoArr, LPU, IERR);
        const int stored_values = GTSTRU(f.mstru, key::NwTLoa, LPU, IERR);
        if (stored < nloa || stored_values < ntloa) return failed();
        nloa = stored;
        ntloa = stored_values;
    }
    const Ref1<std::int32_t> mploads = ar_opt<std::int32_t>(IW, RW, "MPLOADS");
    const Ref1<std::int32_t> mptloa = ar_opt<std::int32_t>(IW, RW, "MPTLOA");
    const Ref1<std::int32_t> mloanos = ar_opt<std::int32_t>(IW, RW, "MLOANOS");
    const Ref1<std::int32_t> mloadtyp = ar_opt<std::int32_t>(IW, RW, "MLOADTYP");
    const Ref1<double> tloa = ar_opt<double>(IW, RW, "TLOA");
    // the booked arrays must hold the sizes they are filled to
    if (ar_len(IW, "MPLOADS") < f.NLDCS + 1 || ar_len(IW, "MPTLOA") < std::int64_t{nloa} + 1 ||
        ar_len(IW, "MLOANOS") < nloa || ar_len(IW, "MLOADTYP") < nloa || ar_len(IW, "TLOA") < ntloa)
        return failed();
    int ier = 0;
    const LoadTableArrays table{.MPLOADS = mploads.data(),
                                .MLOANOS = mloanos.data(),
                                .MLOADTYP = mloadtyp.data(),
                                .MPTLOA = mptloa.data(),
                                .TLOA = tloa.data()};
    LOA_0102(f.sources(), nloa, ntloa, table, LPU, ier);
    if (ier != 0) failed();
}

namespace {

void a_Inp_2051(ModelPhase& M) {
    Inp_2051(M.IW, M.RW, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> load_table_routines() {
    return {{"Inp_2051", a_Inp_2051}};
}

} // namespace zerin
