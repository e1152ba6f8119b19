/*
 * Records chosen results of a dynamic run as channels and stores them on file in packs of time
 * steps. Descriptors tell what each channel is: DynRes_Mult02 appends them, DynRes_Labels turns
 * them into text and WriDynRes2 evaluates them. Each step fills one row of the buffer DYNRES, and
 * a full pack or a flush request sends the buffer to the file. WriDynRes3_Work and WriDynRes3 find
 * the arrays for that in the main and the channel work space. DynRes_Restart brings the buffer and
 * its counters back from the file so that the series can go on, and DYNWRI carries the writer's
 * state between these calls.
 */
#include "results/dynamic_series.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "analysis/analysis_value_keys.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "records/dynamic_results.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// State of the series writer in this run: the close-down flushes only a series that has recorded
// steps, and never into a file whose state is unknown after a failure of the writer.
struct DynWriState {
    bool recorded = false; // a step has been put into the pack buffer
    bool failed = false;   // the writer failed
};
RunBlock<DynWriState> DYNWRI;

using I32 = std::int32_t;

// Global quantities (class 3): the named real of the main structure record and its label.
struct Global {
    ValueKey name;
    const char* label;
};
// The position is the code: code c takes entry c - 1 both for the label and for the value, so code
// 11 is the surface elevation. Reordering entries would change the meaning of stored descriptors,
// and a new entry also needs the limit 45 raised in label_of and Step::value.
constexpr std::array<Global, 45> kGlobals{{
    {key::Wi, "Internal Energy"},
    {key::Wext, "External Energy"},
    {key::Wp, "Plastic Work"},
    {key::We, "Elastic Energy"},
    {key::Wk, "Kinetic Energy"},
    {key::W, "Total   Energy"},
    {key::WaveBSH, "Total Wave Load"},
    {key::WaveOVTM, "Wave Load Overturn Moment"},
    {key::ReacBSH, "Reaction Base Shear"},
    {key::ReacOVTM, "Reaction Overturn Moment"},
    {key::WaveElev, "Surface Elevation"},
    {key::ReacXdir, "Reaction X-comp"},
    {key::ReacYdir, "Reaction Y-comp"},
    {key::ReacZdir, "Reaction Z-comp"},
    {key::ReacXMom, "Reaction X-moment"},
    {key::ReacYMom, "Reaction Y-moment"},
    {key::ElPower, "Electrical Power"},
    {key::RotSpeed, "Rotor Speed"},
    {key::YawPosit, "Yaw Position"},
    {key::YawError, "Yaw Error"},
    {key::HUB_Wind, "WindSpeed at HUB"},
    {key::Bl1_Lift, "Blade 1 Sum of Lift"},
    {key::Bl2_Lift, "Blade 2 Sum of Lift"},
    {key::Bl3_Lift, "Blade 3 Sum of Lift"},
    {key::Bl1_Drag, "Blade 1 Sum of Drag"},
    {key::Bl2_Drag, "Blade 2 Sum of Drag"},
    {key::Bl3_Drag, "Blade 3 Sum of Drag"},
    {key::Bl1_LMom, "Blade 1 Lift Moment"},
    {key::Bl2_LMom, "Blade 2 Lift Moment"},
    {key::Bl3_LMom, "Blade 3 Lift Moment"},
    {key::Bl1_DMom, "Blade 1 Drag Moment"},
    {key::Bl2_DMom, "Blade 2 Drag Moment"},
    {key::Bl3_DMom, "Blade 3 Drag Moment"},
    {key::Bl1_LMHU, "Blade 1 Lift Mom about HUB"},
    {key::Bl2_LMHU, "Blade 2 Lift Mom about HUB"},
    {key::Bl3_LMHU, "Blade 3 Lift Mom about HUB"},
    {key::Bl1_DMHU, "Blade 1 Drag Mom about HUB"},
    {key::Bl2_DMHU, "Blade 2 Drag Mom about HUB"},
    {key::Bl3_DMHU, "Blade 3 Drag Mom about HUB"},
    {key::ClearMag, "Magnet Clearance"},
    {key::Sect_Mag, "Magnet Sector for MinClear"},
    {key::WinPowCp, "Power Coefficient, Cp"},
    {key::WiPowTot, "Total Wind Power"},
    {key::WiPowInd, "Induced Wind Power"},
    {key::DragLoss, "Drag Power Loss"},
}};

