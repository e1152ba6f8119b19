// Cut-off of a region of shell elements and the ZEF export of the shell FE model.
#include <algorithm>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/files.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "model/combined_loads.hpp"
#include "model/model_limitation.hpp"
#include "model/node_element_lists.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"
#include "submodel/shell_fe_model.hpp"
#include "submodel/shell_fe_steps.hpp"
#include "submodel/submodel_codes.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/model_dump.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

constexpr int kKeyboard = 5;

// Lowers IERR by one instead of setting it; shell_cutoff uses it for its message and then sets -1
// itself.
void limmod_error(int LPU, int& IERR) {
    shell_error(LPU, "*** ERROR IN LIMMOD ***");
    --IERR;
}

} // namespace

// Removes the elements with a nonzero mark, then the nodes no kept element uses, by moving the
// rest down in place. Connectivity passes through external node numbers, because positions change
// while these stay. Removing the second of three four-node elements moves words 9 to 12 to 5 to 8
// and leaves the starts 1, 5, 9.
void SKPCHG(CutModel& C, const I32* MSKPEL, int LPU, int& IERR) {
    auto fail = [&] {
        shell_error(LPU, "*** ERROR IN SKPCHG ***");
        --IERR;
    };
    const int NEL0 = C.NEL, NNP0 = C.NNP;
    std::fill_n(C.MNELNP, NNP0, 0);
    std::fill_n(C.MELNP, static_cast<std::int64_t>(NNP0) * C.MXELNP, 0);
    // -- kept elements move down, their nodes for the moment as external numbers --
    const std::vector<I32> mp(C.MPMNPC, C.MPMNPC + NEL0 + 1);
    int k = 0;
    for (int e = 1; e <= NEL0; ++e) {
        if (MSKPEL[e - 1] != 0) continue;
        ++k;
        // k never exceeds e, so a forward move overwrites only entries already dealt with.
        for (I32* a : {C.MELEX, C.MELTYP, C.MELMAT, C.MELLOC, C.MELGEO}) a[k - 1] = a[e - 1];
        const int n = mp[static_cast<std::size_t>(e)] - mp[static_cast<std::size_t>(e - 1)];
        if (k == 1) C.MPMNPC[0] = 1;
        for (int q = 0; q < n; ++q) {
            const int from = mp[static_cast<std::size_t>(e - 1)] - 1 + q, to = C.MPMNPC[k - 1] - 1 + q;
            const int node = C.MNPC[from];
            C.MELECC[to] = C.MELECC[from];
            // This needs MNPEX in its old order and so must come before the nodes move down. A
            // position outside the node range becomes 0 and is reported further on.
            C.MNPC[to] = node >= 1 && node <= NNP0 ? C.MNPEX[node - 1] : 0;
            // MNELNP serves for now as a use count; a node left at 0 is dropped in the next loop.
            if (node >= 1 && node <= NNP0) ++C.MNELNP[node - 1];
        }
        C.MPMNPC[k] = C.MPMNPC[k - 1] + n;
    }
    const int NEL = k;
    // -- nodes that some kept element uses move down --
    int j = 0;
    for (int n = 1; n <= NNP0; ++n) {
        if (C.MNELNP[n - 1] == 0) continue;
        ++j;
        C.MNPEX[j - 1] = C.MNPEX[n - 1];
        for (int d = 0; d < 6; ++d) C.NBOUN[6LL * (j - 1) + d] = C.NBOUN[6LL * (n - 1) + d];
        for (int d = 0; d < 3; ++d) C.TCOORD[3LL * (j - 1) + d] = C.TCOORD[3LL * (n - 1) + d];
    }
    const int NNP = j;
    // -- external numbers back to positions; a node not found would leave a 0 behind --
    bool lost = false;
    for (int e = 1; e <= NEL; ++e)
        for (int q = C.MPMNPC[e - 1] - 1; q < C.MPMNPC[e] - 1; ++q) {
            // The lookup runs on the shortened MNPEX, so it yields the new position. A 0 is not
            // searched for, and each entry not found is shown before the routine fails.
            const int pos = C.MNPC[q] >= 1 ? LOCINT(C.MNPC[q], C.MNPEX, NNP) : 0;
            if (pos < 1) {
                unit_write(kScreenUnit, "*zero node*" + ed::I(e, 4));
                lost = true;
            }
            C.MNPC[q] = pos;
        }
    // -- zero the vacated tails --
    for (I32* a : {C.MELEX, C.MELTYP, C.MELMAT, C.MELGEO, C.MELLOC}) std::fill(a + NEL, a + NEL0, 0);
    std::fill(C.MNPEX + NNP, C.MNPEX + NNP0, 0);
    std::fill(C.NBOUN + 6LL * NNP, C.NBOUN + 6LL * NNP0, 0);
    std::fill(C.TCOORD + 3LL * NNP, C.TCOORD + 3LL * NNP0, 0.0);
    // The new counts are stored before the failure exit, so they match the moved arrays in either
    // case.
    C.NEL = NEL;
    C.NNP = NNP;
    if (lost) return fail(); // a connectivity entry 0 would crash every later element loop
    // The use counts went by old node positions; they are cleared so that MKELNP builds both
    // node-element tables for the new numbering.
    std::fill_n(C.MNELNP, NNP0, 0);
    int e = 0;
    MKELNP(C.MNPC, C.MPMNPC, NEL, NNP, C.MXELNP, C.MNELNP, C.MELNP, C.MELEX, C.MNPEX, LPU, e);
    if (e != 0) fail();
}

