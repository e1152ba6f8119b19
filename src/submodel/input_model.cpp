/*
 * Cuts one element out of a main model and sets it up as a model of its own in named work arrays.
 * VRK012 stores the counts for the element type, and VRK014 checks them against the real node
 * count before it copies material, section, nodes and parameters, renumbered from 1. VRK015 must
 * follow VRK014, because it saves the copied coordinates and then moves a beam into its local
 * system. VRK016 selects the load rows of the element. Each routine lowers IERR by one on failure
 * and does not reset it, so errors of successive calls add up.
 */
#include "submodel/input_model.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "elements/shell/shell_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "model/node_element_lists.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

constexpr int kMaxLoadCases = 1000; // distinct load-case numbers of the VRK_LOAD entries

void old_error(int LPU, const char* NAME, int& IERR) {
    old_form_error(LPU, {std::string(" * ERROR   IN ROUTINE ") + NAME + " *"});
    IERR -= 1;
}

Ref1<std::int32_t> si(std::int32_t* IWS, double* RWS, const char* NAME) {
    return ar_ref<std::int32_t>(IWS, RWS, NAME);
}
Ref1<double> sr(std::int32_t* IWS, double* RWS, const char* NAME) {
    return ar_ref<double>(IWS, RWS, NAME);
}

} // namespace

// Stores the counts of a one-element model. A four-node shell, for example, gets NNP = 4, NEL = 1,
// NSHL4 = 1 and NWMNPC = 4. An unlisted type is not reported here: its counts stay zero, and
// VRK014 then refuses the model because NNP is below 1.
void VRK012(std::int32_t* MSTRU, int ITYPE, int LPU, int& IERR) {
    // NNP, NEL, NBEAM, NQUAD, NSHL3, NSHL4, NWMNPC by element type
    int c[7] = {};
    switch (ITYPE) {
    case kBeamType:
        c[0] = 2, c[1] = 1, c[2] = 1, c[6] = 2;
        break;
    case kPlateType:
        c[0] = 4, c[1] = 1, c[3] = 1, c[6] = 4;
        break;
    case kQuadShellType:
        c[0] = 4, c[1] = 1, c[5] = 1, c[6] = 4;
        break;
    case kTriShellType:
        c[0] = 3, c[1] = 1, c[4] = 1, c[6] = 3;
        break;
    default:
        break;
    }
    // The order must match the positions in c, since both are read with the same index.
    const ValueKey names[] = {key::NNP,   key::NEL,   key::NBEAM, key::NQUAD,
                              key::NSHL3, key::NSHL4, key::NWMNPC};
    int e = 0;
    for (int k = 0; k < 7; ++k) PTSTRU(MSTRU, names[k], c[k], LPU, e);
    // One material, one section and one load case are enough for a single element. NECC is only an
    // upper limit here, one eccentricity per node, until VRK014 stores the number found.
    const std::pair<ValueKey, int> fixed[] = {{key::NSPRNG, 0}, {key::NMA, 1},    {key::NGE, 1},
                                              {key::NLC, 1},    {key::NTRANS, 0}, {key::NECC, c[0]},
                                              {key::MXELNP, 1}, {key::NLDCS, 0},  {key::NIMPG, 1}};
    for (const auto& [name, v] : fixed) PTSTRU(MSTRU, name, v, LPU, e);
    if (e != 0) {
        error_in(LPU, "VRK012");
        IERR -= 1;
    }
}

// Changes the section row in place, so it must run once only on each copy. For type 1 the values
// 500, 600, 10 become 490, 590, 10. For type 2 the first value loses half the sum of the fourth
// and sixth: 300 with 10 and 14 becomes 288. Other types than 1 to 3 stay as they are.
void GEOMID(double* P, int ITYPE) {
    switch (ITYPE) {
    case 1:
        P[0] -= P[2];
        P[1] -= P[2];
        break;
    case 2:
        P[0] -= 0.5 * (P[3] + P[5]);
        break;
    case 3:
        P[0] -= 0.5 * (P[2] + P[3]);
        P[4] -= P[1];
        break;
    default:
        break;
    }
}

