/*
 * Numbers the result channels of six groups and writes their names into tables of 40-word rows.
 * Mk_MpEres runs first: it asks the descriptors for their sizes and turns these into 1-based group
 * starts. Mk_ICERES then walks those starts, writing group 1 through Result_Text and having each
 * later group's descriptor write its own rows. The nodal table reuses the group 1 names, while the
 * integration-point table has its own list. Success leaves IERR as it came in, so the caller
 * clears it beforehand.
 */
#include "results/result_channels.hpp"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Both the padded length of a name and the stride between rows, so the tables' callers must book
// 40 words per channel.
constexpr int kNameLength = 40;

// Base element results (group 1; also the nodal result names).
constexpr std::string_view kBaseNames[] = {
    " Plastic Utilization",
    " Equivalent Strain, Upper Side",
    " Equivalent Strain, Lower Side",
    " Von Mises  Stress, Upper Side",
    " Von Mises  Stress, Lower Side",
    " Sxx  Membrane",
    " Syy  Membrane",
    " Sxy  Membrane",
    " Sxx  Bending",
    " Syy  Bending",
    " Sxy  Bending",
    " Sxx  Upper Side",
    " Syy  Upper Side",
    " Sxy  Upper Side",
    " Sxx  Lower Side",
    " Syy  Lower Side",
    " Sxy  Lower Side",
    " Sig-1",
    " Sig-2",
    " Angle between Sig1 and WeldNormal",
    " Sig_WLN, Upper Side",
    " Sig_WLN, Lower Side",
    " Sig_WLN, Mid Plane",
};

// A name's position is its channel number within the group, and the array length is the size
// answered to "SIZ". Adding or removing a name therefore shifts the start of every later group.
constexpr std::string_view kRotorNames[] = {
    " Twist Angle  [deg]",
    " Pitch angle  [deg]",
    " WinInd-X    [GlbSys]",
    " WinInd-Y    [GlbSys]",
    " WinInd-Z    [GlbSys]",
    " FLong (notimp)",
    " FDrag     [Wind Dir]",
    " FLift [Norm to wind]",
    " Alfa         [deg]",
    " RelWind-X   [LocSys]",
    " RelWind-Y   [LocSys]",
    " RelWind-Z   [LocSys]",
    " RelWind-X   [GlbSys]",
    " RelWind-Y   [GlbSys]",
    " RelWind-Z   [GlbSys]",
    " AbsWind-X   [GlbSys]",
    " AbsWind-Y   [GlbSys]",
    " AbsWind-Z   [GlbSys]",
    " Flow_Ang     [deg]",
    " dX_Point     [ m ]",
    " AeroOffset   [deg]",
    " Ct (Not Impl.)",
    " Cd (actual used)",
    " Cl (actual used)",
    " Cm (actual used)",
    " Azimuth angle [deg]",
    " Demanded pitch angle [deg]",
    " Measured generator speed [rad/s]",
    " Measured generator torque [Nm]",
    " Demanded Generator Torque [Nm]",
    " Measured Yaw Error [deg]",
    " Measured Yaw position [deg]",
    " Tower top fore-aft acceleration",
    " Wind speed at HUB       [m/s]",
    " Wind direction at HUB   [deg]",
    " Skew Angle [deg]",
};
constexpr std::string_view kDamperNames[] = {
    " X-Power      [ W ]", " Y-Power      [ W ]", " Z-Power      [ W ]",
    " Mx-Power     [ W ]", " My-Power     [ W ]", " Mz-Power     [ W ]",
};
constexpr std::string_view kControlNames[] = {
    " X-Force      [ N ]", " Y-Force      [ N ]", " Z-Force      [ N ]",
    " Mx-Torque    [ Nm]", " My-Moment    [ Nm]", " Mz-Moment    [ Nm]",
};
constexpr std::string_view kIceNames[] = {
    " Local Ice Force X-Comp [ N ]",        " Local Ice Force Y-Comp [ N ]",
    " Local Ice Force Z-Comp [ N ]",        " Local (average) Ice Pressure  [MPa]",
    " Relative Ice Velocity, Normal [m/s]", " Relative Ice Velocity, Tang   [m/s]",
    " Relative Ice Velocity, Totalp [m/s]",
};
// Kept as an array, though it has one name, so that describe can take its size as for the other
// groups.
constexpr std::string_view kDentNames[] = {" Dent Depth"};

