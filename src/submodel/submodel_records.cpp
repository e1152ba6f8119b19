#include "submodel/submodel_records.hpp"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "records/phase_state.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/line_mesh.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kMaxZones = 16;          // zone values of a MESHARBO record
constexpr int kTriangleMesh = 3;       // mesh type that splits every four-node polygon into triangles

bool has_submodel_form(int ITYPE) {
    return ITYPE == kPlateType || ITYPE == kBeamType || ITYPE == kQuadShellType || ITYPE == kTriShellType;
}

bool quad_kind(int ITYPE) {
    return ITYPE == kPlateType || ITYPE == kQuadShellType || ITYPE == kEightNodeShellType;
}

// One kind of mesh record: its leading values, their lower bounds (INT_MIN: unchecked), the
// elements it applies to (section type, or 0 for the element types of MESHQUAD), and whether the
// number of listed elements is limited to NEL.
struct MeshKind {
    const char* keyword;
    int lead;
    int lower[4];
    int section;
    bool limited;
    bool clears4; // word 4 is set to 0
};
constexpr MeshKind kMeshKinds[] = {
    {"MESHPIPE", 2, {2, 8, 0, 0}, 1, true, false},        {"MESHBOX ", 4, {2, 1, 1, 1}, 3, true, false},
    {"MESHIPRO", 4, {2, 1, 2, 2}, 2, true, false},        {"MESHQUAD", 2, {1, INT_MIN, 0, 0}, 0, true, false},
    {"MESHARBO", 2, {1, INT_MIN, 0, 0}, 9, false, false}, {"MESHLSEC", 3, {1, 1, 1, 0}, 5, false, false},
    {"MESHBAR ", 3, {1, 1, 1, 0}, 13, false, true},       {"MESHCOMP", 3, {1, 1, 1, 0}, 14, false, true},
};

} // namespace

