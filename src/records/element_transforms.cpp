/*
 * Assigns reference nodes to elements from ELMTRANS records and reference elements to nodes from
 * LOCNMASS records. Both routines clear their result array, read their records in input order and
 * stop at the first fault. They share for_listed, which turns a list of elements, materials or
 * sections into calls of a small setter for each element addressed. After its last record
 * Pro_ElmTrans also turns very short beams with a reference into two-node springs, and
 * Pro_LocNMass writes its result to the screen.
 */
#include "records/element_transforms.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

// The fault of ROUTINE on a record of KEYWORD: error line, quoted read error with one detail line.
struct Fault {
    const char* routine;
    const char* keyword;
    int LPU;
    int& IERR;
    // The result is always false, so a bool function can report and leave in one statement; the
    // void routines discard it with void(...). IERR changes although the operator is const,
    // because the member is a reference.
    bool operator()(std::string_view TEXT, int VALUE) const {
        error_in(LPU, routine);
        quoted_read_error(LPU, keyword, {value_line(TEXT, VALUE)});
        IERR = -1;
        return false;
    }
};

// Calls SET(e) for every element that the list of type TYPE with items FIRST..n of record C addresses:
// in list order for type 1, in ascending element order for types 2 to 4. Elements resolved before a
// faulty item keep what SET gave them. False after a fault.
template <class Set>
bool for_listed(RecordCursor& C, int TYPE, int FIRST, const TransformModel& T, const Fault& fail, Set set) {
    const int n = C.n();
    // Type 1 lists elements, 2 materials, 3 sections; type 4 takes every element and ignores
    // further items.
    if (TYPE < 1 || TYPE > 4) return fail("   Illegal Input Format Type             : ", TYPE);
    if (TYPE == 4) {
        for (int e = 1; e <= T.NEL; ++e) set(e);
        return true;
    }
    if (n < 2) return fail("   Too few parameters specified          : ", n - 1);
    // Items run from FIRST to n inclusive: with FIRST = 4 and n = 6 there are 3. A list longer
    // than the number of elements, materials or sections in the model is refused before an item is
    // read, and repeated items count towards that length.
    const int m = n - FIRST + 1;
    const int count = TYPE == 1 ? T.NEL : TYPE == 2 ? T.NMA : T.NGE;
    if (m > count) return fail("   Too many elements specified           : ", m);
    std::vector<char> picked(TYPE == 1 ? 0 : T.NMA + T.NGE + 1, 0); // materials or sections named so far
    // A single pass over the elements after the items are collected gives ascending order, and
    // calls SET once per element even if a material or section is named twice. Elements with no
    // reference (below 1) are left out, as they have no entry in picked.
    const auto apply_picked = [&] {
        const Ref1<const std::int32_t> of = TYPE == 2 ? T.MELMAT : T.MELGEO;
        for (int e = 1; e <= T.NEL; ++e)
            if (of(e) >= 1 && picked[of(e)]) set(e);
    };
    for (int k = FIRST; k <= n; ++k) {
        const int id = C.integer(k);
        if (!C.ok()) return false;
        if (TYPE == 1) {
            const int e = find_external(id, T.MELEX, T.NEL);
            if (e < 1) return fail("   Illegal external element number       : ", id);
            set(e);
            continue;
        }
        const bool mat = TYPE == 2;
        const int i = mat ? find_external(id, T.MEXMAT, T.NMA) : find_external(id, T.MEXGEO, T.NGE);
        if (id < 1 || i < 1) {
            // The materials or sections named before the bad one are applied first, which gives
            // these lists the same partial effect as type 1, where SET is called item by item.
            apply_picked();
            if (id < 1)
                return fail(mat ? "   Illegal external Material ID          : "
                                : "   Illegal external Geometry ID          : ",
                            id);
            return fail(mat ? "   Nonexsisting external Material ID     : "
                            : "   Nonexsisting external Geometry ID     : ",
                        id);
        }
        picked[i] = 1;
    }
    if (TYPE != 1) apply_picked();
    return true;
}

