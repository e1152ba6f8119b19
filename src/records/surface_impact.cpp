/*
 * Resolves the surface-impact records against the model tables in two runs of ProSI that follow
 * the same branches. SurfImp_1 runs it on scratch arrays to get the list lengths, books the lists
 * at exactly those lengths and stores the counts under their keys. SurfImp_2 reads the counts back
 * and runs ProSI again to fill the lists. Pass carries the running counters and the fault exits,
 * and it alone decides whether a striking or struck entry is stored or just counted. The model
 * tables must not change between the runs, or the counts checked at the end may differ.
 */
#include "records/surface_impact.hpp"

#include <string>

#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

constexpr int kGroup = 14; // reals of a parameter group

// Word W (1..4) of row G of the definition table.
std::int32_t& msi(const Ref1<std::int32_t>& MSI, int G, int W) {
    return MSI(4 * (G - 1) + W);
}

// One pass over the records: counters, target arrays (written only when filling) and the fault exit.
struct Pass {
    const RecordStore& S;
    bool fill;
    Ref1<std::int32_t> MSI, MMMST, MMSLV;
    Ref1<double> TSIKEY;
    const ImpactModel& T;
    int LPU;
    int& IERR;
    // Striking entries, struck entries and parameter reals so far, over all definitions; they
    // advance in both passes.
    int c1 = 0, c2 = 0, c3 = 0;

    bool fail_alone() {
        error_in(LPU, "ProSI");
        IERR = -1;
        return false;
    }
    bool fail(std::string_view KEYWORD, std::string_view TEXT, int V) {
        error_in(LPU, "ProSI");
        read_error(LPU, KEYWORD, {value_line(TEXT, V)});
        IERR = -1;
        return false;
    }
    void striking(int E) {
        // Counting before storing makes c1 the 1-based position of the new entry; struck() does
        // the same with c2.
        ++c1;
        if (fill) MMMST(c1) = E;
    }
    void struck(int I) {
        ++c2;
        if (fill) MMSLV(c2) = I;
    }
    // Internal number of material ID; 0 after a fault.
    int material(int ID) {
        // Also catches the 0 that ProSI's value() returns for an unreadable word, so such a word
        // ends the call as an illegal ID.
        if (ID < 1) {
            fail("SI", "   Illegal Material ID number : ", ID);
            return 0;
        }
        const int m = find_external(ID, T.MEXMAT, T.NMA);
        if (m < 1) {
            fail("SI", "   Nonexisiting  Material ID number : ", ID);
            return 0;
        }
        return m;
    }
    // Internal number of element ID; 0 after a fault.
    int element(int ID) {
        if (ID < 1) {
            fail("SI", "   Illegal Elem  ID number : ", ID);
            return 0;
        }
        const int e = find_external(ID, T.MELEX, T.NEL);
        if (e < 1) {
            fail("SI", "   Nonexisiting  Elem ID number : ", ID);
            return 0;
        }
        return e;
    }
    // Internal number of node ID; 0 after a fault.
    int node(int ID) {
        if (ID < 1) {
            fail("SI", "   Illegal Node  ID number : ", ID);
            return 0;
        }
        const int i = find_external(ID, T.MNPEX, T.NNP);
        if (i < 1) {
            fail("SI", "   Nonexisiting  Node ID number : ", ID);
            return 0;
        }
        return i;
    }
};

} // namespace