void PROVRK(const RecordStore& R, int NEL, Ref1<std::int32_t> MELSUB, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MELTYP, int ITMAX, int NELSUB, int MxVRKLoa, int nVRKLoa,
            Ref1<double> VRKLOA, int MXESUB, Ref1<double> TELSUB, int LPU, int& IERR) {
    std::fill_n(view_head(MELSUB, NELSUB), std::max(NELSUB, 0), 0);
    const std::int64_t params = std::int64_t{std::max(NELSUB, 0)} * std::max(MXESUB, 0);
    std::fill_n(view_head(TELSUB, params), params, 0.0);
    // -- the research warning on the screen --
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "");
    const std::string pad(15, ' ');
    for (const char* line :
         {"---------------------------------------------", "---------------------------------------------",
          "---       ****  W A R N I N G  ****       ---", "---  Shell Substructure Analysis is still ---",
          "---  a research activity, and this version---", "---  of ZERIN should be used for with care---",
          "---------------------------------------------", "---------------------------------------------"})
        unit_write(kScreenUnit, pad + line);
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "");

    auto fail = [&](std::string_view KEYWORD, std::string_view LABEL, int V) {
        error_in(LPU, "PROVRK");
        read_error(LPU, KEYWORD, {value_line(LABEL, V)});
        IERR = -1;
    };
    auto refuse = [&](int EXT, std::initializer_list<std::string> LINES) {
        error_in(LPU, "PROVRK");
        read_error(LPU, "SUBSHELL", {value_line("   Element ID number             : ", EXT)});
        for (const std::string& l : LINES) unit_write(LPU, l);
        IERR = -1;
    };
    auto refuse_flat = [&](int EXT, const std::string& WHAT) {
        refuse(EXT, {value_line("   Shell formulation (value 2)   : ", 0),
                     "   Flat linear triangles give stress resultants, not element forces: the",
                     "   sub-model cannot follow " + WHAT + " with them"});
    };
    // -- SUBSHELL: the element and its parameters over the defaults --
    int e = 0, k = 0; // the cursors' refusals are read through their ok() below
    RecordCursor s(R, "SUBSHELL", LPU, e);
    while (s.next()) {
        const int n = s.n();
        if (n < 1) return fail("SUBSHELL", "   Too few parameters given      : ", n);
        // the rows and columns of TELSUB are sized by the counting pass: more would write past them
        if (k >= NELSUB) return fail("SUBSHELL", "   Too many records given        : ", k + 1);
        if (n - 1 > MXESUB) return fail("SUBSHELL", "   Too many parameters given     : ", n);
        const int ext = s.integer(1);
        if (!s.ok()) {
            IERR = -1;
            return;
        }
        const int iel = find_external(ext, MELEX, NEL);
        if (iel < 1) return fail("SUBSHELL", "   Illegal element ID number    : ", ext);
        // other element types give an empty sub-model that nothing could analyse
        if (!has_submodel_form(MELTYP(iel)))
            return fail("SUBSHELL", "   Illegal element type          : ", MELTYP(iel));
        ++k;
        MELSUB(k) = iel;
        const Ref1<double> row = TELSUB.sub(static_cast<std::int64_t>(k - 1) * MXESUB + 1, MXESUB);
        // Without local iterations a sub-model hands the beam the forces of an interior that is not
        // in equilibrium while its condensed stiffness assumes one that is: under the main
        // analysis's equilibrium iterations the two drift apart and the iterations diverge even in
        // a linear step. Iterating, a sub-model therefore makes its local iterations by default.
        const double locitr = ITMAX > 0 ? kSubmodelLocalIterations : 0.0;
        const double defaults[8] = {1, 30, 6, 0, 4, 0, locitr, static_cast<double>(0.02f)};
        for (int j = 1; j <= std::min(8, MXESUB); ++j) row(j) = defaults[j - 1];
        for (int j = 2; j <= n; ++j) row(j - 1) = s.real(j);
        const char* itrec = RecordCursor::count(R, "LITER") > 0 ? "LITER" : "CITER";
        auto par = [&](int p) { return nint_code(p <= MXESUB ? row(p) : defaults[p - 1]); };
        // Formulation 0 is the flat linear triangle: a four-node shell has none and would give the
        // sub-model no stiffness.
        if (par(1) == 0 && par(5) != kTriangleMesh)
            return refuse(ext, {value_line("   Shell formulation (value 2)   : ", par(1)),
                                value_line("   Mesh type (value 6)           : ", par(5)),
                                "   Formulation 0 is the flat linear triangle; four-node shells have",
                                "   none: give mesh type 3, which splits the mesh into triangles"});
        // The flat triangles leave their stress resultants where the others leave their forces: the
        // sub-model has no out-of-balance force to iterate on or to correct its loads with.
        if (par(1) == 0 && ITMAX > 0)
            return refuse_flat(ext, "the equilibrium iterations of " + std::string(itrec));
        if (par(1) == 0 && par(7) >= 1) return refuse_flat(ext, "its local iterations (value 8)");
        if (par(1) == 0 && par(6) != 0) return refuse_flat(ext, "its equilibrium correction (value 7)");
        if (ITMAX > 0 && n >= 8 && par(7) < 1)
            return refuse(ext, {value_line("   Local iterations (value 8)    : ", par(7)),
                                "   The equilibrium iterations of " + std::string(itrec) +
                                    " need local iterations of the",
                                "   sub-model: give value 8 at least 1, or leave it out (default " +
                                    std::to_string(kSubmodelLocalIterations) + ")"});
    }
    // -- VRK_LOAD: the load entries, value 2 the internal element number --
    int j = 0;
    RecordCursor l(R, "VRK_LOAD", LPU, e);
    while (l.next()) {
        const int n = l.n();
        if (n < 10) return fail("VRK_LOAD", "   Too few parameters given      : ", n);
        if (j >= nVRKLoa) return fail("VRK_LOAD", "   Too many records given        : ", j + 1);
        if (n > MxVRKLoa) return fail("VRK_LOAD", "   Too many parameters given     : ", n);
        const int ext = l.integer(2);
        if (!l.ok()) {
            IERR = -1;
            return;
        }
        const int iel = find_external(ext, MELEX, NEL);
        if (iel < 1) return fail("VRK_LOAD", "   Illegal element ID number    : ", ext);
        ++j;
        const Ref1<double> entry = VRKLOA.sub(static_cast<std::int64_t>(j - 1) * MxVRKLoa + 1, MxVRKLoa);
        for (int v = 1; v <= n; ++v) entry(v) = l.real(v);
        entry(2) = iel;
    }
    // -- a loaded sub-model corrects its equilibrium; a load needs a sub-model to act on --
    for (int q = 1; q <= j; ++q) {
        const int iel = static_cast<int>(VRKLOA(static_cast<std::int64_t>(q - 1) * MxVRKLoa + 2));
        const std::int32_t* begin = view_head(MELSUB, k);
        const std::int32_t* end = begin + k;
        const std::int32_t* at = std::find(begin, end, iel);
        if (at == end) return fail("VRK_LOAD", "   Illegal element ID number    : ", MELEX(iel));
        const std::int64_t first =
            static_cast<std::int64_t>(at - begin) * MXESUB; // the row's words first+1 ...
        if (MXESUB >= 1 && nint_code(TELSUB(first + 1)) == 0)
            return refuse_flat(MELEX(iel), "the loads of VRK_LOAD");
        if (MXESUB >= 6) TELSUB(first + 6) = 1.0;
    }
}

