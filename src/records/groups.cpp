/*
 * Turns the group records into packed lists of elements and nodes, and lists of IDs into element
 * numbers. Pro_Grup works in a fixed order: sets, GROUPDEF records through members, node lists,
 * then names. Each group is appended behind the one before and closed by writing the start of the
 * next, so later groups can draw on earlier ones. The conversions share Conversion for output and
 * faults, and Pro_Grup2ElmNo reads the finished lists. a_Pro_Grup feeds Pro_Grup from the model
 * phase.
 */
#include "records/groups.hpp"

#include <algorithm>
#include <limits>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/group_names.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

void quoted_read_error(int LPU, std::string_view KEYWORD, const std::string& DETAIL) {
    std::string key(KEYWORD);
    if (key.size() < 8) key.resize(8, ' ');
    // The explicit initializer_list picks the other overload, which takes a list of lines; a plain
    // string would call this function again without end.
    quoted_read_error(LPU, std::string_view(key), std::initializer_list<std::string>{DETAIL});
}

std::string detail_line(std::string_view TEXT, std::int64_t VALUE) {
    return std::string(TEXT) + ed::I(VALUE, 10);
}

std::string name_slot(const std::int32_t* IC, int MXICEGPR, int G) {
    std::string s;
    const std::int32_t* w = IC + static_cast<std::int64_t>(G - 1) * MXICEGPR;
    // The text ends at the first zero word or at the end of the slot, so a name that fills its
    // slot needs no terminator.
    for (int i = 0; i < MXICEGPR && w[i] != 0; ++i) s += static_cast<char>(w[i] & 0xff);
    return s;
}

void set_name_slot(std::int32_t* IC, int MXICEGPR, int G, std::string_view TEXT) {
    std::int32_t* w = IC + static_cast<std::int64_t>(G - 1) * MXICEGPR;
    // Every word of the slot is written, so the zeros behind TEXT wipe a longer earlier name. The
    // unsigned char keeps a byte such as 0xE6 at 230 rather than -26, and the mask in name_slot
    // gives the same byte back.
    for (int i = 0; i < MXICEGPR; ++i)
        w[i] = i < static_cast<int>(TEXT.size())
                   ? static_cast<unsigned char>(TEXT[static_cast<std::size_t>(i)])
                   : 0;
}

int Get_Group02(int ID, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, int N) {
    if (ID < 1) return 0;
    // With the starts 1, 1, 6 group 1 is empty; without the comparison of starts it would answer
    // to the ID in word 1, which belongs to group 2.
    for (int g = 1; g <= N; ++g)
        if (MPMGRP[g] > MPMGRP[g - 1] && MMGRUP[MPMGRP[g - 1] - 1] == ID) return g;
    return 0;
}

void Grup_MemList(int K, const std::int32_t* ELEMS, int& NOUT, std::int32_t* NODES, std::int64_t MXOUT,
                  const std::int32_t* MNPC, const std::int32_t* MPMNPC, int, int& IERR) {
    NOUT = 0;
    for (int k = 0; k < K; ++k) {
        const int e = ELEMS[k];
        for (int j = MPMNPC[e - 1]; j < MPMNPC[e]; ++j) {
            const int node = MNPC[j - 1];
            // Repeats are dropped before the room is tested, so a list that is exactly full still
            // accepts elements whose nodes it already holds. Elements with nodes 1 2 3 and 2 3 4
            // give 1 2 3 4.
            if (std::find(NODES, NODES + NOUT, node) != NODES + NOUT) continue;
            if (NOUT >= MXOUT) {
                IERR = -1;
                return;
            }
            NODES[NOUT++] = node;
        }
    }
}

// -- the ID-list conversions --

namespace {

// One conversion: its name, keyword and output list, and its way of failing.
struct Conversion {
    std::string_view name, keyword;
    // A reference to the caller's count, like ierr below: the copy of the struct that by_index
    // receives still updates both.
    int& nout;
    std::int32_t* out;
    int mxout;
    int lpu;
    int& ierr;

