/*
 * Cuts beams into pieces in place: the parent keeps its element slot as the first piece, and the
 * further pieces and the nodes between them are appended behind the given model. ZEFZON sets the
 * piece counts that REZONE reads; REZONE then rewrites connectivity, coordinates, imperfection
 * groups and external numbers, and leaves in MPARNT the parent of each appended element. The
 * remaining routines follow MPARNT to hand per-element data and loads from parent to pieces, so
 * they need the arrays as REZONE left them. Parents lie among the given elements and have MPARNT 0
 * themselves, so there is no chain of parents to follow.
 */
#include "model/element_division.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "common/transformations.hpp"
#include "model/element_load_transfer.hpp"
#include "model/identifier_limits.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void ZEFZON(const RecordStore& S, int NEL, std::int32_t* MELDIV, const std::int32_t* MELEX, int LPU,
            int& IERR) {
    std::fill(MELDIV, MELDIV + NEL, 1);
    ZefRecords r(S, "ZEFZON", LPU, IERR);
    // Without REFINE records every element keeps the count 1 set above, which REZONE takes as
    // undivided.
    if (!r.kind("REFINE")) return;
    LazyNumberIndex elements(MELEX, NEL);
    while (r.next()) {
        const int d = r.iv(1);
        // A record holding only the count applies to all elements and overwrites what earlier
        // records set. Records act in order: a general 4 followed by 2 for element 10 gives 2 for
        // element 10 and 4 elsewhere, while the reverse order gives 4 everywhere.
        if (r.n() == 1) {
            std::fill(MELDIV, MELDIV + NEL, d);
            continue;
        }
        for (int i = 2; i <= r.n(); ++i) {
            const int elno = r.iv(i);
            if (elno < 1) return (void)r.fail({"   Illegal element ID number    : " + ZefRecords::num(elno)});
            const int e = elements.find(elno);
            if (e == 0) return (void)r.fail({"   Nonexisting element ID       : " + ZefRecords::num(elno)});
            MELDIV[e - 1] = d;
        }
    }
}

namespace {

// Lowers IERR by one instead of setting it, so a fault already counted is kept. An empty text
// prints the heading alone; REZONE uses that form when a called routine has returned an error
// code.
void rezone_error(int LPU, const char* text, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, " * ERROR   IN ROUTINE REZONE *");
    if (*text != '\0') {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, text);
    }
    IERR -= 1;
}

// Numbers of zero or below are skipped, so several unnumbered entries do not count as duplicates.
bool unique_numbers(const std::int32_t* ids, int n) {
    std::unordered_set<std::int32_t> seen;
    for (int i = 0; i < n; ++i)
        if (ids[i] > 0 && !seen.insert(ids[i]).second) return false;
    return true;
}

bool check_numbers(const std::int32_t* MNPEX, int NNP, const std::int32_t* MELEX, int NEL, int LPU,
                   int& IERR) {
    if (!unique_numbers(MNPEX, NNP)) {
        rezone_error(LPU, " * Multiple occurence of external node number *", IERR);
        return false;
    }
    if (!unique_numbers(MELEX, NEL)) {
        rezone_error(LPU, " * Multiple occurence of external element number *", IERR);
        return false;
    }
    return true;
}

} // namespace