void ProSI(const RecordStore& S, int IPASS, int NSI, Ref1<std::int32_t> MSI, Ref1<std::int32_t> MMMST,
           int& NwMMMST, Ref1<std::int32_t> MMSLV, int& NwMMSLV, Ref1<double> TSIKEY, int& nSIkey,
           const ImpactModel& T, int LPU, int& IERR) {
    Pass p{S, IPASS == 2, MSI, MMMST, MMSLV, TSIKEY, T, LPU, IERR};
    // The first definition starts at position 1 of each list. Without definitions row 1 is also
    // the end row, and the closing check then holds with zero counts.
    msi(MSI, 1, 2) = msi(MSI, 1, 3) = msi(MSI, 1, 4) = 1;
    double p1 = 0.0, p2 = 0.0;
    int p3 = 0, p4 = 0;
    {
        RecordCursor c(S, "SI_STIFF", LPU, IERR);
        // Just the first SI_STIFF record is read; without one, or for values it does not give, the
        // parameters stay 0.
        if (c.next()) {
            const int n = c.n();
            if (n < 1) return void(p.fail("SI_STIFF", "   Too few parameters given      : ", n));
            p1 = c.real(1);
            if (n >= 2) p2 = c.real(2);
            if (n >= 3) p3 = c.integer(3);
            if (n >= 4) p4 = c.integer(4);
            if (!c.ok()) return void(p.fail_alone());
        }
    }
    RecordCursor c(S, "SI", LPU, IERR);
    for (int g = 1; c.next(); ++g) {
        ZERIN_REQUIRE(g <= NSI, "ProSI: more SI records than definitions counted");
        // A zero, given or left out, is replaced by 8 before the first group is stored.
        if (p3 == 0) p3 = 8;
        if (p.fill) {
            // Groups follow one another, so definitions 1, 2 and 3 start at 1, 15 and 29. The
            // SI_STIFF values land in words 11 to 14 of each.
            const std::int64_t q = msi(MSI, g, 4);
            const double group[kGroup] = {kGroup, 4, 4, 4, 0, 0, 0, 0, 0, 0, p1, p2, double(p3), double(p4)};
            for (int k = 0; k < kGroup; ++k) TSIKEY(q + k) = group[k];
        }
        p.c3 += kGroup;
        const int n = c.n();
        if (n < 5) return void(p.fail("SI", "   Too few parameters given      : ", n));
        const int kind = c.integer(1), n1 = c.integer(2), n2 = c.integer(3);
        if (!c.ok()) return void(p.fail_alone());
        // both lists must be there whole
        if (n < 3 + n1 + n2) return void(p.fail("SI", "   Too few parameters given      : ", n));
        // Row g + 1 starts from row g's positions and moves on as entries are added, so it serves
        // as both the end of definition g and the start of the next. Two striking entries in the
        // first definition turn its start 1 into 3 for row 2.
        msi(MSI, g + 1, 4) = msi(MSI, g, 4) + kGroup;
        msi(MSI, g + 1, 2) = msi(MSI, g, 2);
        msi(MSI, g + 1, 3) = msi(MSI, g, 3);
        const auto value = [&](int k) {
            const int v = c.integer(k);
            return c.ok() ? v : 0;
        };
        if (kind == 1 || kind == 2) {
            msi(MSI, g, 1) = kind;
            msi(MSI, g + 1, 2) += n1;
            msi(MSI, g + 1, 3) += n2;
            // Words 1 to 3 hold the kind and the two list lengths. With n1 = 2 and n2 = 3 the
            // striking IDs are words 4 and 5 and the struck IDs words 6 to 8.
            for (int k = 4; k <= 3 + n1; ++k) {
                const int e = p.element(value(k));
                if (e == 0) return;
                p.striking(e);
            }
            for (int k = 4 + n1; k <= 3 + n1 + n2; ++k) {
                // Kind 1 names struck elements, kind 2 struck nodes; the striking side is elements
                // in both.
                const int i = kind == 1 ? p.element(value(k)) : p.node(value(k));
                if (i == 0) return;
                p.struck(i);
            }
        } else if (kind == 3 || kind == 4) {
            // Kinds 3 and 4 name materials, but once expanded their lists hold the same things as
            // kinds 1 and 2, so the table stores those.
            msi(MSI, g, 1) = kind == 3 ? 1 : 2;
            // Filters by element type: beams for kind 3, quadrilateral and triangular shells for
            // kind 4.
            const auto taken = [&](int e) {
                const int t = T.MELTYP(e);
                return kind == 3 ? t == kBeamType : (t == kQuadShellType || t == kTriShellType);
            };
            for (int k = 4; k <= 3 + n1; ++k) {
                const int m = p.material(value(k));
                if (m == 0) return;
                // The number of matches is unknown beforehand, so the end position moves with each
                // element. A material without matching elements adds nothing and is no fault.
                for (int e = 1; e <= T.NEL; ++e)
                    if (T.MELMAT(e) == m && taken(e)) {
                        p.striking(e);
                        ++msi(MSI, g + 1, 2);
                    }
            }
            // Indexed by the 1-based node number, hence NNP + 1 flags. It is made anew for each
            // record, so a node may be struck in several definitions; kind 3 never reads it.
            std::vector<char> listed(kind == 4 ? T.NNP + 1 : 0, 0); // the record's struck nodes so far
            for (int k = 4 + n1; k <= 3 + n1 + n2; ++k) {
                const int m = p.material(value(k));
                if (m == 0) return;
                for (int e = 1; e <= T.NEL; ++e) {
                    if (T.MELMAT(e) != m) continue;
                    if (kind == 3) {
                        if (!taken(e)) continue;
                        p.struck(e);
                        ++msi(MSI, g + 1, 3);
                        continue;
                    }
                    // MPMNPC(e) to MPMNPC(e + 1) - 1 are the places of element e's nodes in MNPC.
                    // Nodes shared by neighbours are taken once: two triangles with a common edge
                    // give 4 nodes, not 6.
                    for (int j = T.MPMNPC(e); j < T.MPMNPC(e + 1); ++j) {
                        const int node = T.MNPC(j);
                        if (listed[node]) continue;
                        listed[node] = 1;
                        p.struck(node);
                        ++msi(MSI, g + 1, 3);
                    }
                }
            }
        } else {
            return void(p.fail("SI", "   Illegal kind of lists         : ", kind));
        }
    }
    // The end row points one past the last entry, so 3 striking entries must leave 4 there. A
    // mismatch means the positions and the lists have drifted apart.
    const int r = NSI + 1;
    if (p.c1 != msi(MSI, r, 2) - 1 || p.c2 != msi(MSI, r, 3) - 1 || p.c3 != msi(MSI, r, 4) - 1)
        return void(p.fail_alone());
    if (!p.fill) {
        NwMMMST = p.c1;
        NwMMSLV = p.c2;
        nSIkey = p.c3;
    } else if (p.c1 != NwMMMST || p.c2 != NwMMSLV || p.c3 != nSIkey) {
        p.fail_alone();
    }
}