    void fail(const std::string& line) {
        error_in(lpu, name);
        read_error(lpu, keyword, {line});
        ierr = -1;
    }
    // Appends element E; false (after the fault) when the list is full.
    bool add(int e) {
        if (nout >= mxout) {
            fail(detail_line("   Too many elements selected      : ", mxout));
            return false;
        }
        out[nout++] = e;
        return true;
    }
    // ID K of VALUES, rounded; a value beyond 32 bits is taken as 0 (a bad ID).
    static int id(const double* values, int k) {
        std::int32_t v = 0;
        return nint_checked(values[k], v) ? v : 0;
    }
};

// The elements whose index array IDX holds the internal index of each of the N IDs of VALUES
// (found in MEX among NMEX); N = 0: every element.
void by_index(Conversion c, const double* VALUES, int N, const std::int32_t* MEX, int NMEX,
              const std::int32_t* IDX, int NEL, std::string_view bad) {
    c.nout = 0;
    if (N < 0) return;
    if (N == 0) {
        for (int e = 1; e <= NEL; ++e)
            if (!c.add(e)) return;
        return;
    }
    // With MEX = 10 20 and IDX = 1 2 2 1, the ID 20 has index 2 and appends elements 2 and 3. A
    // null IDX makes each element its own index. An ID given twice appends its elements twice.
    for (int k = 0; k < N; ++k) {
        const int id = Conversion::id(VALUES, k);
        const int i = find_external(id, MEX, NMEX);
        if (i < 1) return c.fail(detail_line(bad, id));
        for (int e = 1; e <= NEL; ++e)
            if ((IDX == nullptr ? e : IDX[e - 1]) == i && !c.add(e)) return;
    }
}

} // namespace

void Pro_Elm2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MELEX, int NEL,
                   int& NOUT, std::int32_t* OUTLIST, int MXOUT, int LPU, int& IERR) {
    Conversion c{"Pro_Elm2ElmNo", KEYWORD, NOUT, OUTLIST, MXOUT, LPU, IERR};
    NOUT = 0;
    if (N <= 0) return by_index(c, VALUES, N, MELEX, NEL, nullptr, NEL, "");
    // Each ID names a single element, so it is looked up directly, without the scan of all
    // elements per ID that by_index makes.
    for (int k = 0; k < N; ++k) {
        const int id = Conversion::id(VALUES, k);
        const int e = find_external(id, MELEX, NEL);
        if (e < 1) return c.fail(detail_line("   Nonexistent Element     ID    : ", id));
        if (!c.add(e)) return;
    }
}

void Pro_Mat2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXMAT,
                   const std::int32_t* MELMAT, int NMA, int NEL, int& NOUT, std::int32_t* OUTLIST, int MXOUT,
                   int LPU, int& IERR) {
    by_index({"Pro_Mat2ElmNo", KEYWORD, NOUT, OUTLIST, MXOUT, LPU, IERR}, VALUES, N, MEXMAT, NMA, MELMAT, NEL,
             "   Nonexistent Material    ID    : ");
}

void Pro_Geo2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MEXGEO,
                   const std::int32_t* MELGEO, int NGE, int NEL, int& NOUT, std::int32_t* OUTLIST, int MXOUT,
                   int LPU, int& IERR) {
    by_index({"Pro_Geo2ElmNo", KEYWORD, NOUT, OUTLIST, MXOUT, LPU, IERR}, VALUES, N, MEXGEO, NGE, MELGEO, NEL,
             "   Nonexistent geometry ID         : ");
}

