/*
 * Reads the mass input into tables per element and per node and keeps a list of the nodes that
 * carry mass. PROMAS first handles the distributions along elements, which MACONV integrates into
 * three totals per element, and then the nodal masses, which it sums per node. MKNMAS builds such
 * a list from the mass table itself instead of from records. The first bad record ends the
 * reading, and what earlier records have stored stays in place.
 */
#include "model/mass_records.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void PROMAS(const RecordStore& S, std::int32_t* MPMASS, double* TNMASS, int MXADPR, double* ADMA,
            const double* TCOORD, int& NMASND, std::int32_t* MELADD, int NEL, int NNP,
            const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU, int& IERR) {
    (void)TCOORD, (void)MNPC, (void)MPMNPC;
    int e = 0;
    ZefRecords r(S, "PROMAS", LPU, e);
    auto bemass_fail = [&](std::initializer_list<std::string> lines) {
        unit_write(LPU, " * ERROR   IN ROUTINE PROMAS - ERROR IN BEMASS1 INPUT");
        for (const auto& l : lines) unit_write(LPU, l);
        r.write_place();
        IERR -= 1;
    };
    // -- mass distributions along elements --
    if (!r.kind("BEMASS1")) {
        IERR = -1;
        return;
    }
    while (r.next()) {
        const int el = r.iv(2), k = r.iv(4);
        const double x5 = r.v(5), x6 = r.v(6);
        // Positions along the element do not decrease, so a sixth value below the fifth shows that
        // the fifth is not a position. With values 12.0 and 0.0 there, the positions start at
        // value 6.
        const bool old = x5 > 0.001 && x6 < x5 - 1e-6; // the old layout has one more value first
        const int first = old ? 6 : 5;
        if (old) {
            const std::string w = "*Warning! Assuming old BEMASS1 format for element:" + ed::I(el, 10);
            unit_write(LPU, w);
            unit_write(LUNITS.LTO, w);
        }
        if (el < 1 || el > NEL) return bemass_fail({ed::I(el, 10) + " IS OUTSIDE LIMIT" + ed::I(NEL, 10)});
        // k positions and 3k masses must all lie in the record
        if (k < 0 || r.n() < first - 1 + 4 * k)
            return bemass_fail({"   Too few parameters given      : " + ed::I(r.n(), 10),
                                "   Number of points               : " + ed::I(k, 10)});
        if (std::string f = r.value_fault(first, first - 1 + 4 * k); !f.empty()) return bemass_fail({f});
        std::vector<double> x(static_cast<std::size_t>(k)), m(3 * static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i) x[static_cast<std::size_t>(i)] = r.v(first + i);
        for (int i = 0; i < 3 * k; ++i) m[static_cast<std::size_t>(i)] = r.v(first + k + i);
        MELADD[el - 1] = 1;
        int flag = 0;
        // MACONV overwrites the element's three totals, so of several records for one element the
        // last one counts, unlike the nodal masses below, which add up.
        MACONV(k, x.data(), m.data(), ADMA + static_cast<std::int64_t>(MXADPR) * (el - 1), el, flag);
        if (flag != 0) {
            IERR -= 1;
            return;
        }
    }
    // -- nodal masses --
    if (!r.kind("BNMASS")) {
        IERR = -1;
        return;
    }
    // Starts from the nodes already in MPMASS, so a node listed by the caller is not listed again.
    // The extra entry lets the node number serve directly as index.
    std::vector<char> listed(static_cast<std::size_t>(std::max(NNP, 0)) + 1, 0);
    for (int i = 0; i < NMASND; ++i)
        if (MPMASS[i] >= 1 && MPMASS[i] <= NNP) listed[static_cast<std::size_t>(MPMASS[i])] = 1;
    auto bnmass_fail = [&](std::initializer_list<std::string> lines) {
        for (const auto& l : lines) unit_write(LPU, l);
        r.write_place();
        IERR -= 1;
    };
    while (r.next()) {
        // the six masses are values 3-8: a record for another count of freedoms holds other values
        if (const int ndof = r.n() >= 2 ? r.iv(2) : 6; ndof != 6)
            return bnmass_fail({" * ERROR   IN ROUTINE PROMAS - INCORRECT \"BNMASS\" CARD",
                                "   Number of degrees of freedom must be 6 : " + ed::I(ndof, 10)});
        if (r.n() != 8)
            return bnmass_fail({" * ERROR   IN ROUTINE PROMAS - INCORRECT \"BNMASS\" CARD",
                                "   Number of values must be 8      : " + ed::I(r.n(), 10)});
        const int node = r.iv(1);
        if (node < 1 || node > NNP)
            return bnmass_fail({" * ERROR   IN ROUTINE PROMAS - INCORRECT NP NO." + ed::I(node, 10)});
        if (!r.in_range(3, 8, ValueKind::Mass)) {
            IERR -= 1;
            return;
        }
        // a node given twice is listed once: one entry per record would run past the NNP entries
        if (!listed[static_cast<std::size_t>(node)]) {
            listed[static_cast<std::size_t>(node)] = 1;
            MPMASS[NMASND++] = node;
        }
        // Masses of repeated records for a node add up, although the node is listed once.
        for (int j = 0; j < 6; ++j) TNMASS[6 * (node - 1) + j] += r.v(3 + j);
    }
    if (e != 0) IERR = -1;
}

void MACONV(int K, const double* X, const double* M, double* ADMA, int IEL, int& IERR) {
    (void)IEL;
    IERR = 0;
    double s[3] = {0.0, 0.0, 0.0};
    // Fewer than two points give no interval, and the totals are then zero.
    for (int i = 0; i + 1 < K; ++i) {
        const double dx = X[i + 1] - X[i];
        // Equal positions are allowed and add nothing, so a jump in the mass can be given as two
        // points at one place.
        if (dx < -1e-30) {
            unit_write(LUNITS.LTO, "*** ERROR IN MACONV ***");
            IERR = -1;
            return;
        }
        // Mean of the two end values times the interval: values 3 and 5 over a length of 2 add 8.
        for (int j = 0; j < 3; ++j) s[j] += dx * (M[3 * i + j] + M[3 * (i + 1) + j]) / 2;
    }
    // Stored only after all intervals have passed the test, so a fault leaves ADMA as it was.
    for (int j = 0; j < 3; ++j) ADMA[j] = s[j];
}

// Entries already in MPMASS are not looked up, so a node listed before the call would be listed
// twice; NMASND must be set accordingly on entry.
void MKNMAS(Ref1<const double> TNMASS, int NNP, Ref1<std::int32_t> MPMASS, int& NMASND) {
    for (int n = 1; n <= NNP; ++n) {
        double sum = 0.0;
        for (int j = 0; j < 6; ++j) sum += TNMASS(6 * (n - 1) + j + 1);
        // With NMASND = 4 on entry, the node goes into item 5 and NMASND becomes 5. The sum is
        // signed, so a negative mass can cancel a positive one and keep the node off the list.
        if (sum > 1e-10) MPMASS(NMASND++ + 1) = n;
    }
}

} // namespace zerin
