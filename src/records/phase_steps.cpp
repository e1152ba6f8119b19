/*
 * Carries out the model phase as a series of steps, each calling the phase's routines by name in
 * the order their data requires and returning false when the phase must end. Steps use inppro_ok
 * where a fault has to stop them at once, and inppro_call where they go on, clean up first or
 * judge IERR themselves. Results travel in the fields of ModelPhase, in the control blocks SIZCTL
 * and MAXDIM and in the named values of the structure record, so several steps load a value, run a
 * routine and store it back. The scratch arrays MSCRA and TSCRA are booked under the same names
 * again and again, which is why a step releases them before it succeeds.
 */
#include "records/phase_steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "records/model_phase.hpp"
#include "records/pointer_maps.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

// A positive flag fails this test as well as a negative one; step_result_channels therefore clears
// positive flags itself.
bool ok(const ModelPhase& M) {
    return M.IERR == 0;
}

} // namespace

// -- model records --

bool step_weld_lines(ModelPhase& M) {
    if (M.nocc("WELDLINE") < 1) return true;
    // MOD_4010 has to come first, since the neighbour tables of MOD_4030 build on the ties it
    // makes between weld lines and shells.
    if (!inppro_ok(M, "Pro_WeldLine") || !inppro_ok(M, "MOD_4010")) return false;
    return inppro_ok(M, "MOD_4030"); // its fault ends the phase here
}

bool step_input_connectivity(ModelPhase& M) {
    M.copy_array("MNPC", "MNPC_0");
    M.copy_array("MPMNPC", "MPMNPC_0");
    if (!ok(M)) return false;
    // The switch points MKELNP at the copies for this one call. It must be off again afterwards,
    // because step_node_element_lists calls the same routine for the current connectivity.
    M.ELNP0 = true;
    inppro_call(M, "MKELNP");
    M.ELNP0 = false;
    return ok(M);
}

bool step_boundary_changes(ModelPhase& M) {
    if (M.nocc("CHG_BOUN") < 1) return true;
    inppro_call(M, "Pro_ChgBou");
    return inppro_ok(M, "SPGBOU");
}

// Settles the length and force units, where a value below 1e-9 means not given. Finding a unit is
// optional: when UNILEN or UNIFOR fails, IERR goes back to 0 and the unit stays 0.0, so this step
// cannot end the phase.
bool step_units(ModelPhase& M) {
    M.UNITLN = M.getr(key::UnitLen);
    M.UNITFR = M.getr(key::UnitFor);
    if (M.UNITLN < 1e-9) {
        inppro_call(M, "UNILEN");
        if (M.IERR != 0) M.IERR = 0, M.UNITLN = 0.0;
    }
    // The force unit is sought only once the length unit is known. If UNILEN has failed, UNITLN is
    // 0.0 and UNIFOR is not called.
    if (M.UNITFR < 1e-9 && M.UNITLN > 1e-9) {
        inppro_call(M, "UNIFOR");
        if (M.IERR != 0) M.IERR = 0, M.UNITFR = 0.0;
    }
    return true;
}

bool step_materials(ModelPhase& M) {
    if (!inppro_ok(M, "ZERMAT")) return false; // 9
    M.putr(key::UnitLen, M.UNITLN);
    M.putr(key::UnitFor, M.UNITFR);
    // One record of either keyword, KEEPELAS or BEAMTYPE, is enough to suppress Mat_Type10.
    if (M.nocc("KEEPELAS") < 1 && M.nocc("BEAMTYPE") < 1) inppro_call(M, "Mat_Type10"); // 10
    inppro_call(M, "PRODEP");                                                           // 11
    if (!M.book("MSCRA", M.NMAINP, "SKIP", "IN")) return false;
    inppro_call(M, "PROTDP");
    M.release("MSCRA", "CLEAN");
    return true;
}