void Pro_Grup2ElmNo(const double* VALUES, int N, std::string_view KEYWORD, const GroupArrays& G, int NELGRP,
                    int& NOUT, std::int32_t* OUTLIST, int MXOUT, int LPU, int& IERR) {
    Conversion c{"Pro_Grup2ElmNo", KEYWORD, NOUT, OUTLIST, MXOUT, LPU, IERR};
    NOUT = 0;
    if (N < 0 || NELGRP <= 0) return;
    // appends the elements of MEGR(from .. to-1) not yet in the list
    auto take = [&](int from, int to) {
        for (int j = from; j < to; ++j) {
            const int e = G.MEGR(j);
            // NOUT is the count that c.add raises, so the search also covers elements added a
            // moment ago, within one group as well as across groups.
            if (std::find(OUTLIST, OUTLIST + NOUT, e) == OUTLIST + NOUT && !c.add(e)) return false;
        }
        return true;
    };
    if (N == 0) {
        // The element lists lie end to end, so one range from the first start to the last end
        // covers all groups, those without an ID included.
        take(G.MPMEGR(1), G.MPMEGR(NELGRP + 1));
        return;
    }
    for (int k = 0; k < N; ++k) {
        const int id = Conversion::id(VALUES, k);
        // The loop below does not stop at a match, so the last group with the ID wins, while
        // Get_Group02 returns the first.
        int found = 0;
        for (int g = 1; g <= NELGRP && id > 0; ++g)
            if (G.MPMGRP(g + 1) > G.MPMGRP(g) && G.MMGRUP(G.MPMGRP(g)) == id) found = g;
        if (found < 1) return c.fail(detail_line("   Nonexistent Grup ID             : ", id));
        if (!take(G.MPMEGR(found), G.MPMEGR(found + 1))) return;
    }
}

// -- the group records --

namespace {

// Indexed by kind - 1. The longest entry has 27 characters, so with the 8 columns of the ID a
// label takes at most 35 of its 40.
constexpr std::string_view kLabels[] = {
    "Element Group no ",     "Material Group no ",    "Geometry Group no ",
    "Coordinate Group no ",  "Group of Groups no ",   "Generated Element Group no ",
    "Geo.And.Mat Group no ", "Geo.Not.Mat Group no ", "Mat.Not.Geo Group no "};

// Reading of one group record: the fault lines of Pro_Grup and the room checks.
struct GroupReader {
    const GroupArrays& G;
    const ElementTables& T;
    int lpu;
    int& ierr;
    // Pro_Grup changes this to GROUPNOD for the node lists, so that the fault lines name the
    // record being read.
    std::string_view keyword = "GROUPDEF";

