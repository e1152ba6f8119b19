/*
 * Describes the tubular joints of a fatigue model in connection and property records, one step at
 * a time. ProFat_02 picks the chord and braces at a node, the shared joint routines work on the
 * resulting brace table, JNT_MkMps02 lays out the records and ProFat_04 fills them. Between steps
 * the joint lives in one static work table, so its steps must run before the next joint begins,
 * the ProFat_02 step first. The layout has to precede ProFat_04, which reads the joint kind from
 * the record head and checks the counts.
 */
#include "elements/joint/fatigue_joint.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/section/section_geometry.hpp"
#include "model/section_constants.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kRecordWords = 20; // words of a brace or chord record
constexpr int kMaxGeometryWords = 100;

const double* geometry_row(const FatigueModel& FM, int G) {
    return FM.TCRGEO + std::int64_t{FM.MXGEPR} * (G - 1);
}
const double* material(const FatigueModel& FM, int MAT) {
    return FM.TMAPA + std::int64_t{FM.MXMAPR} * (MAT - 1);
}
bool is_tube(const FatigueModel& FM, int G) {
    return G >= 1 && FM.MGETYP[G - 1] == 1;
}
const double* node_coords(const FatigueModel& FM, int N) {
    return FM.TCOORD + 3LL * (N - 1);
}
int node_of(const FatigueModel& FM, int E, int K) {
    return FM.MNPC[FM.MPMNPC[E - 1] + K - 2];
}
std::string node_line(const FatigueModel& FM, int NODE) {
    return "   Node number (external)          : " + ed::I(FM.MNPEX[NODE - 1], 10);
}

// The cross-section constants of section G (area, ..., the section moduli in words 5 and 6) from its
// dimensions, the dimensions taken from GEO when given (a tapered member's end-2 copy).
bool section_constants(const FatigueModel& FM, int G, const double* GEO, double* P, int LPU) {
    std::array<double, kMaxGeometryWords> g{};
    const double* from = GEO != nullptr ? GEO : geometry_row(FM, G);
    // The row goes into a zero-padded buffer; at most 100 words are taken, and a shorter row
    // leaves zeros behind it. GEO, when given, must hold as many words.
    std::copy(from, from + std::min(FM.MXGEPR, kMaxGeometryWords), g.begin());
    std::fill(P, P + kMaxGeometryWords, 0.0);
    int e = 0;
    GEO2CR(g.data(), P, FM.MGETYP[G - 1], LPU, e);
    return e == 0;
}

// Area and elastic section modulus of a section from its constants: the area and the mean of the
// two section moduli.
void area_and_modulus(const double* P, double& A, double& W) {
    A = P[0];
    W = (P[4] + P[5]) / 2.0;
}

// The five nominal stress factors from area, modulus and the bending turn (c, s); false when the
// section has no area or modulus, whose factors would be infinite.
bool stress_factors(double A, double W, double C, double S, double* F) {
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(A > 0.0) || !(W > 0.0)) return false;
    F[0] = 1.0 / A;
    // F[1] to F[4] are the turn by the angle divided by W: c = 1, s = 0 gives 1/W, 0, 0, 1/W, and
    // a quarter turn gives 0, 1/W, -1/W, 0.
    F[1] = C / W;
    F[2] = S / W;
    F[3] = -S / W;
    F[4] = C / W;
    return true;
}

// -- the work tables of the fatigue joint being described, shared by its steps --

struct FatigueWork {
    // Brace table of the joint in hand; the ProFat_02 step clears it, and the ProFat_04 step does
    // so again for two members in line.
    JointWork W;
    std::vector<double> chord; // chord diameter and wall of each joint (-1: not known yet)
};
// One instance for the whole run, so the steps of two joints must not be interleaved.
FatigueWork& work() {
    static FatigueWork w;
    return w;
}