bool step_geometries(ModelPhase& M) {
    if (!inppro_ok(M, "Geo_Reorder")) return false;
    // TGEPA is copied after the reordering, so it holds the geometry records in their new order
    // when PROGE2 starts.
    M.copy_array("TCRGEO", "TGEPA");
    return inppro_ok(M, "PROGE2");
}

bool step_time_histories(ModelPhase& M) {
    return inppro_ok(M, "PROTHI") && inppro_ok(M, "Pro_TimDepMat");
}

bool step_element_loads(ModelPhase& M) {
    const int nldcs = M.geti(key::NLDCS);
    const Ref1<std::int32_t> mexloa = M.ints("MEXLOA");
    // The first NLDCS words are cleared before PROLOA runs, so that it does not start from
    // leftover contents.
    for (int i = 1; i <= nldcs; ++i) mexloa(i) = 0;
    return ok(M) && inppro_ok(M, "PROLOA");
}

bool step_activation(ModelPhase& M) {
    return inppro_ok(M, "PROACT") && inppro_ok(M, "ELMX2I");
}

bool step_ice_loads(ModelPhase& M) {
    return M.geti(key::nIceLoad) < 1 || inppro_ok(M, "Pro_IceLoad");
}

bool step_end_fixations(ModelPhase& M) {
    if (!M.book("MSCRA", M.geti(key::NBLFIX), "SKIP", "IN")) return false;
    const int nwmnpc = M.geti(key::NWMNPC);
    const Ref1<std::int32_t> melfix = M.ints("MELFIX");
    // Every one of the NWMNPC words gets the same starting code before SESFIX and ZEFFIX run, so a
    // word neither of them changes keeps 111111.
    for (int i = 1; i <= nwmnpc; ++i) melfix(i) = 111111;
    inppro_call(M, "SESFIX");
    // The scratch array is released before the flag is tested, so it is given back even when
    // SESFIX has failed.
    M.release("MSCRA", "CLEAN");
    return ok(M) && inppro_ok(M, "ZEFFIX");
}

// Adds the nodes and elements of the zones to the input counts: 100 input nodes and 8 zone nodes
// give NNPINP = 108. The counts are raised in place, so the step may run only once per phase; a
// second run would give 116.
bool step_zone_counts(ModelPhase& M) {
    M.NNPINP += M.geti(key::NNPZON);
    M.NELINP += M.geti(key::NELZON);
    return true;
}

bool step_impacts_and_transformations(ModelPhase& M) {
    return inppro_ok(M, "PRODSH") && inppro_ok(M, "Pro_ElmTrans") && inppro_ok(M, "Pro_LocNMass");
}

bool step_node_element_checks(ModelPhase& M) {
    return inppro_ok(M, "CHKNOD") && inppro_ok(M, "CHKELM");
}

// -- analysis control records --

bool step_load_case_records(ModelPhase& M) {
    return inppro_ok(M, "PROT2I") && inppro_ok(M, "PROLCT");
}

bool step_user_fracture(ModelPhase& M) {
    inppro_call(M, "PROUFR");
    if (M.IERR == 0) return true;
    // The magnitude is kept apart from IERR: a flag of -3 gives IERRUF = 3. As it is at least 1
    // after a failure, 0 can stand for no failure.
    M.IERRUF = std::max(1, std::abs(M.IERR)); // its own flag is the phase's answer
    return false;
}

bool step_pressure_and_impact(ModelPhase& M) {
    return inppro_ok(M, "IPFPFRAC") && inppro_ok(M, "PROEPR") && inppro_ok(M, "SurfImp_1") &&
           inppro_ok(M, "SurfImp_2");
}

bool step_load_control(ModelPhase& M) {
    if (!inppro_ok(M, "PROCZE")) return false;
    inppro_call(M, "ENDTIM");
    return MAXDIM.NLOHST < 1 || inppro_ok(M, "Chk_LoaHst");
}

