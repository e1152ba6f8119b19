#include "records/element_formulations.hpp"

#include <cstdlib>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
#include "model/zef_structure.hpp"

namespace zerin {
namespace {

// The beam kinds the beam element has: 0 the classic path, 1 co-rotated fibre beam, 2 shell
// sub-model, 3 tension-only bar, 5 gap or slack link. Any other model word of a beam would fail
// inside the element, after the input was accepted.
bool beam_kind(int W) {
    return W == 0 || W == 1 || W == 2 || W == 3 || W == 5;
}

// Stations along a beam that the integration rules have: Gauss-Legendre 1 to 8 (nS > 0) and
// Gauss-Lobatto 3 to 8 (nS < 0, both ends and an inner station).
bool station_rule(int nS) {
    return (nS >= 1 && nS <= 8) || (nS <= -3 && nS >= -8);
}

std::string quoted_header(const char* KEYWORD) {
    return "   Error during read of \"" + std::string(KEYWORD) + "\" input ";
}

// Section type of element E's section (0 for an element without one).
int section_type(int e, Ref1<const std::int32_t> MELGEO, int NGE, Ref1<const std::int32_t> MGETYP) {
    const int g = MELGEO(e);
    return g >= 1 && g <= NGE ? MGETYP(g) : 0;
}

// The records of KEYWORD: W into MELMOD, and 1, 1, 1 into MELHIN when it is given, for every
// element the record selects; "all" means the beams alone when BEAMS_ONLY.
void select_and_set(const RecordStore& S, const char* KEYWORD, const char* NAME, const ElementSelection& E,
                    bool BEAMS_ONLY, Ref1<std::int32_t> MELMOD, Ref1<std::int32_t> MELHIN, int LPU,
                    int& IERR) {
    ZefRecords r(S, NAME, LPU, IERR);
    if (!r.kind(KEYWORD)) return;
    const std::string header = quoted_header(KEYWORD);
    auto fail = [&](const char* text, std::int64_t v) { r.fail_plain({header, text + ZefRecords::num(v)}); };
    LazyNumberIndex elements(E.MELEX, E.NEL); // element lists: one index, not a search per number
    while (r.next()) {
        const int start = IERR;
        const int n = r.n();
        const int W = r.iv(1), sel = r.iv(2);
        if (IERR != start) return (void)r.fail_line();
        // false after a fault; a beam of BEAMTYPE (BEAMS_ONLY) takes W as its beam kind
        auto set = [&](int e) {
            if (BEAMS_ONLY && E.MELTYP(e) == kBeamType && !beam_kind(W)) {
                fail("   Illegal beam type                     : ", W);
                return false;
            }
            MELMOD(e) = W;
            if (static_cast<bool>(MELHIN))
                for (int k = 0; k < 3; ++k) MELHIN(3LL * (e - 1) + k + 1) = 1;
            return true;
        };
        if (sel == 4) {
            for (int e = 1; e <= E.NEL; ++e)
                if ((!BEAMS_ONLY || E.MELTYP(e) == kBeamType) && !set(e)) return;
            continue;
        }
        if (sel < 1 || sel > 3) return fail("   Illegal Input Format Type             : ", sel);
        if (n < 3) return fail("   Too few parameters specified          : ", n - 1);
        const int most = sel == 1 ? E.NEL : sel == 2 ? E.NMA : E.NGE;
        if (n > most + 2) return fail("   Too many elements specified           : ", n - 2);
        for (int v = 3; v <= n; ++v) {
            const int number = r.iv(v);
            if (IERR != start) return (void)r.fail_line();
            if (sel == 1) {
                const int e = number >= 1 ? elements.find(number) : 0;
                if (e < 1 || e > E.NEL) return fail("   Illegal external element number       : ", number);
                if (!set(e)) return;
                continue;
            }
            const bool by_material = sel == 2;
            if (number < 1)
                return fail(by_material ? "   Illegal external Material ID          : "
                                        : "   Illegal external Geometry ID          : ",
                            number);
            const int count = by_material ? E.NMA : E.NGE;
            const int item = LOCINT(number, by_material ? E.MEXMAT : E.MEXGEO, count);
            if (item < 1 || item > count)
                return fail(by_material ? "   Nonexsisting external Material ID     : "
                                        : "   Nonexsisting external Geometry ID     : ",
                            number);
            const Ref1<const std::int32_t> of = by_material ? E.MELMAT : E.MELGEO;
            for (int e = 1; e <= E.NEL; ++e)
                if (of(e) == item && !set(e)) return;
        }
    }
}

// One integration family: keyword, section type, header values k, and the checks of values 3, 4.
struct IntegrationFamily {
    const char* keyword;
    int section_type;
    int k;
    int least3, least4; // least value 3 and value 4 (0: not checked)
};
constexpr IntegrationFamily kIntegration[] = {
    {"INTGPIPE", 1, 3, 4, 0}, {"INTGBOX", 3, 4, 1, 1}, {"INTGIPRO", 2, 4, 1, 2},
    {"INTGARBO", 9, 4, 1, 0}, {"INTGEBE", 4, 3, 1, 0},
};

} // namespace

void Pro_LoadElem(const RecordStore& S, const ElementSelection& E, Ref1<std::int32_t> MELMOD,
                  Ref1<std::int32_t> MELHIN, int LPU, int& IERR) {
    select_and_set(S, "LIN_ELEM", "Pro_LoadElem", E, false, MELMOD, MELHIN, LPU, IERR);
}

void Pro_BeamType(const RecordStore& S, const ElementSelection& E, Ref1<std::int32_t> MELMOD, int LPU,
                  int& IERR) {
    select_and_set(S, "BEAMTYPE", "Pro_BeamType", E, true, MELMOD, Ref1<std::int32_t>(), LPU, IERR);
}

void ProIntG_Def(Ref1<std::int32_t> MELINT, int NEL, Ref1<const std::int32_t> MELTYP,
                 Ref1<const std::int32_t> MELGEO, int NGE, Ref1<const std::int32_t> MGETYP) {
    for (int e = 1; e <= NEL; ++e) {
        std::int32_t* w = MELINT.at((3LL * (e - 1)) + 1);
        w[0] = w[1] = w[2] = 0;
        if (MELTYP(e) != kBeamType) continue;
        switch (section_type(e, MELGEO, NGE, MGETYP)) {
        case 1:
            w[0] = -3, w[1] = 8;
            break;
        case 2:
        case 3:
            w[0] = -3, w[1] = 3, w[2] = 3;
            break;
        case 4:
            w[0] = -3, w[1] = 5;
            break;
        case 9:
            w[0] = -3, w[1] = 1;
            break;
        default:
            break;
        }
    }
}

void ProIntG(const RecordStore& S, Ref1<std::int32_t> MELINT, int NEL, Ref1<const std::int32_t> MELEX,
             Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MELGEO, int NGE,
             Ref1<const std::int32_t> MGETYP, Ref1<std::int32_t> MELMOD, int LPU, int& IERR) {
    ProIntG_Def(MELINT, NEL, MELTYP, MELGEO, NGE, MGETYP);
    ZefRecords r(S, "ProIntG", LPU, IERR);
    LazyNumberIndex elements(MELEX, NEL); // element lists: one index, not a search per number
    for (const IntegrationFamily& f : kIntegration) {
        if (!r.kind(f.keyword)) return;
        const std::string header = quoted_header(f.keyword);
        auto fail = [&](const std::string& detail) { r.fail_plain({header, detail}); };
        while (r.next()) {
            const int start = IERR;
            const int n = r.n();
            if (n < f.k) return fail("   Too few parameters given              : " + ZefRecords::num(n));
            if (n > NEL + f.k)
                return fail("   Too many elements specified           : " + ZefRecords::num(n - f.k));
            const int W = r.iv(1), nS = r.iv(2), v3 = r.iv(3), v4 = f.k >= 4 ? r.iv(4) : 0;
            if (IERR != start) return (void)r.fail_line();
            // a station count without a rule, or a model word that is no beam kind, would fail
            // inside the beam element after the input was accepted
            if (std::abs(static_cast<std::int64_t>(nS)) < 2 || !station_rule(nS) || !beam_kind(W) ||
                v3 < f.least3 || (f.least4 > 0 && v4 < f.least4))
                return fail("   Illegal integraton parameters specified !!!");
            auto set = [&](int e) {
                std::int32_t* w = MELINT.at((3LL * (e - 1)) + 1);
                w[0] = nS;
                w[1] = v3;
                if (f.k >= 4) w[2] = v4;
                MELMOD(e) = W;
            };
            if (n == f.k) {
                for (int e = 1; e <= NEL; ++e)
                    if (MELTYP(e) == kBeamType && section_type(e, MELGEO, NGE, MGETYP) == f.section_type)
                        set(e);
                continue;
            }
            for (int v = f.k + 1; v <= n; ++v) {
                const int number = r.iv(v);
                if (IERR != start) return (void)r.fail_line();
                if (number < 1)
                    return fail("   Illegal external element number       : " + ZefRecords::num(number));
                const int e = elements.find(number);
                if (e < 1 || e > NEL)
                    return fail("   Nonexsisting external element number  : " + ZefRecords::num(number));
                if (section_type(e, MELGEO, NGE, MGETYP) != f.section_type)
                    return fail("   Illegal cross_sect type for element   : " + ZefRecords::num(number));
                set(e);
            }
        }
    }
}

namespace {

ElementSelection selection(ModelPhase& M) {
    ElementSelection E;
    E.NEL = M.geti(key::NEL);
    E.MELEX = M.ints("MELEX");
    E.MELTYP = M.ints("MELTYP");
    E.MELMAT = M.ints("MELMAT");
    E.MEXMAT = M.ints("MEXMAT");
    E.NMA = M.geti(key::NMA);
    E.MELGEO = M.ints("MELGEO");
    E.MEXGEO = M.ints("MEXGEO");
    E.NGE = M.geti(key::NGE);
    return E;
}

void a_Pro_LoadElem(ModelPhase& M) {
    Pro_LoadElem(M.store(), selection(M), M.ints("MELMOD"), M.ints("MELHIN"), M.LPU, M.IERR);
}

void a_ProIntG(ModelPhase& M) {
    ProIntG(M.store(), M.ints("MELINT"), M.geti(key::NEL), M.ints("MELEX"), M.ints("MELTYP"),
            M.ints("MELGEO"), M.geti(key::NGE), M.ints("MGETYP"), M.ints("MELMOD"), M.LPU, M.IERR);
}

void a_Pro_BeamType(ModelPhase& M) {
    Pro_BeamType(M.store(), selection(M), M.ints("MELMOD"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> element_formulation_routines() {
    return {{"Pro_LoadElem", a_Pro_LoadElem}, {"ProIntG", a_ProIntG}, {"Pro_BeamType", a_Pro_BeamType}};
}

} // namespace zerin
