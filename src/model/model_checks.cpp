/*
 * Tests the stored model for consistency and describes the node, element or section at fault. The
 * checks find their arrays by name in IW and RW, use CHKOCC to detect external numbers given
 * twice, and hand an internal number to ERRNOD, ERRELM or ERRGEO, which print its data and the
 * places of its input records. CHKNOD, CHKELM and CHKEL2 end at the first fault, while CHKGEO goes
 * on through the sections once their numbers are in order. Two checks write to the model: CHKELM
 * clears references to zero eccentricities for good, and CHKGEO changes section types until it
 * returns. The search for coincident nodes only warns and has no error code.
 */
#include "model/model_checks.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "input/record_store.hpp"
#include "model/cross_sections.hpp"
#include "model/zef_elements.hpp"
#include "model/zef_sections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// A check message as the 40-character text the description prints take.
std::string msg40(std::string_view s) {
    // Longer texts lose their tail here, so a new message has to make its point within 40
    // characters, leading blank included.
    std::string t(s.substr(0, std::min<std::size_t>(s.size(), 40)));
    t.resize(40, ' ');
    return t;
}

// The model arrays of the checks, found by name; the catalogue books every one of them, so a
// missing array is a fault of the program.
struct ModelArrays {
    std::int32_t* IW;
    double* RW;
    // Each call looks the array up by name again, so loops take the view once beforehand and index
    // that.
    Ref1<std::int32_t> iv(const char* name) const { return ar_ref<std::int32_t>(IW, RW, name); }
    Ref1<double> rv(const char* name) const { return ar_ref<double>(IW, RW, name); }
    // The first M * N items of NAME as an M x N matrix.
    template <class T> Ref2<T> mat(const char* name, std::int64_t m, std::int64_t n) const {
        return ar_mat<T>(IW, RW, name, m, n);
    }
};

int node_count(const Ref1<std::int32_t>& MPMNPC, int e) {
    // MPMNPC holds the start of each element's node list plus one closing entry, so the last
    // element needs no special case. Starts 1, 3, 7 mean two nodes for element 1 and four for
    // element 2.
    return MPMNPC(e + 1) - MPMNPC(e);
}

} // namespace

// Plain membership in the list. CHKELM passes over a type that is missing here, yet reports one
// that is listed here and has no case in its switch, so the two places have to be changed
// together.
bool ELTYOK(int ITYPE) {
    static constexpr int kValid[13] = {kBeamType,
                                       kSpringToGroundType,
                                       kPlateType,
                                       kQuadShellType,
                                       kTriShellType,
                                       kGeneralMatrixType,
                                       kNonlinearSpringToGroundType,
                                       kTwoNodeSpringType,
                                       kBeamSpringType,
                                       kSpudcanType,
                                       kJointElementType,
                                       kLineSpringType,
                                       kBeamCurveSpringType};
    return std::find(std::begin(kValid), std::end(kValid), ITYPE) != std::end(kValid);
}

// Finds entries whose value does not occur NLEGAL times; zeros count as empty and are skipped.
// With LPU below 1 it prints nothing and stops at the first such entry, with its index in IPOS;
// otherwise it reports each one and goes on. For LIST = 7, 0, 7, 9 and NLEGAL = 1 the silent mode
// gives IPOS = 1, IVAL = 7, NCOUNT = 2 and lowers IERR by 1, while the printing mode reports
// entries 1 and 3 and lowers it by 2.
void CHKOCC(const int* LIST, int N, int NLEGAL, int& NCOUNT, int& IVAL, int& IPOS, int LPU, int& IERR) {
    // counted once for all entries: a model of many nodes would take quadratic time otherwise
    std::unordered_map<int, int> count;
    for (int i = 0; i < N; ++i)
        if (LIST[i] != 0) ++count[LIST[i]];
    NCOUNT = 0;
    IVAL = 0;
    for (int i = 1; i <= N; ++i) {
        const int v = LIST[i - 1];
        if (v == 0) continue;
        const int c = count[v];
        if (c == NLEGAL) continue;
        --IERR;
        NCOUNT = c;
        IVAL = v;
        if (LPU < 1) {
            IPOS = i;
            return;
        }
        unit_write(LPU, "     ERROR IN *CHKOCC* ");
        unit_write(LPU, " WRONG NUMBER OF OCCURENCES ");
        unit_write(LPU, " Value               :" + ed::I(v, 10));
        unit_write(LPU, " First  occurece     :" + ed::I(i, 10));
        unit_write(LPU, " Number of occureces :" + ed::I(c, 10));
        unit_write(LPU, " Legal number of occs:" + ed::I(NLEGAL, 10));
    }
    // The printing mode also ends here after faults, so IPOS = N + 1 means a clean list only in
    // the silent mode; IERR tells in both.
    IPOS = N + 1;
}

