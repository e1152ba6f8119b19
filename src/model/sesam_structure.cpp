// The SESAM structure readers and their driver REDSES.
#include "model/sesam_structure.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_store.hpp"
#include "model/combined_loads.hpp"
#include "model/cross_sections.hpp"
#include "model/element_load_transfer.hpp"
#include "model/general_matrix.hpp"
#include "model/mass_records.hpp"
#include "model/model_value_keys.hpp"
#include "model/sesam_common.hpp"
#include "model/spring_rows.hpp"
#include "model/structure_loads.hpp"
#include "model/zef_nodes_materials.hpp"
#include "model/zef_sections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// Lines first (then the file and line of the record at POS, when one is given), then the reader's
// error line; IERR := -1 (or decremented).
bool lines_then_error(int LPU, const char* reader, std::initializer_list<std::string> lines, int& IERR,
                      bool decrement = false, int pos = 0) {
    for (const auto& l : lines) unit_write(LPU, l);
    if (const std::string place = pos > 0 ? record_place(pos) : std::string(); !place.empty())
        unit_write(LPU, place);
    error_in(LPU, reader);
    IERR = decrement ? IERR - 1 : -1;
    return false;
}

// The first COUNT items of the view V set to X (the checked build tests COUNT against its length).
template <class T> void fill_first(const Ref1<T>& V, std::int64_t COUNT, T X) {
    std::fill(V.at(1), V.at(COUNT + 1), X);
}

// The material reader's error: banner, the record line, the detail.
bool mat_fail(ZefRecords& r, int LPU, int& IERR, std::initializer_list<std::string> lines) {
    unit_write(LPU, "");
    unit_write(LPU, "  ******** Error in *SESMAT*   ********");
    unit_write(LPU, "   Error during read of *" + r.ident() + "*  input: ");
    for (const auto& l : lines) unit_write(LPU, l);
    IERR = -1;
    return false;
}

} // namespace