// The joint routines' view of the fatigue model: the fatigue connectivity, the joint table and the
// chord sizes. The eccentricity entries are only read: the steps never ask for them to be cleared.
JointModel joint_view(const FatigueTables& T, const FatigueModel& FM) {
    JointModel J;
    J.NJOINT = T.NJ;
    J.NNP = FM.NNP;
    J.NEL = FM.NEL;
    J.MXGEPR = FM.MXGEPR;
    J.MXMAPR = FM.MXMAPR;
    J.MXELNP = FM.MXELNP;
    J.MNPC = const_cast<std::int32_t*>(FM.MNPC);
    J.MPMNPC = const_cast<std::int32_t*>(FM.MPMNPC);
    J.MELECC = const_cast<std::int32_t*>(FM.MELECC);
    J.MELGEO = const_cast<std::int32_t*>(FM.MELGEO);
    J.MNPEX = const_cast<std::int32_t*>(FM.MNPEX);
    J.MELEX = const_cast<std::int32_t*>(FM.MELEX);
    J.MELNP = const_cast<std::int32_t*>(FM.MELNP);
    J.TCOORD = const_cast<double*>(FM.TCOORD);
    J.ECC = const_cast<double*>(FM.ECC);
    J.TCRGEO = const_cast<double*>(FM.TCRGEO);
    J.MJNTDA = T.MJNTDA;
    FatigueWork& w = work();
    // The table only grows, and growth sets every chord size back to unknown. Growth can also move
    // the storage, so each step builds a new view instead of keeping one.
    if (w.chord.size() < 2U * static_cast<std::size_t>(T.NJ))
        w.chord.assign(2U * static_cast<std::size_t>(T.NJ), -1.0);
    J.TSCRA = w.chord.data();
    return J;
}

// Connections of the joints before joint I, from their head words.
int connections_before(const FatigueTables& T, int I) {
    int c = 0;
    // MPTJPD is one-based, so as an unshifted index it reaches the second head word, the brace
    // count, not the kind. The earlier joints must already be laid out; counts 3 and 2 before
    // joint 3 give 5.
    for (int j = 1; j < I; ++j) c += nint_code(T.TJPD[T.MPTJPD[j - 1]]);
    return c;
}

} // namespace

// An empty list gives 1, so a caller must catch zero elements itself, as ProFat_02 does. A section
// number below 1 fails like a wrong type.
int ElmAllCode(const std::int32_t* LIST, int N, const std::int32_t* MELGEO, const std::int32_t* MGETYP,
               int CODE) {
    for (int i = 0; i < N; ++i) {
        const int g = MELGEO[LIST[i] - 1];
        if (g < 1 || MGETYP[g - 1] != CODE) return 0;
    }
    return 1;
}

// GEO[5] counts only at the second node and only above the threshold. A tube with GEO[1] = 0.8 and
// GEO[5] = 0.6 gives 0.6 at its second node and 0.8 at its first.
double TubeEndDiam(int E, int NODE, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* GEO) {
    const bool second = MNPC[MPMNPC[E - 1]] == NODE;
    return second && GEO[5] > 1.0e-8 ? GEO[5] : GEO[1];
}

// Second moment of area over the outer radius. A tube without wall gives 0, which stress_factors
// then refuses.
double RingSecMod(double D, double DI) {
    if (!(D > DI)) return 0.0;
    return (std::pow(D, 4) - std::pow(DI, 4)) * 0.049087345600128174 / (D / 2.0);
}