bool step_iteration_control(ModelPhase& M) {
    inppro_call(M, "PROITR");
    // The iteration limit is stored as soon as PROITR has run, ahead of the test, so the structure
    // record and SIZCTL agree. step_damping reads the SIZCTL copy to decide where the damping
    // goes.
    M.puti(key::ITMAX, SIZCTL.ITMAX);
    if (!ok(M)) return false;
    inppro_call(M, "PRODYN");
    inppro_call(M, "PROCOM");
    return inppro_ok(M, "PROCNO");
}

bool step_eigen_and_imperfections(ModelPhase& M) {
    if (!inppro_ok(M, "Pro_Eigen")) return false;               // 28
    inppro_call(M, "Chk_IdleRecords");                          // warnings only
    if (M.INPUFO == 0 && !inppro_ok(M, "ZEFIMP")) return false; // 29
    // PROIND gets these three values through the phase state. They are loaded before the call and
    // stored after it, so whatever it leaves in them reaches the structure record.
    M.INDPAT = M.geti(key::IndefPat);                           // 30
    M.INDLOA = M.geti(key::IndefLoa);
    M.SIZIND = M.getr(key::SizIndef);
    if (!inppro_ok(M, "PROIND")) return false;
    M.puti(key::IndefPat, M.INDPAT);
    M.puti(key::IndefLoa, M.INDLOA);
    M.putr(key::SizIndef, M.SIZIND);
    return ok(M);
}

// -- joints, shells, springs, damping and result channels --

bool step_joints_and_shells(ModelPhase& M) {
    M.NJOINT = M.geti(key::NJOINT);
    M.NSHELL = M.geti(key::NSHELL);
    if (M.NJOINT >= 1) { // 31
        // The joint count is widened before the multiplication, so a large product reaches the
        // range test in book instead of overflowing an int.
        if (!M.book("HAPJNT", std::int64_t{M.NJOINT} * MAXDIM.MXHAPR, "SCRA", "RE") ||
            !M.book("SRSJNT", M.NJOINT, "SCRA", "RE") || !inppro_ok(M, "PROJNT"))
            return false;
    }
    if (M.geti(key::nGapSpec) >= 1 && !inppro_ok(M, "Pro_JntGap")) return false; // 32
    // OVERLAP records without SHELL records are the shell reader's error
    return (M.NSHELL < 1 && M.nocc("OVERLAP") < 1) || inppro_ok(M, "PROSHE"); // 33
}

bool step_springs(ModelPhase& M) {
    inppro_call(M, "SPRTYP"); // 34: it sets no flag
    if (SIZCTL.ICOROS == 1) { // 35
        if (!inppro_ok(M, "SprGrd_Local")) return false;
    } else {
        // With ICOROS not yet 1, a single two-node spring element is enough to set it, so the
        // search stops at the first one. SprGrd_Local runs only when the switch was on beforehand.
        const Ref1<std::int32_t> meltyp = M.ints("MELTYP");
        const int nel = M.geti(key::NEL);
        for (int e = 1; e <= nel; ++e)
            if (meltyp(e) == kTwoNodeSpringType) {
                SIZCTL.ICOROS = 1;
                break;
            }
    }
    return M.geti(key::nSprForc) + M.geti(key::nControl) < 1 || inppro_ok(M, "Pro_SprFrc"); // 36
}

// Hands the two Rayleigh factors over to the damping matrix. They are stored under their own names
// before SIZCTL is cleared; the other way round zeros would be stored, and without the clearing
// the same damping would stand in both places. A second call would overwrite the stored factors
// with zeros, so step_damping makes its later call only while ISYSDM is 0.
bool move_rayleigh_to_damping_matrix(ModelPhase& M) {
    M.putr(key::C0ALFA1, SIZCTL.C0ALF1);
    M.putr(key::C0ALFA2, SIZCTL.C0ALF2);
    SIZCTL.C0ALF1 = SIZCTL.C0ALF2 = 0.0;
    M.ISYSDM = 1;
    M.puti(key::iSysDamp, 1);
    return ok(M);
}

