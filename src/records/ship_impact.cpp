#include "records/ship_impact.hpp"

#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "model/model_checks.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kGenerated = 99000000; // base of the external numbers of generated nodes and elements
constexpr int kNwEcc = 9;            // reals per eccentricity
constexpr int kMostValues = 15;      // value 15 is the spring of the sixth degree of freedom

struct Impacts {
    ShipModel& T;
    int LPU;
    int& IERR;

    bool fail(std::initializer_list<std::string> DETAILS) {
        error_in(LPU, "PRODSH");
        quoted_read_error(LPU, "DYNIMPCT", DETAILS);
        IERR = -1;
        return false;
    }
    // A new node at X with the next internal number; false (with the fault) when its external number
    // is a user's.
    int add_node(const double* X) {
        const int n = T.NNP + 1;
        if (find_external(kGenerated + n, T.MNPEX, T.NNP) != 0) {
            fail({value_line("   Generated node ID already in use: ", kGenerated + n)});
            return 0;
        }
        T.MNPEX(n) = kGenerated + n;
        for (int i = 0; i < 3; ++i) T.TCOORD(3 * (n - 1) + i + 1) = X[i];
        T.NNP = n;
        return n;
    }
    // A new beam element from node A to node B; 0 (with the fault) when its external number is a user's.
    int add_element(int A, int B, int MAT, int GEO, int LOC, int ECC1, int ECC2) {
        const int e = T.NEL + 1;
        if (find_external(kGenerated + e, T.MELEX, T.NEL) != 0) {
            fail({value_line("   Generated elem ID already in use: ", kGenerated + e)});
            return 0;
        }
        const int p = T.MPMNPC(e);
        T.MPMNPC(e + 1) = p + 2;
        T.MNPC(p) = A;
        T.MNPC(p + 1) = B;
        T.MELECC(p) = ECC1;
        T.MELECC(p + 1) = ECC2;
        T.MELEX(e) = kGenerated + e;
        T.MELTYP(e) = kBeamType;
        T.MELMAT(e) = MAT;
        T.MELGEO(e) = GEO;
        T.MELLOC(e) = LOC;
        T.NEL = e;
        return e;
    }
    // A new material of TYPE; its column cleared.
    int add_material(int TYPE) {
        const int m = ++T.NMA;
        T.MEXMAT(m) = -m;
        T.MATYP(m) = TYPE;
        double* col = T.TMAPA.at((static_cast<std::int64_t>(T.MXMAPR) * (m - 1)) + 1);
        for (int i = 0; i < T.MXMAPR; ++i) col[i] = 0.0;
        return m;
    }
    // Internal index of the spring material ID (type 2); 0 with the fault (texts of KIND: "" or
    // "additional ").
    int spring_material(int ID, const std::string& KIND) {
        const int m = find_external(ID, T.MEXMAT, T.NMA);
        if (m == 0) {
            fail({value_line("   Illegal " + KIND + "spring charact. number", ID)});
            return 0;
        }
        if (T.MATYP(m) != 2) {
            fail({value_line("   Illegal " + KIND + "spring charact. type  ", ID)});
            return 0;
        }
        return m;
    }
    bool record(RecordCursor& c);
};

