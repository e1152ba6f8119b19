/*
 * Turns the model's arrays, which refer to each other by internal numbers starting at 1, into text
 * lines that carry external IDs. The node, element and flooded-member writers collect internal
 * numbers and let order_positive sort them by ID; the blade and beam-end writers keep the internal
 * order. Elements are table-driven: kFamilies tells which types share a keyword and a layout,
 * ElementView turns internal references into external IDs, and element_lines composes the lines of
 * one element.
 */
#include "writers/node_element_records.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "writers/record_lines.hpp"

namespace zerin {


// Sorting comes before the heading, so a bad ID stops the writer with no node line written. The
// loop then runs over the sorted internal numbers, and each n indexes MNPEX, TCOORD (three values
// per node) and NBOUN (six per node) at n - 1.
void ZWRNOD(int NNP, const std::int32_t* MNPEX, const double* TCOORD, const std::int32_t* NBOUN,
            std::int32_t* ORDER, int LU, int& IERR) {
    std::vector<int> nodes(static_cast<std::size_t>(std::max(NNP, 0)));
    for (int i = 0; i < NNP; ++i) nodes[static_cast<std::size_t>(i)] = i + 1;
    // a node ID of 0 or below has no place among the written IDs: the file would not read back
    if (!zef::order_positive(nodes, MNPEX)) return fail_in(LU, "ZWRNOD", IERR);
    std::copy(nodes.begin(), nodes.end(), ORDER);
    unit_write(LU, "'");
    unit_write(LU, "'            Node ID            X              Y              Z    Boundary code");
    for (const int n : nodes) {
        int code[6], sum = 0;
        for (int j = 0; j < 6; ++j) {
            const int c = NBOUN[6 * (n - 1) + j];
            // Codes 4 and 5 go out as 0, so a node with the codes 4 0 0 0 0 0 ends with sum 0 and
            // gets a line without code columns.
            code[j] = (c == 4 || c == 5) ? 0 : c;
            sum += code[j];
        }
        // Six codes of 9 add up to 54: such a node gets no NODE record at all.
        if (sum == 54) continue;
        std::string line = " NODE     " + ed::I(MNPEX[n - 1], 10);
        // Three decimals are the minimum: 1.23456 does not read back from 1.235, so fixed goes on
        // to 1.23456, still right-justified in 15 columns.
        for (int k = 0; k < 3; ++k) line += zef::fixed(TCOORD[3 * (n - 1) + k], 15, 3);
        if (sum != 0) {
            line += ed::X(2);
            for (int j = 0; j < 6; ++j) line += ed::I(code[j], 2);
        }
        unit_write(LU, line);
    }
}

namespace {

// How the values of a family are laid out in the compact form.
enum class Layout { Beam, Spring, Membrane, ShellCont, Solid, Super, Buoy };

struct Family {
    int type1, type2, type3; // element types of the family (0: unused)
    const char* keyword;
    const char* header;
    const char* warning; // a line between "'" and the header, or nullptr
    int nodes;           // nodes written (0: all)
    int node_step;       // 2: every second node (the corners of an 8-node shell)
    Layout layout;
    // Only the membrane and shell branch of element_lines reads this. The eight-node shell has it
    // false and keeps nine-wide columns and a separate eccentricity line even when the long layout
    // is chosen.
    bool long_form; // the family has a long layout
};

const char* const kBeamHeader =
    "'            Elem ID     np1      np2   material   geom    lcoor    ecc1    ecc2";
const char* const kShell4 =
    "'            Elem ID     np1      np2      np3      np4    mater   geom      ec1    ec2    ec3    ec4 ";
const char* const kShell3 = "'            Elem ID    np1     np2     np3  mater geom ec1 ec2 ec3 ";

// Beams turned into springs by their material are written as BEAM: their type comes back from the
// material when the file is read. -kBeamType marks a beam of zero length.
const Family kFamilies[] = {
    {kBeamType, kBeamSpringType, kBeamCurveSpringType, " BEAM     ", kBeamHeader, nullptr, 2, 1, Layout::Beam,
     true},
    {-kBeamType, 0, 0, "#BEAM     ", kBeamHeader, "' *** Warning ! Beams with Zero Length ****", 2, 1,
     Layout::Beam, true},
    {kSpringToGroundType, kNonlinearSpringToGroundType, 0, " SPRNG2GR ",
     "'            Elem ID     np1   material    lcoor   ecc1  ", nullptr, 1, 1, Layout::Spring, true},
    {kPlateType, 0, 0, " MEMBRANE ", kShell4, nullptr, 4, 1, Layout::Membrane, true},
    {kQuadShellType, 0, 0, " QUADSHEL ", kShell4, nullptr, 4, 1, Layout::ShellCont, true},
    {kEightNodeShellType, 0, 0, " QUADSHEL ", kShell4, nullptr, 4, 2, Layout::ShellCont, false},
    {kTriShellType, 0, 0, " TRISHELL ", kShell3, nullptr, 3, 1, Layout::ShellCont, true},
    {kSixNodeShellType, 0, 0, " TRISHELL ", kShell3, nullptr, 3, 1, Layout::ShellCont, true},
    {kSolidType, 0, 0, " SOLID8 ",
     "'       Elem ID     np1    np2    np3    np4    np5    np6    np7    np8   mater", nullptr, 8, 1,
     Layout::Solid, false},
    {kGeneralMatrixType, 0, 0, " SUPERELM ", "'            Elem ID     nnod       np1 .... np_nnod", nullptr,
     0, 1, Layout::Super, false},
    {kBuoyancyElementType, 0, 0, " BUOYELEM ", "'            Elem ID     np1   material    Geo           ",
     nullptr, 1, 1, Layout::Buoy, false},
    {kBuoyancyElement4Type, 0, 0, " BUOYELM4 ",
     "'            Elem ID     np1      np2      np3      np4      mater   geom ", nullptr, 4, 1,
     Layout::Buoy, false},
};

// Unused type slots hold 0, so type 0 has to be ruled out first or it would match the rows that
// have a free slot.
bool in_family(const Family& f, int t) {
    return t != 0 && (t == f.type1 || t == f.type2 || t == f.type3);
}

// The external references of one element.
struct ElementView {
    const std::int32_t *MELTYP, *MELMAT, *MELGEO, *MELECC, *MELLOC, *MNPC, *MPMNPC, *MELEX, *MNPEX, *MEXGEO,
        *MEXMAT, *MEXECC, *MEXLOC, *MEXTRA;