// Copies element IEL with all it refers to. The target arrays must already be booked to the counts
// in MSTRU, and MXMAPR and MXGEPR must equal the row widths of the main tables, because they are
// also the stride for reading those. Every reference of the element is then redirected to row 1 of
// the small tables.
void VRK014(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int IEL, const MainModelArrays& MM, int ISUB,
            int LPU, int& IERR) {
    const std::int32_t *MELMAT = MM.MELMAT, *MELGEO = MM.MELGEO, *MNPC = MM.MNPC, *MPMNPC = MM.MPMNPC,
                       *MNPEX = MM.MNPEX, *MELEX = MM.MELEX, *MGETYP = MM.MGETYP, *MELTYP = MM.MELTYP,
                       *MEXECC = MM.MEXECC, *MELECC = MM.MELECC, *MEXLOC = MM.MEXLOC, *MELLOC = MM.MELLOC,
                       *MELIMP = MM.MELIMP, *MIMPTY = MM.MIMPTY, *MESHPR = MM.MESHPR;
    const double *TMAPA = MM.TMAPA, *TCRGEO = MM.TCRGEO, *TCOORD = MM.TCOORD, *ECC = MM.ECC, *ZLOC = MM.ZLOC,
                 *TIMPER = MM.TIMPER, *TELSUB = MM.TELSUB;
    const int MXESUB = MM.MXESUB;
    int e = 0;
    const int mxmapr = GTSTRU(MSTRU, key::MXMAPR, LPU, e);
    const int mxgepr = GTSTRU(MSTRU, key::MXGEPR, LPU, e);
    const int nnp = GTSTRU(MSTRU, key::NNP, LPU, e);
    if (e != 0) return old_error(LPU, "VRK014", IERR);
    const int M = MELMAT[IEL - 1], G = MELGEO[IEL - 1], L = MELLOC[IEL - 1], I = MELIMP[IEL - 1];
    // The node list of an element runs from its 1-based start to just before the start of the
    // next: with starts 9 and 13 the element has 4 nodes, at MNPC[8] to MNPC[11].
    const int first = MPMNPC[IEL - 1];
    const int n = MPMNPC[IEL] - first;
    // a model of another node count than its counts would write past the booked arrays
    if (nnp < 1 || n != nnp || M < 1 || G < 1) return old_error(LPU, "VRK014", IERR);
    // -- material --
    si(IWS, RWS, "MEXMAT")(1) = 1;
    // The material type is set to 1 here and not taken from the main model.
    si(IWS, RWS, "MATYP")(1) = 1;
    Ref1<double> tmapa = sr(IWS, RWS, "TMAPA");
    for (int w = 1; w <= mxmapr; ++w) tmapa(w) = TMAPA[static_cast<std::int64_t>(M - 1) * mxmapr + w - 1];
    // -- cross-section at mid-surface --
    si(IWS, RWS, "MEXGEO")(1) = 1;
    si(IWS, RWS, "MGETYP")(1) = MGETYP[G - 1];
    Ref1<double> tcrgeo = sr(IWS, RWS, "TCRGEO");
    for (int w = 1; w <= mxgepr; ++w) tcrgeo(w) = TCRGEO[static_cast<std::int64_t>(G - 1) * mxgepr + w - 1];
    // Works on the copied row, so the section table of the main model keeps its values.
    GEOMID(tcrgeo.data(), MGETYP[G - 1]);
    // -- nodes, all six degrees of freedom prescribed --
    Ref1<double> tcoord = sr(IWS, RWS, "TCOORD");
    Ref1<std::int32_t> mnpex = si(IWS, RWS, "MNPEX");
    Ref1<std::int32_t> nboun = si(IWS, RWS, "NBOUN");
    for (int k = 1; k <= n; ++k) {
        // first and k both count from 1, hence the offset of -2 into the 0-based array.
        const int node = MNPC[first + k - 2];
        for (int d = 1; d <= 3; ++d) tcoord(3 * (k - 1) + d) = TCOORD[3LL * (node - 1) + d - 1];
        mnpex(k) = MNPEX[node - 1];
        for (int d = 1; d <= 6; ++d) nboun(6 * (k - 1) + d) = kPrescribed;
    }
    // -- the element --
    si(IWS, RWS, "MELEX")(1) = MELEX[IEL - 1];
    si(IWS, RWS, "MELTYP")(1) = MELTYP[IEL - 1];
    si(IWS, RWS, "MELGEO")(1) = 1;
    si(IWS, RWS, "MELMAT")(1) = 1;
    si(IWS, RWS, "MELLOC")(1) = 1;
    Ref1<std::int32_t> mpmnpc = si(IWS, RWS, "MPMNPC");
    mpmnpc(1) = 1;
    mpmnpc(2) = n + 1;
    Ref1<std::int32_t> mnpc = si(IWS, RWS, "MNPC");
    // The nodes were copied in element order, so the connectivity is simply 1 to n; the main
    // model's external numbers survive in MNPEX.
    for (int k = 1; k <= n; ++k) mnpc(k) = k;
    // -- eccentricities in element-node order --
    Ref1<std::int32_t> melecc = si(IWS, RWS, "MELECC");
    Ref1<std::int32_t> mexecc = si(IWS, RWS, "MEXECC");
    Ref1<double> ecc = sr(IWS, RWS, "ECC");
    int necc = 0;
    for (int k = 1; k <= n; ++k) {
        // MELECC runs parallel to MNPC and holds row numbers of ECC, with values below 1 for no
        // eccentricity. The rows in use are packed: references 0, 7, 0, 5 become 0, 1, 0, 2, with
        // rows 7 and 5 copied to rows 1 and 2. A row shared by two nodes is copied twice.
        const int x = MELECC[first + k - 2];
        if (x < 1) {
            melecc(k) = 0;
            continue;
        }
        ++necc;
        for (int w = 1; w <= 9; ++w) ecc(9 * (necc - 1) + w) = ECC[9LL * (x - 1) + w - 1];
        mexecc(necc) = MEXECC[x - 1];
        melecc(k) = necc;
    }
    // Replaces the upper limit from VRK012 by the number of rows really filled.
    PTSTRU(MSTRU, key::NECC, necc, LPU, e);
    // -- local system --
    if (L >= 1) {
        Ref1<double> zloc = sr(IWS, RWS, "ZLOC");
        for (int d = 1; d <= 3; ++d) zloc(d) = ZLOC[3LL * (L - 1) + d - 1];
        si(IWS, RWS, "MEXLOC")(1) = MEXLOC[L - 1];
    } else {
        // Takes back the reference set above, as no local system row was copied.
        si(IWS, RWS, "MELLOC")(1) = 0;
    }
    // -- imperfection --
    if (I >= 1) {
        si(IWS, RWS, "MELIMP")(1) = 1;
        si(IWS, RWS, "MIMPTY")(1) = MIMPTY[I - 1];
        Ref1<double> timper = sr(IWS, RWS, "TIMPER");
        for (int w = 1; w <= 5; ++w) timper(w) = TIMPER[5LL * (I - 1) + w - 1];
    } else {
        si(IWS, RWS, "MELIMP")(1) = 0;
    }
    // -- node-to-element lists --
    MKELNP(si(IWS, RWS, "MNPC").data(), si(IWS, RWS, "MPMNPC").data(), 1, n, 1, si(IWS, RWS, "MNELNP").data(),
           si(IWS, RWS, "MELNP").data(), si(IWS, RWS, "MELEX").data(), si(IWS, RWS, "MNPEX").data(), LPU, e);
    if (e != 0) return old_error(LPU, "VRK014", IERR);
    // -- mesh and sub-model parameters --
    Ref1<std::int32_t> meshpr = si(IWS, RWS, "MESHPR");
    for (int w = 1; w <= kMeshWords; ++w)
        meshpr(w) = MESHPR[static_cast<std::int64_t>(IEL - 1) * kMeshWords + w - 1];
    const double* row = TELSUB + static_cast<std::int64_t>(ISUB - 1) * MXESUB;
    const ValueKey names[] = {key::iModel, key::ISHELM, key::ISHMAT, key::TOLMRG, key::IMSHTY,
                              key::IEQCOR, key::LocItr, key::ERRMAX, key::IOPZEF, key::iCutOff};
    // The fourth and eighth parameters are stored as reals, the others are rounded to integers.
    // With MXESUB below 10 the remaining parameters are not stored here.
    for (int v = 1; v <= std::min(10, MXESUB); ++v) {
        if (v == 4 || v == 8) {
            PTTSTR(MSTRU, names[v - 1], row[v - 1], LPU, e);
        } else {
            PTSTRU(MSTRU, names[v - 1], nearest_int(row[v - 1]), LPU, e);
            if (v == 5) PTSTRU(MSTRU, key::IMSHTY, nearest_int(row[v - 1]), LPU, e);
        }
    }
    if (e != 0) old_error(LPU, "VRK014", IERR);
}