    void fail(const std::string& line) {
        error_in(lpu, "Pro_Grup");
        quoted_read_error(lpu, keyword, line);
        ierr = -1;
    }
    void fail_alone() {
        error_in(lpu, "Pro_Grup");
        ierr = -1;
    }
    // The lists have their room from the counting pass; a definition that needs more is refused.
    bool room(std::int64_t used, std::int64_t cap) {
        // USED is the last position about to be filled, so equality still fits.
        if (used <= cap) return true;
        fail(detail_line("   Too many group entries for the space  : ", cap));
        return false;
    }
};

// The members of group record C (kind KIND, values 3 .. n) appended to MEGR from position P; false
// after a fault. G1 is the number of groups made before this one.
bool members(GroupReader& r, RecordCursor& c, int kind, int n, std::int64_t& p, int g1) {
    const GroupArrays& G = r.G;
    const ElementTables& T = r.T;
    auto add = [&](int e) {
        // Entries past the last start belong to no group until Pro_Grup writes MPMEGR(g + 1) from
        // p.
        if (!r.room(p, G.NwMEGR)) return false;
        G.MEGR(p++) = e;
        return true;
    };
    auto element = [&](int id) {
        const int e = find_external(id, T.MELEX, T.NEL);
        if (e < 1) r.fail(detail_line("   Illegal external element number       : ", id));
        return e;
    };
    auto material = [&](int id) {
        const int m = find_external(id, T.MEXMAT, T.NMA);
        if (m < 1) r.fail(detail_line("   Nonexsisting external Material ID     : ", id));
        return m;
    };
    auto geometry = [&](int id) {
        const int g = find_external(id, T.MEXGEO, T.NGE);
        if (g < 1) r.fail(detail_line("   Nonexsisting external Geometry ID     : ", id));
        return g;
    };
    auto sign_mat = [&](int id) {
        if (id < 1) r.fail(detail_line("   Illegal external Material ID          : ", id));
        return id >= 1;
    };
    auto sign_geo = [&](int id) {
        if (id < 1) r.fail(detail_line("   Illegal external Geometry ID          : ", id));
        return id >= 1;
    };
    const int m = n - 2; // values after the kind
    switch (kind) {
    case 1:
        // An ID given twice is stored twice. No kind removes repeats: in kinds 7 to 9 an element
        // that fits two pairs also enters twice.
        for (int k = 3; k <= n; ++k) {
            const int e = element(c.integer(k));
            if (e < 1 || !add(e)) return false;
        }
        return true;
    case 2:
    case 3:
        for (int k = 3; k <= n; ++k) {
            const int id = c.integer(k);
            if (!(kind == 2 ? sign_mat(id) : sign_geo(id))) return false;
            const int i = kind == 2 ? material(id) : geometry(id);
            if (i < 1) return false;
            const Ref1<const std::int32_t> idx = kind == 2 ? T.MELMAT : T.MELGEO;
            for (int e = 1; e <= T.NEL; ++e)
                if (idx(e) == i && !add(e)) return false;
        }
        return true;
    case 4:
        // A group by coordinates has no rule here to select its members: an empty group would lose
        // whatever is applied to it without a word.
        not_yet_available(r.lpu, "GROUPDEF kind 4 (group by coordinates)", 0, r.ierr);
        r.ierr = -1;
        return false;
    case 5:
        for (int k = 3; k <= n; ++k) {
            const int id = c.integer(k);
            if (id < 1) {
                r.fail(detail_line("   Illegal external Group    ID          : ", id));
                return false;
            }
            // The record being read is already in MMGRUP, but the search ends at group g1, so a
            // group cannot name itself. A group named here must stand earlier in the input, where
            // its element list is already closed and can be copied.
            const int h = Get_Group02(id, G.MPMGRP, G.MMGRUP, g1);
            if (h < 1) {
                r.fail(detail_line("   Nonexsisting Group ID                 : ", id));
                return false;
            }
            for (int j = G.MPMEGR(h); j < G.MPMEGR(h + 1); ++j)
                if (!add(G.MEGR(j))) return false;
        }
        return true;
    case 6:
        for (int k = 3; k + 2 <= n; k += 3) {
            const std::int64_t from = c.integer(k), to = c.integer(k + 1), inc = c.integer(k + 2);
            if (inc == 0) { // no step count can be formed
                r.fail("   Too few parameters in the From-to-inc list ");
                return false;
            }
            // Counts both ends: 10 to 20 by 5 gives (20 - 10 + 5) / 5 = 3 elements, 10, 15 and 20,
            // and 10 to 22 gives the same three. 20 to 10 by -5 also counts 3. 20 to 10 by 5 gives
            // -1, so nothing is added and no fault is raised.
            const std::int64_t steps = (to - from + inc) / inc;
            for (std::int64_t s = 0; s < steps; ++s) {
                const std::int64_t id = from + s * inc;
                // A generated number that is not in MELEX is a fault, not a gap to skip.
                const int e = element(static_cast<int>(id));
                if (e < 1 || !add(e)) return false;
            }
        }
        return true;
    default: // 7, 8, 9: pairs
        if (m < 1 || m % 2 != 0) {
            r.fail(detail_line("   Too few parameters specified          : ", n - 1));
            return false;
        }
        for (int k = 3; k + 1 <= n; k += 2) {
            const int a = c.integer(k), b = c.integer(k + 1);
            // Kinds 7 and 8 give the geometry first, kind 9 the material. So kind 8 with 3 5 takes
            // geometry 3 without material 5, and kind 9 with 5 3 takes material 5 without geometry
            // 3.
            const int geo_id = kind == 9 ? b : a, mat_id = kind == 9 ? a : b;
            if (!sign_geo(geo_id) || !sign_mat(mat_id)) return false;
            const int gi = geometry(geo_id);
            if (gi < 1) return false;
            const int mi = material(mat_id);
            if (mi < 1) return false;
            for (int e = 1; e <= T.NEL; ++e) {
                const bool geo = T.MELGEO(e) == gi, mat = T.MELMAT(e) == mi;
                const bool in = kind == 7 ? (geo && mat) : kind == 8 ? (geo && !mat) : (mat && !geo);
                if (in && !add(e)) return false;
            }
        }
        return true;
    }
}

} // namespace