// The quantity words of the nodal labels, by code -3 .. 3 (code 0 has none).
constexpr std::string_view kNodal[7] = {"LocalAcc     ", "LocalVelo    ", "LocalDisp    ", "",
                                        "Displacement ", "Velocity     ", "Acceleration "};

// The label of descriptor D (LEN words), or "" when the descriptor has no label.
std::string label_of(const I32* D, int LEN) {
    // Words 3 and 4 of a descriptor are the external and the internal number of the node or
    // element. Labels print the external one, while the writer computes addresses from the
    // internal one.
    const int cls = D[0], code = D[1];
    // Code + 3 picks the quantity word: -3 gives the local acceleration and 2 the velocity. Code 0
    // would pick the empty entry and is excluded.
    if (cls == 1 && code >= -3 && code <= 3 && code != 0)
        return "Nodal   " + std::string(kNodal[code + 3]) + " Node " + ed::I(D[2], 10) + " Dof " +
               ed::I(D[4], 2);
    if (cls == 1 && code == 4 && LEN >= 8)
        return "Relative Disp between Node " + ed::I(D[2], 8) + " Dof " + ed::I(D[4], 2) + " and Node " +
               ed::I(D[5], 10) + " Dof " + ed::I(D[7], 2);
    if (cls == 2 && (code == 1 || code == 2) && LEN >= 6)
        return std::string("Element ") + (code == 1 ? "Displacement " : "Force        ") + " Elem " +
               ed::I(D[2], 10) + " End " + ed::I(D[4], 2) + " Dof " + ed::I(D[5], 2);
    if (cls == 3 && code >= 1 && code <= 45) return kGlobals[static_cast<std::size_t>(code - 1)].label;
    return "";
}

} // namespace

void DynRes_Labels(int COUNT, const I32* MPDYNR, const I32* MDYNR, I32* ICDYNR, int LPU, int& IERR) {
    for (int c = 1; c <= COUNT; ++c) {
        // Descriptor c ends where the next one begins, so MPDYNR must hold COUNT + 1 positions;
        // they count from 1.
        const std::string l = label_of(MDYNR + MPDYNR[c - 1] - 1, MPDYNR[c] - MPDYNR[c - 1]);
        // A channel without a label keeps whatever its 80 words in ICDYNR held before.
        if (l.empty()) continue;
        std::string text = l;
        // CH2INT is told to take 80 characters, so the text is brought to exactly that length. The
        // label of channel 3 starts at word 161.
        text.resize(80, ' ');
        const std::string_view t(text);
        CH2INT(&t, ICDYNR + 80LL * (c - 1), 80, 1, LPU, IERR);
    }
}