// --------------------------------------------------------------------------------------------------
void SESMAT(const RecordStore& S, int NMA, int MXMAPR, std::int32_t* MEXMAT, std::int32_t* MATYP,
            double* TMAPA, int& NFOUND, int LPU, int& IERR) {
    std::fill(MEXMAT, MEXMAT + NMA, 0);
    std::fill(MATYP, MATYP + NMA, 0);
    std::fill(TMAPA, TMAPA + static_cast<std::int64_t>(NMA) * MXMAPR, 0.0);
    NFOUND = 0;
    int k = 0;
    NumberIndex known; // MEXMAT(1..k), for the doubly-defined check
    int e = 0;
    ZefRecords r(S, "SESMAT", LPU, e);
    const char* kinds[] = {"MISOSEL", "MGSPRNG", "MGMASS",  "MISOPL",
                           "AMATRIX", "MGDAMP",  "MSHGLSP", "MATERIAL"};
    for (const std::string K : kinds) {
        if (!r.kind(K)) {
            IERR = -1;
            return;
        }
        while (r.next()) {
            const int n = r.n();
            const int minimum = K == "MISOSEL"                                     ? 2
                                : K == "MGSPRNG" || K == "MGMASS" || K == "MGDAMP" ? 23
                                : K == "AMATRIX"                                   ? 9
                                : K == "MSHGLSP"                                   ? 82
                                : K == "MATERIAL"                                  ? 3
                                                                                   : 1;
            // MGSPRNG and MGMASS hold 21 terms from value 3, so they need 23 values as MGDAMP does:
            // with 21 or 22 the next record's words would be read as stiffness terms.
            if (n < minimum) {
                mat_fail(r, LPU, IERR, {"   Too few parameters given      : " + ed::I(n, 10)});
                return;
            }
            const int matno = K == "AMATRIX" ? r.iv(2) : r.iv(1);
            if (matno < 1) {
                mat_fail(r, LPU, IERR, {"   Illegal Material ID number : " + ed::I(matno, 10)});
                return;
            }
            if (const IdentifierFault f = identifier_fault(matno, IdentKind::material)) {
                mat_fail(r, LPU, IERR, {f.line, f.limit});
                return;
            }
            if (known.find(matno) > 0) {
                mat_fail(r, LPU, IERR, {"   Material number doubly defined       : " + ed::I(matno, 10)});
                return;
            }
            // a shim material adds one curve material after itself per stiffness the split keeps
            int need = 1;
            if (K == "MSHGLSP")
                for (int v : {5, 17, 28}) need += std::fabs(r.v(v)) > 1e-10 ? 1 : 0;
            if (k + need > NMA) { // a material the counting pass did not count has no row
                mat_fail(r, LPU, IERR, {"   Too many materials, the table holds : " + ed::I(NMA, 10)});
                return;
            }
            ++k;
            MEXMAT[k - 1] = matno;
            known.add(matno, k);
            double* row = TMAPA + static_cast<std::int64_t>(k - 1) * MXMAPR;
            auto copy = [&](int first, int count) {
                for (int i = 0; i < count; ++i) row[i] = r.v(first + i);
            };
            std::vector<double> v(static_cast<std::size_t>(n));
            for (int i = 1; i <= n; ++i) v[static_cast<std::size_t>(i - 1)] = r.v(i);
            if (K == "MISOSEL") {
                const bool plastic = r.iv(7) == 1;
                MATYP[k - 1] = plastic ? 1 : 10;
                copy(2, std::min(n - 1, plastic ? 7 : 5));
                const double rho = row[2];
                row[2] = row[6];
                row[3] = rho;
            } else if (K == "MGSPRNG" || K == "MGMASS" || K == "MGDAMP") {
                MATYP[k - 1] = K == "MGSPRNG" ? 5 : K == "MGMASS" ? 6 : 25;
                SYMBLK(row, &v[2], 1);
            } else if (K == "MISOPL") {
                if (n - 1 > MXMAPR) {
                    mat_fail(r, LPU, IERR, {"   Too may parameters given      : " + ed::I(n, 10)});
                    return;
                }
                MATYP[k - 1] = 2;
                copy(2, n - 1);
            } else if (K == "AMATRIX") {
                MATYP[k - 1] = 7;
                const int nodes = r.iv(4), rowlen = r.iv(5);
                const int rows = rowlen >= 1 ? (n - 8) / rowlen : 0;
                if (nodes < 1 || rows < 1) {
                    mat_fail(r, LPU, IERR, {"   Illegal parameters detected for ID   : " + ed::I(matno, 10)});
                    return;
                }
                if (4 * rows > MXMAPR - 11) {
                    mat_fail(r, LPU, IERR, {"   Too may parameters given      : " + ed::I(n, 10)});
                    return;
                }
                if (!AMATRIX_codes(r, rows, rowlen, e)) {
                    IERR = -1;
                    return;
                }
                row[0] = nodes;
                row[2] = rows;
                for (int j = 0; j < rows; ++j)
                    for (int i = 0; i < 4; ++i) row[11 + 4 * j + i] = r.v(9 + j * rowlen + i);
            } else if (K == "MSHGLSP") {
                if (r.iv(3) != 6 || r.iv(4) != 6) {
                    mat_fail(r, LPU, IERR, {"   Number of Dofs MUST be 6! Material   : " + ed::I(matno, 10)});
                    return;
                }
                const int before = IERR, was = k;
                SPRSPL(k, MEXMAT, MATYP, MXMAPR, TMAPA, &v[4], LPU, IERR);
                if (IERR != before) return; // a split number clashes with a material read before
                // the curve materials of the split are known numbers from here on
                for (int i = was + 1; i <= k; ++i) known.add(MEXMAT[i - 1], i);
            } else { // MATERIAL
                if (n - 2 > MXMAPR) {
                    mat_fail(r, LPU, IERR, {"   Too may parameters given      : " + ed::I(n, 10)});
                    return;
                }
                MATYP[k - 1] = r.iv(2);
                copy(3, n - 2);
            }
            // MISOSEL holds E, Poisson's ratio, density and yield stress in values 2, 3, 4 and 8
            const std::array<int, 4> pos = K == "MISOSEL" ? std::array<int, 4>{2, 3, 8, 4} : kMaterialValues;
            if (const std::string f = material_fault(r, MATYP[k - 1], row, pos); !f.empty()) {
                mat_fail(r, LPU, IERR, {f});
                return;
            }
        }
    }
    NFOUND = k;
    if (e != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
void PROGE1(const RecordStore& S, int& NGE, int MXGEPR, std::int32_t* MEXGEO, std::int32_t* MGETYP,
            double* TCRGEO, int LPU, int& IERR) {
    int k = 0;
    int e = 0;
    ZefRecords r(S, "PROGE1", LPU, e);
    auto fail = [&](std::initializer_list<std::string> lines) {
        for (const auto& l : lines) unit_write(LPU, l);
        IERR = -1;
    };
    for (const std::string_view K : kSesamSectionKinds) {
        if (!r.kind(K)) {
            IERR = -1;
            return;
        }
        while (r.next()) {
            const int n = r.n();
            const int geono = r.iv(1);
            if (geono < 1) {
                fail({" * ERROR   IN ROUTINE PROGE1 - INCORRECT GEOMETRY NO.", ed::I(geono, 10)});
                return;
            }
            // a general beam only where no other section record has defined the number
            if (K == "GBEAMG" && LOCINT(geono, MEXGEO, k) > 0) continue;
            if ((K == "GLSEC" && n < 5) || (K == "GBARM" && n < 4)) {
                fail({" * Too few parameters given for geo-no: " + ed::I(geono, 10)});
                return;
            }
            if (!section_values_fine(r, geono)) {
                IERR = -1;
                return;
            }
            if (k + 1 > NGE) {
                fail({" * ERROR   IN ROUTINE PROGE1 - NUMBER OF GEOMETRIES ",
                      "   COUNTED NOT EQUAL TOTAL NUMBER OF GEOMETRIES"});
                return;
            }
            ++k;
            MEXGEO[k - 1] = geono;
            double* g = TCRGEO + static_cast<std::int64_t>(k - 1) * MXGEPR;
            std::fill(g, g + MXGEPR, 0.0);
            auto copy = [&](int first, int count) {
                for (int i = 0; i < std::min(count, MXGEPR); ++i) g[i] = r.v(first + i);
            };
            if (K == "GPIPE") {
                // the wall is the thickness (value 4) or the inner diameter (value 2): a tube with
                // neither would be taken as a solid bar of its outer diameter
                if (n < 4 && !(r.v(2) > 0.0)) {
                    r.fail({"   Neither wall thickness (value 4) nor inner diameter (value 2) given",
                            "   For geometry ID               : " + ZefRecords::num(geono),
                            "   A solid bar is a GBARM record"});
                    IERR = -1;
                    return;
                }
                MGETYP[k - 1] = 1;
                copy(2, std::min(n - 1, 5));
            } else if (K == "GIORH") {
                MGETYP[k - 1] = 2;
                copy(2, std::min(n - 1, 11));
            } else if (K == "GBOX") {
                MGETYP[k - 1] = 3;
                copy(2, std::min(n - 1, 7));
            } else if (K == "GLSEC") {
                MGETYP[k - 1] = 5;
                const double hz = r.v(2), ty = r.v(3), by = r.v(4), tz = r.v(5);
                const int kk = n - 1 >= 7 ? r.iv(8) : 0;
                g[0] = kk != 0 ? ty / 2 : by - ty / 2;
                g[1] = kk != 0 ? by - ty / 2 : ty / 2;
                g[2] = g[3] = ty / 2;
                g[4] = hz;
                g[5] = tz;
                g[6] = ty;
                g[7] = 0.0;
                LSECSC(g, g + 8, LPU, IERR);
            } else if (K == "GBARM") {
                MGETYP[k - 1] = 3;
                const double b = (r.v(3) + r.v(4)) / 2;
                g[0] = r.v(2);
                g[1] = 0.49 * b;
                g[2] = g[3] = 0.49 * r.v(2);
                g[4] = b;
                g[5] = r.v(5);
                g[6] = r.v(6);
            } else if (K == "GBEAMG") {
                MGETYP[k - 1] = 4;
                copy(3, std::min(n - 1, 10));
            } else { // GELTH
                MGETYP[k - 1] = 10;
                copy(2, std::min(n - 1, 1));
            }
        }
    }
    NGE = std::min(NGE, k);
    if (e != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
void PROECC(const RecordStore& S, int NECC, std::int32_t* MEXECC, double* ECC, int LPU, int& IERR) {
    int e = 0;
    ZefRecords r(S, "PROECC", LPU, e);
    if (NECC <= 0) return;
    if (!r.kind("GECCEN")) {
        IERR = -1;
        return;
    }
    int k = 0;
    while (k < NECC && r.next()) {
        const int eccno = r.iv(1);
        if (eccno < 1) {
            unit_write(LPU, " * ERROR   IN ROUTINE PROECC - INCORRECT ECCENTRICITY NO.");
            unit_write(LPU, ed::I(eccno, 10));
            IERR = -1;
            return;
        }
        ++k;
        MEXECC[k - 1] = eccno;
        for (int j = 0; j < 3; ++j) ECC[9 * (k - 1) + j] = r.v(2 + j);
    }
    if (k < NECC) {
        unit_write(LPU, " * ERROR   IN ROUTINE PROECC - LINE(S) \"GECCEN  \" MISSING");
        IERR = -1;
    }
    if (e != 0) IERR = -1; // a value the record cursor refused (its lines written)
}

// --------------------------------------------------------------------------------------------------
void PRONOD(const RecordStore& S, int NNP, std::int32_t* MNPEX, double* TCOORD, int LPU, int& IERR) {
    constexpr double kUnset = 9.99e20;
    std::fill(TCOORD, TCOORD + 3 * static_cast<std::int64_t>(NNP), kUnset);
    std::fill(MNPEX, MNPEX + NNP, 0);
    int e = 0;
    ZefRecords r(S, "PRONOD", LPU, e);
    auto fail = [&](std::initializer_list<std::string> lines) {
        lines_then_error(LPU, "PRONOD", lines, IERR, false, r.pos());
    };
    if (!r.kind("GNODE")) {
        IERR = -1;
        return;
    }
    struct {
        int pos = 0, node = 0;
        double ndof = 0.0, codes = 0.0;
    } first_other;
    int other_freedoms = 0; // GNODE records with other degrees of freedom than the six
    int k = 0;
    for (; k < NNP && r.next(); ++k) {
        const int nodex = r.iv(1), node = r.iv(2);
        if (node < 1 || node > NNP)
            return fail({"   Incorrect internal node number: " + ed::I(node, 10),
                         "   for node with external number : " + ed::I(nodex, 10)});
        // external numbers below 1 mean "none" (0) or a duplicate's own place (negative) elsewhere
        if (nodex < 1)
            return fail({"   Error during read of *GNODE   *  input: ",
                         "   Illegal external node number: " + ed::I(nodex, 10),
                         "   for node with internal number : " + ed::I(node, 10)});
        if (const IdentifierFault f = identifier_fault(nodex, IdentKind::node))
            return fail({"   Error during read of *GNODE   *  input: ", f.line, f.limit});
        if (MNPEX[node - 1] != 0)
            return fail({"   Internal node number defined twice    : " + ed::I(node, 10),
                         "   External number, (second time occur.) : " + ed::I(nodex, 10)});
        MNPEX[node - 1] = nodex;
        // the node's degrees of freedom and their codes: every node of the model has all six, so
        // another count or set of codes is not what the model will do
        if ((r.n() >= 3 && r.v(3) != 6.0) || (r.n() >= 4 && r.v(4) != 123456.0)) {
            if (other_freedoms == 0) first_other = {r.pos(), nodex, r.v(3), r.v(4)};
            ++other_freedoms;
        }
    }
    if (other_freedoms > 0) {
        const std::string lines[] = {
            "",
            "   Warning during read of *GNODE   *  input: ",
            "   Node" + ed::I(first_other.node, 10) + ": degrees of freedom " +
                ed::cfmt("%.10g", first_other.ndof) + ", codes " + ed::cfmt("%.10g", first_other.codes),
            "   Every node has the six degrees of freedom 123456: values 3 and 4 are not used",
            "   GNODE records with other freedoms:" + ed::I(other_freedoms, 8) + " (the first is named here)",
            record_place(first_other.pos)};
        listing_and_screen(LPU, lines);
    }
    if (k < NNP) return fail({"   Line(s) \"GNODE   \"  missing"});
    if (!r.kind("GCOORD")) {
        IERR = -1;
        return;
    }
    for (k = 0; k < NNP && r.next(); ++k) {
        const int node = r.iv(1);
        // a node and its three coordinates: a missing one would be taken as 0 without a word
        if (r.n() < 4)
            return fail({"   Error during read of *GCOORD  *  input: ",
                         "   Too few parameters given      : " + ed::I(r.n(), 10),
                         "   A GCOORD record is a node and its three coordinates"});
        if (node < 1 || node > NNP) return fail({"   Incorrect internal node number: " + ed::I(node, 10)});
        double* c = TCOORD + 3 * (node - 1);
        if (c[0] < 0.99 * kUnset || c[1] < 0.99 * kUnset || c[2] < 0.99 * kUnset)
            return fail(
                {"   Doubly defined coordinate for node : " + ed::I(MNPEX[node - 1], 10) + ed::I(node, 10)});
        if (std::string f = r.range_fault(2, 4, ValueKind::Length); !f.empty())
            return fail({"   Error during read of *GCOORD  *  input: ", f,
                         "   For node number               : " + ed::I(MNPEX[node - 1], 10)});
        for (int j = 0; j < 3; ++j) c[j] = r.v(2 + j);
    }
    if (k < NNP) return fail({"   Line(s) \"GCOORD  \"  missing"});
    if (e != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
namespace {

// Nodes of an element type as its GELMNT1 record gives them (type 70: from the record length);
// 0 for an unknown type.
int type_nodes(int type, int n) {
    switch (type) {
    case kBeamType:
    case kTwoNodeSpringType:
    case kBeamSpringType:
    case kTwoNodeBeamType:
    case kCurvedBeamType:
        return 2;
    case kSpringToGroundType:
    case kNonlinearSpringToGroundType:
    case kSpudcanType:
    case kMassElementType:
    case kOneNodeElementType:
        return 1;
    case kPlateType:
    case kQuadShellType:
        return 4;
    case kTriShellType:
        return 3;
    case kSixNodeShellType:
        return 6;
    case kEightNodeShellType:
        return 8;
    case kGeneralMatrixType:
        return n - 4;
    default:
        return 0;
    }
}

// Warns, once per kind in a model, of a reference of GELREF1 that no reading takes: values 3 to 8
// (additional data, integration, mass integration, strain, stress and stress-output points: records
// this program does not read, so the element keeps its own) given other than 0, and a local system
// given per node (TRANSNO below 0: the element takes no local system and its list is not read). The
// model is read as before; the warning says that what the reference asks for does not happen.
void unused_references(ZefRecords& r, int ELEMENT, int TRANSNO, bool* WARNED, int LPU) {
    static constexpr const char* kNames[6] = {"ADDNO", "INTNO", "MINTNO", "STRANO", "STRENO", "STREPONO"};
    static constexpr const char* kWhat[6] = {"additional element data", "integration points",
                                             "mass integration points", "strain points",
                                             "stress points",           "stress output points"};
    auto warn = [&](const std::string& given, const std::string& why) {
        unit_write(LPU, " *** WARNING in routine PROELM - GELREF1 of element (external)" +
                            ed::I(ELEMENT, 10) + " gives " + given);
        unit_write(LPU, "     " + why + " (said once for all elements)");
        r.write_place();
    };
    for (int k = 0; k < 6; ++k) {
        const int ref = r.iv(3 + k);
        if (ref == 0 || WARNED[k]) continue;
        WARNED[k] = true;
        warn(std::string(kNames[k]) + ed::I(ref, 10) + " (value" + ed::I(3 + k, 2) + ", " + kWhat[k] + ")",
             "no record of this program gives " + std::string(kWhat[k]) + ": the reference is not used");
    }
    if (TRANSNO < 0 && !WARNED[6]) {
        WARNED[6] = true;
        warn("TRANSNO" + ed::I(TRANSNO, 10) + " (a local system per node)",
             "a local system per node is not read: the element takes no local system");
    }
}

} // namespace

void PROELM(const RecordStore& S, int NEL, int NNP, int NWMNPC, std::int32_t* MELEX, std::int32_t* MELTYP,
            std::int32_t* MELMAT, std::int32_t* MELGEO, std::int32_t* MELLOC, std::int32_t* MPMNPC,
            std::int32_t* MNPC, std::int32_t* MELECC, std::int32_t* NBOUN, int LPU, int& IERR) {
    int at = 0; // the record failed
    auto fail = [&](std::initializer_list<std::string> lines) {
        lines_then_error(LPU, "PROELM", lines, IERR, true, at);
    };
    const int id = record_id("GELMNT1");
    // -- first pass: type and nodes of every element --
    MPMNPC[0] = 1;
    for (int e = 1; e <= NEL; ++e) {
        int pos = 0;
        FNDRCW(id, e, S.IDFRST, S.IDLAST, S.RW, pos);
        if (pos == 0)
            return fail({" * ERROR   in routine PROELM -  \"GELMNT1 \" missing",
                         "   Expected element number (internal) :" + ed::I(e, 10)});
        at = pos;
        RecordCursor rec = RecordCursor::at(S, pos, LPU, IERR);
        const int n = rec.n();
        const int type = rec.integer(3);
        const int nn = type_nodes(type, n);
        if (nn <= 0)
            return fail(
                {" * ERROR   in routine PROELM - Incorrect el. type no." + ed::I(e, 10) + ed::I(type, 10)});
        if (MPMNPC[e - 1] - 1 + nn > NWMNPC) // more nodes than the node list was booked for
            return fail({"   Too many element nodes, the node list holds : " + ed::I(NWMNPC, 10)});
        MELEX[e - 1] = rec.integer(1);
        if (MELEX[e - 1] < 1)
            return fail({"   Error during read of *GELMNT1 *  input: ",
                         "   Illegal element ID number    : " + ed::I(MELEX[e - 1], 10),
                         "   Element number (internal)    : " + ed::I(e, 10)});
        if (const IdentifierFault f = identifier_fault(MELEX[e - 1], IdentKind::element))
            return fail({"   Error during read of *GELMNT1 *  input: ", f.line, f.limit});
        MELTYP[e - 1] = type == kCurvedBeamType ? kBeamType : type;
        MPMNPC[e] = MPMNPC[e - 1] + nn;
        for (int j = 0; j < nn; ++j) {
            const int node = type == kCurvedBeamType ? rec.integer(5 + 2 * j) : rec.integer(5 + j);
            if (node < 1 || node > NNP)
                return fail({"   Illegal element node number" + ed::I(e, 10) + ed::I(node, 10)});
            MNPC[MPMNPC[e - 1] - 1 + j] = node;
        }
        if (type == kSpringToGroundType || type == kNonlinearSpringToGroundType || type == kSpudcanType)
            for (int j = 0; j < 6; ++j) NBOUN[6 * (MNPC[MPMNPC[e - 1] - 1] - 1) + j] = 5;
    }
    // -- second pass: references of every element --
    int e1 = 0;
    ZefRecords r(S, "PROELM", LPU, e1);
    if (!r.kind("GELREF1")) {
        IERR = -1;
        return;
    }
    int count = 0;
    bool warned[7] = {}; // the kinds of unused reference already said
    for (; count < NEL && r.next(); ++count) {
        at = r.pos();
        const int e = r.iv(1);
        if (e < 1 || e > NEL)
            return fail(
                {" Error during read of GELREF1  ", " Illegal element number (internal) :" + ed::I(e, 10)});
        const int matno = r.iv(2);
        if (matno < 1) return fail({" * ERROR   in routine PROELM - Incorrect material no." + ed::I(e, 10)});
        const int type = MELTYP[e - 1];
        const int nn = MPMNPC[e] - MPMNPC[e - 1];
        const int expect = type == kBeamType || type == kTwoNodeSpringType || type == kBeamSpringType ||
                                   type == kTwoNodeBeamType
                               ? 2
                           : type == kSpringToGroundType || type == kSpudcanType ||
                                   type == kOneNodeElementType || type == kMassElementType ||
                                   type == kNonlinearSpringToGroundType
                               ? 1
                           : type == kPlateType || type == kQuadShellType ? 4
                           : type == kTriShellType                        ? 3
                           : type == kSixNodeShellType                    ? 6
                           : type == kEightNodeShellType                  ? 8
                                                                          : nn;
        if (nn != expect) return fail({" Element type and NENOD mis-match " + ed::I(e, 10)});
        // Twelve values lead: element, material, six not used here, section, fixation, eccentricity
        // and local system. A record of fewer was written for another layout (four unused values
        // instead of six moves the section into a material's place): its numbers cannot be read as
        // meant, and taking them would build another model.
        if (r.n() < 12)
            return fail({" Error during read of GELREF1  ",
                         "   Element (internal)" + ed::I(e, 10) + " gives" + ed::I(r.n(), 4) +
                             " values: GELREF1 takes 12 (element, material, six values not used,",
                         "   section, fixation, eccentricity, local system), then one value per node for"
                         " each of the first three given negative"});
        const int geono = r.iv(9), fixno = r.iv(10), eccno = r.iv(11), transno = r.iv(12);
        unused_references(r, MELEX[e - 1], transno, warned, LPU);
        // the per-node lists follow value 12; a record too short for them would lend the next
        // record's words as references
        const int lists = (geono < 0) + (fixno < 0) + (eccno < 0);
        // a record longer than its lists and a local-system list, filled to whole lines of four,
        // holds values no reading can place
        const int most = (12 + (lists + (transno < 0)) * nn + 3) / 4 * 4;
        if (r.n() > most)
            return fail(
                {" Error during read of GELREF1  ",
                 "   Element (internal)" + ed::I(e, 10) + " gives" + ed::I(r.n(), 4) +
                     " values where its section, fixation and eccentricity take at most" + ed::I(most, 4),
                 "   GELREF1 takes 12 (element, material, six values not used, section, fixation,",
                 "   eccentricity, local system), then one value per node for each of them given negative"});
        if (lists > 0 && r.n() < 12 + lists * nn)
            return fail({" Error during read of GELREF1  ",
                         "   Too few parameters given      : " + ed::I(r.n(), 10),
                         " Element number (internal) :" + ed::I(e, 10)});
        int p = 13;
        if (geono >= 0) {
            MELGEO[e - 1] = geono;
        } else {
            // A member takes one section: a list of different sections per node would describe a
            // tapered member, which the program does not build, and taking one of them silently
            // gave a member as stiff as its end section alone.
            for (int j = 1; j < nn; ++j)
                if (r.iv(p + j) != r.iv(p))
                    return fail(
                        {" Error during read of GELREF1  ",
                         "   Element" + ed::I(MELEX[e - 1], 10) + " gives the sections" + ed::I(r.iv(p), 10) +
                             " and" + ed::I(r.iv(p + j), 10) + " at its nodes:",
                         "   a member has one section; give it one, or split the member where the section"
                         " changes"});
            MELGEO[e - 1] = r.iv(p + nn - 1);
            p += nn;
        }
        if (fixno < 0) p += nn; // fixations are not used
        for (int j = 0; j < nn; ++j) MELECC[MPMNPC[e - 1] - 1 + j] = eccno >= 0 ? eccno : r.iv(p + j);
        if (eccno < 0) p += nn;
        MELLOC[e - 1] = transno >= 1 ? transno : 0;
        MELMAT[e - 1] = matno;
        if (type == kTwoNodeBeamType) {
            MELTYP[e - 1] = kBeamType;
            if (geono == 0) MELGEO[e - 1] = MELGEO[0];
            MELLOC[e - 1] = 0;
        }
    }
    at = 0; // a missing record is in no line
    if (count < NEL)
        return fail(
            {" GELREF1 packet missing     ", " Expected element number (internal) :" + ed::I(count + 1, 10)});
    if (e1 != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
void SesMas2Nod(int NEL, const std::int32_t* MELTYP, const std::int32_t* MELMAT, const std::int32_t* MNPC,
                const std::int32_t* MPMNPC, int NMA, const std::int32_t* MEXMAT, const std::int32_t* MATYP,
                int MXMAPR, const double* TMAPA, double* TNMASS, int LPU, int& IERR) {
    LazyNumberIndex materials(MEXMAT, NMA); // a mass element has a material of its own, often
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kMassElementType) continue;
        const int m = materials.find(MELMAT[e - 1]);
        if (m == 0 || MATYP[m - 1] != 6) {
            unit_write(LPU, "");
            unit_write(LPU, "*** ERROR IN SesMas2Nod  ***");
            IERR = -1;
            return;
        }
        const double* row = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR;
        const int node = MNPC[MPMNPC[e - 1] - 1];
        for (int j = 0; j < 6; ++j) TNMASS[6 * (node - 1) + j] += row[7 * j];
    }
}

// --------------------------------------------------------------------------------------------------
void PROBOU(const RecordStore& S, int NNP, std::int32_t* NBOUN, int LPU, int& IERR) {
    int e = 0;
    ZefRecords r(S, "PROBOU", LPU, e);
    if (!r.kind("BNBCD")) {
        IERR = -1;
        return;
    }
    while (r.next()) {
        const int node = r.iv(1);
        if (node < 1 || node > NNP) {
            lines_then_error(LPU, "PROBOU",
                             {" * ERROR   in routine PROBOU - incorrect np no." + ed::I(node, 10)}, IERR,
                             false, r.pos());
            return;
        }
        // the six codes are values 3-8: a record for another count of freedoms holds other values
        if (const int ndof = r.iv(2); ndof != 6) {
            lines_then_error(
                LPU, "PROBOU",
                {" * ERROR   in routine PROBOU - number of degrees of freedom must be 6 :" + ed::I(ndof, 10),
                 "   Node    Number (internal)          : " + ed::I(node, 10)},
                IERR, false, r.pos());
            return;
        }
        std::int32_t* b = NBOUN + 6 * (node - 1);
        const bool has = std::any_of(b, b + 6, [](int c) { return c != 0; });
        const bool spring = std::any_of(b, b + 6, [](int c) { return c == 5; });
        if (has && !spring) {
            lines_then_error(LPU, "PROBOU",
                             {" Boundary Condition Doubly Defined for node: " + ed::I(node, 10)}, IERR, false,
                             r.pos());
            return;
        }
        for (int j = 0; j < 6; ++j) {
            const int fix = r.iv(3 + j);
            if (fix != 0) b[j] = fix;
        }
    }
    if (e != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
void PROTRA(const RecordStore& S, int NLC, std::int32_t* MEXLOC, double* ZLOC, int NTRANS,
            std::int32_t* MEXTRA, double* RNTRAN, int LPU, int& IERR) {
    std::fill(MEXLOC, MEXLOC + NLC, 0);
    std::fill(ZLOC, ZLOC + 3 * static_cast<std::int64_t>(NLC), 0.0);
    std::fill(MEXTRA, MEXTRA + NTRANS, 0);
    std::fill(RNTRAN, RNTRAN + 9 * static_cast<std::int64_t>(NTRANS), 0.0);
    int e = 0;
    ZefRecords r(S, "PROTRA", LPU, e);
    struct Kind {
        const char* ident;
        int cap, minimum, width;
        std::int32_t* mex;
        double* rows;
        const char* illegal;
        const char* doubly;
    };
    const Kind kinds[2] = {{"GUNIVEC", NLC, 2, 3, MEXLOC, ZLOC,
                            "   Illegal Unit-Vector ID number : ", "   Unit-Vector is doubly defined    : "},
                           {"BNTRCOS", NTRANS, 10, 9, MEXTRA, RNTRAN,
                            "   Illegal Node-Trans  ID number : ", "   Node-Trans  is doubly defined    : "}};
    for (const Kind& kd : kinds) {
        if (kd.cap <= 0) continue;
        if (!r.kind(kd.ident)) {
            IERR = -1;
            return;
        }
        NumberIndex seen; // the numbers of kd.mex(1..k), as a search of them would find them
        for (int k = 0; k < kd.cap && r.next(); ++k) {
            const int n = r.n(), no = r.iv(1);
            auto fail = [&](const std::string& l) {
                lines_then_error(LPU, "PROTRA", {"   Error during read of *" + r.ident() + "*  input: ", l},
                                 IERR);
            };
            if (n < kd.minimum) return fail("   Too few parameters given      : " + ed::I(n, 10));
            if (no < 1) return fail(kd.illegal + ed::I(no, 10));
            if (!seen.add(no, k + 1)) return fail(kd.doubly + ed::I(no, 10));
            kd.mex[k] = no;
            for (int j = 0; j < kd.width; ++j) kd.rows[kd.width * k + j] = r.v(2 + j);
        }
    }
    if (e != 0) IERR = -1;
}

// --------------------------------------------------------------------------------------------------
void SESLOA(const RecordStore& S, const LoadCaseTables& T, const LoadedStructure& M, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int NLDCS = T.NLDCS, NNPLOA = T.NNPLOA, NELLOA = T.NELLOA, MXTPEL = T.MXTPEL;
    std::int32_t *MEXLOA = T.MEXLOA, *MLOTYP = T.MLOTYP;
    double *CLOADI = T.NODE, *DLOADI = T.LINE, *GLOADI = T.VOLUME, *TEMPI = T.TEMPI;
    const int NNP = M.NNP, NEL = M.NEL;
    const std::int32_t *MELTYP = M.MELTYP, *MNPC = M.MNPC, *MPMNPC = M.MPMNPC, *MELECC = M.MELECC;
    const double *TCOORD = M.TCOORD, *ECC = M.ECC;
    const std::int64_t rn = 6LL * NNPLOA, re = 6LL * NELLOA, rt = static_cast<std::int64_t>(MXTPEL) * NELLOA;
    std::fill(MEXLOA, MEXLOA + NLDCS, 0);
    std::fill(CLOADI, CLOADI + rn * NLDCS, 0.0);
    std::fill(DLOADI, DLOADI + re * NLDCS, 0.0);
    std::fill(GLOADI, GLOADI + 3LL * NLDCS, 0.0);
    std::fill(TEMPI, TEMPI + rt * NLDCS, 0.0);
    int ncase = 0;
    ZefRecords r(S, "SESLOA", LPU, IERR);
    auto fail = [&](std::initializer_list<std::string> l) { return r.fail(l); };
    // -- the row of the record's load case: its own number; a number beyond the tables has no row --
    auto lcase = [&](int& llc) {
        llc = r.iv(1);
        if (llc < 1 || llc > NLDCS) return fail({"   Illegal Loadcase ID number : " + ed::I(llc, 10)});
        if (LOCINT(llc, MEXLOA, ncase) == 0) MEXLOA[ncase++] = llc;
        return true;
    };
    auto node_ok = [&](int node) {
        if (node < 1 || node > std::min(NNP, NNPLOA))
            return fail({"   Illegal Node  ID number : " + ed::I(node, 10)});
        return true;
    };
    auto elem_ok = [&](int el, const char* text) {
        if (el < 1 || el > std::min(NEL, NELLOA)) return fail({text + ed::I(el, 10)});
        return true;
    };
    auto complex_warning = [&]() {
        unit_write(LPU, " * Warning in routine SESLOA - complex loadspecified");
        unit_write(LPU, "   only real component of forces are read");
        r.write_place();
    };
    auto line_load = [&](int el, double L, int k, const double* pos, const double* val, double* out) {
        double fint[12];
        LDCONV(L, k, pos, val, 1, fint, out, LPU, IERR);
        (void)el;
        return IERR == 0;
    };
    const char* noel = "   Nonexisiting  Element ID number : ";
    int llc = 0;
    // -- BNLOAD: nodal loads --
    if (!r.kind("BNLOAD")) return;
    while (r.next()) {
        if (!lcase(llc)) return;
        const int node = r.iv(5);
        if (r.n() < 12)
            return (void)fail({"   Too few parameters given      : " + ed::I(r.n(), 10),
                               "   Load Case Number                   : " + ed::I(llc, 10),
                               "   Node    Number (internal)          : " + ed::I(node, 10)});
        if (!node_ok(node) || !r.values_fine(7, 12)) return;
        // values 7-12 are the node's six components: a record for another count of freedoms holds
        // other values there (a complex one: the real parts first, its imaginary parts not read)
        if (const int ndof = r.iv(6); ndof != 6)
            return (void)fail({"   Number of degrees of freedom must be 6 : " + ed::I(ndof, 10),
                               "   Load Case Number                   : " + ed::I(llc, 10),
                               "   Node    Number (internal)          : " + ed::I(node, 10)});
        if (r.iv(3) == 1) complex_warning();
        // the load type has no use here: every nodal load keeps its direction (the program's own
        // load files write 1); another value was meant for a kind of load this reader does not make
        if (const double lotyp = r.v(2); lotyp != 0.0 && lotyp != 1.0) {
            unit_write(LPU, " * Warning in routine SESLOA - load type" + ed::E(lotyp, 14, 5, 3, 1) +
                                " of a BNLOAD is not used:");
            unit_write(LPU, "   the load keeps its direction (load types 0 and 1 alike)");
            r.write_place();
        }
        for (int j = 0; j < 6; ++j) CLOADI[rn * (llc - 1) + 6 * (node - 1) + j] += r.v(7 + j);
    }
    // -- BELOAD1: beam line loads, partial ones turned into full-length intensities --
    if (!r.kind("BELOAD1")) return;
    while (r.next()) {
        if (!lcase(llc)) return;
        const int el = r.iv(5);
        if (!elem_ok(el, noel)) return;
        if (r.n() < 15)
            return (void)fail({"   Too few parameters given      : " + ed::I(r.n(), 10),
                               "   Load Case Number                   : " + ed::I(llc, 10),
                               "   Element Number (internal)          : " + ed::I(el, 10)});
        if (!r.values_fine(6, 7) || !r.values_fine(10, 15)) return;
        double q[6];
        for (int j = 0; j < 6; ++j) q[j] = r.v(10 + j);
        const double l1 = r.v(6), l2 = r.v(7);
        if (l1 + l2 > 1e-10) {
            double L = 0.0;
            if (r.iv(4) != 0) {
                // the length between the first two nodes: an element with one node has no second
                if (MPMNPC[el] - MPMNPC[el - 1] < 2)
                    return (void)fail(
                        {"   Partial line load on an element without two nodes : " + ed::I(el, 10)});
                const int a = MNPC[MPMNPC[el - 1] - 1], b = MNPC[MPMNPC[el - 1]];
                L = DISTPP(TCOORD + 3 * (a - 1), TCOORD + 3 * (b - 1));
            } else {
                LENT15(el, L, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, 9, LPU, IERR);
                if (IERR != 0) return;
            }
            const double pos[2] = {l1, L - l2};
            double out[6];
            if (!line_load(el, L, 2, pos, q, out)) return;
            std::copy(out, out + 6, q);
        }
        for (int j = 0; j < 6; ++j) DLOADI[re * (llc - 1) + 6 * (el - 1) + j] += q[j];
    }
    // -- BGRAV: gravity --
    if (!r.kind("BGRAV")) return;
    while (r.next()) {
        if (!lcase(llc)) return;
        if (r.n() < 7) return (void)r.too_few();
        if (!r.values_fine(5, 7)) return;
        for (int j = 0; j < 3; ++j) GLOADI[3 * (llc - 1) + j] += r.v(5 + j);
    }
    // -- BEUSLO: surface pressures at the element's corners --
    if (!r.kind("BEUSLO")) return;
    while (r.next()) {
        if (r.n() < 2) return (void)r.too_few();
        if (!lcase(llc)) return;
        const int el = r.iv(5);
        if (!elem_ok(el, "   Illegal Element ID number : ")) return;
        // only plates and shells take surface loads: on a beam the pressures would become its line
        // load, on other elements they would be lost
        if (!takes_surface_loads(MELTYP[el - 1]))
            return (void)fail({"   Element is no plate or shell : " + ed::I(el, 10)});
        const int lotyp = std::abs(r.iv(2)), ndof = r.iv(6);
        double p[4] = {};
        if (lotyp == 1 && (ndof == 4 || ndof == 8 || ndof == 3 || ndof == 6)) {
            const int step = ndof == 8 || ndof == 6 ? 2 : 1, given = ndof == 3 || ndof == 6 ? 3 : 4;
            for (int j = 0; j < given; ++j) p[j] = r.v(9 + step * j);
            if (given == 3) p[3] = (p[0] + p[1] + p[2]) / 3;
        } else if (lotyp == 2 && ndof == 12) {
            for (int j = 0; j < 4; ++j) p[j] = r.v(9 + 3 * j + 2);
        } else if (lotyp != 1 && lotyp != 2) {
            return (void)fail(
                {"    Only lotyp=-1, non-conservative     ", "      normal pressure available         "});
        } else { // a count of values the corners cannot be taken from: the load would be lost unseen
            return (void)fail({"   Illegal number of load values NDOF : " + ed::I(ndof, 10)});
        }
        if (r.n() < 8 + ndof) return (void)r.too_few(); // the pressures must be in the record
        if (!r.values_fine(9, 8 + ndof)) return;
        for (int j = 0; j < 4; ++j) DLOADI[re * (llc - 1) + 6 * (el - 1) + j] += p[j];
        MLOTYP[static_cast<std::int64_t>(NELLOA) * (llc - 1) + el - 1] = MELTYP[el - 1] == kPlateType ? 1 : 2;
    }
    // -- BNWALO: nodal loads given as a count of components --
    if (!r.kind("BNWALO")) return;
    while (r.next()) {
        if (!lcase(llc)) return;
        const int node = r.iv(2);
        const int cnt = std::min(r.iv(4), 6);
        if (r.n() < 5 || r.n() < cnt + 4) return (void)r.too_few();
        if (!node_ok(node) || !r.values_fine(5, 4 + cnt)) return;
        if (r.iv(3) == 1) complex_warning();
        for (int j = 0; j < cnt; ++j) CLOADI[rn * (llc - 1) + 6 * (node - 1) + j] += r.v(5 + j);
    }
    // -- BEWALO1: station-wise beam loads --
    if (!r.kind("BEWALO1")) return;
    while (r.next()) {
        if (!lcase(llc)) return;
        const int el = r.iv(2);
        if (!elem_ok(el, noel)) return;
        const int k = r.iv(4);
        if (k < 1 || r.n() < 4LL * k + 5) return (void)r.too_few();
        if (!r.values_fine(5, 5 + 4 * k)) return;
        if (r.iv(3) == 1) complex_warning();
        std::vector<double> pos(static_cast<std::size_t>(k)), val(3 * static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i) pos[static_cast<std::size_t>(i)] = r.v(6 + i);
        for (int i = 0; i < 3 * k; ++i) val[static_cast<std::size_t>(i)] = r.v(6 + k + i);
        double out[6];
        if (!line_load(el, r.v(5), k, pos.data(), val.data(), out)) return;
        for (int j = 0; j < 6; ++j) DLOADI[re * (llc - 1) + 6 * (el - 1) + j] += out[j];
    }
    // -- BEISTE: element temperatures --
    if (!r.kind("BEISTE")) return;
    while (r.next()) {
        if (r.n() < 8) return (void)r.too_few();
        if (!lcase(llc)) return;
        const int el = r.iv(5);
        if (!elem_ok(el, noel)) return;
        if (r.iv(6) >= 3) continue;
        // the mean of two temperatures needs the second: without it half the temperature was taken
        if (r.iv(4) == 2 && r.n() < 9) return (void)r.too_few();
        const double t = r.iv(4) == 2 ? (r.v(8) + r.v(9)) / 2 : r.v(8);
        TEMPI[rt * (llc - 1) + static_cast<std::int64_t>(MXTPEL) * (el - 1)] += t;
    }
}

// --------------------------------------------------------------------------------------------------
void REDSES(std::int32_t* IW, double* RW, const RecordStore& S, int NNPGEN, int NELGEN, int NMAGEN,
            int& NMASND, int LPU, int& IERR) {
    SizCtl& z = SIZCTL;
    int e = 0;
    // Every array named here is booked by the catalogue (MSTRU and ICFILE by the driver): a missing
    // one is a fault of the program. Views are taken at each use, since the combination books and
    // releases scratch arrays.
    auto iv = [&](const char* name) { return ar_ref<std::int32_t>(IW, RW, name); };
    auto rv = [&](const char* name) { return ar_ref<double>(IW, RW, name); };
    auto ip = [&](const char* name) { return iv(name).data(); };
    auto rp = [&](const char* name) { return rv(name).data(); };
    std::int32_t* mstru = ip("MSTRU");
    const int nmaprj = GTSTRU(mstru, key::NmaPrJnt, LPU, e);
    const int nnploa = GTSTRU(mstru, key::NNPLOA, LPU, e), nelloa = GTSTRU(mstru, key::NELLOA, LPU, e);
    const int nnp = z.NNP - z.NSURNP - z.NJNTNP - NNPGEN;
    const int nel = z.NEL - z.NSHELL - z.NJNTNP - NELGEN;
    int nge = z.NGE - z.NJNTNP;
    const int nma = z.NMA - nmaprj * z.NJOINT - NMAGEN;
    const int necc = z.NECC - z.NOLBRA;
    const int mxmapr = MAXDIM.MXMAPR, mxgepr = MAXDIM.MXGEPR;
    auto stop = [&]() {
        if (IERR == 0 && e == 0) return false;
        unit_write(LPU, " * ERROR   IN ROUTINE REDSES -  ");
        IERR = -1;
        return true;
    };
    // -- materials, sections, eccentricities, masses, general-matrix data --
    int nfound = 0;
    SESMAT(S, nma, mxmapr, ip("MEXMAT"), ip("MATYP"), rp("TMAPA"), nfound, LPU, IERR);
    if (stop()) return;
    PROGE1(S, nge, mxgepr, ip("MEXGEO"), ip("MGETYP"), rp("TCRGEO"), LPU, IERR);
    if (stop()) return;
    z.NGE = nge + z.NJNTNP;
    PROECC(S, necc, ip("MEXECC"), rp("ECC"), LPU, IERR);
    if (stop()) return;
    fill_first(rv("TNMASS"), 6LL * nnp, 0.0);
    NMASND = 0;
    PROMAS(S, ip("MPMASS"), rp("TNMASS"), MAXDIM.MXADPR, rp("ADMA"), rp("TCOORD"), NMASND, ip("MELADD"), nel,
           nnp, ip("MNPC"), ip("MPMNPC"), LPU, IERR);
    if (stop()) return;
    if (z.NAMD > 0) {
        PROAMD(z.NAMD, S, z.NEL70, nfound, iv("MEXMAT"), iv("MATYP"), MAXDIM.MXCATP, mxmapr, iv("MPTAMD"),
               rv("TMAPA"), rv("TAMD"), LPU, IERR);
        if (stop()) return;
    }
    // -- nodes, elements, masses at nodes, boundary codes --
    PRONOD(S, nnp, ip("MNPEX"), rp("TCOORD"), LPU, IERR);
    if (stop()) return;
    fill_first(iv("NBOUN"), 6LL * nnp, 0);
    PROELM(S, nel, nnp, z.NWMNPC, ip("MELEX"), ip("MELTYP"), ip("MELMAT"), ip("MELGEO"), ip("MELLOC"),
           ip("MPMNPC"), ip("MNPC"), ip("MELECC"), ip("NBOUN"), LPU, IERR);
    if (stop()) return;
    SesMas2Nod(nel, ip("MELTYP"), ip("MELMAT"), ip("MNPC"), ip("MPMNPC"), nfound, ip("MEXMAT"), ip("MATYP"),
               mxmapr, rp("TMAPA"), rp("TNMASS"), LPU, IERR);
    if (stop()) return;
    NMASND = 0;
    MKNMAS(rv("TNMASS"), nnp, iv("MPMASS"), NMASND);
    PROBOU(S, nnp, ip("NBOUN"), LPU, IERR);
    if (stop()) return;
    if (RecordCursor::count(S, "SUBSTRU") == 0) IREPLC(ip("NBOUN"), 6 * nnp, 4, 0);
    // -- loads: eccentricities as positions in a scratch copy for the load readers --
    const Ref1<std::int32_t> melecc = iv("MELECC");
    std::vector<std::int32_t> eccpos(melecc.at(1), melecc.at(z.NWMNPC + 1));
    int ipos = 0;
    EXTINT(z.NWMNPC, eccpos.data(), ip("MEXECC"), necc, ipos, LPU, IERR);
    if (stop()) return;
    const int nldcs = z.NLDCS;
    double* cloadi = rv("CLOADI").at(6LL * nnploa + 1); // block 0 is the current load vector
    double* dloadi = rv("DLOADI").at(6LL * nelloa + 1);
    double* tempi = rv("TEMPI").at(static_cast<std::int64_t>(z.MXTPEL) * nelloa + 1);
    const LoadCaseTables tables{.NLDCS = nldcs,
                                .MEXLOA = ip("MEXLOA"),
                                .MLOTYP = ip("MLOTYP"),
                                .NNPLOA = nnploa,
                                .NELLOA = nelloa,
                                .NODE = cloadi,
                                .LINE = dloadi,
                                .SURFACE = dloadi, // the ZEF records' surface loads join the line loads
                                .VOLUME = rp("GLOADI"),
                                .MXTPEL = z.MXTPEL,
                                .TEMPI = tempi};
    const LoadedStructure structure{.NNP = nnp,
                                    .NEL = nel,
                                    .MELTYP = ip("MELTYP"),
                                    .MNPC = ip("MNPC"),
                                    .MPMNPC = ip("MPMNPC"),
                                    .TCOORD = rp("TCOORD"),
                                    .MNPEX = ip("MNPEX"),
                                    .MELEX = ip("MELEX"),
                                    .MELMAT = ip("MELMAT"),
                                    .MEXMAT = ip("MEXMAT"),
                                    .NMA = nfound,
                                    .MELECC = eccpos.data(),
                                    .ECC = rp("ECC")};
    SESLOA(S, tables, structure, LPU, IERR);
    if (stop()) return;
    ZEFLOA(S, tables, structure, 1, LPU, IERR);
    if (stop()) return;
    // -- load-case names of the load files, moved to the rows of their load-case numbers --
    if (RecordCursor::count(S, "TDLOAD") > 0) {
        const int lablen = GTSTRU(mstru, key::LABLEN, LPU, e);
        if (stop()) return;
        Pro_TDLOAD(nldcs, ip("MEXLOA"), ip("ICLOTY"), lablen, ip("ICFILE"), LUNITS.LRUFEM, LPU, IERR);
        if (stop()) return;
        int pscr = 0;
        ARBOOK(IW, "MSCRA", pscr, lablen * nldcs, "SKIP", "IN", LPU, e);
        if (stop()) return;
        LDREOI(iv("ICLOTY"), lablen, nldcs, iv("MEXLOA"), iv("MSCRA"));
        ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
        if (stop()) return;
    }
    // -- combined load cases replace the input cases, moved to the rows of their numbers --
    if (RecordCursor::count(S, "COMBLOAD") > 0) {
        IDNSEQ(ip("MEXLOA"), nldcs);
        int ncomb = nldcs;
        Pro_CombLoad(S, IW, RW, ncomb, nelloa, nnploa, 2, LPU, IERR);
        if (stop()) return;
        ReorderCombined(IW, RW, nldcs, nelloa, nnploa, LPU, IERR);
        if (stop()) return;
    }
    // -- local systems and node transformations --
    PROTRA(S, z.NLC, ip("MEXLOC"), rp("ZLOC"), z.NTRANS, ip("MEXTRA"), rp("RNTRAN"), LPU, IERR);
    if (stop()) return;
    TRAX2I(nel, ip("MELTYP"), ip("MELLOC"), ip("MEXLOC"), z.NLC, ip("MEXTRA"), z.NTRANS, LPU, IERR);
    stop();
}

} // namespace zerin