    // MPMNPC holds 1-based start positions in MNPC, and a count is the distance to the next
    // element's start, so the array needs NEL + 1 entries.
    int nnodes(int e) const { return MPMNPC[e] - MPMNPC[e - 1]; }
    // Both the start and j count from 1, hence the - 2: a start of 5 and j = 1 give index 4, the
    // fifth entry of MNPC. MELECC below runs parallel to MNPC and uses the same index.
    std::int64_t node(int e, int j) const { return MNPEX[MNPC[MPMNPC[e - 1] - 2 + j] - 1]; }
    std::int64_t ecc(int e, int j) const {
        const int k = MELECC[MPMNPC[e - 1] - 2 + j];
        return k > 0 ? MEXECC[k - 1] : 0;
    }
    // An internal number of 0 or below has no external ID here and comes out as 0, which
    // element_lines treats as absent for the optional fields.
    static std::int64_t ext(const std::int32_t* mex, int k) { return k > 0 ? mex[k - 1] : 0; }
    std::int64_t mat(int e) const { return ext(MEXMAT, MELMAT[e - 1]); }
    std::int64_t geo(int e) const { return ext(MEXGEO, MELGEO[e - 1]); }
    // A spring to ground refers to a node transformation, a negative value to a node.
    std::int64_t loc(int e) const {
        const int k = MELLOC[e - 1], t = MELTYP[e - 1];
        // The minus sign is carried over to the external ID: k = -3 with ID 120 at internal node 3
        // gives -120. For other element types a negative k ends as 0 through ext.
        if (k < 0 && (t == kSpringToGroundType || t == kNonlinearSpringToGroundType))
            return -std::int64_t{MNPEX[-k - 1]};
        return ext((t == kSpringToGroundType || t == kNonlinearSpringToGroundType) ? MEXTRA : MEXLOC, k);
    }
};

std::string fields(const std::vector<std::int64_t>& v, std::size_t from, std::size_t to, int w) {
    std::string s;
    for (std::size_t i = from; i < to && i < v.size(); ++i) s += ed::I(v[i], w);
    return s;
}

// The lines of one element of family F.
std::vector<std::string> element_lines(const Family& f, const ElementView& x, int e, bool long_layout) {
    // v[0] is the element ID and v[1] to v[nn] are the nodes; the branches below append material,
    // section and the rest, and pick values by these positions.
    std::vector<std::int64_t> v{x.MELEX[e - 1]};
    const int nn = f.nodes > 0 ? f.nodes : x.nnodes(e);
    for (int j = 1; j <= nn; ++j) v.push_back(x.node(e, 1 + (j - 1) * f.node_step));
    std::vector<std::string> out;
    const std::string k = f.keyword;
    switch (f.layout) {
    case Layout::Beam: {
        v.push_back(x.mat(e));
        v.push_back(x.geo(e));
        const std::int64_t loc = x.loc(e), e1 = x.ecc(e, 1), e2 = x.ecc(e, 2);
        // An eccentricity at either end brings the local system out too, even as 0, so that it
        // keeps its place before them. With none of the three the line ends after the section.
        if (e1 != 0 || e2 != 0)
            v.insert(v.end(), {loc, e1, e2});
        else if (loc != 0)
            v.push_back(loc);
        out.push_back(k +
                      (long_layout ? fields(v, 0, v.size(), 10) : fields(v, 0, 5, 9) + fields(v, 5, 8, 8)));
        break;
    }
    case Layout::Spring: {
        v.push_back(x.mat(e));
        const std::int64_t loc = x.loc(e), e1 = x.ecc(e, 1);
        if (e1 != 0)
            v.insert(v.end(), {loc, e1});
        else if (loc != 0)
            v.push_back(loc);
        out.push_back(k + fields(v, 0, v.size(), long_layout ? 10 : 9));
        break;
    }
    case Layout::Membrane:
    case Layout::ShellCont: {
        v.push_back(x.mat(e));
        v.push_back(x.geo(e));
        std::vector<std::int64_t> ec;
        bool any = false;
        // All the written nodes get an eccentricity field as soon as one is non-zero, because the
        // position tells the node: 0 0 7 0 belongs to the third.
        for (int j = 1; j <= nn; ++j) {
            ec.push_back(x.ecc(e, 1 + (j - 1) * f.node_step));
            any = any || ec.back() != 0;
        }
        if (long_layout && f.long_form) {
            if (any) v.insert(v.end(), ec.begin(), ec.end());
            out.push_back(k + fields(v, 0, v.size(), 10));
        } else if (f.layout == Layout::Membrane) {
            out.push_back(k + fields(v, 0, v.size(), 9) + (any ? fields(ec, 0, ec.size(), 7) : ""));
        } else {
            out.push_back(k + fields(v, 0, v.size(), 9));
            // In the short form the eccentricities of a shell follow on a line of their own, which
            // starts with blanks instead of a keyword.
            if (any) out.push_back(ed::X(44) + fields(ec, 0, ec.size(), 9));
        }
        break;
    }
    case Layout::Solid:
        v.push_back(x.mat(e));
        out.push_back(k + ed::I(v[0], 8) + fields(v, 1, 9, 7) + ed::I(v[9], 8));
        break;
    case Layout::Super: {
        out.push_back(k + ed::I(v[0], 9) + ed::I(nn, 9));
        // Nodes go out four to a line: with nn = 6 the first line takes v[1] to v[4] and the
        // second v[5] and v[6], since nn + 1 ends the range after the last node.
        for (int j = 1; j <= nn; j += 4) out.push_back(ed::X(30) + fields(v, j, std::min(j + 4, nn + 1), 9));
        out.push_back("'            Mater. ID ");
        out.push_back(ed::X(10) + ed::I(x.mat(e), 9));
        break;
    }
    case Layout::Buoy:
        v.push_back(x.mat(e));
        v.push_back(x.geo(e));
        out.push_back(k + fields(v, 0, v.size(), 9));
        break;
    }
    return out;
}

// The long layout is needed when an element's ID or node IDs need more than 8 digits, or its
// material, section, local system or eccentricity IDs more than 6.
bool needs_long_layout(int NEL, const ElementView& x) {
    // One large number anywhere switches every family that has a long layout, so the choice must
    // be made before the first record. Nodes that the records leave out, such as every second node
    // of an eight-node shell, count too.
    for (int e = 1; e <= NEL; ++e) {
        bool big = x.MELEX[e - 1] > 99999999;
        for (int j = 1; j <= x.nnodes(e) && !big; ++j) big = x.node(e, j) > 99999999 || x.ecc(e, j) > 999999;
        big = big || x.mat(e) > 999999 || x.geo(e) > 999999 || x.loc(e) > 999999;
        if (big) return true;
    }
    return false;
}

} // namespace

// Goes over the elements once to find types without a family, once to choose the layout, and then
// once per row of kFamilies, so the blocks follow the order of that table. Elements of an unknown
// type cause a warning and get no record, but do not stop the writer.
void ZWRELM(int NEL, const std::int32_t* MELTYP, const std::int32_t* MELMAT, const std::int32_t* MELGEO,
            const std::int32_t* MELECC, const std::int32_t* MELLOC, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const std::int32_t* MELEX, const std::int32_t* MNPEX,
            const std::int32_t* MEXGEO, const std::int32_t* MEXMAT, const std::int32_t* MEXECC,
            const std::int32_t* MEXLOC, std::int32_t* SCR1, std::int32_t* SCR2, const std::int32_t* MEXTRA,
            int LU, int& IERR) {
    const ElementView x{MELTYP, MELMAT, MELGEO, MELECC, MELLOC, MNPC,   MPMNPC,
                        MELEX,  MNPEX,  MEXGEO, MEXMAT, MEXECC, MEXLOC, MEXTRA};
    int known = 0;
    for (int e = 1; e <= NEL; ++e) {
        const int t = MELTYP[e - 1];
        // Type 9999 counts as known whatever the table holds, so it does not trigger the warning.
        bool k = t == 9999;
        for (const Family& f : kFamilies) k = k || in_family(f, t);
        known += k;
    }
    if (known != NEL) {
        unit_write(LU, "");
        unit_write(LU, "#  WARNING from ZWRELM: Elements missing !");
        unit_write(LU, "");
    }
    const bool long_layout = needs_long_layout(NEL, x);
    for (const Family& f : kFamilies) {
        std::vector<int> members;
        for (int e = 1; e <= NEL; ++e)
            if (in_family(f, MELTYP[e - 1])) members.push_back(e);
        if (members.empty()) continue;
        // Superelements skip the sorting, and with it the test for positive IDs: they go out in
        // internal order.
        if (f.layout != Layout::Super && !zef::order_positive(members, MELEX))
            return fail_in(LU, "ZWRELM", IERR);
        for (std::size_t i = 0; i < members.size(); ++i) {
            SCR1[i] = MELEX[members[i] - 1];
            SCR2[i] = members[i];
        }
        unit_write(LU, "'");
        if (f.warning) unit_write(LU, f.warning);
        unit_write(LU, f.header);
        for (const int e : members)
            for (const std::string& l : element_lines(f, x, e, long_layout)) unit_write(LU, l);
    }
}

void zwrbladelm(int NEL, const std::int32_t* MELEX, const std::int32_t* MELTYP, const std::int32_t* MELGEO,
                int NGE, int MXGEPR, const std::int32_t* MGETYP, const double* TCRGEO, int LU, int& IERR) {
    (void)IERR;
    bool first = true;
    for (int e = 1; e <= NEL; ++e) {
        const int g = MELGEO[e - 1];
        // The range test on g must stand before MGETYP[g - 1]: an element with section number 0
        // would otherwise read in front of the array.
        if (MELTYP[e - 1] != kBeamType || g < 1 || g > NGE || MGETYP[g - 1] != 6) continue;
        // Each section takes MXGEPR words, so with MXGEPR = 20 section 3 starts at index 40. Words
        // up to 14 are read below, which MXGEPR must cover.
        const double* w = TCRGEO + static_cast<std::int64_t>(g - 1) * MXGEPR; // w[k-1] = word k
        if (first) {
            unit_write(LU, "'");
            unit_write(LU, "'            Elem ID  iBlade   Radius      R_Elem       XiMean      Twist ");
            first = false;
        }
        std::string line = " BLADELEM " + ed::I(MELEX[e - 1], 9) + ed::I(nint_code(w[12]), 6);
        for (const int k : {10, 11, 12, 14}) line += zef::fixed(w[k - 1], 12, 3);
        unit_write(LU, line);
    }
}

void ZWRFIX(int NEL, const std::int32_t* MELFIX, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            const std::int32_t* MELEX, int LU, int& IERR) {
    (void)MNPC;
    (void)IERR;
    bool first = true;
    for (int e = 1; e <= NEL; ++e) {
        if (MPMNPC[e] - MPMNPC[e - 1] != 2) continue;
        // MELFIX is indexed like MNPC, one code per element node. The start position counts from
        // 1, so it needs - 1 for the first end and is already the index of the second.
        int fix[2] = {MELFIX[MPMNPC[e - 1] - 1], MELFIX[MPMNPC[e - 1]]};
        // One end that differs is enough for a record, and then both ends are written: 111111 with
        // 111011 gives a line with all twelve digits.
        if (fix[0] == 111111 && fix[1] == 111111) continue;
        if (first) {
            unit_write(LU, "'");
            unit_write(LU, "'" + ed::X(15) + "End 1" + ed::X(12) + "End 2        Elem ID");
            first = false;
        }
        std::string line = " BEAMHING   ";
        for (int end = 0; end < 2; ++end) {
            int digits[6], ndig = 6;
            DIGINT(digits, fix[end], 2, ndig);
            if (end == 1) line += ed::X(5);
            for (const int d : digits) line += ed::I(d, 2);
        }
        unit_write(LU, line + ed::X(2) + ed::I(MELEX[e - 1], 10));
    }
}

void ZWRFLD(int NEL, const std::int32_t* MELFLD, const std::int32_t* MELEX, std::int32_t* ORDER,
            std::int32_t* LIST, int LU, int& IERR) {
    // Without an entry of 1 or more not even the heading is written, and ORDER and LIST stay as
    // they were.
    if (std::none_of(MELFLD, MELFLD + std::max(NEL, 0), [](std::int32_t f) { return f >= 1; })) return;
    std::vector<int> flooded;
    for (int e = 1; e <= NEL; ++e)
        if (MELFLD[e - 1] == 1) flooded.push_back(e);
    if (!zef::order_positive(flooded, MELEX)) return fail_in(LU, "ZWRFLD", IERR);
    for (std::size_t i = 0; i < flooded.size(); ++i) {
        ORDER[i] = flooded[i];
        LIST[i] = MELEX[flooded[i] - 1];
    }
    unit_write(LU, "'");
    unit_write(LU, "'" + ed::X(12) + " Elem ID_1 Elem ID_2 Elem_ID_3 ...... ");
    // Eight flooded members give two lines, one with six IDs and one with two; the min ends the
    // inner loop at the last member.
    for (std::size_t i = 0; i < flooded.size(); i += 6) {
        std::string line = " FLOODED    ";
        for (std::size_t j = i; j < std::min(i + 6, flooded.size()); ++j) line += ed::I(LIST[j], 10);
        unit_write(LU, line);
    }
}

} // namespace zerin