void Pro_Grup(const RecordStore& S, int nSesSet, const std::int32_t* ICFILE, int LRUFEM, const GroupArrays& G,
              const ElementTables& T, int& NELGRP, int LPU, int& IERR) {
    GroupReader r{G, T, LPU, IERR};
    const int g0 = NELGRP;
    // With MPMGRP(1) = 1 this gives the groups made before the records an empty definition. The
    // first entries of MPMGRP, MPGNOD and MPMEGR are not assigned in this function itself, though
    // the later steps start from them.
    for (int g = 1; g <= g0; ++g) G.MPMGRP(g + 1) = G.MPGNOD(g + 1) = 1;
    if (nSesSet > 0) {
        int e = 0;
        Pro_SesSet(S, T.NEL, NELGRP, G, ICFILE, LRUFEM, LPU, e);
        if (e != 0) return r.fail_alone();
    }
    int g = NELGRP;
    RecordCursor c(S, "GROUPDEF", LPU, IERR);
    while (c.next()) {
        // A bad value in the record shows as a change of IERR, so its value on entry is kept. A
        // comparison with 0 would also stop on a count that an earlier routine left.
        const int start = IERR;
        const int n = c.n();
        if (n < 3) return r.fail(detail_line("   Too few parameters specified          : ", n - 1));
        const int id = c.integer(1), kind = c.integer(2);
        if (IERR != start) return r.fail_alone();
        // records name groups by positive IDs: a group of another ID could never be used
        if (id < 1) return r.fail(detail_line("   Illegal Group ID                      : ", id));
        // The list of a set group begins with its set number, so a record ID equal to a set number
        // is refused as well. Groups with an empty list take no part.
        if (Get_Group02(id, G.MPMGRP, G.MMGRUP, g) > 0)
            return r.fail(detail_line("   Doubly Defined Group ID               : ", id));
        // The start arrays have MXGRUP + 1 entries and group g writes entry g + 1, so group MXGRUP
        // takes the last one.
        if (g + 1 > G.MXGRUP)
            return r.fail(detail_line("   Too many group entries for the space  : ", G.MXGRUP));
        g += 1;
        const std::int64_t d = G.MPMGRP(g);
        // With d = 6 and n = 5 the record fills words 6 to 10, so 10 is tested against the room
        // and the next start becomes 11.
        if (!r.room(d - 1 + n, G.NwMMGRUP)) return;
        for (int k = 1; k <= n; ++k) G.MMGRUP(d - 1 + k) = c.integer(k);
        if (IERR != start) return r.fail_alone();
        G.MPMGRP(g + 1) = static_cast<std::int32_t>(d + n);
        if (kind < 1 || kind > 9)
            return r.fail(detail_line("   Illegal Input Format Type             : ", kind));
        if (kind == 6 && (n - 2) % 3 != 0) return r.fail("   Too few parameters in the From-to-inc list ");
        std::string label(kLabels[kind - 1]);
        label += ed::I(id, 8);
        label.resize(40, ' ');
        std::int64_t p = G.MPMEGR(g);
        if (!members(r, c, kind, n, p, g - 1)) return;
        if (IERR != start) return r.fail_alone();
        // The list is closed only after members succeeds. NELGRP is raised after the last record,
        // so a fault on the way leaves the record groups uncounted.
        G.MPMEGR(g + 1) = static_cast<std::int32_t>(p);
        set_name_slot(G.ICGRUP, G.MXICEGPR, g, label);
        // The display name starts as the generated label, so each record group has one before
        // Pro_Name_Grup runs.
        set_name_slot(G.ICEGR, G.MXICEGPR, g, label);
    }
    NELGRP = g;
    // -- node lists: the nodes of the elements, then those of the group's GROUPNOD record --
    r.keyword = "GROUPNOD";
    for (int h = 1; h <= g; ++h) {
        const int from = G.MPGNOD(h);
        int count = 0, e = 0;
        // MMGNOD is shared by all groups: with 100 words and from = 41, this group may use the
        // remaining 60.
        Grup_MemList(G.MPMEGR(h + 1) - G.MPMEGR(h), G.MEGR.at(G.MPMEGR(h)), count, G.MMGNOD.at(from),
                     G.NwMMGNOD - (from - 1), T.MNPC.data(), T.MPMNPC.data(), LPU, e);
        // Grup_MemList writes no message, so room is called with a count one too high, to print
        // its line and set IERR.
        if (e != 0) return (void)r.room(G.NwMMGNOD + 1, G.NwMMGNOD);
        const bool has_id = G.MPMGRP(h + 1) > G.MPMGRP(h);
        // has_id also guards the read of the ID below: for an empty list that word would not be
        // this group's. Groups that existed on entry get no nodes from records.
        if (h > g0 && has_id) {
            RecordCursor nod(S, "GROUPNOD", LPU, IERR);
            const int start = IERR;
            if (nod.find(G.MMGRUP(G.MPMGRP(h)), 1)) {
                const int n = nod.n();
                if (n < 2) return r.fail(detail_line("   Too few parameters specified          : ", n - 1));
                for (int k = 2; k <= n; ++k) {
                    const int id = nod.integer(k);
                    const int node = find_external(id, T.MNPEX, T.NNP);
                    if (node < 1)
                        return r.fail(detail_line("   Illegal external element number       : ", id));
                    // from + count is the word about to be filled. The node is not looked for
                    // among those already there, so one that the elements brought in can stand
                    // twice.
                    if (!r.room(from + count, G.NwMMGNOD)) return;
                    G.MMGNOD(from - 1 + count++ + 1) = node;
                }
            }
            if (IERR != start) return r.fail_alone();
        }
        G.MPGNOD(h + 1) = from + count;
    }
    int e = 0;
    Pro_Name_Grup(NELGRP, G, ICFILE, LRUFEM, LPU, e);
    if (e != 0) r.fail_alone();
}