void ELMCOO(int IEL, double* XYZ, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* TCOORD, const double* ECC, int NWECC) {
    std::fill(XYZ, XYZ + 6, 0.0);
    if (MELTYP[IEL - 1] != kBeamType) return;
    const int p = MPMNPC[IEL - 1];
    for (int end = 0; end < 2; ++end) {
        const int n = MNPC[p - 1 + end];
        const int k = MELECC[p - 1 + end];
        for (int i = 0; i < 3; ++i) {
            XYZ[3 * end + i] = TCOORD[3 * (n - 1) + i];
            // The first three words of the record are added as they stand, so they must be in the
            // same axes as the coordinates. Record numbers count from 1: with NWECC = 9, record 2
            // starts at index 9. Zero means no eccentricity.
            if (k > 0) XYZ[3 * end + i] += ECC[static_cast<long>(NWECC) * (k - 1) + i];
        }
    }
}

// Distance between the beam's ends after their eccentricities, so two nodes at one place can still
// give a length, and two separate nodes can give none. Another element type also yields 0, hence
// the caller must know the type before it reads 0 as a fault.
void ELMLEN(int IEL, double& BLEN, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* TCOORD, const double* ECC, int NWECC, int /*LPU*/, int& /*IERR*/) {
    BLEN = 0.0;
    if (MELTYP[IEL - 1] != kBeamType) return;
    double x[6];
    ELMCOO(IEL, x, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC, NWECC);
    BLEN = std::sqrt((x[3] - x[0]) * (x[3] - x[0]) + (x[4] - x[1]) * (x[4] - x[1]) +
                     (x[5] - x[2]) * (x[5] - x[2]));
}

// The flag is 1 for an unused section and 0 for a used one, while NUSED counts the used ones.
// Numbers outside 1..NGE are ignored: IGEO = 2, 0, 2 with NGE = 3 gives IFLAG = 1, 0, 1 and NUSED
// = 1.
void GEOUSE(const int* IGEO, int NEL, int NGE, int* IFLAG, int& NUSED) {
    std::fill(IFLAG, IFLAG + NGE, 1);
    for (int e = 0; e < NEL; ++e)
        if (IGEO[e] >= 1 && IGEO[e] <= NGE) IFLAG[IGEO[e] - 1] = 0;
    NUSED = static_cast<int>(std::count(IFLAG, IFLAG + NGE, 0));
}

// -- description prints --

// Where the records of a node, element or section of external number EXT were read: the records
// of KEYWORDS whose first value is EXT (two when the number is given twice).
void write_places(int LPU, const std::vector<std::string_view>& KEYWORDS, int EXT) {
    // Zero stands for a missing external number, which the checks report as illegal, so there is
    // no record to look up.
    if (EXT == 0) return;
    for (const std::string& place : keyed_record_places(KEYWORDS, EXT, 2)) unit_write(LPU, place);
}

const std::vector<std::string_view>& node_record_keywords() {
    // Built on the first call and kept, so the returned reference stays valid. The count of the
    // user's own nodes in coincident_nodes names the same two keywords itself and must follow a
    // change here.
    static const std::vector<std::string_view> names = {"NODE", "GNODE"};
    return names;
}

void ERRNOD(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU) {
    if (LPU <= 0) return;
    ERRBNR("ERRNOD", NAME, TEXT, LPU);
    // LEVEL sets how much follows: 1000 ends right after ERRBNR, 0 or less adds the numbers and
    // the record places, and other values add coordinates and boundary codes as well. ERRELM and
    // ERRGEO grade their output by the same values.
    if (LEVEL == 1000) return;
    const int nnp = SIZCTL.NNP;
    if (N < 1 || N > nnp) {
        unit_write(LPU, "");
        unit_write(LPU, "  Illegal internal node number: " + ed::I(N, 10));
        return;
    }
    const ModelArrays a{IW, RW};
    unit_write(LPU, " Internal node number        :" + ed::I(N, 10));
    const int ext = a.iv("MNPEX")(N);
    unit_write(LPU, " External node number        :" + ed::I(ext, 10));
    if (LEVEL <= 0) return write_places(LPU, node_record_keywords(), ext);
    const Ref2<double> x = a.mat<double>("TCOORD", 3, nnp);
    unit_write(LPU, " X- coordinate               :" + ed::E(x(1, N), 15, 8));
    unit_write(LPU, " Y- coordinate               :" + ed::E(x(2, N), 15, 8));
    unit_write(LPU, " Z- coordinate               :" + ed::E(x(3, N), 15, 8));
    const Ref2<std::int32_t> b = a.mat<std::int32_t>("NBOUN", 6, nnp);
    std::string line = " Boundary conditions         :";
    for (int j = 1; j <= 6; ++j) line += ed::I(b(j, N), 3);
    unit_write(LPU, line);
    write_places(LPU, node_record_keywords(), ext);
}