namespace {

// True when an element's damper is of a Rayleigh type (11, 12, 21 or 22: factors of its mass and
// stiffness matrices), which no force of the current velocities stands for.
bool element_rayleigh_dampers(ModelPhase& M) {
    const int nel = M.geti(key::NEL), mx = M.geti(key::MxSprDmp);
    const Ref1<std::int32_t> meldamp = M.ints("MELDAMP");
    const Ref1<double> sprdmp = M.reals("SPRDMP");
    // The records of SPRDMP are MxSprDmp reals long and begin with the damper type: with a length
    // of 5, element 3 starts at item 2 * 5 + 1 = 11. Elements with 0 in MELDAMP have no damper and
    // are passed over. Rounding comes before the comparison, so a type stored as 10.9999 still
    // counts as 11.
    for (int e = 1; e <= nel; ++e)
        if (meldamp(e) != 0 && std::lround(sprdmp(static_cast<std::int64_t>(e - 1) * mx + 1)) >= 11) return true;
    return false;
}

} // namespace

// Decides whether damping is held in a system matrix and builds the pointer map of the element
// damping data. An iterating run (ITMAX at least 1) moves its Rayleigh factors first, which sets
// ISYSDM to 1 and so rules out the second move further down.
bool step_damping(ModelPhase& M) {
    M.ISYSDM = M.geti(key::iSysDamp); // 37
    if (SIZCTL.ITMAX >= 1 && !move_rayleigh_to_damping_matrix(M)) return false;
    const int nel = M.geti(key::NEL); // 38
    if (M.geti(key::NSPRDAMP) >= 1) {
        // One scratch array of a word per element serves both Pro_SprDmp and MKELDP, so it is
        // released only after the second.
        if (!M.book("MSCRA", nel, "SKIP", "IN")) return false;
        if (!inppro_ok(M, "Pro_SprDmp")) return false;
        // Element Rayleigh damping (DAMPDATA types 11, 12, 21, 22) lives only in a damping matrix:
        // a dynamic run given such dampers keeps its damping there, as an iterating run does.
        if (SIZCTL.IDYNSW >= 1 && M.ISYSDM == 0 && element_rayleigh_dampers(M) &&
            !move_rayleigh_to_damping_matrix(M))
            return false;
        if (!inppro_ok(M, "MKELDP")) return false;
        M.release("MSCRA", "CLEAN");
    } else {
        const Ref1<std::int32_t> mpeldamp = M.ints("MPELDAMP");
        // With no dampers each element gets an empty range: its start and the start of the next
        // are both 1. The extra word NEL + 1 closes the range of the last element.
        for (int e = 1; e <= nel + 1; ++e) mpeldamp(e) = 1;
    }
    if (!ok(M)) return false;
    // The last pointer is one past the end of the data, so subtracting 1 gives its length: a last
    // pointer of 41 means 40 words, and the map filled with ones gives 0.
    M.puti(key::NwElDamp, M.ints("MPELDAMP")(nel + 1) - 1);
    return ok(M);
}

bool step_initial_conditions(ModelPhase& M) {
    if (!inppro_ok(M, "PROICO")) return false; // 39
    if (SIZCTL.IDYNSW >= 1 && !inppro_ok(M, "ZEFIVE")) return false;
    // every INVISIBL record is read: one without a material list is refused, not dropped
    return M.nocc("INVISIBL") < 1 || inppro_ok(M, "Pro_Invis"); // 40
}

