#include "records/ice_loads.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

// Words of a table row: the record's values from value 2 on, and the copies up to word p+25.
constexpr int kMinRow = 26;

// Index of the first 0 among the N words of MEX (1-based); N + 1 when every slot is used.
int first_free(Ref1<const std::int32_t> MEX, int N) {
    int i = 1;
    while (i <= N && MEX(i) != 0) ++i;
    return i;
}

} // namespace

void Pro_IceLoad(const RecordStore& S, const IceLoadArrays& A, int LPU, int& IERR) {
    if (A.ELICEHIT) {
        const std::int64_t words = std::int64_t{A.MxElIce} * std::max(A.NEL, 0);
        std::fill_n(view_head(A.ELICEHIT, words), std::max<std::int64_t>(words, 0), 0.0);
    }
    if (A.NLDCS < 1 || A.nIceLoad < 1) return;
    auto alone = [&] {
        error_in(LPU, "Pro_IceLoad");
        IERR = -1;
    };
    auto fail = [&](const std::string& detail) {
        alone();
        quoted_read_error(LPU, "ICELOAD", {detail});
    };
    auto too_few = [&](int n) {
        alone();
        read_error(LPU, "ICELOAD", {detail_line("   Too few parameters given      : ", n)});
    };
    for (int L = 1; L <= A.NLDCS + 1; ++L) A.MPMPICLO(L) = 1;
    A.MPICELOA(1) = 1;
    int k = 0;
    RecordCursor c(S, "ICELOAD", LPU, IERR);
    const int start = IERR;
    for (int L = 1; L <= A.NLDCS; ++L) {
        c.rewind();
        while (c.find(L, 1)) {
            const int n = c.n();
            if (n < 10) return too_few(n);
            const int mat = c.integer(3), type = c.integer(2), shape = c.integer(5);
            if (IERR != start) return alone();
            const int m = mat >= 1 ? find_external(mat, A.MEXMAT, A.NMA) : 0;
            if (m < 1) return fail(detail_line("   Nonexsisting Material ID              : ", mat));
            if (type != 1 && type != 2)
                return fail(detail_line("   Illegal Load Type                     : ", type));
            if (shape != 1 && shape != 2)
                return fail(detail_line("   Illegal Ice Shape                     : ", shape));
            if (type == 2 && n < (shape == 1 ? 14 : 15)) return too_few(n);
            // the row: room for the record and for the copies of words p+20 .. p+25
            const std::int64_t p = A.MPICELOA(k + 1);
            const int len = std::max(n, kMinRow);
            if (k >= A.nIceLoad || p - 1 + len > A.NwIceLoa)
                return fail(detail_line("   Ice load table full at ice load       : ", k + 1));
            ++k;
            double* w = view_span(A.TICELOAD, p, len); // w[j] is word p+j
            std::fill(w, w + len, 0.0);
            for (int j = 0; j <= n - 2; ++j) w[j] = c.real(j + 2);
            w[1] = m;
            // a type-2 record of a circular floe has no third section value: its drift velocity and
            // mass (values 11 to 14) move one word up to the words of the type-1 record, and the
            // thickness (value 10) stays in its word
            if (type == 2 && shape == 1) {
                for (int j = 13; j >= 10; --j) w[j] = c.real(j + 1);
                w[9] = 0.0;
            }
            const bool extra = type == 2 && shape == 1 && n >= 16;
            w[15] = extra ? c.real(15) : 0.0;
            w[16] = extra ? c.real(16) : 0.0;
            for (int j = 0; j < 3; ++j) w[20 + j] = w[4 + j];
            // the floe starts at its free-drift velocity (words 11 to 13), whatever its load type
            for (int j = 0; j < 3; ++j) w[23 + j] = w[10 + j];
            A.MPICELOA(k + 1) = static_cast<std::int32_t>(p + len);
            // the ice feature: node, element and section in the slots the counting pass reserved
            const int ext = -(330000 + k);
            const int inp = first_free(A.MNPEX, A.NNP), iel = first_free(A.MELEX, A.NEL),
                      ige = first_free(A.MEXGEO, A.NGE);
            ZERIN_REQUIRE(inp <= A.NNP && iel <= A.NEL && ige <= A.NGE,
                          "no slot reserved for an ice feature");
            A.MNPEX(inp) = ext;
            for (int j = 1; j <= 3; ++j) A.TCOORD(3 * std::int64_t{inp - 1} + j) = c.real(5 + j);
            for (int j = 1; j <= 6; ++j) A.NBOUN(6 * std::int64_t{inp - 1} + j) = 1;
            A.MELEX(iel) = ext;
            A.MELTYP(iel) = kIceFeatureType;
            w[14] = iel; // the element whose first node carries the floe's drift
            A.MELMAT(iel) = m;
            A.MELGEO(iel) = ige;
            const int q = A.MPMNPC(iel);
            ZERIN_REQUIRE(q >= 1 && q <= A.NWMNPC, "no node slot reserved for an ice element");
            A.MNPC(q) = inp;
            A.MPMNPC(iel + 1) = q + 1;
            A.MEXGEO(ige) = ext;
            A.MGETYP(ige) = 15;
            const std::int64_t g = std::int64_t{A.MXGEPR} * (ige - 1); // the section's words g+1 ...
            A.TCRGEO(g + 1) = shape;
            for (int j = 1; j <= (shape == 1 ? 2 : 3); ++j) A.TCRGEO(g + 1 + j) = c.real(8 + j);
        }
        for (int j = L + 1; j <= A.NLDCS + 1; ++j) A.MPMPICLO(j) = k + 1;
    }
}