// Makes one force channel for each pair of listed element and decoded dof: value 2 is the element
// end, value 3 the dof code, and the elements follow from value 4. Two elements with a code of
// three digits add six channels. Channels made before a fault stay in the lists and in COUNT.
void DynRes_Mult02(RecordCursor& R, I32* MDYNR, I32* MPDYNR, int& COUNT, int NBOOKED, int NWMDYNR,
                   const I32* MELEX, int NEL, int LPU, int& IERR) {
    constexpr std::string_view kHead = " *** ERROR IN DynRes_Mult02    ***";
    auto read_fault = [&](std::string_view TEXT, int V) {
        unit_write(LPU, kHead);
        unit_write(LPU, "   Error during read of *Dynres_Element MultForce*  input: ");
        unit_write(LPU, std::string(TEXT) + ed::I(V, 10));
        IERR = -1;
    };
    // IERR may already differ from 0 on entry, so only a change from this value counts as a failed
    // read; it then becomes -1 whatever the cursor set.
    const int start = IERR;
    const int n = R.n(), end = R.integer(2), code = R.integer(3);
    if (IERR != start) {
        IERR = -1;
        return;
    }
    // the series keeps two ends per element (12 local displacements): another end has no value
    if (end < 1 || end > 2) return read_fault("   Illegal element End         : ", end);
    int ndig = 0, digits[6] = {};
    int e = 0;
    DOFDEC(code, ndig, digits, LPU, e);
    if (e != 0) {
        unit_write(LPU, kHead);
        IERR = -1;
        return;
    }
    for (int k = 4; k <= n; ++k) {
        const int ext = R.integer(k);
        if (IERR != start) {
            IERR = -1;
            return;
        }
        if (ext < 1) return read_fault("   Illegal       ID number : ", ext);
        const int el = LOCINT(ext, MELEX, NEL);
        if (el < 1) return read_fault("   Nonexisiting       ID number : ", ext);
        for (int d = 0; d < ndig; ++d) {
            // the descriptor lists were booked for a counted number of channels: never beyond them
            const std::int64_t at = MPDYNR[COUNT];
            if (COUNT >= NBOOKED || at - 1 + 6 > NWMDYNR) {
                unit_write(LPU, kHead);
                unit_write(LPU, "   More channels than booked     : " + ed::I(NBOOKED, 10));
                IERR = -1;
                return;
            }
            // Class 2 with code 2 is an element force. Six words without a seventh tell the writer
            // to take the component as it is stored, without a rotation.
            const I32 w[6] = {2, 2, ext, el, end, digits[d]};
            for (int j = 0; j < 6; ++j) MDYNR[at - 1 + j] = w[j];
            // The position behind the new descriptor is set before COUNT rises, so MPDYNR[COUNT]
            // is again the next free position for the following channel.
            MPDYNR[COUNT + 1] = static_cast<I32>(at + 6);
            ++COUNT;
        }
    }
}

namespace {

// The value of one channel; false (after the message lines) for a descriptor the writer does not know.
struct Step {
    // DYNV and DYNA may be null, and such velocities and accelerations read as 0. UL, TFLE and
    // MPEVEC may be null too, but a channel that needs them is then refused.
    const I32* MEQN;
    const double *DISP, *DYNV, *DYNA;
    I32* MAIN_MSTRU;
    const double *UL, *TFLE;
    const I32* MPEVEC;
    std::span<const double> TROT, TNROT;
    int LPU;