void ERRELM(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU) {
    if (LPU <= 0) return;
    ERRBNR("ERRELM", NAME, TEXT, LPU);
    if (LEVEL == 1000) return;
    const int nel = SIZCTL.NEL;
    if (N < 1 || N > nel) {
        unit_write(LPU, "");
        unit_write(LPU, "  Illegal internal elem number: " + ed::I(N, 10));
        return;
    }
    const ModelArrays a{IW, RW};
    const int t = a.iv("MELTYP")(N);
    const char* name = "   Unknown / illegal";
    switch (t) {
    case kPlateType:
        name = "   Plate";
        break;
    case kBeamType:
        name = "   Beam";
        break;
    case kSpringToGroundType:
        name = "   Spring to ground";
        break;
    case kJointElementType:
        name = "   Shell";
        break;
    case kNonlinearSpringToGroundType:
        name = "   NL spring to ground";
        break;
    case kTwoNodeSpringType:
    case kBeamSpringType:
        name = "   2-nod NL spring";
        break;
    default:
        break;
    }
    const int m = a.iv("MELMAT")(N), g = a.iv("MELGEO")(N);
    // A reference outside its table prints as external number 0 instead of indexing past the
    // array; the internal number is still printed as stored, which shows the bad value.
    const int mex = m > 0 && m <= SIZCTL.NMA ? a.iv("MEXMAT")(m) : 0;
    const int gex = g > 0 && g <= SIZCTL.NGE ? a.iv("MEXGEO")(g) : 0;
    std::string padded(name);
    padded.resize(22, ' ');
    unit_write(LPU, " Element type                      :" + padded);
    unit_write(LPU, " Element type number               :" + ed::I(t, 10));
    unit_write(LPU, " Internal elem number              :" + ed::I(N, 10));
    unit_write(LPU, " External elem number              :" + ed::I(a.iv("MELEX")(N), 10));
    unit_write(LPU, " Material reference ( external )   :" + ed::I(mex, 10));
    unit_write(LPU, " Material reference ( internal )   :" + ed::I(m, 10));
    unit_write(LPU, " Geometry reference ( external )   :" + ed::I(gex, 10));
    unit_write(LPU, " Geometry reference ( internal )   :" + ed::I(g, 10));
    unit_write(LPU, " Local coordinate definition number:" + ed::I(a.iv("MELLOC")(N), 10));
    if (LEVEL <= 0) return write_places(LPU, element_record_keywords(), a.iv("MELEX")(N));
    const Ref1<std::int32_t> mp = a.iv("MPMNPC"), mnpc = a.iv("MNPC"), mnpex = a.iv("MNPEX");
    const int nn = node_count(mp, N);
    unit_write(LPU, " Element is connected to" + ed::I(nn, 5) + " node(s)");
    unit_write(LPU, " The node(s) follows:");
    for (int k = 1; k <= nn; ++k) {
        const int node = mnpc(mp(N) - 1 + k);
        // The node list may itself be what is wrong, so a node number outside the model prints as
        // 0 and is not used as an index.
        const int ext = node >= 1 && node <= SIZCTL.NNP ? mnpex(node) : 0;
        unit_write(LPU, " Element node" + ed::I(k, 2) + "   : " + ed::I(ext, 10));
    }
    write_places(LPU, element_record_keywords(), a.iv("MELEX")(N));
}

void PriGeoPro(const double* P, int MODE, int LPU, int& /*IERR*/) {
    // Both tables give, label by label, the 1-based place of the value in P. The fifth label, the
    // torsional capacity, reads P[8] in MODE 1 and P[5] otherwise; the second table skips place 5
    // and reaches place 10, so P must then hold ten values.
    static const int common[9] = {1, 2, 3, 4, 9, 5, 6, 7, 8};
    static const int given[9] = {1, 2, 3, 4, 6, 7, 8, 9, 10};
    static const char* labels[9] = {
        " Area                :", " Torsional Stiffness :", " Y - Rot.  Stiffness :",
        " Z - Rot.  Stiffness :", " Torsional Capacity  :", " Y - Rot.  Capacity  :",
        " Z - Rot.  Capacity  :", " Shear Area in Y-Dir :", " Shear Area in Z-Dir :"};
    const int* slot = MODE == 1 ? common : given;
    for (int i = 0; i < 9; ++i) unit_write(LPU, std::string(labels[i]) + ed::E(P[slot[i] - 1], 12, 3, 0, 1));
}