void IceLoad_TimeCheck(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const int npair = MAXDIM.NLOHST, nldcs = SIZCTL.NLDCS;
    if (MAXDIM.NEWLTY != 1 || npair < 1) return;
    const Ref1<const std::int32_t> loahst = ar_opt<const std::int32_t>(IW, RW, "LOAHST");
    const Ref1<const std::int32_t> mpmpiclo = ar_opt<const std::int32_t>(IW, RW, "MPMPICLO");
    const Ref1<const double> ticeload = ar_opt<const double>(IW, RW, "TICELOAD");
    if (!loahst || !mpmpiclo || !ticeload || ar_len(IW, "MPMPICLO") < nldcs + 1) return;
    for (int p = 1; p <= npair; ++p) {
        const int lc = loahst(2 * p - 1);
        if (lc < 1 || lc > nldcs || mpmpiclo(lc + 1) - mpmpiclo(lc) < 1) continue;
        // one floe serves the model: the first ice record (words 4 shape, 8 diameter, 9 thickness,
        // 11 and 12 the horizontal drift, 14 the mass)
        auto word = [&](int k) { return ticeload(k); };
        std::string why;
        if (nint_code(word(4)) != 1)
            why = "   Only a circular floe drifts in a time run, load case : ";
        else if (!(word(8) > 0.0) || !(word(9) > 0.0))
            why = "   Floe diameter and thickness must be > 0, load case   : ";
        else if (word(11) == 0.0 && word(12) == 0.0)
            why = "   Floe without horizontal drift velocity, load case    : ";
        else if (!(word(14) > 0.0))
            why = "   Floe mass must be > 0, load case                     : ";
        if (why.empty()) continue;
        error_in(LPU, "Pro_IceLoad");
        quoted_read_error(LPU, "ICELOAD", detail_line(why, lc));
        IERR = -1;
        return;
    }
}

namespace {

void a_Pro_IceLoad(ModelPhase& M) {
    IceLoadArrays A;
    A.NLDCS = M.geti(key::NLDCS);
    A.NEL = M.geti(key::NEL);
    A.NNP = M.geti(key::NNP);
    A.NGE = M.geti(key::NGE);
    A.NMA = M.geti(key::NMA);
    A.nIceLoad = M.geti(key::nIceLoad);
    A.MxElIce = M.geti(key::MxElIce);
    A.MXGEPR = M.geti(key::MXGEPR);
    A.NWMNPC = static_cast<int>(ar_len(M.IW, "MNPC"));
    A.NwIceLoa = ar_len(M.IW, "TICELOAD");
    A.MPMPICLO = M.ints("MPMPICLO");
    A.MPICELOA = M.ints("MPICELOA");
    A.TICELOAD = M.reals("TICELOAD");
    A.ELICEHIT = ar_opt<double>(M.IW, M.RW, "ELICEHIT");
    A.MGETYP = M.ints("MGETYP");
    A.MNPEX = M.ints("MNPEX");
    A.MELEX = M.ints("MELEX");
    A.MEXGEO = M.ints("MEXGEO");
    A.MNPC = M.ints("MNPC");
    A.MPMNPC = M.ints("MPMNPC");
    A.NBOUN = M.ints("NBOUN");
    A.MELTYP = M.ints("MELTYP");
    A.MELGEO = M.ints("MELGEO");
    A.MELMAT = M.ints("MELMAT");
    A.MEXMAT = M.ints("MEXMAT");
    A.TCRGEO = M.reals("TCRGEO");
    A.TCOORD = M.reals("TCOORD");
    Pro_IceLoad(M.store(), A, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> ice_load_routines() {
    return {{"Pro_IceLoad", a_Pro_IceLoad}};
}

} // namespace zerin