// Integration-point results: slots 2-4 hold placeholders no result uses, 6-10 are blank.
constexpr std::string_view kIntegrationNames[] = {
    " Integration point strain",
    " Not in use",
    " Not in use",
    " Not in use",
    " Generator Effect [kW]",
    "",
    "",
    "",
    "",
    "",
};

// Spreads NAMES, each blank-padded to 40 characters, into consecutive 40-word rows from ROW.
void spread(std::span<const std::string_view> NAMES, std::int32_t* ROW, int LPU, int& IERR) {
    std::vector<std::string> padded;
    for (std::string_view n : NAMES) {
        std::string s(n);
        // Pads a short name with blanks and would cut one longer than 40 characters, so no name
        // can run into the next row.
        s.resize(kNameLength, ' ');
        padded.push_back(std::move(s));
    }
    // The views are taken only once padded has stopped growing, since a push_back that reallocates
    // moves the strings they point into.
    std::vector<std::string_view> views(padded.begin(), padded.end());
    CH2INT(views.data(), ROW, kNameLength, static_cast<int>(views.size()), LPU, IERR);
}

// One descriptor: group GROUP with the names NAMES, answering MSG.
void describe(std::string_view ROUTINE, int GROUP, std::span<const std::string_view> NAMES,
              std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR) {
    const int nchan = static_cast<int>(NAMES.size());
    const std::string_view key = MSG.substr(0, 3);
    // Answered before ICERES or MPERES is touched, which is why Mk_MpEres may pass null for both.
    // Only three characters are compared, so "SIZE" and "INIT" match.
    if (key == "SIZ") {
        NCOUNT = nchan;
        return;
    }
    // For "INI", NCOUNT is an input: the width the caller reserved. It must equal the number of
    // names, or the rows would spill into the next group or leave a gap.
    if (key != "INI" || NCOUNT != nchan) {
        IERR = -1;
        return;
    }
    int ierr = 0;
    // MPERES holds 1-based channel numbers, hence the -1: a group starting at channel 60 is
    // written from word 40 * 59 = 2360.
    spread(NAMES, ICERES + std::int64_t{kNameLength} * (MPERES[GROUP - 1] - 1), LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        std::int32_t unit = LPU;
        TRCSTR(&unit, -1, "*** ERROR IN " + std::string(ROUTINE) + " ***", "Store");
    }
}

// The caller-facing failure line of the name-table builders.
void builder_failed(std::string_view ROUTINE, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, " * ERROR   IN ROUTINE " + std::string(ROUTINE) + " *");
    // Lowers the caller's word instead of setting it, so repeated failures counted from 0 stay
    // negative and cannot cancel out.
    --IERR;
}

using Descriptor = void (*)(std::int32_t*, const std::int32_t*, std::string_view, int&, int, int&);
// The descriptors of groups 2 to 6, in group order.
constexpr std::array<Descriptor, 5> kDescriptors = {LOA_2001, DMP_2001, CTR_2001, LOA_3002, ICEres_Zer};

// Group 1 plus the five entries of kDescriptors; group g is found there at index g - 2, so the two
// must change together.
constexpr int kGroups = 6;

} // namespace

// The group number given here must agree with the routine's place in kDescriptors: Mk_ICERES
// selects by that place, but describe finds the rows by this number.
void LOA_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR) {
    describe("LOA_2001", 2, kRotorNames, ICERES, MPERES, MSG, NCOUNT, LPU, IERR);
}
void DMP_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR) {
    describe("DMP_2001", 3, kDamperNames, ICERES, MPERES, MSG, NCOUNT, LPU, IERR);
}
void CTR_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR) {
    describe("CTR_2001", 4, kControlNames, ICERES, MPERES, MSG, NCOUNT, LPU, IERR);
}
void LOA_3002(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR) {
    describe("LOA_3002", 5, kIceNames, ICERES, MPERES, MSG, NCOUNT, LPU, IERR);
}
void ICEres_Zer(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
                int& IERR) {
    describe("ICEres_Zer", 6, kDentNames, ICERES, MPERES, MSG, NCOUNT, LPU, IERR);
}

