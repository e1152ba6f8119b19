/*
 * Writes local systems, node transformations, eccentricities, masses and element groups as ZEF
 * records on unit LU. The writers do not depend on each other. ZWRTRA, ZWRECC and ZWRMAS first
 * build a list of 1-based positions sorted by external ID, and refuse bad IDs before their first
 * record, then look up each table row through that list. ZWrGrup keeps the internal order and
 * passes each group name through SQZBLK before printing it.
 */
#include "writers/system_mass_group_records.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "writers/record_lines.hpp"

namespace zerin {

using zef::sci;

namespace {

// The three indices let one helper print a plain vector (0, 1, 2) as well as a row of a matrix
// stored by columns (0, 3, 6).
std::string three_f(const double* v, int s0, int s1, int s2) {
    return zef::fixed(v[s0], 15, 3) + zef::fixed(v[s1], 15, 3) + zef::fixed(v[s2], 15, 3);
}

} // namespace

void ZWRTRA(int NLC, const std::int32_t* MEXLOC, const double* ZLOC, int NTRANS, const std::int32_t* MEXTRA,
            const double* RNTRAN, std::int32_t* ORDER, int LU, int& IERR) {
    // A SESAM model sizes its table of local systems by the highest GUNIVEC number: the slots no
    // record filled hold ID 0 and have nothing to write.
    std::vector<int> systems;
    // Only 0 marks an unfilled slot. A negative ID stays in the list, so that the ordering below
    // can refuse it.
    for (int i = 0; i < NLC; ++i)
        if (MEXLOC[i] != 0) systems.push_back(i + 1);
    if (!zef::order_positive(systems, MEXLOC)) return fail_in(LU, "ZWRTRA", IERR);
    // Only the filled slots are copied; when some were skipped, the last words of ORDER keep their
    // old content.
    std::copy(systems.begin(), systems.end(), ORDER);
    unit_write(LU, "'");
    unit_write(LU, "'            Loc-Coo           dx             dy             dz ");
    for (const int l : systems)
        unit_write(LU, " UNITVEC  " + ed::I(MEXLOC[l - 1], 10) + three_f(ZLOC + 3 * (l - 1), 0, 1, 2));
    if (NTRANS < 1) return;
    unit_write(LU, "'");
    unit_write(LU, "'           Node_Trans                 Matrix  ");
    for (int t = 1; t <= NTRANS; ++t) {
        const double* m = RNTRAN + 9 * (t - 1); // stored column by column: written row by row
        unit_write(LU, " NODTRANS " + ed::I(MEXTRA[t - 1], 10) + three_f(m, 0, 3, 6));
        // The name and ID take 10 + 10 = 20 columns, so the second and third rows line up under
        // the first.
        unit_write(LU, ed::X(20) + three_f(m, 1, 4, 7));
        unit_write(LU, ed::X(20) + three_f(m, 2, 5, 8));
    }
}

void ZWRECC(int NECC, const std::int32_t* MEXECC, const double* ECC, int NWECC, int LU, int& IERR) {
    // A negative count is taken as 0 here, since converting it to an unsigned size would ask for a
    // huge vector.
    std::vector<int> eccs(static_cast<std::size_t>(std::max(NECC, 0)));
    for (int i = 0; i < NECC; ++i) eccs[static_cast<std::size_t>(i)] = i + 1;
    if (!zef::order_positive(eccs, MEXECC)) return fail_in(LU, "ZWRECC", IERR);
    unit_write(LU, "'");
    unit_write(LU, "'            Ecc-ID             Ex             Ey             Ez");
    for (const int k : eccs) {
        const double* e = ECC + static_cast<std::int64_t>(NWECC) * (k - 1);
        // Absolute values keep offsets of opposite sign from cancelling: 1, -1, 0 sums to 2 and is
        // written.
        if (std::abs(e[0]) + std::abs(e[1]) + std::abs(e[2]) <= 1.0e-10) continue;
        unit_write(LU, " ECCENT   " + ed::I(MEXECC[k - 1], 10) + three_f(e, 0, 1, 2));
    }
}

void ZWRMAS(int NNP, int NEL, const std::int32_t* MNPEX, const std::int32_t* MELEX, const double* TNMASS,
            const double* ADMA, int MXADPR, std::int32_t* ORDER, int LU, int& IERR) {
    // an ID of 0 has no place in the ordering
    auto zero = [](const std::int32_t* ids, int n) {
        return std::find(ids, ids + std::max(n, 0), 0) != ids + std::max(n, 0);
    };
    // Negative IDs are accepted here, unlike in the other writers that sort by ID; only 0 is
    // refused.
    if (zero(MNPEX, NNP) || zero(MELEX, NEL)) return fail_in(LU, "ZWRMAS", IERR);
    const std::vector<int> nodes = zef::signed_order(MNPEX, NNP), elems = zef::signed_order(MELEX, NEL);
    std::copy(nodes.begin(), nodes.end(), ORDER);
    // The element order follows the node order in the same array, starting at word NNP + 1.
    std::copy(elems.begin(), elems.end(), ORDER + std::max(NNP, 0));
    // The header waits for the first node that has a mass to write, so a model without node masses
    // gets no empty block. The flag is set again for the added masses below.
    bool first = true;
    for (const int n : nodes) {
        const double* m = TNMASS + 6 * (n - 1);
        if (m[0] + m[1] + m[2] + m[3] + m[4] + m[5] <= 1.0e-10) continue;
        if (first) {
            unit_write(LU, "'");
            unit_write(LU, "'            Node ID                             M A S S                ");
            first = false;
        }
        const std::string key = " NODEMASS " + ed::I(MNPEX[n - 1], 10) + ed::X(10);
        if (EQLREL(m[0] + m[1] + m[2], 3.0 * m[0], 1.0e-9) && m[3] + m[4] + m[5] < 1.0e-9) {
            unit_write(LU, key + sci(m[0], 15, 5));
        } else {
            unit_write(LU, key + sci(m[0], 15, 5) + sci(m[1], 15, 5) + sci(m[2], 15, 5));
            // Thirty blanks match the name, ID and gap of the first line (10 + 10 + 10), which
            // puts words 4 to 6 under words 1 to 3.
            unit_write(LU, ed::X(30) + sci(m[3], 15, 5) + sci(m[4], 15, 5) + sci(m[5], 15, 5));
        }
    }
    first = true;
    for (const int e : elems) {
        const double* a = ADMA + static_cast<std::int64_t>(MXADPR) * (e - 1);
        if (a[0] + a[1] + a[2] <= 1.0e-10) continue;
        if (first) {
            unit_write(LU, "'");
            unit_write(LU, "'             Add Mass_X     Add Mass_Y     Add Mass_Z      Elem_ID    ");
            first = false;
        }
        unit_write(LU, " AddmBeam " + sci(a[0], 15, 5) + sci(a[1], 15, 5) + sci(a[2], 15, 5) +
                           ed::I(MELEX[e - 1], 10));
    }
}

void SQZBLK(std::int32_t* TEXT, int N) {
    constexpr std::int32_t kBlank = ' ';
    const int n = std::clamp(N, 0, 256);
    // The buffer starts out blank, so copying n words back also clears the tail freed by the
    // squeeze. Words of TEXT beyond the 256th are left as they are.
    std::vector<std::int32_t> work(256, kBlank);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        // A blank is dropped when the last kept word is also a blank; k > 0 guards the look back
        // at the start. "A  B" becomes "A B ", and a leading run keeps one blank.
        if (TEXT[i] == kBlank && k > 0 && work[static_cast<std::size_t>(k - 1)] == kBlank) continue;
        work[static_cast<std::size_t>(k++)] = TEXT[i];
    }
    std::copy_n(work.begin(), n, TEXT);
}

