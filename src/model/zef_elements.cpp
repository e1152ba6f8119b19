/*
 * Reads the element records of all kinds in the table with one loop, each row telling where a kind
 * keeps its values. Accepted elements are numbered in table order first and record order second,
 * so internal numbers do not follow a mix of kinds in the input. Node numbers are resolved to
 * internal nodes at once, while material, section and eccentricity numbers are stored as given.
 * Nodes are packed end to end in MNPC, with MPMNPC holding the 1-based start of each element.
 */
#include "model/zef_elements.hpp"

#include <algorithm>
#include <string>

#include "common/element_types.hpp"
#include "common/number_index.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Kinds in reading order. nn < 0: the node count is value 2 (SUPERELM). ecc: first value of the
// eccentricities (0: none read, -1: MELECC untouched); loc: value of the local system (0: none).
struct Kind {
    const char* name;
    // Apart from SUPERELM, minimum is nn + 3 for kinds with a section and nn + 2 without: the
    // element number, the nodes, the material and the section. Values after that are optional.
    int nn, minimum, type;
    bool section;
    int ecc, loc;
};
// A BEAM record holds its number, nodes in values 2-3, material in 4, section in 5, local system
// in 6 and eccentricities in 7-8. TRISHELL and TRISH6 share one type and differ afterwards by
// their node count. Moving a row changes the internal numbering of the elements.
const Kind kKinds[] = {{"BEAM", 2, 5, kBeamType, true, 7, 6},
                       {"SPRNG2GR", 1, 3, kSpringToGroundType, false, 5, 4},
                       {"MEMBRANE", 4, 7, kPlateType, true, 8, 0},
                       {"QUADSHEL", 4, 7, kQuadShellType, true, 8, 0},
                       {"TRISHELL", 3, 6, kTriShellType, true, 7, 0},
                       {"TRISH6", 6, 9, kTriShellType, true, 10, 0},
                       {"SOLID8", 8, 10, kSolidType, false, -1, 0},
                       {"SUPERELM", -1, 5, kGeneralMatrixType, false, -1, 0},
                       {"BUOYELEM", 1, 4, kBuoyancyElementType, true, 0, 0},
                       {"BUOYELM4", 4, 7, kBuoyancyElement4Type, true, 0, 0},
                       {"LINESPRI", 4, 7, kLineSpringType, true, 0, 0},
                       {"BLADE", 2, 5, kBladeType, true, 7, 6}};

} // namespace

// The views point at string literals, so they stay valid for the whole run. GELMNT1 is added by
// hand because it has no row in the table.
std::vector<std::string_view> element_record_keywords() {
    std::vector<std::string_view> names;
    for (const Kind& kind : kKinds) names.emplace_back(kind.name);
    names.emplace_back("GELMNT1");
    return names;
}