void ERRGEO(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU) {
    if (LPU <= 0) return;
    ERRBNR("ERRGEO", NAME, TEXT, LPU);
    if (LEVEL == 1000) return;
    const int nge = SIZCTL.NGE;
    if (N < 1 || N > nge) {
        unit_write(LPU, "");
        unit_write(LPU, "  Illegal internal Geom number: " + ed::I(N, 10));
        return;
    }
    const ModelArrays a{IW, RW};
    const int t = a.iv("MGETYP")(N);
    const char* name = "   Unknown / illegal";
    switch (t) {
    case 1:
        name = "   Pipe";
        break;
    case 2:
        name = "   I_Profile";
        break;
    case 3:
        name = "   Box";
        break;
    case 4:
        name = "   General";
        break;
    case 5:
        name = "   L_Section";
        break;
    case 10:
        name = "   Plate thickness";
        break;
    default:
        break;
    }
    std::string padded(name);
    padded.resize(22, ' ');
    unit_write(LPU, " Cross Section Type                :" + padded);
    unit_write(LPU, " Cross Section Type number         :" + ed::I(t, 10));
    unit_write(LPU, " Internal Geometry number          :" + ed::I(N, 10));
    const int ext = a.iv("MEXGEO")(N);
    unit_write(LPU, " External Geometry number          :" + ed::I(ext, 10));
    if (LEVEL <= 0) return write_places(LPU, section_record_keywords(), ext);
    const std::string six(6, ' ');
    unit_write(LPU, "");
    unit_write(LPU, six + "------------------------");
    unit_write(LPU, six + "-- Cross Section Data --");
    unit_write(LPU, six + "------------------------");
    unit_write(LPU, "");
    if (t == 4) {
        int ierr = 0; // PriGeoPro only prints: it never fails
        // Each section owns MXGEPR consecutive reals of TCRGEO, so section N starts at MXGEPR * (N
        // - 1) + 1; the product is formed in 64 bits so that a large model cannot overflow it.
        PriGeoPro(a.rv("TCRGEO").at(static_cast<std::int64_t>(MAXDIM.MXGEPR) * (N - 1) + 1), 1, LPU, ierr);
    }
    write_places(LPU, section_record_keywords(), ext);
}

// -- the checks --

void CHKNOD(std::int32_t* IW, double* RW, int NNP, int LPU, int& IERR) {
    // The tests run from the numbers to the coordinates to the boundary codes, and the first fault
    // ends the check. IERR is left alone when nothing is found.
    const ModelArrays a{IW, RW};
    auto fault = [&](int n, const char* text, int level) {
        ERRNOD("CHKNOD", msg40(text), IW, RW, n, level, LPU);
        IERR = -1;
    };
    const Ref1<std::int32_t> mnpex = a.iv("MNPEX");
    // This has to be tested separately, since CHKOCC skips zeros and would let several unnumbered
    // nodes pass.
    for (int n = 1; n <= NNP; ++n)
        if (mnpex(n) == 0) return fault(n, "*Illegal external node number*", 0);
    int cnt = 0, val = 0, pos = 0, ierr = 0;
    // The negated unit puts CHKOCC in its silent mode, so pos is the index of the first repeated
    // number, which is the internal node number that ERRNOD needs.
    CHKOCC(mnpex.data(), NNP, 1, cnt, val, pos, -std::abs(LPU), ierr);
    if (ierr != 0) return fault(pos, " Multiple occurence of EXT. NODE NUMBER", 0);
    const Ref2<double> x = a.mat<double>("TCOORD", 3, NNP);
    // Values above 1E20 mark a coordinate that was never given. This pass covers all nodes before
    // the limit of 1E10 is applied, as such a value would otherwise be reported as too large.
    for (int n = 1; n <= NNP; ++n)
        for (int i = 1; i <= 3; ++i)
            if (x(i, n) > 1.0e20) return fault(n, "*Coordinate not specified*", 0);
    for (int n = 1; n <= NNP; ++n)
        for (int i = 1; i <= 3; ++i)
            if (std::fabs(x(i, n)) > 1.0e10) return fault(n, "*Coordinate value exceed limit*", 100);
    const Ref2<std::int32_t> b = a.mat<std::int32_t>("NBOUN", 6, NNP);
    // A SESAM model gives code 2 (BNBCD) to a prescribed degree of freedom whose displacement BNDISPL
    // gives, 0 when none does; the ZEF node records have no such code.
    const bool sesam = GTSTRU(a.iv("MSTRU").data(), key::INPZEF, LPU) != 1;
    for (int n = 1; n <= NNP; ++n)
        for (int j = 1; j <= 6; ++j) {
            const int c = b(j, n);
            // Code 3, which coincident_nodes reads as a node depending on an element, is not
            // accepted here: a node that already carries it is reported.
            if (c != 0 && c != 1 && c != 4 && c != 5 && !(c == 2 && sesam))
                return fault(n, "*Illegal boundary condition*", 100);
        }
}

