/*
 * Adds the generated piles to a model already read and brings its counts, initial loads, boundary
 * codes and soil springs into line. PILEMAN drives the sequence: PROPIL generates, SIZCTL and
 * MSTRU take the new counts, LOARLY re-lays the loads to them, SPRBOU marks spring-supported
 * degrees of freedom from the rebuilt node lists, and Spring_ini prepares the springs. Pile_Nodes
 * is a separate pass, reached through a phase wrapper or a restart entry, that lists the piles and
 * maps nodes to them through MEL2PI. Arrays are found by name in IW and RW, and a fault shows as a
 * nonzero IERR.
 */
#include "foundation/pile_generation.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_checks.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/pile_records.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "model/node_element_lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/boundary_codes.hpp"
#include "records/phase_state.hpp"
#include "records/record_conventions.hpp"
#include "records/section_records.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// Must differ from 0 and 1: SPRBOU writes only over a 0, and Pile_Nodes skips a node that has a 1,
// so a repeated marking depends on this value being neither.
constexpr int kSpringCode = 5; // boundary code of a degree of freedom supported by a soil spring

// The arrays PILEMAN needs besides those the catalogue books for every model.
constexpr const char* kPileArrays[] = {"MPILE",  "PILGEO", "PIL_DT", "SOILDA", "MEL2PI", "MELMOD",
                                       "MPMEGR", "MEGR",   "ICEGR",  "SOILSU", "MSOILN", "PILGRDAT"};

// Writes the heading of the message, so callers call it first and add their material, pile or
// layer lines afterwards.
void spring_ini_fault(int LPU, int& IERR) {
    error_in(LPU, "Spring_ini");
    IERR = -1;
}

// Beams (type 15) among the elements FIRST..LAST.
int beams(const Ref1<std::int32_t>& MELTYP, int FIRST, int LAST) {
    int n = 0;
    for (int e = FIRST; e <= LAST; ++e) n += MELTYP(e) == kPileBeam;
    return n;
}

} // namespace

// Re-lays A(OLD1,OLD2,NK) as A(NEW1,NEW2,NK) through the scratch array, keeping the leading NEW1
// by NEW2 entries of each load case. The layout can only shrink or stay the same; a refused call
// leaves A untouched and lowers IERR by one. An array with no entries returns before the checks.
void LOARLY(double* A, int OLD1, int OLD2, int NK, double* SCRA, int NEW1, int NEW2, std::int64_t LEN,
            std::int64_t LSCRA, int LPU, int& IERR) {
    const std::int64_t old_extent = std::int64_t{OLD1} * OLD2 * NK,
                       new_extent = std::int64_t{NEW1} * NEW2 * NK;
    if (old_extent == 0) return;
    // an entry beyond the old layout would be read from another load case; a new one beyond the
    // booking would be written past it
    if (NEW1 > OLD1 || NEW2 > OLD2 || old_extent > LEN || new_extent > LSCRA) {
        error_in(LPU, "LOARLY");
        unit_write(LPU, "   Load array cannot be re-laid");
        unit_write(LPU,
                   "   Old layout                   :" + ed::I(OLD1, 10) + ed::I(OLD2, 10) + ed::I(NK, 10));
        unit_write(LPU,
                   "   New layout                   :" + ed::I(NEW1, 10) + ed::I(NEW2, 10) + ed::I(NK, 10));
        --IERR;
        return;
    }
    // The last index moves most: with a first extent of 6, OLD2 = 5 and NEW2 = 3, the first entry
    // of the second load case goes from offset 30 to offset 18.
    for (std::int64_t k = 0; k < NK; ++k)
        for (std::int64_t j = 0; j < NEW2; ++j)
            for (std::int64_t i = 0; i < NEW1; ++i)
                SCRA[i + NEW1 * (j + NEW2 * k)] = A[i + OLD1 * (j + OLD2 * k)];
    // The whole old extent is cleared before the copy back, otherwise values of the old layout
    // would remain behind the shorter new one.
    std::fill(A, A + old_extent, 0.0);
    std::copy(SCRA, SCRA + new_extent, A);
}