void PRMESH(const RecordStore& R, std::int32_t* MESHPR, int NEL, const std::int32_t* MELEX,
            const std::int32_t* MELTYP, const std::int32_t* MELGEO, int A, int B, int C, int D,
            const std::int32_t* MGETYP, int LPU, int& IERR) {
    auto word = [&](int e, int w) -> std::int32_t& {
        return MESHPR[static_cast<std::int64_t>(e - 1) * kMeshWords + w - 1];
    };
    auto section = [&](int e) { return MELGEO[e - 1] >= 1 ? MGETYP[MELGEO[e - 1] - 1] : 0; };
    // -- defaults --
    std::fill(MESHPR, MESHPR + static_cast<std::int64_t>(std::max(NEL, 0)) * kMeshWords, 0);
    for (int e = 1; e <= NEL; ++e) {
        int d[kMeshWords] = {};
        if (quad_kind(MELTYP[e - 1])) {
            d[0] = C, d[1] = D;
        } else if (MELTYP[e - 1] == kBeamType) {
            switch (section(e)) {
            case 1:
            case 4:
                d[0] = B - 1, d[1] = A;
                break;
            case 2:
                d[0] = 2, d[1] = 1, d[2] = 2, d[3] = 2;
                break;
            case 3:
                d[0] = 2, d[1] = 1, d[2] = 1, d[3] = 1;
                break;
            case 5:
                d[0] = 2, d[1] = 1, d[2] = 1;
                break;
            case 9:
                d[0] = 2;
                break;
            case 13:
                d[0] = 2, d[1] = 2, d[2] = 2;
                break;
            case 14:
                d[0] = 2, d[1] = 2, d[2] = 2, d[3] = 2;
                break;
            default:
                break;
            }
        }
        for (int w = 1; w <= kMeshWords; ++w) word(e, w) = d[w - 1];
    }
    // -- the records, kind by kind; a later record overrides an earlier one --
    for (const MeshKind& kind : kMeshKinds) {
        auto fail = [&](const std::string& line) {
            error_in(LPU, "PRMESH");
            quoted_read_error(LPU, kind.keyword, {line});
            IERR = -1;
        };
        auto of_kind = [&](int e) {
            return kind.section == 0 ? quad_kind(MELTYP[e - 1]) : section(e) == kind.section;
        };
        int err = 0; // the cursor's refusals are read through c.ok() below
        RecordCursor c(R, kind.keyword, LPU, err);
        while (c.next()) {
            const int n = c.n();
            int lead = kind.lead;
            if (n < lead) return fail(value_line("   Too few parameters given              : ", n));
            std::int32_t set[kMeshWords] = {};
            int nset = kind.clears4 ? 4 : kind.lead;
            bool legal = true;
            for (int v = 1; v <= kind.lead; ++v) {
                set[v - 1] = c.integer(v);
                if (set[v - 1] < kind.lower[v - 1]) legal = false;
            }
            if (!c.ok()) {
                IERR = -1;
                return;
            }
            if (kind.section == 9) {
                // MESHARBO: value 2 the number m of zone values, packed four by four into words 2 to 5
                const int m = set[1];
                if (m < 0 || m > kMaxZones) return fail("   Illegal mesh parameters specified !!!");
                lead = 2 + m;
                if (n < lead) return fail(value_line("   Too few parameters given              : ", n));
                std::int32_t zones[kMaxZones] = {};
                for (int z = 1; z <= m; ++z) zones[z - 1] = c.integer(2 + z);
                if (!c.ok()) {
                    IERR = -1;
                    return;
                }
                for (int g = 0; g < 4 && legal; ++g) {
                    int e = 0, id = 0;
                    PCKZID(zones + 4 * g, id, 1, LPU, e);
                    if (e != 0) legal = false;
                    set[1 + g] = id;
                }
                nset = kMeshWords;
            }
            if (kind.limited && n - lead > NEL)
                return fail(value_line("   Too many elements specified           : ", n - lead));
            if (!legal) return fail("   Illegal mesh parameters specified !!!");
            auto apply = [&](int e) {
                for (int w = 1; w <= nset; ++w) word(e, w) = set[w - 1];
            };
            if (n == lead) {
                for (int e = 1; e <= NEL; ++e)
                    if (of_kind(e)) apply(e);
                continue;
            }
            for (int v = lead + 1; v <= n; ++v) {
                const int ext = c.integer(v);
                if (!c.ok()) {
                    IERR = -1;
                    return;
                }
                if (ext < 1) return fail(value_line("   Illegal external element number       : ", ext));
                const int e = find_external(ext, MELEX, NEL);
                if (e < 1) return fail(value_line("   Nonexsisting extenral element number  : ", ext));
                if (!of_kind(e))
                    return fail(value_line(kind.section == 0 ? "   Illegal element    type for element   : "
                                                             : "   Illegal cross_sect type for element   : ",
                                           ext));
                apply(e);
            }
        }
    }
}