void ZWrGrup(int NELGRP, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, const std::int32_t* MPMEGR,
             const std::int32_t* MEGR, const std::int32_t* ICEGR, int MXICEGPR, const std::int32_t* MELEX,
             int LU, int& IERR) {
    for (int g = 1; g <= NELGRP; ++g) {
        // MPMGRP holds 1-based start positions, with the end of group g given by the start of the
        // next. Equal neighbours mean a group without an entry.
        if (MPMGRP[g] <= MPMGRP[g - 1]) continue;
        const int id = MMGRUP[MPMGRP[g - 1] - 1];
        // The name is squeezed in a copy, so the model's own text in ICEGR stays unchanged.
        std::vector<std::int32_t> chars(ICEGR + static_cast<std::int64_t>(g - 1) * MXICEGPR,
                                        ICEGR + static_cast<std::int64_t>(g) * MXICEGPR);
        SQZBLK(chars.data(), MXICEGPR);
        std::string name(80, ' ');
        int e = 0;
        INT2CH(name, chars.data(), std::min(MXICEGPR, 80), LU, e);
        if (e != 0) return fail_in(LU, "ZWrGrup", IERR);
        const std::string trimmed = name.substr(0, static_cast<std::size_t>(LENNBL(name)));
        const int first = MPMEGR[g - 1], last = MPMEGR[g] - 1;
        if (last < first || !trimmed.empty()) {
            unit_write(LU, "");
            unit_write(LU, "");
        }
        if (last < first) {
            // A group without elements gets only this line, marked with #, and no GroupDef record.
            unit_write(LU, "#Name  Group" + ed::I(id, 10) + "  " + trimmed);
            continue;
        }
        if (!trimmed.empty()) unit_write(LU, " Name  Group" + ed::I(id, 10) + "  " + trimmed);
        unit_write(LU, " GroupDef   " + ed::I(id, 10) + "  Elem ");
        // Six elements per line: 8 elements give a line of 6 and a line of 2. MEGR holds internal
        // element numbers, which MELEX turns into external IDs.
        for (int p = first; p <= last; p += 6) {
            std::string line = ed::X(12);
            for (int q = p; q <= std::min(p + 5, last); ++q) line += ed::I(MELEX[MEGR[q - 1] - 1], 10);
            unit_write(LU, line);
        }
    }
}

} // namespace zerin