// A and B are internal node numbers from 1, with three coordinates in a row for each: node 3 has
// words 7 to 9.
double distance(Ref1<const double> TCOORD, int A, int B) {
    const double* a = TCOORD.at((3 * (A - 1)) + 1);
    const double* b = TCOORD.at((3 * (B - 1)) + 1);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

void Pro_ElmTrans(const RecordStore& S, const TransformModel& T, Ref1<std::int32_t> MELTRANS,
                  Ref1<std::int32_t> MELTYP, double UNITLN, int LPU, int& IERR) {
    // The end of the range is one past the last element, so exactly NEL words are cleared.
    // Elements that no record addresses keep 0, which means no reference.
    std::fill(MELTRANS.at(1), MELTRANS.at(T.NEL + 1), 0);
    const Fault fail{"Pro_ElmTrans", "ELMTRANS", LPU, IERR};
    RecordCursor c(S, "ELMTRANS", LPU, IERR);
    while (c.next()) {
        const int kind = c.integer(1), k = c.integer(2), type = c.integer(3);
        if (!c.ok()) return;
        // The sign tells the two kinds of reference apart: local node 2 is stored as -2, a node
        // found at position 7 of MNPEX as 7. Another kind leaves r at 0, which removes a reference
        // given by an earlier record.
        int r = 0;
        if (kind == 0) {
            // a local node below 1 would read as no reference or as a node index
            if (k > 2 || k < 1) return void(fail("   Local node number exceeds 2           : ", k));
            r = -k;
        } else if (kind == 1) {
            r = find_external(k, T.MNPEX, T.NNP);
            if (r < 1) return void(fail("   Nonexistent Node ID                   : ", k));
        }
        // Later records overwrite earlier ones for the same element. A fault returns from the
        // routine, so the length test below is then not made.
        if (!for_listed(c, type, 4, T, fail, [&](int e) { MELTRANS(e) = r; })) return;
    }
    // A twentieth of the length unit: UNITLN = 1000 gives 50. A unit that is zero, negative or
    // next to zero falls back to 0.05, since the limit would otherwise vanish and no beam would
    // fall below it.
    const double shortest = UNITLN > 1e-9 ? 0.05 * UNITLN : 0.05;
    // Done after the records because it needs the final MELTRANS: a beam whose reference was
    // removed again stays a beam.
    for (int e = 1; e <= T.NEL; ++e) {
        if (MELTYP(e) != kBeamType || MELTRANS(e) == 0) continue;
        // The material number is tested first because 0 is no valid index into MATYP; an element
        // without a material goes on to the length test.
        if (T.MELMAT(e) >= 1 && T.MATYP(T.MELMAT(e)) == 15) continue;
        // MPMNPC gives the place in MNPC of the element's first node, and the second node follows
        // it: p = 9 means MNPC(9) and MNPC(10).
        const int p = T.MPMNPC(e);
        if (distance(T.TCOORD, T.MNPC(p), T.MNPC(p + 1)) < shortest) MELTYP(e) = kTwoNodeSpringType;
    }
}

void Pro_LocNMass(const RecordStore& S, const TransformModel& T, Ref1<std::int32_t> MLOCNMAS, int LPU,
                  int& IERR) {
    std::fill(MLOCNMAS.at(1), MLOCNMAS.at(T.NNP + 1), 0);
    const Fault fail{"Pro_LocNMass", "LOCNMASS", LPU, IERR};
    RecordCursor c(S, "LOCNMASS", LPU, IERR);
    while (c.next()) {
        const int type = c.integer(1);
        if (!c.ok()) return;
        if (type != 0) {
            // A list fills a node only while it is empty, so the first element that starts there
            // wins. If elements 3 and 5 both start at node 2, types 2 to 4 give element 3, because
            // they run in ascending order.
            const auto first_node = [&](int e) {
                std::int32_t& m = MLOCNMAS(T.MNPC(T.MPMNPC(e)));
                if (m == 0) m = e;
            };
            if (!for_listed(c, type, 2, T, fail, first_node)) return;
            continue;
        }
        if (c.n() < 3) return void(fail("   Too few parameters specified          : ", c.n() - 1));
        const int p = c.integer(2), q = c.integer(3);
        if (!c.ok()) return;
        // With p below 1 this test is passed over, so the node number is examined before the
        // element number.
        if (p >= 1 && q < 1) return void(fail("   Illegal external element number       : ", q));
        const int node = find_external(p, T.MNPEX, T.NNP);
        if (node < 1) return void(fail("   Nonexistent Node ID                   : ", p));
        const int e = find_external(q, T.MELEX, T.NEL);
        if (e < 1) return void(fail("   Illegal external element number       : ", q));
        // Type 0 names the node directly and overwrites, whatever an earlier list or pair has put
        // there; a later list does not replace it.
        MLOCNMAS(node) = e;
    }
    // Reached only when no record has faulted. Internal numbers are turned back into external ones
    // for the screen.
    for (int i = 1; i <= T.NNP; ++i)
        if (MLOCNMAS(i) > 0)
            unit_write(kScreenUnit, " Mass at Node :" + ed::I(T.MNPEX(i), 8) +
                                        " uses TROT of elem:" + ed::I(T.MELEX(MLOCNMAS(i)), 8));
}

namespace {

// Gathers what both routines merely read. MELTYP is left out and passed separately, because
// Pro_ElmTrans changes it.
TransformModel model_of(const ModelPhase& M) {
    TransformModel t;
    t.NEL = M.geti(key::NEL);
    t.NNP = M.geti(key::NNP);
    t.NMA = M.geti(key::NMA);
    t.NGE = M.geti(key::NGE);
    t.MELEX = M.ints("MELEX");
    t.MNPEX = M.ints("MNPEX");
    t.MEXMAT = M.ints("MEXMAT");
    t.MELMAT = M.ints("MELMAT");
    t.MEXGEO = M.ints("MEXGEO");
    t.MELGEO = M.ints("MELGEO");
    t.MATYP = M.ints("MATYP");
    t.MNPC = M.ints("MNPC");
    t.MPMNPC = M.ints("MPMNPC");
    t.TCOORD = M.reals("TCOORD");
    return t;
}

void a_Pro_ElmTrans(ModelPhase& M) {
    Pro_ElmTrans(M.store(), model_of(M), M.ints("MELTRANS"), M.ints("MELTYP"), M.getr(key::UnitLen), M.LPU,
                 M.IERR);
}

void a_Pro_LocNMass(ModelPhase& M) {
    Pro_LocNMass(M.store(), model_of(M), M.ints("MLOCNMAS"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> element_transform_routines() {
    return {{"Pro_ElmTrans", a_Pro_ElmTrans}, {"Pro_LocNMass", a_Pro_LocNMass}};
}

} // namespace zerin