// Keeps the coordinates as first copied in X_INI and, for a beam, replaces TCOORD by local ones.
// For other element types TCOORD is unchanged and TRANS0 stays zero. It must run once after
// VRK014, since a second run on a beam would start from the local coordinates.
void VRK015(std::int32_t* IWS, double* RWS, int LPU, int& IERR) {
    int e = 0;
    std::int32_t* mstru = si(IWS, RWS, "MSTRU").data();
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e);
    book_zeroed(IWS, "TRANS0", 12, "STRU", "RE", LPU, e);
    book_zeroed(IWS, "X_INI", 3LL * nnp, "STRU", "RE", LPU, e);
    if (e != 0) return old_error(LPU, "VRK015", IERR);
    Ref1<double> tcoord = sr(IWS, RWS, "TCOORD");
    Ref1<double> xini = sr(IWS, RWS, "X_INI");
    if (si(IWS, RWS, "MELTYP")(1) != kBeamType) {
        for (int w = 1; w <= 3 * nnp; ++w) xini(w) = tcoord(w);
        return;
    }
    // -- a beam: into its own local system with node 1 at the origin --
    PTSTRU(mstru, key::LOCFLAG, 1, LPU, e);
    double xyz[6] = {};
    // The eccentricities go into this call, so for a beam X_INI receives the end points it returns
    // rather than the plain node coordinates.
    COOELM(1, xyz, si(IWS, RWS, "MNPC").data(), si(IWS, RWS, "MPMNPC").data(), si(IWS, RWS, "MELECC").data(),
           tcoord.data(), sr(IWS, RWS, "ECC").data(), 9, 2, LPU, e);
    if (e != 0) return old_error(LPU, "VRK015", IERR);
    for (int w = 1; w <= 6; ++w) xini(w) = xyz[w - 1];
    Ref1<double> t0 = sr(IWS, RWS, "TRANS0");
    // Needs the local system reference, so it has to run before MELLOC is cleared below.
    BTRAN1(1, si(IWS, RWS, "MELLOC").data(), sr(IWS, RWS, "ZLOC").data(), xyz, t0.data(), LPU, e);
    if (e != 0) return old_error(LPU, "VRK015", IERR);
    const double d[3] = {xyz[3] - xyz[0], xyz[4] - xyz[1], xyz[5] - xyz[2]};
    for (int i = 1; i <= 3; ++i) {
        tcoord(i) = 0.0;
        // The matrix is stored by columns, so row i lies at i, 3 + i and 6 + i. If its first row
        // is the beam direction (0.6, 0.8, 0) and d is (3, 4, 0), node 2 gets the local x value
        // 1.8 + 3.2 = 5, the beam length.
        tcoord(3 + i) = t0(i) * d[0] + t0(3 + i) * d[1] + t0(6 + i) * d[2]; // row i of T by columns
    }
    Ref1<std::int32_t> melecc = si(IWS, RWS, "MELECC");
    // The new coordinates already start from the end points and the local axes. Clearing the
    // references keeps the eccentricities and the local system from being applied a second time.
    melecc(1) = melecc(2) = 0;
    si(IWS, RWS, "MELLOC")(1) = 0;
}