void ZEFELM(const RecordStore& S, int NEL, std::int32_t* MELTYP, std::int32_t* MELMAT, std::int32_t* MELGEO,
            std::int32_t* MELECC, std::int32_t* MELLOC, std::int32_t* MNPC, std::int32_t* MPMNPC,
            std::int32_t* MELEX, const std::int32_t* MNPEX, int NNP, int NWMNPC, int LPU, int& IERR) {
    for (std::int32_t* a : {MELEX, MELGEO, MELMAT, MELLOC, MELTYP}) std::fill(a, a + NEL, 0);
    std::fill(MPMNPC, MPMNPC + NEL + 1, 0);
    // MPMNPC has one entry more than there are elements, so the node count of an element is the
    // difference of two neighbours. A beam followed by a four-node plate gives 1, 3, 7.
    MPMNPC[0] = 1;
    ZefRecords r(S, "ZEFELM", LPU, IERR);
    int k = 0;
    NumberIndex seen;                  // the element numbers accepted so far, as MELEX(1..k) holds them
    LazyNumberIndex nodes(MNPEX, NNP); // node number -> internal node
    seen.reserve(NEL);
    for (const Kind& kind : kKinds) {
        if (!r.kind(kind.name)) return;
        // This bound holds per kind; the total over all kinds is checked against NEL further down.
        for (int nread = 0; nread < NEL && r.next(); ++nread) {
            const int n = r.n();
            if (n < kind.minimum) return (void)r.too_few();
            const int elno = r.iv(1);
            const int nn = kind.nn > 0 ? kind.nn : r.iv(2);
            const int first = kind.nn > 0 ? 2 : 3; // value of the first node
            // a super-element's m nodes and its material need m + 3 values
            if (kind.nn < 0 && (nn < 1 || n < nn + 3)) return (void)r.too_few();
            if (elno < 1) return (void)r.fail({"   Illegal element ID number    : " + ZefRecords::num(elno)});
            if (const IdentifierFault f = identifier_fault(elno, IdentKind::element))
                return (void)r.fail({f.line, f.limit});
            if (seen.find(elno) > 0)
                return (void)r.fail({"   Element is doubly defined    : " + ZefRecords::num(elno)});
            const int p0 = MPMNPC[k];
            // The room is checked before anything is stored. With NWMNPC = 6 and p0 = 5, two nodes
            // end at position 6 and fit, a third would not.
            if (k + 1 > NEL || static_cast<std::int64_t>(p0) - 1 + nn > NWMNPC)
                return (void)r.fail({"   Too many elements or element nodes: " + ZefRecords::num(elno)});
            auto bad_node = [&](int node) {
                return r.fail({"   Illegal element node number",
                               "   Element number              : " + ZefRecords::num(elno),
                               "   Node number                 : " + ZefRecords::num(node)},
                              true);
            };
            for (int j = 0; j < nn; ++j) {
                const int node = r.iv(first + j);
                const int pos = node >= 1 ? nodes.find(node) : 0;
                if (pos == 0) return (void)bad_node(node);
                MNPC[p0 - 1 + j] = pos;
            }
            // The element counts only once all its nodes are found, so a bad node leaves k and the
            // start positions as they were.
            ++k;
            MPMNPC[k] = p0 + nn;
            MELEX[k - 1] = elno;
            seen.add(elno, k);
            MELTYP[k - 1] = kind.type;
            // A super-element's own node count shifts its values by one: with three nodes they are
            // values 3-5 and the material is value 6.
            const int vmat = kind.nn > 0 ? nn + 2 : nn + 3;
            MELMAT[k - 1] = r.iv(vmat);
            MELGEO[k - 1] = kind.section ? r.iv(nn + 3) : 0;
            // -- local system: a negative value names a node --
            if (kind.loc > 0 && n >= kind.loc) {
                // A positive reference is stored as given, and an omitted one stays 0. For a blade
                // a negative value is kept too, without a node lookup.
                const int loc = r.iv(kind.loc);
                MELLOC[k - 1] = loc;
                if (loc < 0 && kind.type != kBladeType) {
                    const int pos = nodes.find(-loc);
                    if (pos == 0) return (void)bad_node(-loc);
                    if (kind.type == kSpringToGroundType) {
                        // The minus sign is kept, so a node reference can still be told from a
                        // local-system number after the node became internal.
                        MELLOC[k - 1] = -pos;
                    } else {
                        // Only BEAM gets here. A beam with local system -12 becomes a two-node
                        // spring and keeps the external node number in MELLOC. Later tests for the
                        // beam type, as in ZEFFIX, no longer match it.
                        MELTYP[k - 1] = kTwoNodeSpringType;
                        if (LPU > 0) {
                            unit_write(LPU, "");
                            unit_write(LPU, "");
                            unit_write(LPU, "   Warning during read of *" + r.ident() + "*  input: ");
                            unit_write(LPU, "   Special Local Coord reference: " + ZefRecords::num(loc));
                            unit_write(LPU, "   For Element                  : " + ZefRecords::num(elno));
                            unit_write(LPU, "   Consider the ELMTRANS  option. ");
                        }
                    }
                }
            }
            // -- eccentricities, one per node while the record has values --
            if (kind.ecc >= 0) {
                std::fill(MELECC + p0 - 1, MELECC + p0 - 1 + nn, 0);
                const int start = kind.ecc > 0 ? (kind.type == kSpringToGroundType ? nn + 4 : kind.ecc) : 0;
                // Trailing eccentricities may be missing: a BEAM record of seven values sets the
                // first node and leaves the second at 0. Kinds with ecc 0 get zeros and read
                // nothing.
                for (int j = 0; start > 0 && j < nn && start + j <= n; ++j) {
                    const int ecc = r.iv(start + j);
                    if (ecc < 0)
                        return (void)r.fail({"   Illegal element eccentricity reference ID !",
                                             "   Element number              : " + ZefRecords::num(elno),
                                             "   Eccentricity ID             : " + ZefRecords::num(ecc)},
                                            true);
                    MELECC[p0 - 1 + j] = ecc;
                }
            }
        }
    }
}

} // namespace zerin
