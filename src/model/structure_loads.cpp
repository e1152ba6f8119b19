#include "model/structure_loads.hpp"

#include <algorithm>
#include <string>

#include "driver/geometry.hpp"
#include "driver/lists.hpp"
#include "model/element_load_transfer.hpp"
#include "platform/units.hpp"

namespace zerin {

void ZEFLOA(const RecordStore& S, int NLDCS, std::int32_t* MEXLOA, const std::int32_t* MNPEX,
            const std::int32_t* MELEX, std::int32_t* MLOTYP, double* CONLOA, double* DISLOA, double* SURLOA,
            double* VOLMLO, const std::int32_t* MELMAT, const std::int32_t* MELTYP,
            const std::int32_t* MEXMAT, int NMA, int ISES, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const double* TCOORD, int NNP, int NEL, int NNPLOA, int NELLOA,
            int LPU, int& IERR) {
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
    auto element = [&](int v, int& e) {
        const int elno = r.iv(v);
        e = elno >= 1 ? LOCINT(elno, MELEX, NEL) : 0;
        if (elno < 1) return r.fail({"   Illegal Element ID number : " + ZefRecords::num(elno)});
        if (e == 0 || e > NELLOA)
            return r.fail({"   Nonexisting  Element ID number : " + ZefRecords::num(elno)});
        return true;
    };
    auto is_shell = [&](int e) { return MELTYP[e - 1] == 24 || MELTYP[e - 1] == 25; };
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
        const int p = LOCINT(node, MNPEX, NNP);
        if (p == 0 || p > NNPLOA)
            return (void)r.fail({"   Nonexisting  Node ID number : " + ZefRecords::num(node)});
        for (int j = 0; j < 6; ++j) CONLOA[rn * (c - 1) + 6 * (p - 1) + j] += r.v(3 + j);
    }
    if (!r.kind("BEAMLOAD")) return;
    while (r.next()) {
        const int n = r.n();
        if (n < 3) return (void)r.too_few();
        int c = 0, e = 0;
        if (!row(c) || !element(2, e)) return;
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
        if (!row(c)) return;
        for (int j = 0; j < 3; ++j) VOLMLO[3 * (c - 1) + j] += r.v(2 + j);
    }
    if (!r.kind("PRESSURE")) return;
    while (r.next()) {
        const int n = r.n();
        if (n < 2) return (void)r.too_few();
        int c = 0, e = 0;
        if (!row(c) || !element(2, e)) return;
        const double p1 = r.v(3);
        const double p[4] = {p1, n >= 4 ? r.v(4) : p1, n >= 5 ? r.v(5) : p1, n >= 6 ? r.v(6) : p1};
        for (int j = 0; j < 4; ++j) SURLOA[re * (c - 1) + 6 * (e - 1) + j] += p[j];
        MLOTYP[static_cast<std::int64_t>(NELLOA) * (c - 1) + e - 1] = MELTYP[e - 1] == 9 ? 1 : 2;
    }
    if (!r.kind("SHELLOAD")) return;
    while (r.next()) {
        if (r.n() < 5) return (void)r.too_few();
        int c = 0;
        if (!row(c)) return;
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
        const double pr = r.v(3);
        if (!selected(5, [&](int e) {
                for (int j = 0; j < 4; ++j) SURLOA[re * (c - 1) + 6 * (e - 1) + j] += pr;
                MLOTYP[static_cast<std::int64_t>(NELLOA) * (c - 1) + e - 1] = type;
            }))
            return;
    }
}

} // namespace zerin