// With 3 pieces, ID_ADD 0, and element 12 in slot 1 joining nodes 1 and 2, nodes 3 and 4 are
// appended as 1201 and 1202. Slot 1 becomes 1-3 and keeps number 12, slot 2 becomes 3-4 with
// number 1202, slot 3 becomes 4-2 with number 1203. A beam in d pieces thus adds d-1 nodes and d-1
// elements. NNP and NEL change only after all beams are divided; an earlier return leaves them as
// given although the arrays may be partly rewritten.
void REZONE(int& NNP, int& NEL, int NELZON, int NNPZON, const DivisionArrays& D, int IADDEX, int LPU,
            int& IERR) {
    const int MXELNP = D.MXELNP, NWECC = D.NWECC, NIMPG = D.NIMPG;
    std::int32_t *MPARNT = D.MPARNT, *MNPC = D.MNPC, *MPMNPC = D.MPMNPC, *MELTYP = D.MELTYP,
                 *MELECC = D.MELECC, *MELIMP = D.MELIMP, *MELEX = D.MELEX, *MNPEX = D.MNPEX,
                 *MNELNP = D.MNELNP, *MELNP = D.MELNP, *MIMPTY = D.MIMPTY, *MEXIMP = D.MEXIMP;
    const std::int32_t *MELLOC = D.MELLOC, *MELDIV = D.MELDIV;
    const double *ZLOC = D.ZLOC, *ECC = D.ECC;
    double *TCOORD = D.TCOORD, *TIMPER = D.TIMPER;
    std::fill(MPARNT, MPARNT + NEL + NELZON, 0);
    int ngrp = 0;
    if (NIMPG > 0) {
        // New groups go behind the used ones: the first zero in MEXIMP marks the first free place,
        // and without a zero all NIMPG places count as taken.
        ngrp = LOCINT(0, MEXIMP, NIMPG);
        ngrp = ngrp == 0 ? NIMPG : ngrp - 1;
    }
    if (!check_numbers(MNPEX, NNP, MELEX, NEL, LPU, IERR)) return;
    const int nel0 = NEL, nnp0 = NNP;
    const int maxel = NEL + NELZON, maxnp = NNP + NNPZON;
    int i = NEL, j = NNP;
    // Holds the external number of the element that each new node came from. MPARNT gives this for
    // elements only, and the clash message below needs it for nodes too.
    std::vector<std::int32_t> node_parent(
        static_cast<std::size_t>(std::max(NNPZON, 0))); // generated nodes' elements
    auto slot = [&](int node, int k) -> std::int32_t& {
        return MELNP[static_cast<std::int64_t>(MXELNP) * (node - 1) + k - 1];
    };
    // The bound is the element count on entry, so appended pieces are not divided again and MELDIV
    // is read for the given elements only.
    for (int e = 1; e <= nel0; ++e) {
        const int d = MELDIV[e - 1];
        if (MELTYP[e - 1] != kBeamType || d <= 1) continue;
        const int pq = MPMNPC[e - 1] + 1; // position of e's second node in MNPC
        // The old second node and its eccentricity are saved here because the first piece
        // overwrites both; the last piece takes them over.
        const int q = MNPC[pq - 1], c = MELECC[pq - 1];
        double P[6], L = 0.0;
        int ierr = 0;
        COOELM(e, P, MNPC, MPMNPC, MELECC, TCOORD, ECC, NWECC, 2, LPU, ierr);
        LENT15(e, L, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, NWECC, LPU, ierr);
        if (L < 1e-5) {
            unit_write(LPU, "ZERO ELEMENT LENGTH FOR ELEMENT " + ed::I(e, 10) + ed::I(MELEX[e - 1], 10));
            IERR = -1; // the model is left half divided: the run must not go on with it
            return;
        }
        // Third point that fixes the local axes in NODTRA. It must lie off the beam's line:
        // without a given local system it is the first end moved by 1 in z, or in y when the beam
        // itself runs along z.
        double P3[3] = {P[0], P[1], P[2]};
        if (MELLOC[e - 1] >= 1) {
            for (int k = 0; k < 3; ++k) P3[k] += ZLOC[3 * (MELLOC[e - 1] - 1) + k];
        } else if (std::abs(P[0] - P[3]) < 1e-10 && std::abs(P[1] - P[4]) < 1e-10) {
            P3[1] += 1.0;
        } else {
            P3[2] += 1.0;
        }
        double T[9];
        NODTRA(P, P + 3, P3, T, 0, LPU, ierr);
        if (ierr != 0) return rezone_error(LPU, "", IERR);
        // Read before the piece loop, since the first piece replaces the parent's own MELIMP entry
        // while later pieces still need the original group.
        const int g = MELIMP[e - 1];
        for (int k = 1; k <= d; ++k) {
            // new external numbers in 64 bits (a parent number above 21,474,836 would wrap 32), and
            // no wider than the listing prints node and element numbers
            const std::int64_t number = static_cast<std::int64_t>(MELEX[e - 1]) * 100 + IADDEX + k;
            if (number > kLargestIdentifier) {
                unit_write(LPU, "");
                unit_write(LPU, "");
                unit_write(LPU, " * ERROR   IN ROUTINE REZONE *");
                unit_write(LPU, "   REFINE: the number" + ed::I(number, 12) + " generated in element" +
                                    ed::I(MELEX[e - 1], 12) + " is wider than the listing's columns");
                unit_write(LPU,
                           "   Largest node or element number allowed :" + ed::I(kLargestIdentifier, 12) +
                               " (generated numbers are element x 100 + the ID_ADD value + the piece)");
                IERR = -1;
                return;
            }
            // Tested before anything is written for this piece: each piece after the first needs
            // an element place, each piece before the last a node place.
            if ((k > 1 && i + 1 > maxel) || (k < d && j + 1 > maxnp))
                return rezone_error(LPU,
                                    k > 1 && i + 1 > maxel ? " * Wrong number of generated elements  *"
                                                           : " * Wrong number of generated nodes     *",
                                    IERR);
            int piece = e;
            if (k == 1) {
                ++j;
                MNPEX[j - 1] = static_cast<std::int32_t>(number);
                node_parent[static_cast<std::size_t>(j - nnp0 - 1)] = MELEX[e - 1];
                MNPC[pq - 1] = j;
                // Nodes made by the division carry no eccentricity; the parent's two
                // eccentricities stay at its outer ends.
                MELECC[pq - 1] = 0;
                MNELNP[j - 1] = 2;
                slot(j, 1) = e;
                // Names the next piece before it exists; it will take slot i + 1 in the next pass.
                slot(j, 2) = i + 1;
            } else {
                ++i;
                piece = i;
                MELTYP[i - 1] = MELTYP[e - 1];
                MPARNT[i - 1] = e;
                MELEX[i - 1] = static_cast<std::int32_t>(number);
                // MPMNPC has one entry more than there are elements, the start of the next one. On
                // entry the word behind the last given element must therefore be set already, as
                // the first new piece starts there.
                MPMNPC[i] = MPMNPC[i - 1] + 2;
                const int p0 = MPMNPC[i - 1];
                MNPC[p0 - 1] = j;
                MELECC[p0 - 1] = 0;
                if (k < d) {
                    ++j;
                    MNPC[p0] = j;
                    MELECC[p0] = 0;
                    MNPEX[j - 1] = static_cast<std::int32_t>(number);
                    node_parent[static_cast<std::size_t>(j - nnp0 - 1)] = MELEX[e - 1];
                    MNELNP[j - 1] = 2;
                    slot(j, 1) = i + 1;
                    slot(j, 2) = i;
                } else {
                    MNPC[p0] = q;
                    MELECC[p0] = c;
                    int at = 1;
                    // The far node still lists the parent, which no longer reaches it; that entry
                    // is exchanged for the last piece, so the node's element count stays the same.
                    for (int s = 1; s <= MNELNP[q - 1]; ++s)
                        if (slot(q, s) == e) at = s;
                    slot(q, at) = i;
                }
            }
            if (k < d) {
                // Fraction of the parent's length at this node: in 4 pieces the first new node has
                // x = 0.25 and takes 0.75 of the first end plus 0.25 of the second. IMPCOO then
                // gets this straight-line point together with the imperfection shape.
                const double x = static_cast<double>(k) / d;
                double* xyz = TCOORD + 3 * (j - 1);
                for (int m = 0; m < 3; ++m) xyz[m] = x * P[3 + m] + (1.0 - x) * P[m];
                if (g >= 1) {
                    IMPCOO(MIMPTY[g - 1], TIMPER[5 * (g - 1)], TIMPER[5 * (g - 1) + 1], L, x, xyz, T, LPU,
                           ierr);
                    if (ierr != 0) return rezone_error(LPU, "", IERR);
                }
            }
            if (g >= 1) {
                // Shapes below 3 give every piece a group of its own with shape 0, the parent's
                // first value with its sign turned, and an amplitude for the stretch the piece
                // covers. For L = 6 and 3 pieces, piece 2 covers 2 to 4. Other shapes leave the
                // pieces without a group, so the imperfection remains only in the node
                // coordinates.
                if (MIMPTY[g - 1] < 3) {
                    if (ngrp + 1 > NIMPG)
                        return rezone_error(LPU, " * Too many imperfection groups  *", IERR);
                    const std::int64_t gnum = static_cast<std::int64_t>(MEXIMP[g - 1]) * 100 + IADDEX + k;
                    if (gnum > INT32_MAX)
                        return rezone_error(LPU, " * Imperfection number out of range *", IERR);
                    double le = 0.0;
                    // The piece's own length, taken from its final nodes; this must come after the
                    // new node's coordinates are set.
                    LENT15(piece, le, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, NWECC, LPU, ierr);
                    const double rec[1] = {L};
                    const double a = IMPAMP(MIMPTY[g - 1], TIMPER[5 * (g - 1) + 1], rec, (k - 1) * L / d,
                                            k * L / d, le, LPU, ierr);
                    if (ierr != 0) return rezone_error(LPU, "", IERR);
                    ++ngrp;
                    MEXIMP[ngrp - 1] = static_cast<std::int32_t>(gnum);
                    MIMPTY[ngrp - 1] = 0;
                    const double par[5] = {-TIMPER[5 * (g - 1)], a, 0.001, 0.001, 0.001};
                    std::copy(par, par + 5, TIMPER + 5 * (ngrp - 1));
                    MELIMP[piece - 1] = ngrp;
                } else {
                    MELIMP[piece - 1] = 0;
                }
            }
        }
    }
    // The totals must match NELZON and NNPZON exactly; too few pieces is an error just as too many
    // is.
    if (i != maxel) return rezone_error(LPU, " * Wrong number of generated elements  *", IERR);
    if (j != maxnp) return rezone_error(LPU, " * Wrong number of generated nodes     *", IERR);
    NEL = i;
    NNP = j;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        double L = 0.0;
        int ierr = 0;
        LENT15(e, L, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, NWECC, LPU, ierr);
        if (L < 1e-5) {
            unit_write(LPU, "Zero element length for element " + ed::I(e, 10) + ed::I(MELEX[e - 1], 10));
            IERR = -1; // a zero-length beam cannot be analysed: stop here rather than later
            break;
        }
    }
    // A generated number (parent element x 100 + ID_ADD value + piece) that another node or element
    // has already: named with the element it came from, so that the user can renumber or give ID_ADD.
    auto clash = [&](const std::int32_t* ids, int given, int all, const char* what) {
        std::unordered_set<std::int32_t> mine(ids, ids + given);
        for (int k = given; k < all; ++k) {
            if (mine.insert(ids[k]).second) continue;
            const bool node = std::string_view(what) == "node";
            const int parent = node ? node_parent[static_cast<std::size_t>(k - given)] : MELEX[MPARNT[k] - 1];
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, " * ERROR   IN ROUTINE REZONE *");
            unit_write(LPU, std::string("   REFINE: the ") + what + " number" + ed::I(ids[k], 12) +
                                " generated in element" + ed::I(parent, 12) + " is taken by another " + what);
            unit_write(LPU,
                       "   (generated numbers are element x 100 + the ID_ADD value + the piece): renumber, or"
                       " give ID_ADD");
            IERR -= 1;
            return false;
        }
        return true;
    };
    if (!clash(MNPEX, nnp0, NNP, "node") || !clash(MELEX, nel0, NEL, "element")) return;
    check_numbers(MNPEX, NNP, MELEX, NEL, LPU, IERR);
}