bool Impacts::record(RecordCursor& c) {
    const int n = c.n();
    if (n < 8) return fail({"   Too few parameters specified    "});
    // values past the spring of the sixth degree of freedom have no reference to go to
    if (n > kMostValues) return fail({value_line("   Too many parameters specified   : ", n)});
    const int lc = c.integer(1), ielx = c.integer(2), pos = c.integer(3);
    const int m = n >= 9 ? c.integer(9) : 0;
    if (!c.ok()) return false; // the cursor has reported the value
    // the load case must have its row of TIMPCT
    if (lc < 1 || lc > T.MXLDCS) return fail({value_line("   Illegal loadcase number     : ", lc)});
    // the impact speed, the impact mass and the ship mass enter kinetic energies: their squares
    // must be reals
    for (int k : {4, 5, 10})
        if (!square_finite(c.real(k))) return fail({square_overflow_line(k, c.real(k))});
    // and they lie in their physical ranges: a ship mass of 1e150 passes the square but its
    // momentum and reactions overflow
    for (const auto& [k, kind] : {std::pair{4, ValueKind::Magnitude}, std::pair{5, ValueKind::Magnitude},
                                  std::pair{10, ValueKind::Mass}})
        if (c.has(k))
            if (std::string f = value_range_fault(k, c.real(k), kind); !f.empty()) return fail({f});
    const int e = find_external(ielx, T.MELEX, T.NEL);
    if (e == 0) return fail({value_line("   Illegal external elem number: ", ielx)});
    const int mi = m > 0 ? spring_material(m, "") : 0;
    if (m > 0 && mi == 0) return false;
    double dir[3] = {c.real(6), c.real(7), c.real(8)};
    if (std::abs(dir[0]) + std::abs(dir[1]) + std::abs(dir[2]) > 1e-10) {
        int ierr = 0; // a vector of three: RVNORM refuses only an empty one
        RVNORM(dir, 3, 1, ierr);
    }
    double ends[6];
    ELMCOO(e, ends, T.MNPC.data(), T.MPMNPC.data(), T.MELTYP.data(), T.MELECC.data(), T.TCOORD.data(),
           T.ECC.data(), kNwEcc);
    const int geo = T.MELGEO(e);
    const double d = geo >= 1 && T.MGETYP(geo) == 1
                         ? 2.0 * T.TCRGEO((static_cast<std::int64_t>(T.MXGEPR) * (geo - 1) + 1) + 1)
                         : DISTPP(ends, ends + 3);
    const int p = T.MPMNPC(e);
    int struck = 0;
    if (pos == 3) {
        if (T.MELTYP(e) != kBeamType) {
            error_in(LPU, "PRODSH");
            IERR = -1;
            return false;
        }
        const double mid[3] = {(ends[0] + ends[3]) / 2, (ends[1] + ends[4]) / 2, (ends[2] + ends[5]) / 2};
        struck = add_node(mid);
        if (struck == 0) return false;
        const int end2 = T.MNPC(p + 1), ecc2 = T.MELECC(p + 1);
        // the far half keeps the member's end-2 eccentricity; the new middle node has none
        if (add_element(struck, end2, T.MELMAT(e), geo, T.MELLOC(e), 0, ecc2) == 0) return false;
        T.MNPC(p + 1) = struck;
        T.MELECC(p + 1) = 0;
    } else if (pos == 1 || pos == 2) {
        struck = T.MNPC(p - 1 + pos);
    } else {
        return fail({value_line("   Illegal elemnt position     : ", pos)});
    }
    int ship = struck;
    if (m >= 0) {
        double at[3];
        for (int i = 0; i < 3; ++i) at[i] = T.TCOORD(3 * (struck - 1) + i + 1) - d * dir[i];
        ship = add_node(at);
        if (ship == 0) return false;
        const int ref = add_material(3);
        int spring = mi;
        if (m == 0) {
            spring = add_material(2);
            DSHSPR(T.TMAPA.at((static_cast<std::int64_t>(T.MXMAPR) * (spring - 1)) + 1), 1, c.real(5));
        }
        double refs[6] = {double(spring), double(spring), double(spring),
                          double(spring), double(spring), double(spring)};
        for (int k = 11; k <= n; ++k) {
            const int id = c.integer(k);
            if (!c.ok()) return false; // the cursor has reported the value
            int s = 0;
            if (id > 0 && (s = spring_material(id, "additional ")) == 0) return false;
            refs[k - 10] = s;
        }
        double* col = T.TMAPA.at((static_cast<std::int64_t>(T.MXMAPR) * (ref - 1)) + 1);
        for (int i = 0; i < 6; ++i) col[i] = refs[i];
        col[9] = 1.0;
        if (add_element(struck, ship, ref, geo, 0, 0, 0) == 0) return false;
    }
    T.MPMASS(T.NMASND++ + 1) = ship;
    double* row = T.TIMPCT.at(7 * lc + 1); // row 0 is the increment block; case lc follows it
    const double mass = n >= 10 ? c.real(10) : 9999.0;
    const double values[7] = {double(ship), c.real(4), c.real(5), dir[0], dir[1], dir[2], -mass};
    for (int i = 0; i < 7; ++i) row[i] = values[i];
    T.TNMASS((6 * (ship - 1)) + 1) = 0.001;
    return true;
}

} // namespace

void PRODSH(const RecordStore& S, ShipModel& T, int LPU, int& IERR) {
    if (RecordCursor::count(S, "DYNIMPCT") < 1) return;
    Impacts im{T, LPU, IERR};
    // the message names both records that define a dynamic analysis: either does
    if (T.IDYNSW < 1) {
        im.fail({"   *CDYNAMIC*       or                   ", "   *DYNAMIC*  has to be defined !!!  "});
        return;
    }
    if (RecordCursor::count(S, "BIMPACT") >= 1) {
        im.fail({"   *BIMPACT* is not allowed !!       "});
        return;
    }
    RecordCursor c(S, "DYNIMPCT", LPU, IERR);
    while (c.next())
        if (!im.record(c)) return;
}

void DSHSPR(double* MATPAR, int KIND, double VALUE) {
    if (KIND != 1) return;
    const double b = VALUE * 3947.835271177367 * 100.0;
    MATPAR[0] = 2.0;
    MATPAR[7] = 2.0;
    MATPAR[8] = -b;
    MATPAR[9] = -100.0;
    MATPAR[10] = b;
    MATPAR[11] = 100.0;
}

namespace {

// The driver hands its input counts, which come back raised by the generated items.
void a_PRODSH(ModelPhase& M) {
    ShipModel t;
    t.NEL = M.NELINP;
    t.NNP = M.NNPINP;
    t.NMA = M.NMAINP;
    t.NMASND = M.NMASND;
    t.MXMAPR = MAXDIM.MXMAPR;
    t.MXGEPR = MAXDIM.MXGEPR;
    t.MXLDCS = M.geti(key::MXLDCS);
    t.IDYNSW = SIZCTL.IDYNSW;
    t.MELEX = M.ints("MELEX");
    t.MNPC = M.ints("MNPC");
    t.MPMNPC = M.ints("MPMNPC");
    t.MELMAT = M.ints("MELMAT");
    t.MELGEO = M.ints("MELGEO");
    t.MELTYP = M.ints("MELTYP");
    t.MELECC = M.ints("MELECC");
    t.MELLOC = M.ints("MELLOC");
    t.MNPEX = M.ints("MNPEX");
    t.MATYP = M.ints("MATYP");
    t.MEXMAT = M.ints("MEXMAT");
    t.MPMASS = M.ints("MPMASS");
    t.MGETYP = M.ints("MGETYP");
    t.TCRGEO = M.reals("TCRGEO");
    t.ECC = M.reals("ECC");
    t.TCOORD = M.reals("TCOORD");
    t.TMAPA = M.reals("TMAPA");
    t.TIMPCT = M.reals("TIMPCT");
    t.TNMASS = M.reals("TNMASS");
    PRODSH(M.store(), t, M.LPU, M.IERR);
    M.NELINP = t.NEL;
    M.NNPINP = t.NNP;
    M.NMAINP = t.NMA;
    M.NMASND = t.NMASND;
}

} // namespace

std::vector<InpproService> ship_impact_routines() {
    return {{"PRODSH", a_PRODSH}};
}

} // namespace zerin