void ProFat_02(int NODE, const FatigueModel& FM, const std::int32_t* COUNTS, int& C1, int& C2, int* BRACES,
               int& M, int LPU, int& IERR) {
    auto fail = [&](std::initializer_list<std::string> LINES) {
        for (const std::string& s : LINES) unit_write(LPU, s);
        unit_write(LPU, "  *** ERROR IN ProFat_02 ***");
        IERR = -1;
    };
    const std::int32_t* list = FM.MELNP + std::int64_t{FM.MXELNP} * (NODE - 1);
    const int n = COUNTS[NODE - 1];
    if (ElmAllCode(list, n, FM.MELGEO, FM.MGETYP, 1) == 0)
        return fail({"", "", "   Non_Tube elements connected to", node_line(FM, NODE)});
    if (n - 2 > kMaxJointBraces)
        return fail({"   Too many elements connected to", node_line(FM, NODE),
                     "   Number of elements              : " + ed::I(n, 10)});
    auto diameter = [&](int e) { return geometry_row(FM, FM.MELGEO[e - 1])[1]; };
    double dmax = -1.0;
    for (int i = 0; i < n; ++i) dmax = std::max(dmax, diameter(list[i]));
    // Catches a node without elements: ElmAllCode passes an empty list and dmax keeps its start
    // value.
    if (dmax < 0.0) return fail({});
    std::vector<int> cand;
    for (int i = 0; i < n; ++i)
        if (RELEQL(diameter(list[i]), dmax, static_cast<double>(1.0e-6f)) == 1) cand.push_back(list[i]);
    int e = 0;
    auto straight = [&](int a, int b) {
        return COLTST(a, b, FM.MNPC, FM.MPMNPC, FM.MELTYP, FM.MELECC, FM.TCOORD, FM.ECC, 9,
                      static_cast<double>(0.99f), LPU, e);
    };
    C1 = C2 = 0;
    if (cand.size() == 1) {
        // A single largest tube may continue as a smaller one: the first listed element in line
        // with it becomes C2. C2 doubles as the found flag, since element numbers start at 1.
        for (int i = 0; i < n && C2 == 0; ++i) {
            if (list[i] == cand[0]) continue;
            const bool inline_pair = straight(cand[0], list[i]);
            if (e != 0) return fail({});
            if (inline_pair) C1 = cand[0], C2 = list[i];
        }
        if (C2 == 0) return fail({"   Only ONE Chord Element Connected to", node_line(FM, NODE)});
    } else {
        // Several tubes share the largest diameter, so only they are paired. Pairs are tried in
        // list order and the first in-line one wins; further equal tubes become braces.
        for (std::size_t a = 0; a < cand.size() && C2 == 0; ++a)
            for (std::size_t b = a + 1; b < cand.size() && C2 == 0; ++b) {
                const bool inline_pair = straight(cand[a], cand[b]);
                if (e != 0) return fail({});
                if (inline_pair) C1 = cand[a], C2 = cand[b];
            }
        // no in-line pair among the largest tubes, however many: no chord to describe the joint by
        if (C2 == 0)
            return fail({"   The two Chord Element Connected to", node_line(FM, NODE),
                         "   are breaking in the joint"});
    }
    M = 0;
    for (int i = 0; i < n; ++i)
        if (list[i] != C1 && list[i] != C2) BRACES[M++] = list[i];
}

// Lays out joints I0 to N by running pointers, so MPMJCD[ICONN] and MPTJPD[I0 - 1] must be set on
// entry. ICONN enters as the number of connections before I0 and leaves as the total.
void JNT_MkMps02(int N, const std::int32_t* COUNTS, const std::int32_t* MJNTDA, std::int32_t* MJCD,
                 std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD, int I0, int& ICONN, int LPU,
                 int& IERR) {
    for (int i = I0; i <= N; ++i) {
        const int node = MJNTDA[i - 1];
        int m = COUNTS[node - 1] - 2;
        if (m < 0) {
            error_in(LPU, "JNT_MkMps02");
            IERR = -1;
            return;
        }
        int kind = 1;
        // Two members and no brace: the joint becomes kind 2 and both members count as braces,
        // giving two connections.
        if (m == 0) kind = 2, m = 2;
        for (int k = 0; k < m; ++k) {
            ++ICONN;
            std::int32_t* rec = MJCD + MPMJCD[ICONN - 1] - 1;
            rec[0] = i;
            rec[1] = node;
            rec[2] = rec[3] = 0;
            rec[4] = -4;
            MPMJCD[ICONN] = MPMJCD[ICONN - 1] + 10;
        }
        double* head = TJPD + MPTJPD[i - 1] - 1;
        head[0] = kind;
        head[1] = m;
        head[2] = kRecordWords;
        // Three head words, m brace elements, m brace records and one chord record: 3 + m + 20m +
        // 20 = 21m + 23. Three braces take 86 words.
        MPTJPD[i] = MPTJPD[i - 1] + (kRecordWords + 1) * m + 23;
    }
}

void ProFat_06(int I, int M, int& ICONN, int NODE, std::int32_t* MJCD, const std::int32_t* MPMJCD,
               const int* BRACES, int CODE, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU,
               int& IERR) {
    for (int k = 1; k <= M; ++k) {
        ++ICONN;
        std::int32_t* rec = MJCD + MPMJCD[ICONN - 1] - 1;
        // The layout wrote joint and node into each record, so a shifted connection number is
        // caught here before another joint's record is overwritten.
        if (rec[0] != I || rec[1] != NODE) {
            error_in(LPU, "ProFat_06 ");
            IERR = -1;
            return;
        }
        const int b = BRACES[k - 1];
        rec[2] = b;
        rec[3] = k;
        rec[4] = CODE;
        rec[5] = MNPC[MPMNPC[b - 1] - 1] == NODE ? 1 : 2;
    }
}