// Sizes and names the result channels. Only a negative flag ends the phase here. A positive one,
// say 2, is set back to 0 after PROVRK, Mk_MpEres and Mk_ICNRES, since a later call of ok would
// take it for a failure.
bool step_result_channels(ModelPhase& M) {
    M.NELSUB = M.geti(key::NELSUB); // 41
    if (M.NELSUB >= 1) {
        inppro_call(M, "PROVRK");
        if (M.IERR < 0) return false;
        M.IERR = 0;
    }
    inppro_call(M, "Mk_MpEres"); // 42
    if (M.IERR < 0) return false;
    M.IERR = 0;
    inppro_call(M, "Mk_ICERES");
    // The three counts are added, so one item of any of these kinds is enough to ask for the nodal
    // channels.
    if (M.NELSUB + M.geti(key::NSHL3) + M.geti(key::NSHL4) >= 1) {
        inppro_call(M, "Mk_ICNRES");
        if (M.IERR < 0) return false;
        M.IERR = 0;
    }
    return true;
}

bool step_linear_dependencies(ModelPhase& M) {
    return inppro_ok(M, "Inp_LinDep") && inppro_ok(M, "Inp_NonStru");
}

// -- element and member data --

bool step_hinges_and_piles(ModelPhase& M) {
    return inppro_ok(M, "PROHIN") && inppro_ok(M, "PILEMAN");
}

bool step_prescribed_motion(ModelPhase& M) {
    if (!M.book("MSCRA", M.geti(key::NLDCS), "SKIP", "IN")) return false;
    if (!inppro_ok(M, "PROPDI")) return false;
    inppro_call(M, "PDIHST");
    // The scratch array serves both routines. A fault of PDIHST is seen only by the test below,
    // after the release.
    M.release("MSCRA", "CLEAN");
    return ok(M);
}

bool step_node_element_lists(ModelPhase& M) {
    if (!inppro_ok(M, "MKELNP")) return false;
    inppro_call(M, "FIXFRE");
    return true;
}

// Turns the CHJOINT joints into elements. JNT_Size must come first because its four sizes in the
// phase state set the lengths of the tables; JNT_MkMPs then fills their maps, and JNTEXP works
// from the finished tables. Without joints nothing is booked.
bool step_joint_expansion(ModelPhase& M) {
    if (M.NJOINT < 1) return true;
    if (!inppro_ok(M, "JNT_Size")) return false;
    // The pointer maps have one word more than they have entries, for the end of the last one: 3
    // joints with 10 connections need 11 words in MPMJCD and 4 in MPTJPD.
    if (!M.book("MJCD", M.NWMJCD, "STRU", "IN") || !M.book("MPMJCD", M.NCONCT + 1, "STRU", "IN") ||
        !M.book("MPTJPD", M.NJOINT + 1, "STRU", "IN") || !M.book("TJPD", M.NWTJPD, "STRU", "RE") ||
        !M.book("MPTJCR", M.NCONCT + 1, "SKIP", "IN"))
        return false;
    M.puti(key::nConnect, M.NCONCT);
    M.puti(key::NwMJCD, M.NWMJCD);
    M.puti(key::NwTJPD, M.NWTJPD);
    if (!ok(M) || !inppro_ok(M, "JNT_MkMPs")) return false;
    if (!M.book("TJCR", M.LTJCR, "SCRA", "RE")) return false;
    // For 500 elements and 3 joints this books 2 * 500 + 101 * 3 = 1303 integers and 12 reals. The
    // LL constants keep the products in 64 bits up to the range test in book.
    if (!M.book("MSCRA", 2LL * M.geti(key::NEL) + 101LL * M.NJOINT, "SKIP", "IN") ||
        !M.book("TSCRA", 4LL * M.NJOINT, "SKIP", "RE"))
        return false;
    if (!inppro_ok(M, "JNTEXP")) return false;
    // The work array is checked right after the expansion, while the scratch arrays are still
    // booked; an answer of 1 ends the phase.
    if (IWUCHK(M.IW, M.LPU) == 1) {
        M.IERR = -1;
        return false;
    }
    // The scratch arrays go in the reverse of the order in which they were booked.
    M.release("TSCRA", "CLEAN");
    M.release("MSCRA", "CLEAN");
    M.release("TJCR", "CLEAN");
    return true;
}

