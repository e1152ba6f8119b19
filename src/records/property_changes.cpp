/*
 * Applies five kinds of input records to per-element arrays: material, geometry, pass flag and
 * grout material. One template, walk, reads the records of a kind, checks them, resolves their IDs
 * to internal element numbers and hands each selected element to a callback that stores the
 * change; a PropertyKind row holds what differs between the kinds. The Pro_ routines pair rows
 * with callbacks, and the a_ adapters fetch the arrays from the model phase. Changes are stored
 * while the IDs are still being resolved, so a fault stops the walk but undoes nothing.
 */
#include "records/property_changes.hpp"

#include "common/control_blocks.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

// What distinguishes the five record kinds.
struct PropertyKind {
    const char* keyword;
    const char* routine;  // in the error line
    bool head;            // value 1 is a target (material, geometry, grout material)
    bool geometry_target; // the target is a geometry (else a material)
    bool grout;           // the target's messages are those of a grout material
    unsigned types;       // accepted format types, bit t
    int least;            // fewest values for types 1 to 3
    bool last_group;      // type 5 takes the last group with the ID (else the first)
};

// Bit t of the mask stands for format type t, counted from bit 0: 0b111010 has bits 1, 3, 4 and 5
// set, so CHG_MAT refuses type 2, a selection by the very material it changes.
constexpr PropertyKind kChgMat{"CHG_MAT", "Pro_ChgProp", true, false, false, 0b111010, 3, false};
constexpr PropertyKind kChgGeo{"CHG_GEO", "Pro_ChgProp", true, true, false, 0b110110, 3, true};
constexpr PropertyKind kNonStru{"NONSTRU", "Pro_NonStru", false, false, false, 0b111110, 2, false};
constexpr PropertyKind kStructEl{"STRUCTEL", "Pro_NonStru", false, false, false, 0b001110, 2, false};
constexpr PropertyKind kGrouted{"GROUTED", "Pro_Grout ", true, false, true, 0b101110, 2, false};

// Walks the records of kind K: SET(e, target) for every selected element; type 4 of NONSTRU calls
// SET with e = 0. False after a fault (its lines written, IERR := -1).
template <class Set>
bool walk(const PropertyKind& K, const RecordStore& S, const ElementTables& T, int NELGRP,
          const GroupArrays& G, int LPU, int& IERR, Set set, Ref1<const std::int32_t> MATYP = {}) {
    RecordCursor c(S, K.keyword, LPU, IERR);
    // Returns false so that a check can report its fault and leave walk in one statement.
    auto fail = [&](std::string_view text, int value) {
        error_in(LPU, K.routine);
        quoted_read_error(LPU, K.keyword, detail_line(text, value));
        IERR = -1;
        return false;
    };
    while (c.next()) {
        // Kept so that a change of IERR after c.integer reveals a failed read before the value is
        // used.
        const int start = IERR;
        const int n = c.n();
        int target = 0, type = 0, first = 1;
        if (K.head) {
            const int id = c.integer(1);
            type = c.integer(2);
            first = 3;
            if (IERR != start) break;
            const bool geo = K.geometry_target;
            if (id < 1)
                return fail(K.grout ? "   Illegal Grout ID                      : "
                            : geo   ? "   Illegal external Geometry ID          : "
                                    : "   Illegal external Material ID          : ",
                            id);
            // Internal indices count from 1, so a 0 from find_external means the ID is not in the
            // table. The callbacks receive this internal index, not the external number.
            target = geo ? find_external(id, T.MEXGEO, T.NGE) : find_external(id, T.MEXMAT, T.NMA);
            if (target < 1)
                return fail(K.grout ? "   Nonexisting Grout ID                  : "
                            : geo   ? "   Nonexsisting external Geometry ID     : "
                                    : "   Nonexsisting external Material ID     : ",
                            id);
            // The grout data are words 1 to 10 of the grout material; an elastic-plastic material
            // (type 1, also a type 10 made elastic-plastic for want of a yield stress) has the steel
            // defaults in its words 6 to 14, where the grout's reduction factors belong.
            if (K.grout && static_cast<bool>(MATYP) && MATYP(target) == 1) {
                // The result is not returned at once, because two more lines must follow the
                // report on the listing.
                fail("   Grout ID of an elastic-plastic material: ", id);
                unit_write(
                    LPU, "   Its words 6 to 14 hold the steel defaults, not the grout data: give the grout");
                unit_write(LPU, "   material a type other than 1 and 10");
                return false;
            }
        } else {
            type = c.integer(1);
            first = 2;
            if (IERR != start) break;
            // The test compares addresses, so walk must be given the constant itself and not a
            // copy of it. It has to come before the type check below, which would refuse -1 and 0.
            if (&K == &kNonStru && (type == -1 || type == 0)) continue; // the older forms, read before
        }
        // The range test comes first because the shift is defined only for a non-negative count
        // below the width of the mask.
        if (type < 1 || type > 5 || (K.types & (1u << type)) == 0)
            return fail("   Illegal Input Format Type             : ", type);
        const int m = n - first + 1;
        if (type <= 3) {
            if (n < K.least) return fail("   Too few parameters specified          : ", n - 1);
            // A list may hold at most as many IDs as the model has items of that sort; with NMA =
            // 4, a type 2 record with five material IDs is refused even if some repeat.
            const int count = type == 1 ? T.NEL : type == 2 ? T.NMA : T.NGE;
            if (m > count) return fail("   Too many elements specified           : ", m);
        }
        if (type == 4) {
            if (&K == &kNonStru)
                set(0, 0);
            else
                for (int e = 1; e <= T.NEL; ++e) set(e, target);
            // Values after the type are not looked at for type 4.
            continue;
        }
        // Each ID is resolved and applied before the next one is read: if the third ID is unknown,
        // the elements of the first two have already been changed.
        for (int k = first; k <= n; ++k) {
            const int id = c.integer(k);
            if (IERR != start) return false;
            if (type == 1) {
                const int e = find_external(id, T.MELEX, T.NEL);
                if (e < 1) return fail("   Illegal external element number       : ", id);
                set(e, target);
            } else if (type == 2 || type == 3) {
                const bool mat = type == 2;
                if (id < 1)
                    return fail(mat ? "   Illegal external Material ID          : "
                                    : "   Illegal external Geometry ID          : ",
                                id);
                const int i = mat ? find_external(id, T.MEXMAT, T.NMA) : find_external(id, T.MEXGEO, T.NGE);
                if (i < 1)
                    return fail(mat ? "   Nonexsisting external Material ID     : "
                                    : "   Nonexsisting external Geometry ID     : ",
                                id);
                // The scan reads one of these arrays while set may write the other. No kind writes
                // the array it selects by, since CHG_MAT refuses type 2 and CHG_GEO type 3, so an
                // element changed here cannot alter the rest of the selection.
                const Ref1<const std::int32_t> idx = mat ? T.MELMAT : T.MELGEO;
                for (int e = 1; e <= T.NEL; ++e)
                    if (idx(e) == i) set(e, target);
            } else {
                if (id < 1) return fail("   Illegal external Group    ID          : ", id);
                int g = 0;
                if (K.last_group) {
                    // Each group is tested alone through a view starting at h, and a later match
                    // replaces an earlier one: if groups 2 and 5 both carry the ID, g ends as 5.
                    for (int h = 1; h <= NELGRP; ++h)
                        if (Get_Group02(id, G.MPMGRP.sub(h, 2), G.MMGRUP, 1) == 1) g = h;
                } else {
                    g = Get_Group02(id, G.MPMGRP, G.MMGRUP, NELGRP);
                }
                if (g < 1) return fail("   Nonexsisting Group ID                 : ", id);
                // The members of group g end just before the start of group g + 1, so MPMEGR needs
                // one entry past the last group. Starts of 4 and 7 give entries 4, 5 and 6; equal
                // starts give an empty group, which selects nothing.
                for (int j = G.MPMEGR(g); j < G.MPMEGR(g + 1); ++j) set(G.MEGR(j), target);
            }
        }
    }
    // The loop is also left by break when a leading integer could not be read, so its end alone
    // does not mean that the records were all taken.
    if (!c.ok()) {
        error_in(LPU, K.routine);
        IERR = -1;
        return false;
    }
    return true;
}

} // namespace