// Works in three passes: external numbers, zero eccentricities, then the rules for each element
// type. The second pass comes before the third because the beam length is taken with the
// eccentricities that remain. Its changes to MELECC stay even when a later rule fails, and the
// first fault ends the check.
void CHKELM(std::int32_t* IW, double* RW, int NEL, int NTRANS, int LPU, int& IERR) {
    const ModelArrays a{IW, RW};
    auto fault = [&](int e, const char* text, int level) {
        ERRELM("CHKELM", msg40(text), IW, RW, e, level, LPU);
        IERR = -1;
    };
    const Ref1<std::int32_t> melex = a.iv("MELEX");
    for (int e = 1; e <= NEL; ++e)
        if (melex(e) == 0) return fault(e, "*Illegal external element number*", 0);
    int cnt = 0, val = 0, pos = 0, ierr = 0;
    CHKOCC(melex.data(), NEL, 1, cnt, val, pos, -std::abs(LPU), ierr);
    if (ierr != 0) return fault(pos, " Multiple occurence of ext. elem. number", 0);

    // -- zero eccentricities dropped --
    const Ref1<std::int32_t> mp = a.iv("MPMNPC");
    // The closing entry of MPMNPC is one past the last node position, so this is the number of
    // element nodes in the whole model, and MELECC runs parallel to them.
    const int nw = mp(NEL + 1) - 1;
    const Ref1<std::int32_t> melecc = a.iv("MELECC");
    const Ref1<double> ecc = a.rv("ECC");
    for (int p = 1; p <= nw; ++p) {
        const int k = melecc(p);
        if (k < 1) continue;
        // Record 3 starts after 18 reals, so its offset is words 19 to 21. Only the reference is
        // cleared; the record stays in ECC, and other element nodes that share it are cleared when
        // their own turn comes.
        const std::int64_t r = 9LL * (k - 1); // the offset is words 1-3 of the row
        if (std::fabs(ecc(r + 1)) < 1e-20 && std::fabs(ecc(r + 2)) < 1e-20 && std::fabs(ecc(r + 3)) < 1e-20)
            melecc(p) = 0;
    }

    // -- rules by element type --
    const Ref1<std::int32_t> meltyp = a.iv("MELTYP"), melmat = a.iv("MELMAT"), melgeo = a.iv("MELGEO"),
                             melloc = a.iv("MELLOC");
    const Ref1<std::int32_t> matyp = a.iv("MATYP"), mgetyp = a.iv("MGETYP"), mnpc = a.iv("MNPC");
    const Ref1<double> tmapa = a.rv("TMAPA"), tcoord = a.rv("TCOORD");
    for (int e = 1; e <= NEL; ++e) {
        const int t = meltyp(e);
        // Types that ELTYOK does not know are passed over without a message.
        if (!ELTYOK(t)) continue;
        const int m = melmat(e);
        // material and geometry are tested before their types are read: a missing one has none
        if (m < 1) return fault(e, " Illegal material definition", 100);
        const int mt = matyp(m);
        const int g = melgeo(e);
        // With no geometry gt becomes 0, which fails the type tests of plates, shells and line
        // springs below, so those cases need no separate test of g.
        const int gt = g > 0 ? mgetyp(g) : 0;
        const int c = melloc(e);
        // Evaluated only where a rule asks for it, which is the beam case; ELMLEN would return 0
        // for other types and make them look faulty.
        auto length = [&] {
            double L = 0.0;
            int ie = 0;
            ELMLEN(e, L, mnpc.data(), mp.data(), meltyp.data(), melecc.data(), tcoord.data(), ecc.data(), 9,
                   LPU, ie);
            return L;
        };
        switch (t) {
        case kBeamType:
            // The material decides what a beam must have. Types 1, 10, 12 and 13 need a section of
            // type 1 to 14 and a length; type 3 needs a length but no section; type 15 passes with
            // no further test.
            if (mt == 1 || mt == 10 || mt == 12 || mt == 13) {
                if (c < 0) return fault(e, " Illegal local coordinate definition", 100);
                if (g <= 0) return fault(e, " Illegal geometry definition", 100);
                if (gt < 1 || gt > 14) return fault(e, " Illegal geometry type for beam element", 100);
                if (length() < 1e-20) return fault(e, " Beam element has zero length", 100);
            } else if (mt == 3) {
                if (c < 0) return fault(e, " Illegal local coordinate definition", 100);
                if (length() < 1e-20) return fault(e, " 2 nod. N.L. spring has zero length", 100);
            } else if (mt != 15) {
                return fault(e, " Illegal material type for beam element", 100);
            }
            break;
        case kTwoNodeSpringType:
            if (mt != 3) return fault(e, " Illegal Material Type", 100);
            break;
        case kSpringToGroundType:
            if (mt != 3 && mt != 5 && mt != 8 && mt != 9)
                return fault(e, " Ill. material type for spring to ground", 100);
            // Here the coordinate definition is also held to the upper bound NTRANS, while the
            // other types with this test only refuse negative numbers. Zero is accepted
            // throughout.
            if (c < 0 || c > NTRANS) return fault(e, " Illegal local coordinate definition", 100);
            break;
        case kPlateType:
            if (mt != 1) return fault(e, " Illegal material type for plate element", 100);
            if (gt != 10) return fault(e, " Illegal geo-type for plate element", 100);
            if (c < 0) return fault(e, " Illegal local coordinate definition", 100);
            break;
        case kGeneralMatrixType:
            if (mt != 7) return fault(e, " Illegal material type , gen. matrix ele", 100);
            // The first real of the material's row holds the node count the matrix was written
            // for, and it must equal the element's own count. With rows of, say, 10 reals,
            // material 2 would start at word 11.
            if (node_count(mp, e) !=
                static_cast<int>(tmapa(static_cast<std::int64_t>(MAXDIM.MXMAPR) * (m - 1) + 1)))
                return fault(e, " NNOD on AMATRIX card mismatches GELMNT1", 100);
            break;
        case kQuadShellType:
        case kTriShellType:
            if (mt != 1) return fault(e, " Illegal material type for shell element", 100);
            if (gt != 10) return fault(e, " Illegal geo-type for shell element", 100);
            if (c < 0) return fault(e, " Illegal local coordinate definition", 100);
            break;
        case kLineSpringType:
            if (mt != 11) return fault(e, " Illegal material type for line spring", 100);
            if (gt != 12) return fault(e, " Illegal geo-type for line spring", 100);
            break;
        default: // 48, 491, 181, 20, 494
            return fault(e, " Unknown element type", 100);
        }
    }
}