// Works in place on 1-based indices: entry 3 becomes MAP[2]. MAP must reach as far as the largest
// entry in LIST.
void INDMAP(int N, std::int32_t* LIST, const std::int32_t* MAP) {
    for (int i = 0; i < N; ++i) LIST[i] = LIST[i] >= 1 ? MAP[LIST[i] - 1] : 0;
}

// A parent's own row is not written, as its MPARNT is 0, so all its children copy the same
// unchanged values.
void ZONPRR(int NEL, const std::int32_t* MPARNT, double* A, int NV) {
    for (int e = NEL; e >= 1; --e) {
        const int p = MPARNT[e - 1];
        if (p > 0) std::copy(A + NV * (p - 1), A + NV * p, A + NV * (e - 1));
    }
}

void ZONPRP(int NEL, Ref1<const std::int32_t> MPARNT, Ref1<std::int32_t> IARR, int /*LPU*/, int& /*IERR*/) {
    for (int e = NEL; e >= 1; --e)
        if (MPARNT(e) > 0) IARR(e) = IARR(MPARNT(e));
}

// TSCRA must hold the parents' end points from before the division, because the connectivity
// passed here already describes the pieces. NELLOA is the row length in elements: with 10, load
// case 3 starts 120 reals into DLOAD.
void ZonLoa2(int NEL, int NLDCS, const std::int32_t* MPARNT, double* DLOAD, int NELLOA, const double* TSCRA,
             std::int32_t* IFLAG, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
             const std::int32_t* MELECC, const double* TCOORD, const double* ECC, int NWECC, int LPU,
             int& IERR) {
    for (int c = 1; c <= NLDCS; ++c) {
        double* row = DLOAD + 6LL * NELLOA * (c - 1);
        std::fill(IFLAG, IFLAG + NEL, 0);
        auto spread = [&](int e, int p) {
            // Copied first because the parent's own pass reads its loads from the same row that
            // receives the result.
            double zv[6];
            std::copy(row + 6 * (p - 1), row + 6 * p, zv);
            int ierr = 0;
            LOA_0114(TSCRA + 6 * (p - 1), zv, 1, &e, MNPC, MPMNPC, MELECC, TCOORD, ECC, NWECC, row, 0, LPU,
                     ierr);
            if (ierr != 0) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** ERROR IN ZonLoa2 ***");
                IERR = -1;
                return false;
            }
            return true;
        };
        for (int e = 1; e <= NEL; ++e) {
            const int p = MPARNT[e - 1];
            if (p > 0) {
                IFLAG[p - 1] = 1;
                if (!spread(e, p)) return;
            }
        }
        // the parents last, once each: their rows were the source of their children
        for (int p = 1; p <= NEL; ++p)
            if (IFLAG[p - 1] == 1 && !spread(p, p)) return;
    }
}

// Unlike ZonLoa2, the six values reach each piece unchanged, whatever part of the parent it
// covers.
void ZONDLC(int NEL, int NLDCS, const std::int32_t* MPARNT, double* DLOAD, int NELLOA) {
    for (int c = 1; c <= NLDCS; ++c) ZONPRR(NEL, MPARNT, DLOAD + 6LL * NELLOA * (c - 1), 6);
}

} // namespace zerin