void ZONPR2(int NEL, const std::int32_t* MPARNT, std::int32_t* MESHPR, int NW) {
    for (int e = NEL; e >= 1; --e) {
        const int p = MPARNT[e - 1];
        if (p == 0) continue;
        for (int w = 0; w < NW; ++w)
            MESHPR[static_cast<std::int64_t>(e - 1) * NW + w] =
                MESHPR[static_cast<std::int64_t>(p - 1) * NW + w];
    }
}

void VRKPAR(std::int32_t* IW, double* RW, const RecordStore& R, std::int32_t* MSTRU, int LPU, int& IERR) {
    auto fail = [&] {
        old_form_error(LPU, {" * ERROR   IN ROUTINE VRKPAR *"});
        IERR -= 1;
    };
    int e = 0;
    const int nel = GTSTRU(MSTRU, key::NEL, LPU, e);
    const int nelzon = GTSTRU(MSTRU, key::NELZON, LPU, e);
    if (e != 0) return fail();
    for (const char* name : {"MELTYP", "MELGEO", "MGETYP", "MELEX", "MESHPR"})
        if (ar_info(IW, name).pos <= 0) return fail();
    if (nelzon >= 1 && ar_info(IW, "MPARNT").pos <= 0) return fail();
    PRMESH(R, ar_ref<std::int32_t>(IW, RW, "MESHPR").data(), nel,
           ar_ref<std::int32_t>(IW, RW, "MELEX").data(), ar_ref<std::int32_t>(IW, RW, "MELTYP").data(),
           ar_ref<std::int32_t>(IW, RW, "MELGEO").data(), 8, 3, 2, 2,
           ar_ref<std::int32_t>(IW, RW, "MGETYP").data(), LPU, e);
    if (e != 0) return fail();
    if (nelzon >= 1)
        ZONPR2(nel, ar_ref<std::int32_t>(IW, RW, "MPARNT").data(),
               ar_ref<std::int32_t>(IW, RW, "MESHPR").data(), kMeshWords);
}

void PROVRK_phase(ModelPhase& M) {
    const int nelsub = M.geti(key::NELSUB);
    const int nvrk = M.geti(key::NVRKLOA);
    if (!M.lookup("MELSUB") || !M.lookup("TELSUB") || !M.lookup("MELEX") || !M.lookup("MELTYP")) return;
    if (nvrk >= 1 && !M.lookup("VRKLOA")) return;
    const int mxesub = M.geti(key::MXESUB);
    const int mxvrk = M.geti(key::MXVRKLOA);
    // the booked lengths bound what the records may fill, whatever the counts say
    const std::int64_t rows = std::min<std::int64_t>(nelsub, ar_len(M.IW, "MELSUB"));
    const std::int64_t cols = rows > 0 ? std::min<std::int64_t>(mxesub, ar_len(M.IW, "TELSUB") / rows) : 0;
    const std::int64_t loads = mxvrk > 0 ? std::min<std::int64_t>(nvrk, ar_len(M.IW, "VRKLOA") / mxvrk) : 0;
    const Ref1<double> vrkloa = nvrk >= 1 ? M.reals("VRKLOA") : Ref1<double>();
    PROVRK(M.store(), M.geti(key::NEL), M.ints("MELSUB"), M.ints("MELEX"), M.ints("MELTYP"),
           M.geti(key::ITMAX), static_cast<int>(rows), mxvrk, static_cast<int>(loads), vrkloa,
           static_cast<int>(cols), M.reals("TELSUB"), M.LPU, M.IERR);
    // A run without equilibrium iterations iterates its steps once a sub-model has yielded (the
    // step loop): their arc-length switch is the one a CITER record without values would give, off
    // with ARC_OFF.
    if (M.geti(key::ITMAX) == 0)
        M.puti(key::SubArcBC, RecordCursor::count(M.store(), "ARC_OFF") > 0 ? 0 : 1);
}

void VRKPAR_phase(ModelPhase& M) {
    VRKPAR(M.IW, M.RW, M.store(), M.mstru().data(), M.LPU, M.IERR);
}

} // namespace zerin