// Walks the element list of each node FIRST..LAST and looks up the material column of every ground
// spring there. A spring of the fixed-soil-node type is not considered, so it leaves the codes as
// they are.
void SPRBOU(int FIRST, int LAST, const std::int32_t* MNELNP, const std::int32_t* MELNP, int MXELNP,
            const std::int32_t* MELTYP, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR,
            std::int32_t* NBOUN) {
    for (int node = FIRST; node <= LAST; ++node) {
        const std::int32_t* elements = MELNP + std::int64_t{MXELNP} * (node - 1);
        for (int k = 0; k < MNELNP[node - 1]; ++k) {
            const int e = elements[k];
            if (e < 1 || MELTYP[e - 1] != kGroundSpring) continue;
            const double* spring = TMAPA + std::int64_t{MXMAPR} * (MELMAT[e - 1] - 1);
            for (int i = 0; i < 6; ++i) {
                std::int32_t& code = NBOUN[6LL * (node - 1) + i];
                // A direction counts as supported when its curve number is positive. Only a code
                // of 0 is replaced, so a fixed or otherwise coded degree of freedom keeps its
                // code, and several springs at one node give the same result in any order.
                if (nint_code(spring[spring_word::curve_of(i + 1)]) > 0 && code == 0) code = kSpringCode;
            }
        }
    }
}

// Prepares the pile springs for the analysis: sets their model word, rejects a zero capacity when
// ISPRMOD is 1, and copies pile data and curve capacities into each element's RELPA column. The
// first fault ends the loop, so elements before it are already prepared.
void Spring_ini(int NMA, const std::int32_t* MATYP, double* TMAPA, int MXMAPR, int NEL,
                const std::int32_t* MELTYP, double* RELPA, int MXELRE, const std::int32_t* MELMAT,
                std::int32_t* MELMOD, const std::int32_t* MEL2PI, int ISPRMOD, const std::int32_t* MEXMAT,
                int LPU, int& IERR) {
    auto col = [&](int m) { return TMAPA + std::int64_t{MXMAPR} * (m - 1); };
    // -- the curve record behind every curve --
    if (const int m = Spr2SoilAll(1, NMA, MATYP, TMAPA, MXMAPR, LPU); m != 0) {
        spring_ini_fault(LPU, IERR);
        unit_write(LPU, indented_value_line("Material ID      :", MEXMAT[m - 1]));
        return;
    }
    // -- the pile springs --
    for (int el = 1; el <= NEL; ++el) {
        const int type = MELTYP[el - 1];
        // MEL2PI holds two words per element, the pile and then the layer; a pile word of 0 or
        // less means the element belongs to no pile and is passed over.
        const int pile = MEL2PI[2LL * (el - 1)], layer = MEL2PI[2LL * (el - 1) + 1];
        if ((type != kGroundSpring && type != kSoilSpring) || pile <= 0) continue;
        if (layer > 0) MELMOD[el - 1] = ISPRMOD; // the tip spring keeps its model word
        const int m = MELMAT[el - 1];
        int e = 0;
        // Comes before the capacity test and the copies below, so that both read the material
        // column as this call leaves it.
        Spring_rm_ZeroCap(m, MATYP, TMAPA, MXMAPR, LPU, e);
        if (e != 0) return spring_ini_fault(LPU, IERR);
        if (ISPRMOD == 1 && Spring_is_ZeroCap(m, TMAPA, MXMAPR)) {
            spring_ini_fault(LPU, IERR);
            unit_write(LPU, "   *** Zero Soil Capacity  Detected !");
            unit_write(LPU, indented_value_line("*** Pile No. :", pile));
            unit_write(LPU, indented_value_line("*** Layer    :", layer));
            return;
        }
        double* relpa = RELPA + std::int64_t{MXELRE} * (el - 1);
        const double* spring = col(m);
        relpa[spring_result_word::kPileDiameter] = spring[spring_word::kPileDiameter];
        relpa[spring_result_word::kPileThickness] = spring[spring_word::kPileThickness];
        relpa[spring_result_word::kPileMarker] = spring[spring_word::kPileMarker];
        for (int d = 1; d <= 3; ++d) {
            // A direction without a curve is skipped, and its capacity word in RELPA keeps
            // whatever it held.
            const int c = nint_code(spring[spring_word::curve_of(d)]);
            if (c <= 0) continue;
            const double* curve = col(c);
            // the hardening record behind the curve's points
            const double* hard = curve + (nint_code(curve[curve_word::kBehind]) - 1);
            const int pairs = nint_code(hard[hardening_word::kPointCount]);
            double cap = 0.0;
            // The capacity is the largest force on the curve, not the last one: forces 0, 12, 20,
            // 18 give 20. Starting from 0 means negative forces never count and an empty record
            // gives 0.
            for (int i = 1; i <= pairs; ++i) cap = std::max(cap, hard[hardening_word::force_of(i)]);
            relpa[spring_result_word::pile_capacity_of(d)] = cap;
        }
    }
}