    void illegal(int V, bool with_value) const {
        error_in(LPU, "WriDynRes2");
        // Without the value only the head line appears; the callers use this mainly where the code
        // is known but its data are not there.
        if (!with_value) return;
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Illegal Dynamic Result Type       : " + ed::I(V, 10));
    }
    // nodal value of kind Q (1 displacement, 2 velocity, 3 acceleration) of global dof K
    double nodal(int Q, std::int64_t K) const {
        if (Q == 1) return DISP[K - 1];
        const double* v = Q == 2 ? DYNV : DYNA;
        const int eq = MEQN[K - 1];
        // Displacements are stored by global dof, velocities and accelerations by equation number.
        // A dof whose number in MEQN is below 1 has no equation, and its value is 0.
        return eq >= 1 && v != nullptr ? v[eq - 1] : 0.0;
    }
    bool value(const I32* D, int LEN, double& V) const {
        const int cls = D[0], code = D[1];
        V = 0.0;
        if (cls == 1) {
            // Six dofs per node: node 3 with dof 2 is global dof 14.
            const std::int64_t k = 6LL * (D[3] - 1) + D[4];
            if (code >= 1 && code <= 3) {
                V = nodal(code, k);
            } else if (code == 4 && LEN >= 8) {
                // The first node's displacement minus the second's, so the order of the two nodes
                // in the descriptor sets the sign.
                V = DISP[k - 1] - DISP[6LL * (D[6] - 1) + D[7] - 1];
            } else if (code >= -3 && code <= -1) {
                // Each node has nine words in TNROT, so node 2 uses words 10 to 18 and the array
                // must hold at least 18. An empty TNROT refuses each local channel here.
                const std::size_t t = 9 * static_cast<std::size_t>(D[3] - 1);
                if (t + 9 > TNROT.size()) return illegal(code, false), false;
                double six[6], w[3];
                // All six components are gathered even for a single dof, since the rotation mixes
                // the three axes. The two calls turn the components from 1 and from 4 on
                // separately, and the wanted one is picked afterwards.
                for (int j = 0; j < 6; ++j) six[j] = nodal(-code, 6LL * (D[3] - 1) + j + 1);
                int e = 0;
                VECTRA(TNROT.data() + t, six, w, 6, 3, 1, 1, LPU, e);
                VECTRA(TNROT.data() + t, six, w, 6, 3, 4, 1, LPU, e);
                V = six[D[4] - 1];
            } else {
                return illegal(code, code >= -3), false;
            }
            return true;
        }
        if (cls == 2) {
            const int el = D[3], end = D[4], c = D[5];
            if (code == 1) {
                if (UL == nullptr) return illegal(code, false), false;
                // Twelve displacements per element, six for each end: element 2, end 2, dof 3 is
                // UL[20].
                V = UL[12LL * (el - 1) + 6 * (end - 1) + c - 1];
            } else if (code == 2) {
                if (TFLE == nullptr || MPEVEC == nullptr) return illegal(code, false), false;
                // MPEVEC holds the element's start in TFLE counted from 1, hence the - 1; end 2
                // lies six words further, and f[0] is the first component of the chosen end.
                const double* f = TFLE + MPEVEC[el - 1] + 6 * (end - 1) - 1;
                // A seventh word is the number of a rotation matrix in TROT, and the force is then
                // turned before its component is taken.
                if (LEN <= 6) {
                    V = f[c - 1];
                    return true;
                }
                const std::size_t t = 9 * static_cast<std::size_t>(D[6] - 1);
                if (D[6] < 1 || t + 9 > TROT.size()) return illegal(code, false), false;
                double six[6], w[3];
                // The rotation changes its vector in place, so it works on a copy and TFLE stays
                // as it is.
                for (int j = 0; j < 6; ++j) six[j] = f[j];
                int e = 0;
                VECTRA(TROT.data() + t, six, w, 6, 3, 1, 1, LPU, e);
                VECTRA(TROT.data() + t, six, w, 6, 3, 4, 1, LPU, e);
                V = six[c - 1];
            } else {
                return illegal(code, true), false;
            }
            return true;
        }
        if (cls == 3) {
            if (code < 1 || code > 45) return illegal(code, true), false;
            int e = 0;
            // Global values are fetched by name from the main structure record at each step, so
            // they are those of the moment of the call.
            V = GTTSTR(MAIN_MSTRU, kGlobals[static_cast<std::size_t>(code - 1)].name, LPU, e);
            if (e != 0) return illegal(code, false), false;
            return true;
        }
        // The class itself is unknown here, so the message shows the class and not the code.
        return illegal(cls, true), false;
    }
};

} // namespace