bool step_surface_geometry(ModelPhase& M) {
    // The surface data start as copies of the section types and dimensions, so a section that
    // ZEFSUR leaves alone has its own geometry as its surface.
    M.copy_array("MGETYP", "MSUTYP");
    M.copy_array("TCRGEO", "TSUGEO");
    return ok(M) && inppro_ok(M, "ZEFSUR") && inppro_ok(M, "ZefSu2Ge");
}

bool step_sea_and_wind(ModelPhase& M) {
    if (M.geti(key::MXWIPR) >= 1 && !inppro_ok(M, "PROWIP")) return false;    // 49
    if (!inppro_ok(M, "Pro_Wave") || !inppro_ok(M, "Pro_Wind")) return false; // 50, 51
    if (M.geti(key::nBladElm) >= 1 && !inppro_ok(M, "Pro_MillDat")) return false;
    if (M.geti(key::nControl) < 1) return true;
    // a failed look-up ends the phase here, before the routine that would use the array
    bool found = true;
    // The look-up stands before found in the condition, so all four names are tried even after one
    // has failed, and the listing names every missing array in a single run.
    for (const char* name : {"MPMPWILO", "MPWILO", "CTRLDATA", "WILOPR"}) found = M.lookup(name) && found;
    return found && inppro_ok(M, "Pro_WinCtr");
}

bool step_fluid_coupling(ModelPhase& M) {
    // Any one of the three counts turns fluid coupling on. FLUIDINT records turn it on as well,
    // but only after FSII10 has accepted them.
    M.IFLUID = (M.geti(key::nRiser) > 0 || M.geti(key::nCFDSect) > 0 || M.geti(key::NSI) > 0) ? 1 : 0;
    if (!inppro_ok(M, "Pro_CFDSect")) return false;
    if (M.nocc("FLUIDINT") < 1) return true;
    if (!inppro_ok(M, "FSII10")) return false;
    M.IFLUID = 1;
    return true;
}

bool step_element_formulations(ModelPhase& M) {
    if (!inppro_ok(M, "Pro_LoadElem") || !inppro_ok(M, "ProIntG") || !inppro_ok(M, "Pro_BeamType"))
        return false;         // 54
    inppro_call(M, "IEQCOR"); // 55
    M.NELZON = M.geti(key::NELZON);
    // The product is at least 1 only when both factors are: form 1 with 4 zone elements gives 4
    // and runs ZONPRP, while form 0 gives 0 and skips it. ZONMG is off here, so this call deals
    // with MELMOD.
    if (M.INPUFO * M.NELZON >= 1 && !inppro_ok(M, "ZONPRP")) return false; // 56
    SIZCTL.NSHSIZ = 0;                                                     // 57
    return M.NSHELL < 1 || (inppro_ok(M, "UPKEY2") && inppro_ok(M, "EXPADA"));
}

// -- numbering, reactions, result set-up and derived element data --

bool step_numbering(ModelPhase& M) {
    if (!inppro_ok(M, "Node_Numbering") || !inppro_ok(M, "Support_Nodes")) return false; // 58, 59
    const bool joints = M.geti(key::NFATNP) >= 1; // 60: the joint work space stays for the channels
    if (!inppro_ok(M, "Pro_Fatigue") || !inppro_ok(M, "ProDynRes3")) return false;
    // The release waits until ProDynRes3 has finished with the joint work space, and is made only
    // when NFATNP announced fatigue joints.
    if (joints) M.release("TSCRA", "CLEAN");
    return ok(M);
}