// Lists the distinct pile numbers in MPILEX in the order the elements first mention them, and
// gives each pile node the position of its pile in that list. Elements of piles 7, 7, 3 give
// MPILEX = 7, 3 and positions 1, 1, 2. The number of piles found must equal NPILE exactly.
void Pile_Nodes(Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC, int NEL,
                Ref1<const std::int32_t> MEL2PI, int NNP, Ref1<std::int32_t> MNP2PI,
                Ref1<std::int32_t> MPILEX, int NPILE, Ref1<std::int32_t> NBOUN, int LPU, int& IERR) {
    // Both lists are cleared first, so a node that no pile element reaches ends with 0 and nothing
    // of an earlier call remains.
    std::fill_n(view_head(MNP2PI, NNP), std::max(NNP, 0), 0);
    std::fill_n(view_head(MPILEX, NPILE), std::max(NPILE, 0), 0);
    int found = 0;
    auto fail = [&](int count) {
        error_in(LPU, "Pile_Nodes");
        unit_write(LPU, "   Number_of_piles error");
        unit_write(LPU, indented_value_line("Calculated number of piles", count));
        unit_write(LPU, indented_value_line("Input      number of piles", NPILE));
        IERR = -1;
    };
    for (int j = 1; j <= NEL; ++j) {
        const int p = MEL2PI(2LL * j - 1);
        if (p == 0) continue;
        int d = LOCINT(p, MPILEX, found);
        if (d == 0) {
            // The scan stops at the first surplus pile, so the count reported here is NPILE + 1
            // however many more would follow.
            if (found == NPILE) return fail(found + 1); // one more pile than the list holds
            MPILEX(++found) = p;
            d = found;
        }
        // A negative layer marks the tip station; the sign is carried into MNP2PI, so the tip
        // spring of the second pile stores -2.
        const int s = MEL2PI(2LL * j) < 0 ? -1 : 1;
        const int first = MPMNPC(j), nn = MPMNPC(j + 1) - first;
        for (int k = 0; k < nn; ++k) {
            const int f = MNPC(first + k);
            std::int32_t* codes = view_span(NBOUN, 6LL * (f - 1) + 1, 6);
            // A code of 1 in any of the six directions excludes the node altogether: it gets
            // neither soil codes nor a pile number from this element.
            if (std::find(codes, codes + 6, 1) != codes + 6) continue;
            // A one-node element is a spring to ground. Unlike SPRBOU, this overwrites the first
            // three codes whatever they hold, since only a 1 was excluded above.
            if (nn == 1) {
                std::fill(codes, codes + 3, kSpringCode);
                MNP2PI(f) = s * d;
            } else {
                // The last element touching a node decides its entry: a beam that follows the tip
                // spring in element order would replace the negative number with the positive one.
                MNP2PI(f) = d;
            }
        }
    }
    // Too many piles were caught inside the loop, so only a shortfall can reach this test.
    if (found != NPILE) fail(found);
}