void WriDynRes2(int COUNT, const I32* MPDYNR, const I32* MDYNR, const I32* MEQN, const double* DISP,
                const double* DYNV, const double* DYNA, I32* MAIN_MSTRU, const double* UL, const double* TFLE,
                const I32* MPEVEC, float* DYNRES, I32* IWD, std::span<const double> TROT,
                std::span<const double> TNROT, int LPU, int& IERR) {
    // The failed flag outlives this call and keeps DynRes_Flush from writing again at the end of
    // the run.
    auto fail = [&] {
        IERR = -1;
        DYNWRI->failed = true;
    };
    int e = 0;
    I32* own = store_words(ar_ref<I32>(IWD, nullptr, "MSTRU"));
    // iDRpack counts the rows already in the buffer and nDRpack the rows it can hold, so the new
    // row is k = iDRpack + 1. A k beyond nDRpack is refused below because it would write past the
    // buffer.
    const int ipack = GTSTRU(own, key::iDRpack, LPU, e), npack = GTSTRU(own, key::nDRpack, LPU, e);
    int nstep = GTSTRU(own, key::nDRstep, LPU, e);
    const int k = ipack + 1;
    double time = GTTSTR(MAIN_MSTRU, key::Time, LPU, e);
    const int LPUDYN = GTSTRU(MAIN_MSTRU, key::LPUDYN, LPU, e);
    const bool flush = GTSTRU(MAIN_MSTRU, key::iDRflush, LPU, e) == 1;
    if (e != 0 || k > npack || npack < 1) {
        error_in(LPU, "WriDynRes2");
        return fail();
    }
    if (flush) {
        // No rows wait when the last step has just completed a pack, so a flush then has nothing
        // to store.
        if (ipack == 0) return;
    } else {
        // -- one record: the time, then every channel in order --
        const int ini = GTSTRU(MAIN_MSTRU, key::INI_TIME, LPU, e);
        if (ini == 1) return; // nothing is recorded during the initial-time phase
        // The series counts time from the end of the initial phase: Time 12 with T_INI 10 is
        // recorded as 2.
        if (ini == 2) time -= GTTSTR(MAIN_MSTRU, key::T_INI, LPU, e);
        const Step s{MEQN, DISP, DYNV, DYNA, MAIN_MSTRU, UL, TFLE, MPEVEC, TROT, TNROT, LPU};
        // A row is the time followed by COUNT values. With 3 channels, row 2 starts at offset 4.
        float* rec = DYNRES + static_cast<std::int64_t>(k - 1) * (COUNT + 1);
        rec[0] = static_cast<float>(time);
        for (int c = 1; c <= COUNT; ++c) {
            double v = 0.0;
            // An unknown channel ends the step before nDRstep and iDRpack change, so the
            // half-filled row is never counted.
            if (!s.value(MDYNR + MPDYNR[c - 1] - 1, MPDYNR[c] - MPDYNR[c - 1], v)) return fail();
            rec[c] = static_cast<float>(v);
        }
        PTSTRU(own, key::nDRstep, ++nstep, LPU, e);
        DYNWRI->recorded = true;
        // With nDRpack 10, steps 1 to 9 of a pack return here and the tenth goes on to the file.
        if (k < npack) {
            PTSTRU(own, key::iDRpack, k, LPU, e);
            return;
        }
    }
    // -- the pack to the file: the result record first; the count of packs is raised only once the
    //    pack is on the file, so that the control data never name a pack that is not there --
    const int loadst = GTSTRU(own, key::LOADST, LPU, e) + 1;
    // The channel work space is one block seen both as 4-byte words and as 8-byte reals; ARSTOR
    // and ARRECL take both views.
    double* rwd = reinterpret_cast<double*>(IWD);
    ARSTOR(IWD, rwd, "**Store result data    **", loadst, LPUDYN, LPU, e);
    if (e != 0) {
        error_in(LPU, "WriDynRes2");
        return fail();
    }
    own = store_words(ar_ref<I32>(IWD, nullptr, "MSTRU"));
    PTSTRU(own, key::iDRpack, 0, LPU, e);
    PTSTRU(own, key::LOADST, loadst, LPU, e);
    PTTSTR(own, key::Time, time, LPU, e);
    // The counters go to record 0 after the pack itself. If the store of the pack fails, the file
    // keeps the old LOADST and stays readable up to the pack before.
    ARSTOR(IWD, rwd, "**Overwrite control data*", 0, LPUDYN, LPU, e);
    // The buffer is cleared only after both stores have worked; a pack flushed early later on then
    // ends in zeros and not in rows of an older pack.
    if (e == 0) ARZERO(IWD, "DYNRES", LPU, e);
    if (e != 0) {
        error_in(LPU, "WriDynRes2");
        return fail();
    }
}