// -- the model phase's adapter --

GroupArrays group_arrays(const ModelPhase& M) {
    GroupArrays G;
    G.MPMGRP = M.ints("MPMGRP");
    G.MMGRUP = M.ints("MMGRUP");
    G.ICGRUP = M.ints("ICGRUP");
    G.ICEGR = M.ints("ICEGR");
    G.MPGNOD = M.ints("MPGNOD");
    G.MMGNOD = M.ints("MMGNOD");
    G.MPMEGR = M.ints("MPMEGR");
    G.MEGR = M.ints("MEGR");
    // the room is what the booking holds
    G.MXGRUP = ar_len(M.IW, "MPMGRP") - 1;
    G.NwMEGR = ar_len(M.IW, "MEGR");
    G.NwMMGRUP = ar_len(M.IW, "MMGRUP");
    G.NwMMGNOD = ar_len(M.IW, "MMGNOD");
    // Replaces the default width of 40, so that slots are addressed with the model's own width.
    G.MXICEGPR = M.geti(key::MXICEGPR);
    return G;
}

ElementTables element_tables(const ModelPhase& M) {
    ElementTables T;
    // Each count bounds its tables: NNP goes with MNPEX, NMA with MEXMAT, NGE with MEXGEO, and NEL
    // with MELEX, MELMAT and MELGEO.
    T.NNP = M.geti(key::NNP);
    T.NEL = M.geti(key::NEL);
    T.NMA = M.geti(key::NMA);
    T.NGE = M.geti(key::NGE);
    T.MNPEX = M.ints("MNPEX");
    T.MELEX = M.ints("MELEX");
    T.MEXMAT = M.ints("MEXMAT");
    T.MEXGEO = M.ints("MEXGEO");
    T.MELMAT = M.ints("MELMAT");
    T.MELGEO = M.ints("MELGEO");
    T.MNPC = M.ints("MNPC");
    T.MPMNPC = M.ints("MPMNPC");
    return T;
}

namespace {

// NELGRP and IERR of the phase are passed by reference, so the new group count and a fault both
// stay in M after the call.
void a_Pro_Grup(ModelPhase& M) {
    // the group names are looked up in the first three input files, 256 words of name each
    Pro_Grup(M.store(), M.geti(key::nSesSet), view_head(M.ints("ICFILE"), 3LL * 256), M.geti(key::LRUFEM),
             group_arrays(M), element_tables(M), M.NELGRP, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> group_routines() {
    // a_Pro_Grup is local to this file and is reached from outside through this entry.
    return {{"Pro_Grup", a_Pro_Grup}};
}

} // namespace zerin