namespace {

ImpactModel impact_model_of(const ModelPhase& M) {
    ImpactModel t;
    t.NNP = M.geti(key::NNP);
    t.NEL = M.geti(key::NEL);
    t.NMA = M.geti(key::NMA);
    t.MELMAT = M.ints("MELMAT");
    t.MEXMAT = M.ints("MEXMAT");
    t.MNPEX = M.ints("MNPEX");
    t.MELEX = M.ints("MELEX");
    t.MNPC = M.ints("MNPC");
    t.MPMNPC = M.ints("MPMNPC");
    t.MELTYP = M.ints("MELTYP");
    return t;
}

// Counting pass on one-word scratch arrays, then the bookings of the three lists and their counts.
void a_SurfImp_1(ModelPhase& M) {
    const int nsi = M.geti(key::NSI);
    if (!M.lookup("MSI")) return;
    if (!M.book("MSCRA", 2, "SKIP", "IN") || !M.book("TSCRA", 1, "SKIP", "RE")) return;
    int nmmmst = 0, nmmslv = 0, nsikey = 0;
    // The two words merely stand in for MMMST and MMSLV, since the counting pass stores nothing in
    // them.
    const Ref1<std::int32_t> scra = M.ints("MSCRA");
    ProSI(M.store(), 1, nsi, M.ints("MSI"), scra.sub(1, 1), nmmmst, scra.sub(2, 1), nmmslv, M.reals("TSCRA"),
          nsikey, impact_model_of(M), M.LPU, M.IERR);
    // After a fault the counts have not been set, so no list may be booked from them.
    if (M.IERR != 0) return;
    M.release("MSCRA", "CLEAN");
    M.release("TSCRA", "CLEAN");
    // The first booking that fails skips the others and leaves the counts unstored.
    if (!M.book("MMMST", nmmmst, "STRU", "IN") || !M.book("MMSLV", nmmslv, "STRU", "IN") ||
        !M.book("TSIKEY", nsikey, "STRU", "RE"))
        return;
    M.puti(key::NWMMMST, nmmmst);
    M.puti(key::NWMMSLV, nmmslv);
    M.puti(key::NSIKEY, nsikey);
}

void a_SurfImp_2(ModelPhase& M) {
    // Local copies, because ProSI takes the counts by reference; when filling it only compares
    // them with its own.
    int nmmmst = M.geti(key::NWMMMST), nmmslv = M.geti(key::NWMMSLV), nsikey = M.geti(key::NSIKEY);
    ProSI(M.store(), 2, M.geti(key::NSI), M.ints("MSI"), M.ints("MMMST"), nmmmst, M.ints("MMSLV"), nmmslv,
          M.reals("TSIKEY"), nsikey, impact_model_of(M), M.LPU, M.IERR);
}

} // namespace

// SurfImp_1 has to run before SurfImp_2, which relies on the lists it booked and the counts it
// stored.
std::vector<InpproService> surface_impact_routines() {
    return {{"SurfImp_1", a_SurfImp_1}, {"SurfImp_2", a_SurfImp_2}};
}

} // namespace zerin