void WriDynRes3(int COUNT, I32* IWD, const I32* MEQN, const double* DISP, const double* DYNV,
                const double* DYNA, I32* MAIN_MSTRU, const double* UL, const double* TFLE, const I32* MPEVEC,
                std::span<const double> TROT, std::span<const double> TNROT, int LPU, int& IERR) {
    const Ref1<I32> mpdynr = ar_opt<I32>(IWD, nullptr, "MPDYNR");
    const Ref1<I32> mdynr = ar_opt<I32>(IWD, nullptr, "MDYNR");
    const Ref1<float> dynres = ar_opt<float>(IWD, nullptr, "DYNRES");
    int e = 0;
    // The arrays are looked up by name at each call. A missing one, or fewer than COUNT + 1
    // descriptor positions, is treated like a failure inside WriDynRes2.
    if (mpdynr && mdynr && dynres && ar_len(IWD, "MPDYNR") >= COUNT + 1)
        WriDynRes2(COUNT, mpdynr.data(), mdynr.data(), MEQN, DISP, DYNV, DYNA, MAIN_MSTRU, UL, TFLE, MPEVEC,
                   dynres.data(), IWD, TROT, TNROT, LPU, e);
    else
        e = -1;
    if (e != 0) {
        error_in(LPU, "WriDynRes3");
        IERR = -1;
        DYNWRI->failed = true;
    }
}

void WriDynRes3_Work(I32* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR) {
    const Ref1<double> rwdynr = ar_opt<double>(IW, RW, "RWDYNR");
    const Ref1<const double> trot = ar_opt<const double>(IW, RW, "TROT");
    const Ref1<const double> tnrot = ar_opt<const double>(IW, RW, "TNROT");
    // A missing rotation array becomes an empty span, so the size tests in Step::value refuse the
    // channel and no null pointer is read.
    auto span_of = [IW](const Ref1<const double>& v, const char* name) {
        return v ? std::span<const double>(v.data(), static_cast<std::size_t>(ar_len(IW, name)))
                 : std::span<const double>();
    };
    // Step reads DISP without a null test, so a missing one must be stopped here.
    if (!rwdynr || DISP == nullptr) {
        error_in(LPU, "WriDynRes3");
        IERR = -1;
        DYNWRI->failed = true;
        return;
    }
    WriDynRes3(NDYNRES, reinterpret_cast<I32*>(rwdynr.data()), ar_ref<const I32>(IW, RW, "MEQN").data(), DISP,
               ar_opt<const double>(IW, RW, "DYNV").data(), ar_opt<const double>(IW, RW, "DYNA").data(),
               ar_ref<I32>(IW, RW, "MSTRU").data(), ar_opt<const double>(IW, RW, "UL").data(),
               ar_opt<const double>(IW, RW, "TFLE").data(), ar_opt<const I32>(IW, RW, "MPEVEC").data(),
               span_of(trot, "TROT"), span_of(tnrot, "TNROT"), LPU, IERR);
}

void DynRes_Flush(I32* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR) {
    if (!DYNWRI->recorded || DYNWRI->failed) return;
    // With this switch on, the writer adds no row and only stores the part-filled pack. The switch
    // stays on afterwards, so no further step would be recorded until DynRes_Restart sets it back
    // to 0.
    PTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::iDRflush, 1, LPU);
    WriDynRes3_Work(IW, RW, NDYNRES, DISP, LPU, IERR);
}