// Selects the load rows of element IEL and counts the load cases of the whole table. Each row
// needs at least six values: the first is the load case, the second the element, the sixth the
// load kind, which must equal the section type. For case and element pairs (1, 5), (1, 7), (2, 7)
// and IEL = 5, NLDCS becomes 2 and NVRKLOA 1. The error returns inside the loop come before
// anything is booked or stored in MSTRU.
void VRK016(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int IEL, int MXVRKLOA,
            const std::int32_t* MELGEO, const std::int32_t* MGETYP, const double* VRKLOA, int NVRKLOA,
            int LPU, int& IERR) {
    const int G = MELGEO[IEL - 1];
    // An element without a section gets type 0, so its load rows pass only with load kind 0.
    const int st = G >= 1 ? MGETYP[G - 1] : 0;
    auto value = [&](int q, int v) { return VRKLOA[static_cast<std::int64_t>(q - 1) * MXVRKLOA + v - 1]; };
    std::vector<int> cases;
    std::vector<int> mine;
    for (int q = 1; q <= NVRKLOA; ++q) {
        // Cases are collected before the element test, so one that loads only other elements still
        // counts.
        const int lc = nearest_int(value(q, 1));
        if (std::find(cases.begin(), cases.end(), lc) == cases.end()) {
            // the list of load cases has a fixed room: more cases are refused, not dropped
            if (static_cast<int>(cases.size()) >= kMaxLoadCases) {
                old_error(LPU, "VRK016", IERR);
                unit_write(LPU, value_line("   More load cases on VRK_LOAD than room for :", kMaxLoadCases));
                return;
            }
            cases.push_back(lc);
        }
        if (nearest_int(value(q, 2)) != IEL) continue;
        if (nearest_int(value(q, 6)) != st) {
            old_error(LPU, "VRK016", IERR);
            unit_write(LPU,
                       value_line("   Load kind differs from the section type  :", nearest_int(value(q, 6))));
            return;
        }
        mine.push_back(q);
    }
    int e = 0;
    // With no matching row the array is booked with length zero, and the copy below is skipped.
    book_zeroed(IWS, "VRKLOA", static_cast<std::int64_t>(MXVRKLOA) * static_cast<std::int64_t>(mine.size()),
                "STRU", "RE", LPU, e);
    if (e != 0) return old_error(LPU, "VRK016", IERR);
    if (!mine.empty()) {
        Ref1<double> own = sr(IWS, RWS, "VRKLOA");
        // The rows keep the order they have in the main table.
        for (std::size_t j = 0; j < mine.size(); ++j)
            for (int v = 1; v <= MXVRKLOA; ++v)
                own(static_cast<std::int64_t>(j) * MXVRKLOA + v) = value(mine[j], v);
    }
    // Overwrites the zero that VRK012 stored as the number of load cases.
    PTSTRU(MSTRU, key::NLDCS, static_cast<int>(cases.size()), LPU, e);
    PTSTRU(MSTRU, key::NVRKLOA, static_cast<int>(mine.size()), LPU, e);
    PTSTRU(MSTRU, key::MXVRKLOA, MXVRKLOA, LPU, e);
    if (e != 0) old_error(LPU, "VRK016", IERR);
}

} // namespace zerin