void ProFat_07(int C1, int E, int N, const FatigueModel& FM, double* F, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "ProFat_07 ");
        IERR = -1;
    };
    const int far = node_of(FM, C1, 1) != N ? node_of(FM, C1, 1) : node_of(FM, C1, 2);
    std::array<double, 6> ends{};
    std::copy(node_coords(FM, node_of(FM, E, 1)), node_coords(FM, node_of(FM, E, 1)) + 3, ends.begin());
    std::copy(node_coords(FM, node_of(FM, E, 2)), node_coords(FM, node_of(FM, E, 2)) + 3, ends.begin() + 3);
    std::array<double, 3> r{0.0, 0.0, 1.0};
    const int loc = FM.MELLOC != nullptr ? FM.MELLOC[E - 1] : 0;
    // The reference direction is the element's own from ZLOC if it has one, otherwise global z. A
    // vertical brace would have no z component across its axis, so it takes global y.
    if (loc >= 1) {
        std::copy(FM.ZLOC + 3LL * (loc - 1), FM.ZLOC + 3LL * loc, r.begin());
    } else if (RELEQL(ends[0], ends[3], static_cast<double>(1.0e-4f)) == 1 &&
               RELEQL(ends[1], ends[4], static_cast<double>(1.0e-4f)) == 1) {
        r = {0.0, 1.0, 0.0}; // a vertical brace
    }
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i) v[i] = node_coords(FM, far)[i] - node_coords(FM, N)[i];
    std::array<double, 12> T{};
    int e = 0;
    BTRAN1(E, FM.MELLOC, FM.ZLOC, ends.data(), T.data(), LPU, e);
    if (e != 0) return fail();
    // Both vectors go into the brace's axes, the first component along the brace. With that
    // component cleared, phi is the angle about the brace axis between the reference and the
    // chord, which lets the factors refer bending to the chord's direction.
    VECTRN(r.data(), T.data(), 3, 1, LPU, e);
    VECTRN(v.data(), T.data(), 3, 1, LPU, e);
    r[0] = v[0] = 0.0; // in the brace's cross-section plane
    const std::array<double, 3> zero{};
    const double phi = SI_VecAngle(zero.data(), r.data(), zero.data(), v.data(), e);
    if (e != 0) return fail();
    const int g = FM.MELGEO[E - 1];
    double A = 0.0, W = 0.0;
    if (is_tube(FM, g)) {
        const double d = TubeEndDiam(E, N, FM.MNPC, FM.MPMNPC, geometry_row(FM, g)),
                     di = d - 2.0 * geometry_row(FM, g)[2];
        A = RingArea(d, di);
        W = RingSecMod(d, di);
    } else {
        std::array<double, kMaxGeometryWords> P{};
        if (!section_constants(FM, g, nullptr, P.data(), LPU)) return fail();
        area_and_modulus(P.data(), A, W);
    }
    if (!stress_factors(A, W, std::cos(phi), std::sin(phi), F)) return fail();
}

void ProFat_08(int E, int N, const FatigueModel& FM, double* F, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "ProFat_08 ");
        IERR = -1;
    };
    const int g = FM.MELGEO[E - 1];
    const bool tube = is_tube(FM, g);
    std::array<double, kMaxGeometryWords> G{};
    std::copy(geometry_row(FM, g), geometry_row(FM, g) + std::min(FM.MXGEPR, kMaxGeometryWords), G.begin());
    if (node_of(FM, E, 2) == N && tube && G[5] > 1.0e-8) {
        // joined at its second end: the size of that end
        unit_write(LUNITS.LTO, " End 1 Diameter : " + ed::G(G[1], 12, 5));
        unit_write(LUNITS.LTO, " End 2 Diameter : " + ed::G(G[5], 12, 5));
        // Both diameters change while the wall stays: an end diameter of 0.6 with wall 0.02 gives
        // G[0] = 0.56. RingSecMod below relies on G[0] being the inner diameter.
        G[0] = G[5] - 2.0 * G[2];
        G[1] = G[5];
    }
    std::array<double, kMaxGeometryWords> P{};
    if (!section_constants(FM, g, G.data(), P.data(), LPU)) return fail();
    double A = 0.0, W = 0.0;
    area_and_modulus(P.data(), A, W);
    if (tube) W = RingSecMod(G[1], G[0]);
    if (!stress_factors(A, W, 1.0, 0.0, F)) return fail();
}

