#include "model/structure_loads.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/number_index.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "model/element_load_transfer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

void ZEFLOA(const RecordStore& S, const LoadCaseTables& T, const LoadedStructure& M, int ISES, int LPU,
            int& IERR) {
    // The body reads the fields under their own short names.
    const int NLDCS = T.NLDCS, NNPLOA = T.NNPLOA, NELLOA = T.NELLOA;
    std::int32_t *MEXLOA = T.MEXLOA, *MLOTYP = T.MLOTYP;
    double *CONLOA = T.NODE, *DISLOA = T.LINE, *SURLOA = T.SURFACE, *VOLMLO = T.VOLUME;
    const int NNP = M.NNP, NEL = M.NEL, NMA = M.NMA;
    const std::int32_t *MNPEX = M.MNPEX, *MELEX = M.MELEX, *MELMAT = M.MELMAT, *MELTYP = M.MELTYP,
                       *MEXMAT = M.MEXMAT, *MNPC = M.MNPC, *MPMNPC = M.MPMNPC;
    const double* TCOORD = M.TCOORD;
    const std::int64_t rn = 6LL * NNPLOA, re = 6LL * NELLOA;
    if (ISES != 1) {
        std::fill(MEXLOA, MEXLOA + NLDCS, 0);
        std::fill(CONLOA, CONLOA + rn * NLDCS, 0.0);
        std::fill(DISLOA, DISLOA + re * NLDCS, 0.0);
        std::fill(SURLOA, SURLOA + re * NLDCS, 0.0);
        std::fill(VOLMLO, VOLMLO + 3LL * NLDCS, 0.0);
    }
    int ncase = LOCINT(0, MEXLOA, NLDCS);
    ncase = ncase == 0 ? NLDCS : ncase - 1;
    ZefRecords r(S, "ZEFLOA", LPU, IERR);
    // -- the row of load case LLC; a case or number beyond the tables has no row and is rejected --
    auto row = [&](int& out) {
        const int llc = r.iv(1);
        if (llc < 1) return r.fail({"   Illegal Loadcase ID number : " + ZefRecords::num(llc)});
        int k = LOCINT(llc, MEXLOA, ncase);
        if (k == 0) {
            if (ncase >= NLDCS) return r.fail({"   Illegal Loadcase ID number : " + ZefRecords::num(llc)});
            MEXLOA[ncase++] = llc;
            k = ncase;
        }
        out = ISES == 1 ? llc : k;
        if (out > NLDCS) return r.fail({"   Illegal Loadcase ID number : " + ZefRecords::num(llc)});
        return true;
    };
    LazyNumberIndex elements(MELEX, NEL), nodes(MNPEX, NNP);
    auto element = [&](int v, int& e) {
        const int elno = r.iv(v);
        e = elno >= 1 ? elements.find(elno) : 0;
        if (elno < 1) return r.fail({"   Illegal Element ID number : " + ZefRecords::num(elno)});
        if (e == 0 || e > NELLOA)
            return r.fail({"   Nonexisting  Element ID number : " + ZefRecords::num(elno)});
        return true;
    };
    auto is_shell = [&](int e) { return MELTYP[e - 1] == kQuadShellType || MELTYP[e - 1] == kTriShellType; };
    // elements chosen by a SHELLOAD or SHELPRES record from value FIRST on (mode at value FIRST-1)
    auto selected = [&](int first, auto apply) {
        if (r.n() == first - 1) {
            for (int e = 1; e <= std::min(NEL, NELLOA); ++e)
                if (is_shell(e)) apply(e);
            return true;
        }
        const int mode = r.iv(first - 1);
        for (int i = first; i <= r.n(); ++i) {
            if (mode == 2) {
                const int mat = r.iv(i);
                if (mat < 1) return r.fail({"   Illegal Material ID number : " + ZefRecords::num(mat)});
                if (LOCINT(mat, MEXMAT, NMA) == 0)
                    return r.fail({"   Nonexisting  Material ID number : " + ZefRecords::num(mat)});
                for (int e = 1; e <= std::min(NEL, NELLOA); ++e)
                    if (is_shell(e) && MELMAT[e - 1] == mat) apply(e);
            } else {
                int e = 0;
                if (!element(i, e)) return false;
                if (is_shell(e)) apply(e);
            }
        }
        return true;
    };

    if (!r.kind("NODELOAD")) return;
    while (r.next()) {
        if (r.n() < 3) return (void)r.too_few();
        int c = 0;
        if (!row(c)) return;
        const int node = r.iv(2);
        if (node < 1) return (void)r.fail({"   Illegal Node  ID number : " + ZefRecords::num(node)});
        const int p = nodes.find(node);
        if (p == 0 || p > NNPLOA)
            return (void)r.fail({"   Nonexisting  Node ID number : " + ZefRecords::num(node)});
        if (!r.values_fine(3, 8)) return;
        for (int j = 0; j < 6; ++j) CONLOA[rn * (c - 1) + 6 * (p - 1) + j] += r.v(3 + j);
    }
    if (!r.kind("BEAMLOAD")) return;
    while (r.next()) {
        const int n = r.n();
        if (n < 3) return (void)r.too_few();
        int c = 0, e = 0;
        if (!row(c) || !element(2, e) || !r.values_fine(3, 10)) return;
        double q[6] = {r.v(3), r.v(4), r.v(5), 0, 0, 0};
        for (int j = 0; j < 3; ++j) q[3 + j] = n >= 6 + j ? r.v(6 + j) : q[j];
        const double L1 = r.v(9), L2 = r.v(10);
        if (L1 + L2 > 1e-10) {
            const int* nodes = MNPC + MPMNPC[e - 1] - 1;
            const double L = DISTPP(TCOORD + 3 * (nodes[0] - 1), TCOORD + 3 * (nodes[1] - 1));
            const double pos[2] = {L1, L - L2};
            double fint[12], fend[6];
            int ierr = 0;
            LDCONV(L, 2, pos, q, 1, fint, fend, LPU, ierr);
            if (ierr != 0) {
                unit_write(LPU, "   Load Case ID                    : " + ZefRecords::num(r.iv(1)));
                unit_write(LPU, "   Element   ID                    : " + ZefRecords::num(r.iv(2)));
                IERR -= 1;
                return;
            }
            // LDCONV gives each direction's two end values; the row holds end 1 then end 2
            for (int k = 0; k < 3; ++k) q[k] = fend[k], q[3 + k] = fend[k + 3];
        }
        for (int j = 0; j < 6; ++j) DISLOA[re * (c - 1) + 6 * (e - 1) + j] += q[j];
    }
    if (!r.kind("GRAVITY")) return;
    while (r.next()) {
        if (r.n() < 2) return (void)r.too_few();
        int c = 0;
        if (!row(c) || !r.values_fine(2, 4)) return;
        for (int j = 0; j < 3; ++j) VOLMLO[3 * (c - 1) + j] += r.v(2 + j);
    }
    if (!r.kind("PRESSURE")) return;
    while (r.next()) {
        const int n = r.n();
        if (n < 2) return (void)r.too_few();
        int c = 0, e = 0;
        if (!row(c) || !element(2, e)) return;
        // only plates and shells take surface loads: on any other element the pressure would be lost
        if (!takes_surface_loads(MELTYP[e - 1]))
            return (void)r.fail({"   Element is no plate or shell : " + ZefRecords::num(r.iv(2))});
        if (!r.values_fine(3, 6)) return;
        const double p1 = r.v(3);
        const double p[4] = {p1, n >= 4 ? r.v(4) : p1, n >= 5 ? r.v(5) : p1, n >= 6 ? r.v(6) : p1};
        for (int j = 0; j < 4; ++j) SURLOA[re * (c - 1) + 6 * (e - 1) + j] += p[j];
        MLOTYP[static_cast<std::int64_t>(NELLOA) * (c - 1) + e - 1] = MELTYP[e - 1] == kPlateType ? 1 : 2;
    }
    if (!r.kind("SHELLOAD")) return;
    while (r.next()) {
        if (r.n() < 5) return (void)r.too_few();
        int c = 0;
        if (!row(c) || !r.values_fine(2, 4)) return;
        const double q[3] = {r.v(2), r.v(3), r.v(4)};
        if (!selected(6, [&](int e) {
                for (int j = 0; j < 3; ++j) SURLOA[re * (c - 1) + 6 * (e - 1) + j] += q[j];
            }))
            return;
    }
    if (!r.kind("SHELPRES")) return;
    while (r.next()) {
        if (r.n() < 4) return (void)r.too_few();
        int c = 0;
        if (!row(c)) return;
        const int type = r.iv(2);
        // the load table knows the load types 0, 1 and 2 of a shell load
        if (type < 0 || type > 2)
            return (void)r.fail({"   Illegal Load Type number : " + ZefRecords::num(type)});
        if (!r.values_fine(3, 3)) return;
        const double pr = r.v(3);
        if (!selected(5, [&](int e) {
                for (int j = 0; j < 4; ++j) SURLOA[re * (c - 1) + 6 * (e - 1) + j] += pr;
                MLOTYP[static_cast<std::int64_t>(NELLOA) * (c - 1) + e - 1] = type;
            }))
            return;
    }
}