// Returns the number of channels when the series can go on, otherwise 0. A warning leaves IERR
// alone and the run continues without channels; a fault also sets IERR to -1, so the caller must
// look at both.
int DynRes_Restart(I32* IW, double* RW, int NDYNRES, double RESTART_TIME, int LPU, int& IERR) {
    if (NDYNRES <= 0) return 0;
    auto warn = [&](const std::string& WHY) {
        for (int u : {LPU, 6}) {
            unit_write(u, "");
            unit_write(u, " *** WARNING: " + WHY);
            unit_write(u, "     No dynamic-result channels are written after the restart.");
        }
        return 0;
    };
    int e = 0;
    I32* main = store_words(ar_ref<I32>(IW, RW, "MSTRU"));
    const int lpudyn = GTSTRU(main, key::LPUDYN, LPU, e);
    const Ref1<double> rwdynr = ar_opt<double>(IW, RW, "RWDYNR");
    const Ref1<const I32> icrpre = ar_opt<const I32>(IW, RW, "ICRPRE");
    if (e != 0 || !rwdynr || !icrpre || ar_len(IW, "ICRPRE") < 256 || ar_len(IW, "RWDYNR") < 1)
        return warn("The channel work space (RWDYNR) is not booked in the restarted run.");
    std::string name(256, ' ');
    // The file name is the stored text of 256 characters without its trailing blanks, plus the
    // extension; the length test above keeps this read inside ICRPRE.
    INT2CH(name, icrpre.data(), 256, LPU, e);
    name = std::string(rtrim(name)) + ".dyn";
    std::error_code fe;
    if (e != 0 || !std::filesystem::is_regular_file(name, fe))
        return warn("The dynamic-result file " + name + " of the stored run is not there.");
    auto fail = [&](const std::string& WHY) {
        error_in(LPU, "DynRes_Restart");
        unit_write(LPU, "   " + WHY);
        IERR = -1;
        return 0;
    };
    INIRAF("OLD", name, 0, lpudyn, LPU, LPU, e);
    if (e != 0) return fail("Cannot open the dynamic-result file : " + name);
    // the channel work space as the new run built it: catalogue, structure record and channels
    I32* iwd = rwdynr.as<I32>(ar_len(IW, "RWDYNR")).data();
    double* rwd = rwdynr.data();
    // The length of RWDYNR counts 8-byte reals, so there are twice as many 4-byte words; the limit
    // keeps the cast to int from overflowing.
    const std::int64_t words = std::min<std::int64_t>(2 * ar_len(IW, "RWDYNR"), INT32_MAX);
    INIDMS(iwd, static_cast<int>(words), dynres_array_names(), kDynResArrays, 8, lpudyn, LPU, e);
    // the family counters at the file's layout: the arrays it holds were booked before its first
    // store, and the writer stores under that layout again
    const Ref1<I32> numraf = ar_opt<I32>(iwd, nullptr, "NUMRAF");
    if (e == 0 && numraf && ar_len(iwd, "NUMRAF") >= 6)
        for (int f = 1; f <= 3; ++f) numraf(f) = numraf(f + 3);
    // Each step runs only while e is 0, so one test after the chain covers the opening of the
    // catalogue and both recalls.
    if (e == 0) ARRECL(iwd, rwd, "**Recall control data  **", 0, lpudyn, LPU, e);
    if (e == 0) ARRECL(iwd, rwd, "**Recall structure data**", 0, lpudyn, LPU, e);
    if (e != 0 || !numraf || !ar_opt<I32>(iwd, nullptr, "MSTRU") || !ar_opt<I32>(iwd, nullptr, "MPDYNR") ||
        !ar_opt<I32>(iwd, nullptr, "MDYNR"))
        return fail("Cannot read back the channels of the file : " + name);
    I32* own = store_words(ar_ref<I32>(iwd, nullptr, "MSTRU"));
    const int nch = GTSTRU(own, key::nDynRes, LPU, e), npack = GTSTRU(own, key::nDRpack, LPU, e);
    const int loadst = GTSTRU(own, key::LOADST, LPU, e), nstep = GTSTRU(own, key::nDRstep, LPU, e);
    // The steps must fit in the stored packs: 3 packs of 10 allow at most 30. Fewer are normal,
    // since a flush can store a last pack that is not full.
    if (e != 0 || npack < 1 || loadst < 0 || nstep < 0 || nstep > std::int64_t{loadst} * npack ||
        ar_len(iwd, "MPDYNR") < nch + 1)
        return fail("Illegal sizes on the file, LOADST, nDRstep, nDRpack, nDynRes:" + ed::I(loadst, 10) +
                    ed::I(nstep, 10) + ed::I(npack, 10) + ed::I(nch, 10));
    if (nch != NDYNRES)
        return warn("The dynamic-result file " + name + " holds" + ed::I(nch, 6) +
                    " channels, the restarted run" + ed::I(NDYNRES, 6) + ".");
    // the time a record of the restart step carries (the writer's time, as a 4-byte real); records
    // of the initial-time phase are not written, so a restart inside it keeps none
    double tr = RESTART_TIME;
    if (GTSTRU(main, key::INI_TIME, LPU, e) != 0) {
        const double tini = GTTSTR(main, key::T_INI, LPU, e);
        tr = tr < tini ? -std::numeric_limits<double>::infinity() : tr - tini;
    }
    const float trf = static_cast<float>(tr);
    // The small margin keeps the record of the restart step itself despite rounding to 4 bytes; at
    // time 100 it is about 0.0001. For minus infinity the sum is not a number, no recorded time
    // compares as less or equal, and nothing is kept.
    const float keep_to = trf + 8.0F * FLT_EPSILON * std::abs(trf);
    // With 3 channels and packs of 10, a row is 4 words and a pack 40.
    const std::int64_t rec = std::int64_t{nch} + 1, cap = rec * npack;
    // the pack p holding the first record after the restart time and the records before it there
    int p = loadst + 1, kept = 0;
    for (int k = 1; k <= loadst && e == 0; ++k) {
        int pos = 0;
        // Each recall puts pack k into the buffer, so when the loop breaks, DYNRES already holds
        // the pack in which the series goes on.
        ARREC1(iwd, rwd, "DYNRES", pos, k, lpudyn, LPU, e);
        if (e != 0 || ar_len(iwd, "DYNRES") < cap) return fail("Cannot recall stored record   :" + ed::I(k, 10));
        const Ref1<const float> f = ar_ref<const float>(iwd, nullptr, "DYNRES");
        // Packs before the last are full and the last holds the rest: 23 steps in 3 packs of 10
        // leave 3.
        const int held = k < loadst ? npack : nstep - (loadst - 1) * npack;
        // Row n + 1 has its time at word n * rec + 1; with rows of 4 words the third time is f(9).
        // The count stops at the first later time, which relies on times that rise along the
        // series.
        int n = 0;
        while (n < held && f(n * rec + 1) <= keep_to) ++n;
        // Stops at the first pack with a row to drop, or at a last pack that still has room. With
        // 23 steps in packs of 10 and a restart at the time of step 14, p is 2 and kept is 4.
        if (n < held || (k == loadst && held < npack)) {
            p = k;
            kept = n;
            break;
        }
    }
    if (p > loadst) { // every record is kept and the last pack is full: a new pack follows
        int pos = 0;
        // With no pack on the file the loop recalled nothing, so the buffer may still have to be
        // booked at full pack size.
        if (!ar_opt<float>(iwd, nullptr, "DYNRES")) ARBOOK(iwd, "DYNRES", pos, static_cast<int>(cap), "POST", "SP", LPU, e);
        kept = 0;
    }
    if (e != 0 || ar_len(iwd, "DYNRES") < cap) return fail("Cannot book the series buffer DYNRES");
    // the kept records stay in the buffer; the pack goes to the file again under its own number
    const Ref1<float> f = ar_ref<float>(iwd, nullptr, "DYNRES");
    // Rows after the restart time are cleared so that they do not return to the file with this
    // pack. In the example above, words 17 to 40 become 0.
    for (std::int64_t w = kept * rec + 1; w <= cap; ++w) f(w) = 0.0F;
    // LOADST one below p makes the next store write record p again, over the old pack. The example
    // gives LOADST 1, iDRpack 4 and nDRstep 14.
    PTSTRU(own, key::LOADST, p - 1, LPU, e);
    PTSTRU(own, key::iDRpack, kept, LPU, e);
    PTSTRU(own, key::nDRstep, (p - 1) * npack + kept, LPU, e);
    // A flush switch left on in the restarted data would make the writer store the pack at the
    // first new step and record nothing.
    PTSTRU(main, key::iDRflush, 0, LPU, e);
    // Written at once, so that the control data on the file no longer name the packs from p on,
    // which are to be replaced.
    if (e == 0) ARSTOR(iwd, rwd, "**Overwrite control data*", 0, lpudyn, LPU, e);
    if (e != 0) return fail("Cannot write the control data of the file : " + name);
    DYNWRI->failed = false;
    DYNWRI->recorded = kept > 0; // the close-down writes the reloaded pack even without a new step
    return nch;
}

} // namespace zerin