// Marks the elements in REGION and removes them with SKPCHG. When none is marked the model stays
// as it is and IERR is untouched, so an empty region is no error.
void LIMMOD(CutModel& C, const double* REGION, I32* MSKPEL, int LPU, int& IERR) {
    int e = 0;
    const double noecc[9] = {};
    MKSKP2(REGION, C.NEL, C.MNPC, C.MPMNPC, C.MELECC, C.TCOORD, noecc, MSKPEL, LPU, e);
    if (e != 0) return limmod_error(LPU, IERR);
    int marked = 0;
    for (int k = 0; k < C.NEL; ++k) marked += MSKPEL[k] != 0 ? 1 : 0;
    if (marked == 0) return;
    // a region that holds every element would leave an empty model for the later steps
    if (marked == C.NEL) {
        unit_write(LPU, "");
        unit_write(LPU, "   The cut-off region holds every shell element:" + ed::I(marked, 8));
        return limmod_error(LPU, IERR);
    }
    SKPCHG(C, MSKPEL, LPU, e);
    if (e != 0) limmod_error(LPU, IERR);
}

// Reads a region from the keyboard, cuts the shells in it and rebuilds what lies behind them.
// Shells come before link beams and mesh nodes before support points, and both tails must close up
// after the removal. Every failure ends with IERR = -1.
void shell_cutoff(I32* IWL, double* RWL, ShellCounts& C, const double* SUPPTS, int LPU, int& IERR) {
    auto ri = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name).data(); };
    auto rr = [&](const char* name) { return ar_ref<double>(IWL, RWL, name).data(); };
    // -- 1. the region, typed on the screen --
    WRPRMT(kScreenUnit, "Give CutOff Coord, x1,x2, phi1, phi2 :  ");
    double v[4] = {};
    const ListRead r = read_list_reals(kKeyboard, v, 4);
    if (r.status != ListRead::Ok) {
        unit_write(LPU, "");
        unit_write(LPU, r.status == ListRead::NotANumber
                            ? "   The cut-off coordinate is not a number: " + r.word
                            : std::string("   No cut-off coordinates were given"));
        limmod_error(LPU, IERR);
        IERR = -1;
        return;
    }
    const double region[5] = {-5.0, v[0], v[1], v[2], v[3]};
    // -- 2. marks and the external numbers before the removal; support points set aside --
    int e = 0;
    // The support points are the last NSUP nodes, so this is the number of nodes that belong to
    // the mesh.
    const int nmesh0 = C.NNP - C.NSUP;
    book_zeroed(IWL, "MSKPEL", C.NELP, "SKIP", "IN", LPU, e);
    book_zeroed(IWL, "MNPEXS", nmesh0, "SKIP", "IN", LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    std::copy_n(ri("MNPEX"), nmesh0, ri("MNPEXS"));
    // Support points lie outside the cut and get new positions, so their external numbers are kept
    // aside until then.
    const std::vector<I32> supex(ri("MNPEX") + nmesh0, ri("MNPEX") + C.NNP);
    // -- 3. --
    CutModel m{C.NELP,       nmesh0,       C.MXELNP,     ri("MELGEO"), ri("MNPC"),   ri("MPMNPC"),
               ri("MNPEX"),  ri("MELNP"),  ri("MNELNP"), ri("MELEX"),  ri("MELTYP"), ri("MELMAT"),
               ri("MELLOC"), ri("MELECC"), ri("NBOUN"),  rr("TCOORD")};
    // The model handed over holds only shells and mesh nodes, so link beams cannot be marked and
    // support points cannot be dropped for lack of an element.
    LIMMOD(m, region, ri("MSKPEL"), LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    // -- 4. section coordinates follow their nodes --
    double* loc = rr("TCOLOC");
    const I32* before = ri("MNPEXS");
    for (int j = 1; j <= m.NNP; ++j) {
        // TCOLOC is not part of CutModel and still has its old order. A node that was fifth and is
        // now third is found at k = 5, and row 5 moves to row 3.
        const int k = LOCINT(ri("MNPEX")[j - 1], before, nmesh0);
        // The removal keeps the node order, so k is at least j. A smaller k means a node not
        // found, or a source row that has already been overwritten.
        if (k < j) unit_write(kScreenUnit, "IP<INP" + ed::I(k, 4) + ed::I(j, 4));
        if (k >= 1)
            for (int d = 0; d < 3; ++d) loc[3LL * (j - 1) + d] = loc[3LL * (k - 1) + d];
    }
    // -- 5. link-beam slots and support points back --
    const int nnp0 = C.NNP;
    // With 100 shells, 4 link beams, 500 mesh nodes and 2 support points, losing 10 shells and 15
    // nodes gives NELP 90, NEL 94 and NNP 487.
    C.NELP = m.NEL;
    C.NEL = m.NEL + C.NLK;
    C.NNP = m.NNP + C.NSUP;
    I32* mnpex = ri("MNPEX");
    I32* nboun = ri("NBOUN");
    double* x = rr("TCOORD");
    double* x0 = rr("TCOOR0");
    for (int s = 1; s <= C.NSUP; ++s) {
        const int j = m.NNP + s;
        // Coordinates come from SUPPTS and not from the old rows; the section coordinates of a
        // support point are 0.
        for (int d = 0; d < 3; ++d) {
            x[3LL * (j - 1) + d] = SUPPTS[3LL * (s - 1) + d];
            loc[3LL * (j - 1) + d] = 0.0;
        }
        for (int d = 0; d < 6; ++d) nboun[6LL * (j - 1) + d] = kPrescribed;
        mnpex[j - 1] = supex[static_cast<std::size_t>(s - 1)];
    }
    // Clears the rows between the new and the old node count, 488 to 502 in the example above,
    // where old support points would otherwise remain.
    for (int j = C.NNP + 1; j <= nnp0; ++j) {
        mnpex[j - 1] = 0;
        for (int d = 0; d < 6; ++d) nboun[6LL * (j - 1) + d] = 0;
        for (int d = 0; d < 3; ++d) x[3LL * (j - 1) + d] = loc[3LL * (j - 1) + d] = 0.0;
    }
    // Copied over the old node count, so the cleared rows reach TCOOR0 as well.
    std::copy_n(x, 3LL * nnp0, x0);
    // the link-beam slots start right after the remaining shells
    I32* mp = ri("MPMNPC");
    // Each link beam gets the end of the last shell as its start and so holds no nodes yet: with
    // 90 shells and 4 links, starts 92 to 95 repeat start 91.
    for (int k = C.NELP + 2; k <= C.NEL + 1; ++k) mp[k - 1] = mp[C.NELP];
    // -- 6. --
    ARFREE(IWL, "MNPEXS", "NOCLEAN", LPU, e);
    ARFREE(IWL, "MSKPEL", "NOCLEAN", LPU, e);
    if (e != 0) IERR = -1;
}

// Writes the model to a ZEF file and ends the run by throwing RunAbort, also on success. Only a
// failure before the prefix is asked for returns to the caller, with IERR = -1.
void shell_export(I32* IWL, double* RWL, int IOPZEF, int NLINK, int LPU, int& IERR) {
    const std::string rule(38, '='), blank(38, ' ');
    auto box = [&](const char* text) {
        for (const std::string& t : {blank, rule, std::string(text), rule, blank})
            unit_write(kScreenUnit, "     " + t);
    };
    int e = 0;
    const auto S = [&] { return ar_ref<I32>(IWL, RWL, "MSTRU"); };
    // -- 1. --
    box("====  Writing  ZEF  File ...      ====");
    // -- 2. external numbers 1, 2, 3, ... --
    const int NEL = GTSTRU(S(), key::NEL, LPU, e), NNP = GTSTRU(S(), key::NNP, LPU, e),
              NMA = GTSTRU(S(), key::NMA, LPU, e);
    const int NGE = GTSTRU(S(), key::NGE, LPU, e);
    book_zeroed(IWL, "MEXMAT", NMA, "SKIP", "IN", LPU, e);
    book_zeroed(IWL, "MEXGEO", NGE, "SKIP", "IN", LPU, e);
    // These arrays are booked with length 0, so their names are present in the work space although
    // they hold no entries.
    for (const char* name : {"MEXECC", "MEXLOC", "MEXTRA"}) book_zeroed(IWL, name, 0, "SKIP", "IN", LPU, e);
    book_zeroed(IWL, "RNTRAN", 0, "SKIP", "RE", LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    // The former external element and node numbers are overwritten; each becomes its own position.
    IDNSEQ(ar_ref<I32>(IWL, RWL, "MELEX").data(), NEL);
    IDNSEQ(ar_ref<I32>(IWL, RWL, "MNPEX").data(), NNP);
    IDNSEQ(ar_ref<I32>(IWL, RWL, "MEXMAT").data(), NMA);
    IDNSEQ(ar_ref<I32>(IWL, RWL, "MEXGEO").data(), NGE);
    // -- 3. the file prefix --
    WRPRMT(kScreenUnit, "ZEF structural file prefix        :  ");
    std::string answer;
    const bool got = unit_read(kKeyboard, answer) == 0;
    // Pads a short answer with blanks and cuts a long one, so exactly 80 characters are copied
    // below.
    answer.resize(80, ' ');
    {
        I32* pre = ar_ref<I32>(IWL, RWL, "ICRPRE").data();
        // All 256 words are blanked first, so no rest of an earlier, longer prefix stays behind
        // the new one.
        std::fill_n(pre, 256, static_cast<I32>(' '));
        // The cast keeps character codes above 127 positive where char is signed.
        for (std::size_t c = 0; c < answer.size(); ++c) pre[c] = static_cast<unsigned char>(answer[c]);
    }
    // -- 4. link beams: as beams, or left out of the file --
    if (IOPZEF == 2) {
        I32* t = ar_ref<I32>(IWL, RWL, "MELTYP").data();
        for (int k = 0; k < NEL; ++k)
            if (t[k] == kLinkBeamType) t[k] = kBeamType;
    } else {
        // Lowering NEL leaves the link beams out only because they are the last NLINK elements.
        PTSTRU(S(), key::NEL, NEL - NLINK, LPU, e);
    }
    // -- 5., 6. --
    const std::string title[3] = {std::string(70, ' '),
                                  "  VRK model transferred to FEM_model" + std::string(34, ' '),
                                  std::string(70, ' ')};
    // Without a prefix nothing is written, but the close, the message and the closing box still
    // follow.
    if (got) ZEFWRI(IWL, RWL, title, LPU, e);
    unit_close(GTSTRU(S(), key::LPUZEF, LPU, e));
    const bool ok = got && e == 0;
    if (!got) {
        unit_write(LPU, "");
        unit_write(LPU, "   No ZEF structural file prefix was given");
    }
    box(ok ? "====         Completed            ====" : "====     Completed with error     ====");
    // -- 7. the run ends here, with a status that tells --
    throw RunAbort(ok ? 0 : -1, "ZEF export of the shell FE model");
}

} // namespace zerin