// First sorts out the sections that no active element uses, then tests the external numbers of all
// sections, and last the properties of the used ones of type 4. A bad or repeated number sets IERR
// to -1 and ends the check, whereas each section that GeoSmall refuses lowers IERR by 1 and the
// loop goes on. If the scratch array cannot be booked, nothing is checked and IERR is -1.
void CHKGEO(std::int32_t* IW, double* RW, int NGE, int MODE, int LPU, int& IERR) {
    const int nel = SIZCTL.NEL;
    // -- cross-sections no active element uses are passed over --
    int pscr = 0, ierr = 0;
    ARBOOK(IW, "MSCRA", pscr, nel + NGE, "SCRA", "IN", LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        return;
    }
    std::vector<int> unused;
    {
        // The views live only in this block, so none of them is used after ARFREE; the arrays
        // needed later are looked up afresh.
        const ModelArrays a{IW, RW};
        const Ref1<std::int32_t> scr = a.iv("MSCRA"); // the section of each element, then the flags
        const Ref1<std::int32_t> melgeo = a.iv("MELGEO"), melpas = a.iv("MELPAS");
        // A passive element enters 0, which GEOUSE ignores, so a section used by passive elements
        // alone counts as unused.
        for (int e = 1; e <= nel; ++e) scr(e) = melpas(e) == 1 ? 0 : melgeo(e);
        int nused = 0;
        GEOUSE(scr.data(), nel, NGE, scr.at(nel + 1), nused);
        for (int g = 1; g <= NGE; ++g)
            if (scr(nel + g) == 1) unused.push_back(g);
    }
    ARFREE(IW, "MSCRA", "CLEAN", LPU, ierr);
    const ModelArrays a{IW, RW};
    const Ref1<std::int32_t> mgetyp = a.iv("MGETYP"), mexgeo = a.iv("MEXGEO");
    // The unused sections are marked by a negated type code only while the check runs; every exit
    // restores them, so that an early fault leaves the section types intact.
    std::vector<int> saved;
    for (int g : unused) {
        // Saved in the order of the unused list, so that entry i of both lists belongs to the same
        // section when the types are put back.
        saved.push_back(mgetyp(g));
        mgetyp(g) = -mgetyp(g);
    }
    // Holds references only, so it must stay declared after mgetyp, unused and saved: locals are
    // destroyed in reverse order, and the destructor then still finds all three.
    struct Restore {
        const Ref1<std::int32_t>& t;
        const std::vector<int>& list;
        const std::vector<int>& value;
        ~Restore() {
            for (std::size_t i = 0; i < list.size(); ++i) t(list[i]) = value[i];
        }
    } restore{mgetyp, unused, saved};

    // Unlike its namesakes in the other checks this one leaves IERR to the caller, because the
    // faults below do not all change it in the same way.
    auto fault = [&](int g, const std::string& text, int level) {
        ERRGEO("CHKGEO", msg40(text), IW, RW, g, level, LPU);
    };
    for (int g = 1; g <= NGE; ++g)
        if (mexgeo(g) == 0) {
            IERR = -1;
            return fault(g, "*Illegal external geometry number*", 0);
        }
    int cnt = 0, val = 0, pos = 0;
    // The variable was last handed to ARFREE; it is cleared so that the test below sees only the
    // result of CHKOCC.
    ierr = 0;
    CHKOCC(mexgeo.data(), NGE, 1, cnt, val, pos, -std::abs(LPU), ierr);
    if (ierr != 0) {
        IERR = -1;
        return fault(pos, " Multiple occurence of geometry ID", 100);
    }
    const Ref1<double> tcrgeo = a.rv("TCRGEO");
    for (int g = 1; g <= NGE; ++g) {
        if (mgetyp(g) < 1) continue; // unused (restored on exit) or without a type
        // Only sections of type 4 go to GeoSmall, and those with a negative external number are
        // left out.
        if (mexgeo(g) < 0 || mgetyp(g) != 4) continue;
        std::string text;
        int ie = 0;
        GeoSmall(tcrgeo.at(static_cast<std::int64_t>(MAXDIM.MXGEPR) * (g - 1) + 1), text, MODE, LPU, ie);
        if (ie == 0) continue;
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN GeoCheck ***");
        fault(g, text, 100);
        IERR -= 1;
    }
}