// The steps depend on their order: the caller's counts keep their input values until step 10,
// while SIZCTL is raised in step 5, and the steps between use both. A failure after step 5
// therefore returns with SIZCTL already enlarged. Any fault sets IERR to -1; a model without piles
// returns with nothing changed.
void PILEMAN(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int& NEL,
             int& NNP, int& NGE, int& NMA, int& NECC, int LPU, int& IERR) {
    auto fail = [&]() {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "* ERROR   IN ROUTINE PILEMAN -");
        IERR = -1;
    };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    auto get = [&](std::string_view name) { return GTSTRU(mstru(), name, LPU, e); };
    // -- 1, 2: the pile arrays; nothing to do without piles --
    const int npile = get(key::NPILE);
    if (e != 0) return fail();
    if (npile == 0) return;
    for (const char* name : kPileArrays) ARGTIP(IW, name, LPU, e);
    if (e != 0) return fail();
    // -- 3: beams of the input; the offset of generated external numbers --
    auto I = [&](const char* name) { return ar_ref<std::int32_t>(IW, RW, name); };
    auto R = [&](const char* name) { return ar_ref<double>(IW, RW, name); };
    // Counted before the generation so that step 5 can find the added beams by difference.
    const int beams0 = beams(I("MELTYP"), 1, NEL);
    // Zero is taken as not set and replaced by the default; any other stored offset is kept.
    if (get(key::IADDEX) == 0) PTSTRU(mstru(), key::IADDEX, 1000000, LPU, e);
    if (e != 0) return fail();
    // -- 4: the pile and soil records and the generation --
    {
        PileModel P = pile_model(IW, RW, LPU);
        PROPIL(RecordStore{RW, IDFRST, IDLAST}, P, LPU, e);
        if (e != 0) return fail();
    }
    // -- 5: the model counts --
    const int nelpil = get(key::NELPIL), nnppil = get(key::NNPPIL), ngepil = get(key::NGEPIL),
              nmapil = get(key::NMAPIL), necpil = get(key::NECPIL), ntrpil = get(key::NTRPIL);
    SizCtl& s = SIZCTL;
    // Must precede the change of s.NEL, which is still the input count here. With 40 beams in 100
    // input elements and 12 among 25 generated ones, the count over 125 is 52 and NBEAM grows by
    // 12.
    s.NBEAM += beams(I("MELTYP"), 1, s.NEL + nelpil) - beams0;
    s.NEL += nelpil;
    s.NNP += nnppil;
    s.NGE += ngepil;
    s.NMA += nmapil;
    s.NTRANS += ntrpil;
    s.NECC += necpil;
    const std::pair<ValueKey, int> counts[] = {
        {key::NEL, s.NEL},       {key::NNP, s.NNP},   {key::NGE, s.NGE},    {key::NMA, s.NMA},
        {key::NTRANS, s.NTRANS}, {key::NECC, s.NECC}, {key::NBEAM, s.NBEAM}};
    for (const auto& [name, value] : counts) PTSTRU(mstru(), name, value, LPU, e);
    if (e != 0) return fail();
    // -- 6 to 8: the initial load arrays re-laid to the new counts --
    {
        const std::int64_t nnploa = get(key::NNPLOA), nelloa = get(key::NELLOA), mxldcs = s.MXLDCS,
                           mxtpel = s.MXTPEL;
        // One scratch array serves all four load arrays, so it takes the largest need. With nelloa
        // = 50, nnploa = 60, mxldcs = 3, mxtpel = 9 and 40 elements the terms are 1200, 1800 and
        // 1440, giving 1800. PRESSI is covered by the first term.
        const std::int64_t len = std::max({nelloa * (mxldcs + 1) * 6, nnploa * (mxldcs + 2) * 6,
                                           (mxldcs + 1) * mxtpel * std::int64_t{s.NEL}});
        int pos = 0;
        // ARBOOK is given the length as an int, so a larger product has to stop here before the
        // cast.
        if (len > 0x7fffffff) return fail();
        ARBOOK(IW, "TSCRA", pos, static_cast<int>(len), "SKIP", "RE", LPU, e);
        if (e != 0) return fail();
        if (IWUCHK(IW, LPU) == 1) return fail();
        const Ref1<double> scra = R("TSCRA");
        const struct {
            const char* name;
            int first, old2, nk, new2;
        } arrays[] = {{"CLOADI", 6, static_cast<int>(nnploa), s.MXLDCS + 2, s.NNP},
                      {"DLOADI", 6, static_cast<int>(nelloa), s.MXLDCS + 1, s.NEL},
                      {"TEMPI", s.MXTPEL, static_cast<int>(nelloa), s.MXLDCS + 1, s.NEL},
                      {"PRESSI", 1, static_cast<int>(nelloa), s.MXLDCS + 1, s.NEL}};
        for (const auto& a : arrays) {
            const Ref1<double> v = R(a.name);
            LOARLY(v.data(), a.first, a.old2, a.nk, scra.data(), a.first, a.new2, ar_len(IW, a.name), len,
                   LPU, e);
            if (e != 0) return fail();
        }
        ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
        if (e != 0) return fail();
    }
    // -- 9: yield factors of the new cross-sections --
    ZYBDEF(NGE + 1, s.NGE, I("MGETYP"), MAXDIM.MXZYB, R("TZYB"), R("TCRGEO"), MAXDIM.MXGEPR, s.ISURF1);
    // -- 10: the caller's counts --
    NEL += nelpil;
    NNP += nnppil;
    NGE += ngepil;
    NMA += nmapil;
    NECC += necpil;
    // -- 11 to 13: node-to-element lists, free nodes fixed, spring-supported degrees of freedom --
    MKELNP(I("MNPC").data(), I("MPMNPC").data(), s.NEL, s.NNP, s.MXELNP, I("MNELNP").data(),
           I("MELNP").data(), I("MELEX").data(), I("MNPEX").data(), -LPU, e);
    if (e != 0) return fail();
    FIXFRE(s.NNP, I("MNELNP"), I("NBOUN"), I("MELTYP"), s.MXELNP, I("MELNP"));
    // Generated nodes are the last nnppil of the numbering: with 120 nodes of which 20 are
    // generated, this covers 101 to 120. Input nodes are left out here.
    SPRBOU(s.NNP - nnppil + 1, s.NNP, I("MNELNP").data(), I("MELNP").data(), s.MXELNP, I("MELTYP").data(),
           I("MELMAT").data(), R("TMAPA").data(), MAXDIM.MXMAPR, I("NBOUN").data());
    // the tip springs of single-pipe piles hang on the input tip nodes (word 3 of a pile's MPILE column)
    for (int p = 1; p <= npile; ++p) {
        const int tip = I("MPILE")(10LL * (p - 1) + 3);
        // Only an input node is handled; 0 means the pile has no input tip node, and generated
        // nodes were covered by the call above.
        if (tip >= 1 && tip <= s.NNP - nnppil)
            SPRBOU(tip, tip, I("MNELNP").data(), I("MELNP").data(), s.MXELNP, I("MELTYP").data(),
                   I("MELMAT").data(), R("TMAPA").data(), MAXDIM.MXMAPR, I("NBOUN").data());
    }
    // -- 14, 15: the curve check and the pile springs --
    Spring_Check(s.NMA, I("MATYP").data(), R("TMAPA").data(), MAXDIM.MXMAPR, I("MEXMAT").data(), LPU, e);
    if (e != 0) return fail();
    Spring_ini(s.NMA, I("MATYP").data(), R("TMAPA").data(), MAXDIM.MXMAPR, s.NEL, I("MELTYP").data(),
               R("RELPA").data(), MAXDIM.MXELRE, I("MELMAT").data(), I("MELMOD").data(), I("MEL2PI").data(),
               get(key::ISPRMOD), I("MEXMAT").data(), LPU, e);
    if (e != 0) return fail();
}

