/*
 * Connects the model phase to the routines that read, combine, check and list the structure model.
 * An adapter receives the phase state, fetches the arrays by name and the counts by key or from
 * M's own fields, and passes them to its routine, with M.IERR as the error flag where the routine
 * takes one. The table at the end pairs each adapter with the name that stages such as
 * Inp_Structure hand to inppro_call. Order matters: the DSHKEY adapter sets NDINP, NDIEL and
 * NDIMA, from which Inp_Structure derives the input counts that several later adapters pass on.
 */
#include "records/structure_adapters.hpp"

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_sizing.hpp"
#include "model/combined_loads.hpp"
#include "model/element_division.hpp"
#include "model/general_matrix.hpp"
#include "model/mass_records.hpp"
#include "model/model_checks.hpp"
#include "model/node_element_lists.hpp"
#include "model/sesam_structure.hpp"
#include "model/surface_geometry.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_structure.hpp"
#include "records/record_standins.hpp"

namespace zerin {
namespace {

// -- structure readers --

void a_DSHKEY(ModelPhase& M) {
    // DSHKEY adds to the counts of the control block; the phase wants the additions alone
    const SizCtl keep = SIZCTL;
    SIZCTL.NNP = SIZCTL.NEL = SIZCTL.NBEAM = SIZCTL.NMA = 0;
    DSHKEY(M.IDFRST, M.IDLAST, M.RW, M.LPU, M.IERR);
    M.NDINP = SIZCTL.NNP;
    M.NDIEL = SIZCTL.NEL;
    M.NDIMA = SIZCTL.NMA;
    // The whole block goes back, also after a failure, so the additions live on only in M.
    // Inp_Structure subtracts them from NNP, NEL and NMA: with 100 nodes counted and 8 added here,
    // 92 remain before its other deductions.
    SIZCTL = keep;
}

void a_ZEFSTR(ModelPhase& M) {
    ZEFSTR(M.IW, M.RW, M.IDFRST, M.IDLAST, M.RW, M.mstru().data(), 0, M.LPU, M.IERR);
}

void a_PROAMD(ModelPhase& M) {
    PROAMD(M.geti(key::NAMD), M.store(), M.geti(key::NEL70), M.NMAINP, M.ints("MEXMAT"), M.ints("MATYP"),
           MAXDIM.MXCATP, MAXDIM.MXMAPR, M.ints("MPTAMD"), M.reals("TMAPA"), M.reals("TAMD"), M.LPU, M.IERR);
}

void a_REDSES(ModelPhase& M) {
    REDSES(M.IW, M.RW, M.store(), M.NDINP, M.NDIEL, M.NDIMA, M.NMASND, M.LPU, M.IERR);
}

void a_Pro_CombLoad(ModelPhase& M) {
    int nldcs = M.geti(key::NLDCS); // a copy: the combinations come back in it only
    Pro_CombLoad(M.store(), M.IW, M.RW, nldcs, M.geti(key::NELLOA), M.geti(key::NNPLOA), 1, M.LPU, M.IERR);
}

void a_MKNMAS(ModelPhase& M) {
    // The count starts at zero on each call, so a value left from an earlier step cannot enter the
    // routine.
    M.NMASND = 0;
    MKNMAS(M.reals("TNMASS"), M.geti(key::NNP), M.ints("MPMASS"), M.NMASND);
}

void a_ZEFFIX(ModelPhase& M) {
    ZEFFIX(M.store(), M.geti(key::NWMNPC), M.geti(key::NEL), M.ints("MELEX"), M.ints("MPMNPC"),
           M.ints("MELTYP"), M.ints("MELFIX"), M.LPU, M.IERR);
}

void a_ZEFIMP(ModelPhase& M) {
    ZEFIMP(M.store(), M.geti(key::NIMPG), M.ints("MEXIMP"), M.ints("MIMPTY"), M.reals("TIMPER"),
           M.ints("MELEX"), M.ints("MELIMP"), M.geti(key::NEL), M.LPU, M.IERR);
}

void a_ZEFSUR(ModelPhase& M) {
    ZEFSUR(M.store(), M.geti(key::NGE), MAXDIM.MXGEPR, M.ints("MEXGEO"), M.ints("MSUTYP"), M.reals("TSUGEO"),
           M.LPU, M.IERR);
}

// -- checks and lists over the model read --

void a_MKELNP(ModelPhase& M) {
    // With ELNP0 set, the lists come from the arrays ending in _0 and the zone counts are added to
    // the input counts; otherwise the plain arrays and the input counts alone are used. MELEX and
    // MNPEX are the same arrays in both cases.
    const bool copies = M.ELNP0;
    const int nelzon = copies ? M.geti(key::NELZON) : 0, nnpzon = copies ? M.geti(key::NNPZON) : 0;
    const int nel = M.NELINP + nelzon, nnp = M.NNPINP + nnpzon;
    const Ref1<std::int32_t> mpmnpc = M.ints(copies ? "MPMNPC_0" : "MPMNPC");
    // MPMNPC holds 1-based start positions with one entry past the last element. Starts 1, 4, 6
    // for two elements give 6 - 1 = 5 words; without elements no pointer is read.
    const std::int64_t words = nel >= 1 ? mpmnpc(nel + 1) - 1 : 0; // the node lists of the NEL elements
    MKELNP(view_head(M.ints(copies ? "MNPC_0" : "MNPC"), words), view_head(mpmnpc, nel + 1LL), nel, nnp,
           SIZCTL.MXELNP, view_head(M.ints(copies ? "MNELNP_0" : "MNELNP"), nnp),
           view_head(M.ints(copies ? "MELNP_0" : "MELNP"), std::int64_t{SIZCTL.MXELNP} * nnp),
           view_head(M.ints("MELEX"), nel), view_head(M.ints("MNPEX"), nnp), -M.LPU, M.IERR);
}

void a_SPGBOU(ModelPhase& M) {
    if (M.IERR != 0) return; // a failed boundary-change step leaves the codes as they are
    SPGBOU(M.geti(key::NEL), M.ints("MELTYP"), M.ints("MNPC"), M.ints("MPMNPC"), M.ints("NBOUN"));
}

// Relies on NMAINP, NGEINP and NECINP, so it has to run after Inp_Structure has computed them.
void a_ELMX2I(ModelPhase& M) {
    ELMX2I(M.ints("MELMAT"), M.ints("MEXMAT"), M.ints("MELGEO"), M.ints("MEXGEO"), M.ints("MELECC"),
           M.ints("MEXECC"), M.ints("MELEX"), M.ints("MPMNPC"), M.geti(key::NWMNPC), M.NMAINP, M.NGEINP,
           M.NECINP, M.geti(key::NEL), M.LPU, M.IERR);
}

void a_CHKNOD(ModelPhase& M) {
    CHKNOD(M.IW, M.RW, M.NNPINP, M.LPU, M.IERR);
}

void a_CHKELM(ModelPhase& M) {
    CHKELM(M.IW, M.RW, M.NELINP, M.geti(key::NTRANS), M.LPU, M.IERR);
}

void a_CHKGEO(ModelPhase& M) {
    CHKGEO(M.IW, M.RW, M.geti(key::NGE), 1, M.LPU, M.IERR);
}

void a_CHKEL2(ModelPhase& M) {
    CHKEL2(M.IW, M.RW, M.LPU, M.IERR);
    // Runs only once CHKEL2 has passed. It is not given M.IERR, so it reports to the listing unit
    // without setting that flag itself.
    if (M.IERR == 0) coincident_nodes(M.IW, M.RW, M.store(), M.LPU);
}

void a_ZONPRP(ModelPhase& M) {
    const Ref1<std::int32_t> mparnt = M.ints("MPARNT");
    const int nel = M.geti(key::NEL);
    // Without ZONMG one call handles MELMOD; with it MELMAT and MELGEO are handled by a call each,
    // over the same MPARNT.
    if (!M.ZONMG) {
        ZONPRP(nel, mparnt, M.ints("MELMOD"), M.LPU, M.IERR);
        return;
    }
    ZONPRP(nel, mparnt, M.ints("MELMAT"), M.LPU, M.IERR);
    ZONPRP(nel, mparnt, M.ints("MELGEO"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> structure_routines() {
    return {{"DSHKEY", a_DSHKEY},
            {"ZEFSTR", a_ZEFSTR},
            {"PROAMD", a_PROAMD},
            {"REDSES", a_REDSES},
            {"Pro_CombLoad", a_Pro_CombLoad},
            {"MKNMAS", a_MKNMAS},
            {"ZEFFIX", a_ZEFFIX},
            {"ZEFIMP", a_ZEFIMP},
            {"ZEFSUR", a_ZEFSUR},
            {"MKELNP", a_MKELNP},
            {"SPGBOU", a_SPGBOU},
            {"ELMX2I", a_ELMX2I},
            {"CHKNOD", a_CHKNOD},
            {"CHKELM", a_CHKELM},
            {"CHKGEO", a_CHKGEO},
            {"CHKEL2", a_CHKEL2},
            {"ZONPRP", a_ZONPRP}};
}

} // namespace zerin