// Repeats the test for double element numbers and narrows the material rule for beams: with MELMOD
// = 0 only types 1 and 3 pass, although CHKELM also accepts 10, 12, 13 and 15. Elements without a
// material are skipped before MATYP is indexed, and a zero external number is not noticed here.
void CHKEL2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const int nel = SIZCTL.NEL;
    const ModelArrays a{IW, RW};
    auto fault = [&](int e, const char* text, int level) {
        ERRELM("CHKEL2", msg40(text), IW, RW, e, level, LPU);
        IERR = -1;
    };
    int cnt = 0, val = 0, pos = 0, ierr = 0;
    CHKOCC(a.iv("MELEX").data(), nel, 1, cnt, val, pos, -std::abs(LPU), ierr);
    if (ierr != 0) return fault(pos, " Multiple occurence of ext. elem. number", 0);
    const Ref1<std::int32_t> meltyp = a.iv("MELTYP"), melmat = a.iv("MELMAT"), melmod = a.iv("MELMOD"),
                             matyp = a.iv("MATYP");
    for (int e = 1; e <= nel; ++e) {
        const int t = meltyp(e), m = melmat(e);
        if (!ELTYOK(t) || m <= 0) continue;
        if (t == kBeamType && melmod(e) == 0 && matyp(m) != 1 && matyp(m) != 3)
            return fault(e, " Illegal material type for beam element", 100);
    }
}

// The closing message of coincident_nodes spells this share out as 1.0E-06, so the text must
// change along with the value.
constexpr double kCoincidentShare = 1.0e-6;