bool step_pointer_maps(ModelPhase& M) {
    if (!inppro_ok(M, "SPRTR1") || !inppro_ok(M, "Sort_Orders")) return false;                       // 61, 62
    if (!inppro_ok(M, "MKMPEV") || !inppro_ok(M, "MKMPES") || !inppro_ok(M, "MKMNOD")) return false; // 63
    if (!inppro_ok(M, "MKMPEH")) return false;                                                       // 64
    // Qal_Joints runs only when QAL is at least 1 and there are joints; otherwise the step
    // succeeds without it.
    return !(M.geti(key::QAL) >= 1 && M.NJOINT >= 1) || inppro_ok(M, "Qal_Joints");                  // 65
}

bool step_submodels(ModelPhase& M) {
    if (M.NELSUB >= 1) { // 66
        // Five integers are booked per element, so 200 elements take 1000 words. The array is
        // needed by VRKPAR and VRK000 only.
        if (!M.book("MESHPR", 5LL * M.geti(key::NEL), "SCRA", "IN")) return false;
        if (!inppro_ok(M, "VRKPAR") || !inppro_ok(M, "VRK000")) return false;
        M.release("MESHPR", "NOCLEAN");
        // the release moved the sub-model arrays booked above it: their records follow them
        int e = 0;
        for (const char* name : {"RWL", "RWL2"})
            if (M.IERR == 0 && ar_info(M.IW, name).pos > 0) ARUPSP(M.IW, name, M.LPU, e);
        if (e != 0) M.IERR = -1;
    }
    return inppro_ok(M, "NXELEM"); // 67
}

// -- groups, passive parts and the remaining records --

bool step_groups(ModelPhase& M) {
    M.NELGRP = M.geti(key::NELGRP); // 68
    if (!inppro_ok(M, "Pro_Grup")) return false;
    // The group count goes back to the structure record before Pro_ChgProp runs, so that routine
    // finds the count as Pro_Grup left it.
    M.puti(key::NELGRP, M.NELGRP);
    if (!ok(M) || !inppro_ok(M, "Pro_ChgProp")) return false;
    if (M.geti(key::iChgChld) != 1 || M.INPUFO * M.NELZON < 1) return true; // 69
    // a failed look-up ends the phase here, before ZONPRP would read the missing map
    if (!M.lookup("MPARNT")) return false;
    // This is a second use of ZONPRP: the switch makes it copy MELMAT and MELGEO instead of
    // MELMOD. It is turned off straight after the call, whatever the outcome. NELZON in the test
    // above comes from step_element_formulations, which must have run before.
    M.ZONMG = true;
    inppro_call(M, "ZONPRP");
    M.ZONMG = false;
    return ok(M);
}

bool step_passive_and_grout(ModelPhase& M) {
    if (M.nocc("MAKEPASS") >= 1) { // 70
        if (!inppro_ok(M, "MKPASS")) return false;
        // MKPASS's count is taken over into SIZCTL because the SIZCTL value is written back to the
        // structure record further down; without this line an older count would replace the new
        // one.
        SIZCTL.NPASS = M.geti(key::NPASS);
    }
    M.IVIZPASS = M.geti(key::IVIZPASS); // 71
    if (!inppro_ok(M, "Pro_NonStru")) return false;
    M.puti(key::IVIZPASS, M.IVIZPASS);
    M.puti(key::NPASS, SIZCTL.NPASS);
    if (!ok(M) || !inppro_ok(M, "Pro_Grout")) return false;
    if (M.NJOINT < 1) return true;
    if (!inppro_ok(M, "Jnt_Grout00") || !inppro_ok(M, "Sort_Materials")) return false; // 72
    // the grouted joints have turned joint elements into springs after the history map was made (64):
    // without the map made again the springs would have no history records
    remake_history_maps(M);
    return ok(M);
}