namespace {

constexpr int kFileName = 256; // characters of a run file name
constexpr int kNameMax = 80;   // characters of a load-case name as it is built
constexpr int kTdItems = 400;  // items a TDLOAD record may hold

// One item of a TDLOAD name in its 16-character field.
std::string name_field(int type, double value, const std::string& text) {
    std::string f;
    if (type == kMixInteger)
        f = ed::I(static_cast<std::int64_t>(std::llround(value)), 8);
    else if (type == kMixReal)
        f = ed::G(value, 12, 3);
    else
        f = " " + text.substr(0, std::min<std::size_t>(text.size(), 15));
    f.resize(16, ' ');
    return f;
}

void tdload_error(int LPU, int& IERR) {
    fail_in(LPU, "Pro_TDLOAD", IERR);
}

} // namespace

void Pro_TDLOAD(int NLDCS, const std::int32_t* MEXLOA, std::int32_t* ICLOTY, int LABLEN,
                const std::int32_t* ICFILE, int LRUFEM, int LPU, int& IERR) {
    std::array<int, kTdItems + 1> type{};
    std::array<double, kTdItems + 1> value{};
    std::array<std::string, kTdItems + 1> text;
    for (auto& t : text) t.assign(16, ' ');
    // The name of one TDLOAD record of N items into the ICLOTY row of its load case; false when it
    // could not be stored.
    auto store_name = [&](int n) {
        const int nfield = nint_code(value[1]);
        const int ilref = nint_code(value[2]);
        // -- the name: the items after the numeric fields, each in its field, blanks compressed --
        std::string name;
        for (int i = nfield + 2; i <= n; ++i) {
            if (i < 1) continue;
            name.resize(static_cast<std::size_t>(LENNBL(name)));
            name += name_field(type[static_cast<std::size_t>(i - 1)], value[static_cast<std::size_t>(i - 1)],
                               text[static_cast<std::size_t>(i - 1)]);
            if (name.size() > kNameMax) name.resize(kNameMax);
        }
        name.resize(kNameMax, ' ');
        CMPBLK(name, kNameMax);
        // -- a load case that no load record names has no row --
        const int k = LOCINT(ilref, MEXLOA, NLDCS);
        if (k == 0) return true;
        name.resize(static_cast<std::size_t>(std::max(LENNBL(name), 0)));
        const std::string_view sv = name;
        int ierr = 0;
        CH2INT(&sv, ICLOTY + static_cast<std::int64_t>(LABLEN) * (k - 1), LABLEN, 1, LPU, ierr);
        return ierr == 0;
    };
    for (int row = 1; row <= 3; ++row) {
        // -- only the ".fem" files among the run's files hold TDLOAD lines --
        std::string file(kFileName, ' ');
        int ierr = 0;
        INT2CH(file, ICFILE + static_cast<std::ptrdiff_t>(row - 1) * kFileName, kFileName, LPU, ierr);
        const int len = LENNBL(file);
        if (len < 3 || file.substr(static_cast<std::size_t>(len - 3), 3) != "fem") continue;
        file.resize(static_cast<std::size_t>(len));
        OPNSEQ(file, LRUFEM, 1, ierr);
        if (ierr == 0) INIFII(LRUFEM, LPU, ierr);
        if (ierr != 0) {
            unit_write(LPU, "");
            unit_write(LPU, "   Cannot read the load file : " + file);
            unit_close(LRUFEM, true);
            return tdload_error(LPU, IERR);
        }
        for (;;) {
            // -- the next TDLOAD line, then its record over as many lines as it takes --
            int nchar = 8;
            const int before = IERR;
            FNDIDN("TDLOAD", nchar, "Forward", LPU, IERR);
            if (IERR != before) {
                unit_close(LRUFEM, true);
                return tdload_error(LPU, IERR);
            }
            if (nchar == 0) break;
            int n = 6;
            std::string next;
            GEN_RDMIX(n, type, value, text, next, LPU, IERR);
            if (IERR != before) {
                unit_close(LRUFEM, true);
                return tdload_error(LPU, IERR);
            }
            // No record after this one: the file is read to its end. Searching again would step
            // back onto this record's own line and find it once more, for ever.
            const bool last = next.find_first_not_of(' ') == std::string::npos;
            if (n >= 3 && !store_name(n)) {
                unit_close(LRUFEM, true);
                return tdload_error(LPU, IERR);
            }
            if (last) break;
        }
        unit_close(LRUFEM, true);
    }
}

} // namespace zerin