void Pro_ChgProp(const RecordStore& S, const ElementTables& T, int NELGRP, const GroupArrays& G, int LPU,
                 int& IERR) {
    // Materials go first, so a CHG_GEO record that selects by material sees the changed ones: an
    // element moved from material 1 to 2 is found under 2, wherever the records stand in the
    // input.
    if (!walk(kChgMat, S, T, NELGRP, G, LPU, IERR, [&](int e, int m) { T.MELMAT(e) = m; })) return;
    walk(kChgGeo, S, T, NELGRP, G, LPU, IERR, [&](int e, int g) { T.MELGEO(e) = g; });
}

void Pro_NonStru(const RecordStore& S, const ElementTables& T, Ref1<std::int32_t> MELPAS, int NELGRP,
                 const GroupArrays& G, int& IVIZPASS, int& NPASS, int LPU, int& IERR) {
    const bool ok = walk(kNonStru, S, T, NELGRP, G, LPU, IERR, [&](int e, int) {
        if (e == 0)
            IVIZPASS = 1;
        else
            MELPAS(e) = 1;
    });
    // Running after all NONSTRU records, STRUCTEL wins for an element named by both, whatever
    // their order in the input. It does not take back IVIZPASS.
    if (ok) walk(kStructEl, S, T, NELGRP, G, LPU, IERR, [&](int e, int) { MELPAS(e) = 0; });
    // Recounted from the flags, also after a fault, so an element selected several times counts
    // once.
    NPASS = 0;
    for (int e = 1; e <= T.NEL; ++e) NPASS += MELPAS(e) == 1 ? 1 : 0;
}

void Pro_Grout(const RecordStore& S, const ElementTables& T, Ref1<std::int32_t> MELGROUT, int NELGRP,
               const GroupArrays& G, int LPU, int& IERR, Ref1<const std::int32_t> MATYP) {
    walk(
        kGrouted, S, T, NELGRP, G, LPU, IERR, [&](int e, int m) { MELGROUT(e) = m; }, MATYP);
}

namespace {

void a_Pro_ChgProp(ModelPhase& M) {
    Pro_ChgProp(M.store(), element_tables(M), M.geti(key::NELGRP), group_arrays(M), M.LPU, M.IERR);
}

void a_Pro_NonStru(ModelPhase& M) {
    Pro_NonStru(M.store(), element_tables(M), M.ints("MELPAS"), M.geti(key::NELGRP), group_arrays(M),
                M.IVIZPASS, SIZCTL.NPASS, M.LPU, M.IERR);
}

void a_Pro_Grout(ModelPhase& M) {
    // Without the MELGROUT array there is nowhere to store the result, and the records are not
    // walked.
    if (!M.lookup("MELGROUT")) return;
    Pro_Grout(M.store(), element_tables(M), M.ints("MELGROUT"), M.geti(key::NELGRP), group_arrays(M), M.LPU,
              M.IERR, M.ints("MATYP"));
}

} // namespace

std::vector<InpproService> property_change_routines() {
    return {{"Pro_ChgProp", a_Pro_ChgProp}, {"Pro_NonStru", a_Pro_NonStru}, {"Pro_Grout", a_Pro_Grout}};
}

} // namespace zerin