bool step_hydro_and_weights(ModelPhase& M) {
    if (!inppro_ok(M, "Pro_BImpData") || !inppro_ok(M, "Pro_Weight") || !inppro_ok(M, "Pro_Hydro_and_Aero"))
        return false;
    // Without DLOA2NLO records the step ends here and the stored NDL2NL stays as it was.
    if (M.nocc("DLOA2NLO") < 1) return true; // 74
    if (!inppro_ok(M, "Prodl2nl")) return false;
    M.puti(key::NDL2NL, M.NDL2NL);
    return ok(M);
}

bool step_parts(ModelPhase& M) {
    if (!inppro_ok(M, "CHKGEO")) return false; // 75
    if (!M.book("MSCRA", M.geti(key::NEL), "SKIP", "IN")) return false;
    inppro_call(M, "Pro_Part_IpRes"); // 76
    // The release comes before the test, so the scratch array is given back even when
    // Pro_Part_IpRes fails.
    M.release("MSCRA", "CLEAN");
    return ok(M) && inppro_ok(M, "IpRes_Select");
}

bool step_fire_and_skipped_nodes(ModelPhase& M) {
    if (M.geti(key::IFIRECHK) != 0) {
        if (!inppro_ok(M, "FireChk") || !inppro_ok(M, "Sort_Materials")) return false;
        // The passive count in SIZCTL is stored again after the fire check, so the structure
        // record agrees with the value that decides about Pass00 below.
        M.puti(key::NPASS, SIZCTL.NPASS);
        if (!ok(M)) return false;
    }
    // Nodes can be skipped only when there are passive elements, so with a count of 0 the step
    // succeeds without calling Pass00.
    return SIZCTL.NPASS < 1 || inppro_ok(M, "Pass00");
}

bool step_remaining_records(ModelPhase& M) {
    if (M.nocc("F2S") >= 1 && !inppro_ok(M, "Pro_F2S")) return false; // 78
    if (M.nocc("MAGNET") >= 1) {                                      // 79
        // The scratch array has one word per element and one per node. NEL is widened first, so
        // the sum is formed in 64 bits.
        if (!M.book("MSCRA", std::int64_t{M.geti(key::NEL)} + M.geti(key::NNP), "SKIP", "IN")) return false;
        if (!inppro_ok(M, "Pro_Magnet")) return false;
        M.release("MSCRA", "CLEAN");
    }
    if (M.geti(key::nAccFld) >= 1 && !inppro_ok(M, "Pro_AccField")) return false; // 80
    if (M.geti(key::nOccurs) >= 1) {                                              // 81
        if (!inppro_ok(M, "Pro_Occurrence")) return false;
        // The value Pro_Occurrence leaves in the phase state is stored only when OCCURRENCE items
        // exist; otherwise the structure record keeps its own.
        M.puti(key::iActOcc, M.IACTOC);
        if (!ok(M)) return false;
    }
    return M.geti(key::NPILE) < 1 || inppro_ok(M, "Pile_Nodes"); // 82
}

bool step_final_checks(ModelPhase& M) {
    inppro_call(M, "Fix_NodeRot");                                          // 83
    if (!inppro_ok(M, "CHKEL2") || !inppro_ok(M, "Inp_2051")) return false; // 84
    {                                                                       // 85
        // USERMASS takes a copy of the six mass values of each node, 300 values for 50 nodes.
        // Pass00 moves masses between nodes in TNMASS, so a copy made before it would still show
        // them at the skipped nodes.
        const std::int64_t n = 6LL * M.geti(key::NNP);
        const Ref1<double> tnmass = M.reals("TNMASS"), usermass = M.reals("USERMASS");
        for (std::int64_t i = 1; i <= n; ++i) usermass(i) = tnmass(i);
    }
    if (!inppro_ok(M, "MOD_0021")) return false; // 86
    // The joint and shell counts were read into the phase state by step_joints_and_shells and go
    // back to the structure record here, with any change made to them in between.
    M.puti(key::NJOINT, M.NJOINT);               // 87
    M.puti(key::NSHELL, M.NSHELL);
    return ok(M);
}

} // namespace zerin