void ProFat_05(int I, int M, int C1, int KIND, int C2, int IGEO, int NODE, FatigueTables& T,
               const FatigueModel& FM, const JointWork& W, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "ProFat_05 ");
        IERR = -1;
    };
    double* rec = T.TJPD + T.MPTJPD[I - 1] - 1;
    // Kind and count must be those JNT_MkMps02 laid out; with another M the chord record would
    // start at a different word than the layout allows for.
    if (nint_code(rec[0]) != KIND || nint_code(rec[1]) != M) return fail();
    const int L = nint_code(rec[2]);
    for (int k = 1; k <= M; ++k) {
        const std::size_t kk = static_cast<std::size_t>(k - 1);
        const int e = W.brace[kk], g = FM.MELGEO[e - 1], mat = FM.MELMAT[e - 1];
        std::array<double, 5> f{};
        int err = 0;
        if (KIND == 1)
            ProFat_07(C1, e, NODE, FM, f.data(), LPU, err);
        else if (KIND == 2)
            ProFat_08(e, NODE, FM, f.data(), LPU, err);
        else
            err = -1;
        if (err != 0) return fail();
        const bool tube = is_tube(FM, g);
        rec[2 + k] = e;
        // With M = 3 and L = 20, brace 2 starts at rec + 26 and the chord record at rec + 66.
        double* b = rec + 3 + M + static_cast<std::ptrdiff_t>(L) * (k - 1);
        std::fill(b, b + kRecordWords, 0.0);
        b[0] = tube ? TubeEndDiam(e, NODE, FM.MNPC, FM.MPMNPC, geometry_row(FM, g)) : 0.0;
        b[1] = tube ? geometry_row(FM, g)[2] : 0.0;
        // The complement of the unsigned angle: 0.5236 is stored as about 1.0472, and 0 as a right
        // angle.
        b[2] = 1.5707999467849731 - std::abs(W.angle[kk]);
        std::copy(W.local[kk].begin(), W.local[kk].end(), b + 3);
        b[7] = material(FM, mat)[2];
        b[8] = material(FM, mat)[0];
        std::copy(f.begin(), f.end(), b + 9);
        b[18] = TBLKUP(NODE, e, FM.MJNGAP, FM.NGAPS);
    }
    // -- the chord record --
    const int g = IGEO > 0 ? IGEO : FM.MELGEO[C1 - 1];
    const bool tube = is_tube(FM, g);
    const double fy = material(FM, FM.MELMAT[C1 - 1])[2];
    double D = 0.0, t = 0.0, A = 0.0, Z = 0.0;
    if (tube) {
        D = TubeEndDiam(C1, NODE, FM.MNPC, FM.MPMNPC, geometry_row(FM, g));
        t = geometry_row(FM, g)[2];
        const double d = D - 2.0 * t;
        A = RingArea(D, d);
        // Plastic modulus of a ring, as c[7] is the plastic moment; D = 0.5 and t = 0.02 give
        // about 0.00461. Other sections use the mean elastic modulus here.
        Z = (D * D * D - d * d * d) / 6.0;
    } else {
        std::array<double, kMaxGeometryWords> P{};
        if (!section_constants(FM, g, nullptr, P.data(), LPU)) return fail();
        area_and_modulus(P.data(), A, Z);
    }
    double* c = rec + 3 + M + static_cast<std::ptrdiff_t>(L) * M;
    std::fill(c, c + kRecordWords, 0.0);
    c[0] = D;
    c[1] = t;
    c[2] = fy;
    c[6] = A * fy;
    c[7] = Z * fy;
    c[8] = C1;
    // Brings fy to one magnitude whatever the model's units: 355, 355000 and 3.55e8 all become 355
    // when multiplied by it.
    c[9] = fy < 1000.0 ? 1.0 : fy < 1.0e6 ? static_cast<double>(0.001f) : static_cast<double>(1.0e-6f);
    c[10] = C2;
    c[17] = 2.0 * DISTPP(node_coords(FM, node_of(FM, C1, 1)), node_coords(FM, node_of(FM, C1, 2)));
    c[18] = static_cast<double>(0.7f);
}

void ProFat_04(int I, int& ICONN, FatigueTables& T, const FatigueModel& FM, const JointWork& W, int LPU,
               int& IERR) {
    // MJNTDA is stored by columns of NJ rows: with NJ = 10, column 2 of joint 3 is index 12.
    // Column 1 is the node, 2 and 3 the chord elements, 4 the chord section and 5 the capacity
    // code.
    auto col = [&](int c) { return T.MJNTDA[std::int64_t{c - 1} * T.NJ + I - 1]; };
    const int node = col(1), kind = nint_code(T.TJPD[T.MPTJPD[I - 1] - 1]);
    int e = 0;
    ProFat_06(I, W.nb, ICONN, node, T.MJCD, T.MPMJCD, W.brace.data(), col(5), FM.MNPC, FM.MPMNPC, LPU, e);
    if (e == 0) ProFat_05(I, W.nb, col(2), kind, col(3), col(4), node, T, FM, W, LPU, e);
    if (e != 0) {
        error_in(LPU, "ProFat_04");
        IERR = -1;
    }
}