// Narrows the candidates in steps: close pairs from a sweep along x, without nodes joined by a
// dependency or a pile, and then without pairs that share an element. The costly search through
// the elements thus runs only for the few pairs left. What remains is listed as warnings, and the
// model is not changed.
void coincident_nodes(std::int32_t* IW, double* RW, const RecordStore& S, int LPU) {
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    // the user's own nodes come first, in the order of their records; the nodes the program adds
    // (pile, joint and surface nodes, divided members) follow them and are joined by their makers
    const int own = std::min(nnp, RecordCursor::count(S, "NODE") + RecordCursor::count(S, "GNODE"));
    // A pair needs two nodes, and the box below starts from node 1, which must exist.
    if (own < 2) return;
    const ModelArrays a{IW, RW};
    const Ref1<double> xyz = a.rv("TCOORD");
    const Ref1<std::int32_t> mnpex = a.iv("MNPEX"), nboun = a.iv("NBOUN");
    const Ref1<std::int32_t> mnpc = a.iv("MNPC"), mpmnpc = a.iv("MPMNPC");
    // -- nodes joined otherwise: a slave of a dependency, a pile's head or tip --
    std::vector<std::int32_t> named;
    // Collects external node numbers from the given places of each record, rounded from reals to
    // whole numbers; a place the record does not fill is skipped.
    const auto take = [&](const char* kw, std::initializer_list<int> places) {
        int e = 0;
        RecordCursor c(S, kw, 0, e);
        while (c.next())
            for (const int k : places)
                if (c.has(k)) named.push_back(static_cast<std::int32_t>(std::llround(c.real(k))));
    };
    take("BLINDP2", {1});
    take("PILE", {2, 3});
    // The binary search in joined_otherwise relies on this order.
    std::sort(named.begin(), named.end());
    const auto joined_otherwise = [&](int n) {
        for (int d = 1; d <= 6; ++d) // boundary code 3: the node depends on an element
            if (nboun(6 * (n - 1) + d) == 3) return true;
        return std::binary_search(named.begin(), named.end(), mnpex(n));
    };
    // -- the tolerance: a millionth of the model's size (the largest side of the box of its own
    //    nodes), so that the round-off of generators and drawing programs is caught in any units;
    //    never below the round-off of the coordinates themselves --
    double lo[3], hi[3], far = 0.0;
    for (int d = 1; d <= 3; ++d) lo[d - 1] = hi[d - 1] = xyz(d);
    for (int n = 1; n <= own; ++n)
        for (int d = 1; d <= 3; ++d) {
            const double v = xyz(3 * (n - 1) + d);
            lo[d - 1] = std::min(lo[d - 1], v), hi[d - 1] = std::max(hi[d - 1], v);
            far = std::max(far, std::fabs(v));
        }
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // For a model 100 long near the origin the share governs: 1E-4 against 1E-10. For one of size
    // 1 that lies at 1E7 the second term governs, 1E-5 against 1E-6. If every node lies at the
    // origin the tolerance is 0, and the comparisons below still accept equal coordinates.
    const double tol = std::max(kCoincidentShare * size, 1.0e-12 * far);
    // -- nodes in order of x, each compared with the following ones within the tolerance in x --
    std::vector<int> order(static_cast<std::size_t>(own));
    for (int n = 1; n <= own; ++n) order[static_cast<std::size_t>(n - 1)] = n;
    const auto x = [&](int n) { return xyz(3 * (n - 1) + 1); };
    // Stable, so nodes with equal x keep their internal order and the warnings come out in a
    // repeatable order.
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) { return x(p) < x(q); });
    std::vector<std::pair<int, int>> pairs;
    // As x only grows along the list, the inner loop can stop at the first node beyond the
    // tolerance. Starting at i + 1 meets each pair once; three nodes at one place give three
    // pairs.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size() && x(order[j]) - x(order[i]) <= tol; ++j) {
            const int p = order[i], q = order[j];
            // Each coordinate is compared by itself, so the distance of an accepted pair can reach
            // about 1.73 times the tolerance.
            if (std::fabs(xyz(3 * (p - 1) + 2) - xyz(3 * (q - 1) + 2)) > tol ||
                std::fabs(xyz(3 * (p - 1) + 3) - xyz(3 * (q - 1) + 3)) > tol)
                continue;
            // a doubly defined node (negative number) is one node given twice: warned where it is read
            if (mnpex(p) < 0 || mnpex(q) < 0) continue;
            if (!joined_otherwise(p) && !joined_otherwise(q))
                pairs.emplace_back(std::min(p, q), std::max(p, q));
        }
    if (pairs.empty()) return;
    // -- pairs that an element (a spring, a joint, a beam of zero length) holds together are fine --
    std::vector<std::pair<int, int>> loose;
    // One element must hold both nodes; a connection that runs over several elements does not
    // count.
    for (const auto& [p, q] : pairs) {
        bool joined = false;
        for (int e = 1; e <= nel && !joined; ++e) {
            bool has_p = false, has_q = false;
            for (int k = mpmnpc(e); k < mpmnpc(e + 1); ++k) {
                has_p = has_p || mnpc(k) == p;
                has_q = has_q || mnpc(k) == q;
            }
            joined = has_p && has_q;
        }
        if (!joined) loose.emplace_back(p, q);
    }
    // At most this many pairs are named and the rest are only counted: 23 loose pairs give 20
    // lines and one that speaks of 3 more.
    constexpr std::size_t kNamed = 20;
    std::vector<std::string> lines;
    const auto dist = [&](int p, int q) {
        double d2 = 0.0;
        for (int d = 1; d <= 3; ++d) d2 += std::pow(xyz(3 * (p - 1) + d) - xyz(3 * (q - 1) + d), 2);
        return std::sqrt(d2);
    };
    for (std::size_t i = 0; i < loose.size() && i < kNamed; ++i) {
        const int p = loose[i].first, q = loose[i].second;
        const double d = dist(p, q);
        lines.push_back("   *** WARNING **  Nodes" + ed::I(mnpex(p), 10) + " and" + ed::I(mnpex(q), 10) +
                        (d == 0.0 ? " lie at the same place" : " lie" + ed::E(d, 11, 3) + " apart") +
                        ", but no element or dependency joins them");
    }
    if (loose.size() > kNamed)
        lines.push_back("   *** WARNING **  ... and" +
                        ed::I(static_cast<std::int64_t>(loose.size() - kNamed), 8) +
                        " more such pairs of nodes");
    // No lines means that elements hold every candidate pair together, and then not even the
    // explanation is printed.
    if (lines.empty()) return;
    lines.insert(lines.begin(), "");
    lines.push_back("   Members that end there are not connected to each other. Nodes are taken as coincident");
    lines.push_back("   when no coordinate differs by more than" + ed::E(tol, 11, 3) +
                    " (1.0E-06 times the model's size," + ed::E(size, 11, 3) + ").");
    listing_and_screen(LPU, lines);
}

} // namespace zerin