void PILEMAN_phase(ModelPhase& M) {
    PILEMAN(M.IW, M.RW, M.IDFRST, M.IDLAST, M.NELINP, M.NNPINP, M.NGEINP, M.NMAINP, M.NECINP, M.LPU, M.IERR);
}

// Does nothing and reports no fault when one of the three pile arrays is absent.
void Pile_Nodes_phase(ModelPhase& M) {
    if (!M.lookup("MEL2PI") || !M.lookup("MNP2PI") || !M.lookup("MPILEX")) return;
    Pile_Nodes(M.ints("MNPC"), M.ints("MPMNPC"), M.geti(key::NEL), M.ints("MEL2PI"), M.geti(key::NNP),
               M.ints("MNP2PI"), M.ints("MPILEX"), M.geti(key::NPILE), M.ints("NBOUN"), M.LPU, M.IERR);
}

// Rebuilds the pile list and the node map after a restart. Unlike the phase wrapper, it treats a
// missing pile array as a fault, because NPILE has already shown that the model has piles.
void Pile_Nodes_restart(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    IERR = 0;
    const int npile = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPILE, 0, IERR);
    if (IERR != 0 || npile < 1) return;
    const auto mel2pi = ar_opt<const std::int32_t>(IW, RW, "MEL2PI");
    const auto mnp2pi = ar_opt<std::int32_t>(IW, RW, "MNP2PI");
    const auto mpilex = ar_opt<std::int32_t>(IW, RW, "MPILEX");
    if (!mel2pi || !mnp2pi || !mpilex) {
        IERR = -1;
        return;
    }
    // the soil stations' boundary codes come back with the stored model: marking them again
    // writes the same codes
    Pile_Nodes(ar_ref<const std::int32_t>(IW, RW, "MNPC"), ar_ref<const std::int32_t>(IW, RW, "MPMNPC"),
               SIZCTL.NEL, mel2pi, SIZCTL.NNP, mnp2pi, mpilex, npile, ar_ref<std::int32_t>(IW, RW, "NBOUN"),
               LPU, IERR);
}

} // namespace zerin