// -- the steps --

void fatigue_step_ProFat_02(int I, FatigueTables& T, const FatigueModel& M, float, int&, int LPU, int& IERR) {
    const JointModel J = joint_view(T, M);
    J.TSCRA[I - 1] = -1.0; // the chord size is taken from the chord found now
    JointWork& w = work().W;
    w = JointWork{};
    int c1 = 0, c2 = 0, m = 0;
    ProFat_02(J.da(I, 1), M, T.MSCRA, c1, c2, w.brace.data(), m, LPU, IERR);
    if (IERR != 0) return;
    w.nb = m;
    J.da(I, 2) = c1;
    J.da(I, 3) = c2;
    J.da(I, 4) = M.MELGEO[c1 - 1];
}

void fatigue_step_CSHTOP(int I, FatigueTables& T, const FatigueModel& M, float, int&, int LPU, int& IERR) {
    const JointModel J = joint_view(T, M);
    JointWork& w = work().W;
    // the braces as groups of the joint routines' group table: nine to a group, in order
    std::array<std::int32_t, 100> groups{};
    for (int k = 0; k < w.nb; ++k) {
        // The first ten words are member counts and member m of group g stands at g + 10m - 1: the
        // eleventh brace (k = 10) goes to group 2 as member 2, index 21.
        const int g = k / 9 + 1, m = ++groups[static_cast<std::size_t>(g - 1)];
        groups[static_cast<std::size_t>(g + 10 * m - 1)] = w.brace[static_cast<std::size_t>(k)];
    }
    int ncurve = 0;
    CSHTOP(groups.data(), 1, J.da(I, 1), J, w, ncurve, LPU, IERR);
}

void fatigue_step_ProFat_CooShe(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                                int LPU, int& IERR) {
    const JointModel J = joint_view(T, M);
    JointWork& w = work().W;
    const int before = w.nb;
    ProFat_CooShe(I, J, w, FACTOR, LPU, IERR);
    // ProFat_05 compares nb with the record head, so after a drop the joint must be laid out with
    // the smaller count before its record is filled.
    DROPPED = before - w.nb;
}

void fatigue_step_COOSHE(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int&, int LPU,
                         int& IERR) {
    // FIRST: the model's eccentricity entries at the joint node stay as they are
    COOSHE(I, joint_view(T, M), work().W, FACTOR, true, LPU, IERR);
}

void fatigue_step_JNT_MkMps02(int I, FatigueTables& T, const FatigueModel&, float, int&, int LPU, int& IERR) {
    int c = connections_before(T, I);
    JNT_MkMps02(T.NJ, T.MSCRA, T.MJNTDA, T.MJCD, T.MPMJCD, T.MPTJPD, T.TJPD, I, c, LPU, IERR);
    if (IERR == 0) T.NCONNECT = c;
}

void fatigue_step_ProFat_04(int I, FatigueTables& T, const FatigueModel& M, float, int&, int LPU, int& IERR) {
    const JointModel J = joint_view(T, M);
    JointWork& w = work().W;
    const int node = J.da(I, 1);
    if (nint_code(T.TJPD[T.MPTJPD[I - 1] - 1]) == 2) {
        // two members in line: both are braces, with no angle and no point on a chord
        w = JointWork{};
        w.nb = 2;
        const std::int32_t* at = M.MELNP + std::int64_t{M.MXELNP} * (node - 1);
        for (std::size_t k = 0; k < 2; ++k) {
            w.brace[k] = at[k];
            w.far[k] = node_of(M, at[k], 1) == node ? node_of(M, at[k], 2) : node_of(M, at[k], 1);
        }
        // The first member stands in as chord element, so ProFat_05 has a section and a material
        // for the chord record.
        J.da(I, 2) = at[0];
        J.da(I, 3) = at[1];
        J.da(I, 4) = M.MELGEO[at[0] - 1];
    }
    int c = connections_before(T, I);
    ProFat_04(I, c, T, M, w, LPU, IERR);
}

} // namespace zerin