// Fills MPERES[0..6], one more entry than there are groups. With 23 base results and only group 2
// switched on, the starts are 1, 24, 60, 60, 60, 60, 60, and NTOTAL must be 59.
void Mk_MpEres(std::int32_t* MPERES, int NGROUP, const std::int32_t* NSIZE, int NTOTAL, int LPU, int& IERR) {
    std::int32_t unit = LPU;
    if (NGROUP < kGroups) {
        IERR = -1;
        TRCSTR(&unit, -1, "*** ERROR IN Mk_MpEres ***", "Store");
        return;
    }
    MPERES[0] = 1;
    MPERES[1] = std::max(NSIZE[0], 0) + 1;
    for (int g = 2; g <= kGroups; ++g) {
        int size = 0;
        // For groups 2 to 6 NSIZE is just a switch; the width comes from the descriptor. A group
        // switched off gets width 0, so its start equals the next one's.
        if (NSIZE[g - 1] >= 1) {
            int ierr = 0; // a failed size query leaves 0: the check of the total below catches it
            kDescriptors[static_cast<std::size_t>(g - 2)](nullptr, nullptr, "SIZE", size, LPU, ierr);
        }
        MPERES[g] = MPERES[g - 1] + size;
    }
    // The last entry is one past the final channel, so it must match the total the caller booked
    // for.
    if (MPERES[kGroups] == NTOTAL + 1) return;
    IERR = -1;
    TRCSTR(&unit, -1, "*** ERROR IN Mk_MpEres ***", "Store");
}

// Needs the starts from Mk_MpEres and room for NTOTAL rows. MELRES receives each channel's number
// within its own group, so counting restarts at 1 with every group.
void Mk_ICERES(std::int32_t* MELRES, int NTOTAL, std::int32_t* ICERES, const std::int32_t* MPERES, int NGROUP,
               int LPU, int& IERR) {
    if (NGROUP < kGroups) return builder_failed("Mk_ICERES", LPU, IERR);
    std::fill(ICERES, ICERES + std::int64_t{kNameLength} * std::max(NTOTAL, 0), 0);
    int ierr = 0;
    for (int b = 1; b <= MPERES[1] - MPERES[0]; ++b) {
        MELRES[b - 1] = b;
        Result_Text(ICERES + std::int64_t{kNameLength} * (b - 1), b, LPU, ierr);
    }
    for (int g = 2; g <= kGroups && ierr == 0; ++g) {
        int n = MPERES[g] - MPERES[g - 1];
        if (n <= 0) continue;
        // With a group start of 24, k = 1 lands on index 23, the zero-based place of channel 24.
        for (int k = 1; k <= n; ++k) MELRES[MPERES[g - 1] + k - 2] = k;
        // n is passed as the reserved width, which the descriptor compares with its own count. The
        // first group to fail ends the loop, leaving later rows zero.
        kDescriptors[static_cast<std::size_t>(g - 2)](ICERES, MPERES, "INIT", n, LPU, ierr);
    }
    if (ierr != 0) builder_failed("Mk_ICERES", LPU, IERR);
}

void Mk_ICNRES(std::int32_t* MNPRES, int N, std::int32_t* ICNRES, int LPU, int& IERR) {
    std::fill(ICNRES, ICNRES + std::int64_t{kNameLength} * std::max(N, 0), 0);
    int ierr = 0;
    // The loop goes on after a failure: N = 25 makes Result_Text report 24 and 25 separately, yet
    // the caller's IERR drops only by one.
    for (int i = 1; i <= N; ++i) {
        MNPRES[i - 1] = i;
        Result_Text(ICNRES + std::int64_t{kNameLength} * (i - 1), i, LPU, ierr);
    }
    if (ierr != 0) builder_failed("Mk_ICNRES", LPU, IERR);
}

// Q counts from 1 to 23; outside that range ROW is left untouched.
void Result_Text(std::int32_t* ROW, int Q, int LPU, int& IERR) {
    int ierr = 0;
    if (Q >= 1 && Q <= static_cast<int>(std::size(kBaseNames)))
        spread(std::span<const std::string_view>(&kBaseNames[Q - 1], 1), ROW, LPU, ierr);
    else
        ierr = -1;
    if (ierr != 0) builder_failed("Result_Text", LPU, IERR);
}

void Mk_ICIRES(int N, std::int32_t* ICIRES, int LPU, int& IERR) {
    // the table has ten slots: more names than that would read past it
    int ierr = N > static_cast<int>(std::size(kIntegrationNames)) ? -1 : 0;
    // N of 0 or less writes nothing and is no error. Unlike the other tables, ICIRES is not zeroed
    // first; unnamed slots come out as blank rows.
    if (ierr == 0 && N > 0)
        spread(std::span<const std::string_view>(kIntegrationNames, N), ICIRES, LPU, ierr);
    if (ierr != 0) builder_failed("Mk_ICIRES", LPU, IERR);
}

} // namespace zerin
