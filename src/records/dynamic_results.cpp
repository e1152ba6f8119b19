/*
 * Sets up the recording of time series in a dynamic analysis: which quantities are followed, the
 * work space that buffers them and the .dyn file. The adapter at the end counts the time steps and
 * hands ProDynRes3 the model's arrays and one block of reals, in which ProDynRes3 opens a work
 * space of its own. ProDynRes4 first appends channels for the fatigue joints' connections, then
 * ProDynRes2 has DynRes_Read append those of the DYNRES_N, DYNRES_E and DYNRES_G records, opens
 * the file and stores the tables in it. Both fill the same pair of arrays, MPDYNR (pointers) and
 * MDYNR (words), so the channel count has to pass from one to the next.
 */
#include "records/dynamic_results.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// The channel list being filled: every append checks the booking first.
struct Channels {
    // Limits on the number of channels and on the total words of all their records; add refuses a
    // record that would pass either.
    int booked, nwords;
    // One-based start of each record in words, with one entry more than there are channels:
    // mp[count] is where the next record goes, so mp[0] must be 1 before the first add.
    std::int32_t* mp;
    std::int32_t* words;
    // A reference to the caller's counter, so a channel appended by another routine through the
    // same counter is seen by the next add.
    int& count;
    int LPU;
    int& IERR;

    // Appends one record and moves the end pointer. With mp[0] = 1, a first record of 5 words
    // fills words[0] to words[4] and sets mp[1] = 6; a following one of 6 words sets mp[2] = 12.
    // On a full list nothing is written, IERR becomes -1 and the caller has to stop.
    bool add(std::initializer_list<std::int32_t> W) {
        const std::int64_t at = mp[count];
        if (count >= booked || at - 1 + static_cast<std::int64_t>(W.size()) > nwords) {
            error_in(LPU, "ProDynRes2");
            IERR = -1;
            return false;
        }
        std::int64_t k = at - 1;
        for (std::int32_t w : W) words[k++] = w;
        mp[++count] = static_cast<std::int32_t>(k + 1);
        return true;
    }
};

// Positions 1 to 10 belong to the data-management layer; the arrays are numbered from 11 on.
constexpr std::string_view kNames[kDynResArrays] = {
    "",       "",       "",       "",       "",       "",      "",       "",       "",       "",
    "MSTRU",  "MPDYNR", "MDYNR",  "ICDYNR", "DYNRES", "MELEX", "MNPEX",  "MNPC",   "MPMNPC", "ICTEXT",
    "MELGEO", "MGETYP", "TCRGEO", "TGEPA",  "TCOORD", "MJCD",  "MPMJCD", "MPTJPD", "TJPD",   "MSCRA"};

void dynres_fault(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, "ProDynRes2");
    read_error(LPU, KEYWORD, DETAILS);
    IERR = -1;
}

// Rounds down to one leading unit of 1000, 100 or 10, the largest that F exceeds: 7936 gives 7000,
// 157 gives 100, 57 gives 50. Values up to 10 are kept, so a positive F never becomes 0.
int round_down(int F) {
    for (int step : {1000, 100, 10})
        if (F > step) return F / step * step;
    return F;
}

} // namespace

// Sums time over increment for each row of 10 reals in CTRLOA, the time in the first word and the
// increment in the second. Rows of 2.0 by 0.01 and 1.0 by 0.005 give 200 + 200 = 400 steps.
int CNTSTP(const double* CTRLOA, int NROW) {
    int steps = 0;
    for (int b = 0; b < NROW; ++b) {
        const double T = CTRLOA[10LL * b];
        // The first row without a positive time ends the table; written as a negated test so that
        // a NaN ends it too.
        if (!(T >= 1e-20)) break;
        const double D = CTRLOA[10LL * b + 1];
        // A zero or negative increment also lands here. It aborts the run instead of returning an
        // error flag, as the quotient below would be meaningless.
        if (D < 1e-35) {
            unit_write(LUNITS.LTO, " *** Too Small time Increment: " + ed::E(D, 14, 6, 0, 1));
            throw RunAbort(1, "too small time increment");
        }
        // Rounded to the nearest integer because the quotient may fall just short: 0.3 / 0.1 is
        // slightly below 3 in double precision, and truncation would lose a step.
        steps += nint_code(T / D);
    }
    return steps;
}

// Steps each channel can buffer: 4 NGE MXGEPR words are set aside, 80 percent of the rest is
// shared among NDYNRES + 1 series, and the share is rounded down. W = 100000, NGE = 10, MXGEPR =
// 20 and 9 channels give 99200, then 79360, then 7936 and finally 7000. The result is 0 when no
// step fits, which the caller must refuse.
int DynRes_Pack(std::int64_t W, int NGE, int MXGEPR, int NDYNRES) {
    const std::int64_t F = 8 * (W - 4LL * NGE * MXGEPR) / 10 / (NDYNRES + 1);
    if (F < 1) return static_cast<int>(std::max<std::int64_t>(F, 0));
    // The share is formed in 64 bits and capped before the cast, so that a very large work space
    // cannot overflow an int.
    return round_down(static_cast<int>(std::min<std::int64_t>(F, 2000000000)));
}

// Appends one channel per record, all node records first, then the element records, then the
// global ones, whatever their order in the input. The first word of a channel tells its group (1
// node, 2 element, 3 global) and the second its type J. The first fault ends the reading, with the
// channels appended so far left in the list.
void DynRes_Read(const RecordStore& S, int NNP, const std::int32_t* MNPEX, int NEL, const std::int32_t* MELEX,
                 const std::int32_t* MELTYP, int NBOOKED, int NWMDYNR, std::int32_t* MPDYNR,
                 std::int32_t* MDYNR, int& COUNT, int& NODYNVIZ, const ModelPhaseServices& SERVICES, int LPU,
                 int& IERR) {
    // The cursors report an unreadable number through IERR, so each check after a read compares
    // with the value on entry, not with zero.
    const int start = IERR;
    NODYNVIZ = 0;
    // With channels already in the list the pointer array is in use, and its last pointer tells
    // where to go on.
    if (COUNT == 0) MPDYNR[0] = 1;
    Channels ch{NBOOKED, NWMDYNR, MPDYNR, MDYNR, COUNT, LPU, IERR};
    auto too_few = [&](std::string_view KW, int n) {
        dynres_fault(LPU, KW, {value_line("   Too few parameters given      : ", n)}, IERR);
    };
    // internal number of EXT in MEX, or 0 after the fault's lines
    auto find = [&](std::string_view KW, int EXT, const std::int32_t* MEX, int N) {
        // The comma expression writes the fault and then yields 0, the value the callers test for.
        // A number below 1 gets its own message and is not searched for.
        if (EXT < 1)
            return dynres_fault(LPU, KW, {value_line("   Illegal       ID number : ", EXT)}, IERR), 0;
        const int k = find_external(EXT, MEX, N);
        if (k < 1) dynres_fault(LPU, KW, {value_line("   Nonexisiting       ID number : ", EXT)}, IERR);
        return k;
    };
    auto illegal = [&](std::string_view KW, std::string_view TEXT, int V) {
        dynres_fault(LPU, KW, {value_line(TEXT, V)}, IERR);
    };
    constexpr std::string_view kType = "   Illegal Type                : ";
    constexpr std::string_view kDof = "   Illegal Degree of Freedom   : ";
    {
        RecordCursor c(S, "DYNRES_N", LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 3) return too_few("DYNRES_N", n);
            const int J = c.integer(1), ext = c.integer(2), dof = c.integer(3);
            const int ext2 = c.integer(4), v5 = c.integer(5);
            if (IERR != start) return;
            const int node = find("DYNRES_N", ext, MNPEX, NNP);
            if (node < 1) return;
            if (J < 1 || J > 4) return illegal("DYNRES_N", kType, J);
            if (dof < 1 || dof > 6) return illegal("DYNRES_N", kDof, dof);
            // Types 1 to 3 need one node and take 5 words; type 4 also names a second node and
            // takes 8, so its record needs at least 5 parameters.
            if (J != 4) {
                if (!ch.add({1, J, ext, node, dof})) return;
                continue;
            }
            if (n < 5) return too_few("DYNRES_N", n);
            const int node2 = find("DYNRES_N", ext2, MNPEX, NNP);
            if (node2 < 1) return;
            if (!ch.add({1, J, ext, node, dof, ext2, node2, v5})) return;
        }
    }
    {
        RecordCursor c(S, "DYNRES_E", LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 4) return too_few("DYNRES_E", n);
            const int J = c.integer(1);
            if (IERR != start) return;
            // Type 12 is handed over with the cursor still on the record and appends to the same
            // list through COUNT. This has to come before the checks below, which would refuse 12
            // as a type and read the other parameters as element, end and component.
            if (J == 12) {
                ZERIN_SERVICE(SERVICES, DynRes_Mult02)
                (c, MDYNR, MPDYNR, COUNT, NBOOKED, NWMDYNR, MELEX, NEL, LPU, IERR);
                if (IERR != start) return;
                continue;
            }
            const int ext = c.integer(2), end = c.integer(3), comp = c.integer(4), ref_ext = c.integer(5);
            if (IERR != start) return;
            const int e = find("DYNRES_E", ext, MELEX, NEL);
            if (e < 1) return;
            // an element channel is a displacement (1) or a force (2): the step writer has no other
            // quantity, so a type it cannot write is refused here rather than failing the first step
            if (J < 1 || J > 2) return illegal("DYNRES_E", kType, J);
            const int type = MELTYP[e - 1];
            // The highest end number allowed is the element's node count: 4 or 3 for shells, 2 for
            // every other type.
            const int ends = type == kQuadShellType ? 4 : type == kTriShellType ? 3 : 2;
            if (end < 1 || end > ends)
                return dynres_fault(LPU, "DYNRES_E",
                                    {value_line("   Illegal element End         : ", end),
                                     value_line("   Occurs for element          : ", ext)},
                                    IERR);
            if (comp < 1 || comp > 6) return illegal("DYNRES_E", kDof, comp);
            // Four parameters make a channel of 6 words; a fifth names a reference beam, which is
            // accepted for shell elements alone and adds its internal number as a seventh word.
            if (n < 5) {
                if (!ch.add({2, J, ext, e, end, comp})) return;
                continue;
            }
            const int ref = find_external(ref_ext, MELEX, NEL);
            if (ref < 1) return illegal("DYNRES_E", "   Nonexisiting       ID number : ", ref_ext);
            if (MELTYP[ref - 1] != kBeamType)
                return illegal("DYNRES_E", "   Reference element is not a beam : ", ref_ext);
            if (type != kQuadShellType && type != kTriShellType)
                return dynres_fault(LPU, "DYNRES_E",
                                    {"   Reference vector available for shell elem only!",
                                     value_line("   Occurs for element              : ", ext)},
                                    IERR);
            if (!ch.add({2, J, ext, e, end, comp, ref})) return;
        }
    }
    RecordCursor c(S, "DYNRES_G", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 1) return too_few("DYNRES_G", n);
        const int J = c.integer(1);
        if (IERR != start) return;
        // Type -1 is a switch, not a quantity: it sets NODYNVIZ and takes no channel, so the final
        // count can be below the number booked.
        if (J == -1) {
            NODYNVIZ = 1;
            continue;
        }
        if (J < 1 || J > 45) return illegal("DYNRES_G", kType, J);
        if (!ch.add({3, J})) return;
    }
}

// Appends three force channels, for components 1, 5 and 6, for each connection of the fatigue
// joints: 18 words each, so 4 connections take 12 channels and 72 words. MPDYNR must already hold
// the start pointer for COUNT.
void ProDynRes4(int NCONNECT, const std::int32_t* MPMJCD, const std::int32_t* MJCD, const std::int32_t* MELEX,
                const std::int32_t* MNPC, const std::int32_t* MPMNPC, int NBOOKED, int NWMDYNR,
                std::int32_t* MPDYNR, std::int32_t* MDYNR, int& COUNT, int LPU, int& IERR) {
    Channels ch{NBOOKED, NWMDYNR, MPDYNR, MDYNR, COUNT, LPU, IERR};
    for (int c = 1; c <= NCONNECT; ++c) {
        // MPMJCD holds one-based starts into MJCD; the second and third words of the record are
        // the node and the element, both as internal numbers.
        const std::int32_t* rec = MJCD + MPMJCD[c - 1] - 1;
        const int node = rec[1], e = rec[2];
        // The channel needs the element's local end, so the node is looked up in the element's own
        // connectivity. MNPC and MPMNPC must therefore belong to the numbering the joints were
        // built with.
        const int end = LOCPTR(e, node, MNPC, MPMNPC);
        for (int comp : {1, 5, 6})
            if (!ch.add({2, 2, MELEX[e - 1], e, end, comp})) return;
    }
}

const std::string_view* dynres_array_names() {
    return kNames;
}

// Reads the records behind the COUNT channels already present, then creates the file and stores
// the tables. IERR must be 0 on entry, as any other value after the reading counts as a fault.
void ProDynRes2(const RecordStore& S, const std::int32_t* ICRPRE, int NNP, int NEL, const std::int32_t* MNPEX,
                const std::int32_t* MELEX, const std::int32_t* MELTYP, std::int32_t* IWD, int MXDRST,
                int NDRPACK, int COUNT, int& NODYNVIZ, int LPUDYN, const ModelPhaseServices& SERVICES,
                int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IWD, nullptr, "MSTRU");
    // At this point nDynRes still holds the number of channels booked, the limit for the list; it
    // is overwritten below with the number actually filled, so it has to be read first.
    const int booked = GTSTRU(mstru, key::nDynRes, LPU, e);
    int count = COUNT;
    const Ref1<std::int32_t> mpdynr = ar_ref<std::int32_t>(IWD, nullptr, "MPDYNR");
    const Ref1<std::int32_t> mdynr = ar_ref<std::int32_t>(IWD, nullptr, "MDYNR");
    const int nwmdynr = ARSIZE(IWD, "MDYNR", LPU, e);
    DynRes_Read(S, NNP, MNPEX, NEL, MELEX, MELTYP, booked, nwmdynr, mpdynr.data(), mdynr.data(), count,
                NODYNVIZ, SERVICES, LPU, IERR);
    if (IERR != 0) return;
    auto fail_alone = [&] {
        error_in(LPU, "ProDynRes2");
        IERR = -1;
    };
    // the run prefix, trailing blanks removed, and the extension
    std::string name;
    INT2CH(name = std::string(256, ' '), ICRPRE, 256, LPU, e);
    name = std::string(name.substr(0, static_cast<std::size_t>(LENNBL(name)))) + ".dyn";
    // The true counts go into MSTRU before the ARSTOR calls, so that the stored control data
    // describe the channels that exist and not the booking.
    PTSTRU(mstru, key::nDynRes, count, LPU, e);
    PTSTRU(mstru, key::NNP, NNP, LPU, e);
    PTSTRU(mstru, key::NEL, NEL, LPU, e);
    if (e != 0) return fail_alone();
    // The integer division counts full buffers: 25000 steps at 7000 per buffer give 3, hence 125.
    // NDRPACK must be at least 1, which ProDynRes3 checks beforehand.
    INIRAF("NEW", name, MXDRST / NDRPACK + 122, LPUDYN, LPU, LPU, e);
    if (e != 0) return fail_alone();
    // The labels are made from the finished channel list and before the structure data are stored,
    // since ICDYNR is booked in that class.
    ZERIN_SERVICE(SERVICES, DynRes_Labels)
    (count, mpdynr.data(), mdynr.data(), ar_ref<std::int32_t>(IWD, nullptr, "ICDYNR").data(), LPU, e);
    if (e != 0) return fail_alone();
    double* rwd = reinterpret_cast<double*>(IWD);
    ARSTOR(IWD, rwd, "**Overwrite control data*", 0, LPUDYN, LPU, e);
    if (e == 0) ARSTOR(IWD, rwd, "**Store structure data **", 0, LPUDYN, LPU, e);
    if (e != 0) return fail_alone();
}

// Lays out the channel work space, fills it and opens the file. NDYNRES enters as the number of
// channels to book and leaves as the number found. The order is fixed: control arrays, then the
// series buffer sized from what is left, then copies of model arrays in the part held back.
void ProDynRes3(const RecordStore& S, const ChannelModel& M, const ChannelSpace& W, int& NDYNRES,
                int& NODYNVIZ, const ModelPhaseServices& SERVICES, int LPU, int& IERR) {
    const std::int32_t *ICRPRE = M.ICRPRE, *MNPEX = M.MNPEX, *MELEX = M.MELEX, *MNPC = M.MNPC,
                       *MPMNPC = M.MPMNPC, *MELTYP = M.MELTYP;
    std::int32_t *IWFAT = M.IWFAT, *IW = M.IW;
    const int NNP = M.NNP, NEL = M.NEL, NFATNP = M.NFATNP, NWRWDYNR = W.NWRWDYNR, NWMDYNR = W.NWMDYNR,
              MXDRST = W.MXDRST, LPUDYN = W.LPUDYN;
    double* RWDYNR = W.RWDYNR;
    // The block of reals is addressed as 32-bit integer words, so NWRWDYNR counts integers, two to
    // each real.
    std::int32_t* iwd = reinterpret_cast<std::int32_t*>(RWDYNR);
    int e = 0;
    auto dynres_fault = [&] {
        error_in(LPU, "ProDynRes3");
        IERR = -1;
    };
    auto book = [&](std::string_view NAME, std::int64_t LEN, std::string_view CLS, std::string_view TYPE) {
        book_zeroed(iwd, NAME, LEN, CLS, TYPE, LPU, e);
    };
    AROPEN(iwd, NWRWDYNR, kNames, 8, kDynResArrays, 0, LPU, e);
    const int booked = NDYNRES;
    book("MSTRU", 310, "CTRL", "IN");
    // One entry more than the channels, for the pointer behind the last record.
    book("MPDYNR", booked + 1, "STRU", "IN");
    book("MDYNR", NWMDYNR, "STRU", "IN");
    book("ICDYNR", 80LL * booked, "STRU", "IN");
    if (e != 0) return dynres_fault();
    int ie = 0;
    const int nge = GTSTRU(ar_ref<std::int32_t>(IW, nullptr, "MSTRU"), key::NGE, LPU, ie);
    // The free space is measured after the control arrays are booked and before DYNRES, because
    // the remainder that DynRes_Pack holds back must take the arrays copied in further down.
    const int ndrpack = DynRes_Pack(IWFREE(iwd), nge, MAXDIM.MXGEPR, booked);
    if (ndrpack < 1) {
        // the series buffer would hold no step: the file's record length would divide by zero
        error_in(LPU, "ProDynRes3");
        unit_write(LPU, value_line("   Work space too small for the series, steps per channel : ", ndrpack));
        IERR = -1;
        return;
    }
    book("DYNRES", std::int64_t{booked + 1} * ndrpack, "POST", "SP");
    if (e != 0) return dynres_fault();
    // The arrays are booked as zeros, and a zero start pointer would make the first append write
    // in front of MDYNR. DynRes_Read sets this pointer itself only while the count is 0, which is
    // too late for ProDynRes4.
    ar_ref<std::int32_t>(iwd, nullptr, "MPDYNR")(1) = 1;
    Ref1<std::int32_t> own = ar_ref<std::int32_t>(iwd, nullptr, "MSTRU");
    STROPN(own, 310, 1, 1, LPU, e);
    PTSTRU(own, key::MXDRST, MXDRST, LPU, e);
    PTSTRU(own, key::nDynRes, booked, LPU, e);
    PTSTRU(own, key::nDRpack, ndrpack, LPU, e);
    PTSTRU(own, key::nCol, 80, LPU, e);
    if (e != 0) return dynres_fault();
    // Looks the main structure record up at each use instead of keeping a view of it across calls
    // that work on the arrays.
    const auto main_stru = [&] { return ar_ref<std::int32_t>(IW, nullptr, "MSTRU"); };
    int count = 0; // the brace channels of the fatigue joints come first
    if (GTSTRU(main_stru(), key::nDynrMlt, LPU, ie) + NFATNP > 0) {
        for (std::string_view name :
             {"MELEX", "MNPEX", "MNPC", "MPMNPC", "ICTEXT", "MELGEO", "MGETYP", "TCRGEO", "TGEPA", "TCOORD"})
            if (e == 0) ARTRAN(IW, iwd, name, LPU, e);
        // Taken anew because arrays have been added to this work space since the previous view.
        own = ar_ref<std::int32_t>(iwd, nullptr, "MSTRU");
        PTSTRU(own, key::NGE, nge, LPU, e);
        PTSTRU(own, key::MXGEPR, MAXDIM.MXGEPR, LPU, e);
        for (const ValueKey name : {key::SurLev, key::CrestMax, key::WavPerMx})
            PTTSTR(own, name, GTTSTR(main_stru(), name, LPU, ie), LPU, e);
        // The joint tables come from the fatigue work array, which is a null pointer without
        // fatigue joints and must not be touched outside this branch.
        if (NFATNP > 0) {
            for (std::string_view name : {"MJCD", "MPMJCD", "MPTJPD", "TJPD"})
                if (e == 0) ARTRAN(IWFAT, iwd, name, LPU, e);
            Ref1<std::int32_t> fat_stru = ar_ref<std::int32_t>(IWFAT, nullptr, "MSTRU");
            const int nconnect = GTSTRU(fat_stru, key::nConnect, LPU, e);
            own = ar_ref<std::int32_t>(iwd, nullptr, "MSTRU");
            PTSTRU(own, key::nConnect, nconnect, LPU, e);
            if (e != 0) return dynres_fault();
            ProDynRes4(nconnect, ar_ref<std::int32_t>(iwd, nullptr, "MPMJCD").data(),
                       ar_ref<std::int32_t>(iwd, nullptr, "MJCD").data(), MELEX, MNPC, MPMNPC, booked,
                       NWMDYNR, ar_ref<std::int32_t>(iwd, nullptr, "MPDYNR").data(),
                       ar_ref<std::int32_t>(iwd, nullptr, "MDYNR").data(), count, LPU, e);
        }
        if (e != 0) return dynres_fault();
    }
    // Here e is 0, as ProDynRes2 requires, and count carries the number of brace channels so that
    // the record channels follow them.
    ProDynRes2(S, ICRPRE, NNP, NEL, MNPEX, MELEX, MELTYP, iwd, MXDRST, ndrpack, count, NODYNVIZ, LPUDYN,
               SERVICES, LPU, e);
    if (e != 0) return dynres_fault();
    NDYNRES = GTSTRU(ar_ref<std::int32_t>(iwd, nullptr, "MSTRU"), key::nDynRes, LPU, e);
}

namespace {

// Step 60, second part: the series length from the load control, then the channel work space and
// the file. The fatigue step has left its joint work space in TSCRA.
void a_ProDynRes3(ModelPhase& M) {
    // Without booked channels the step ends here: no work space is laid out and no file is
    // created.
    const int ndynres = M.geti(key::nDynRes);
    if (ndynres < 1) return;
    for (const char* name : {"MPDYNR", "MDYNR", "ICRPRE"})
        if (!M.lookup(name)) return;
    int mxdrst = CNTSTP(view_head(M.reals("CTRLOA"), 10LL * MAXDIM.MXLDS), MAXDIM.MXLDS);
    if (M.geti(key::NSI) > 0) mxdrst *= 10; // surface impacts are followed at ten times the rate
    M.puti(key::MXDRST, mxdrst);
    if (M.IERR != 0) return;
    const int nfatnp = M.geti(key::NFATNP);
    // the fatigue joints were built on the connectivity before the joint and shell expansion
    const bool before = nfatnp >= 1 && M.NSHELL + M.NJOINT > 0;
    const Ref1<std::int32_t> mnpc = M.ints(before ? "MNPC_0" : "MNPC");
    const Ref1<std::int32_t> mpmnpc = M.ints(before ? "MPMNPC_0" : "MPMNPC");
    // the fatigue joints' work array: the integer words of the real scratch TSCRA
    std::int32_t* iwfat =
        nfatnp >= 1 ? M.reals("TSCRA").as<std::int32_t>(ar_len(M.IW, "TSCRA")).data() : nullptr;
    // n goes in as the number booked and comes back as the number filled; it is written to the
    // model below only when the set-up succeeded.
    int n = ndynres, noviz = 0;
    // ProDynRes3 books in its own work space inside RWDYNR while it reads the model: the model's arrays
    // stay where they are but their views would end, so it takes them as pointers to what it reads
    const int nnp = M.geti(key::NNP), nel = M.geti(key::NEL), nwrwdynr = M.geti(key::NWRWDYNR);
    const ChannelModel model{.ICRPRE = view_head(M.ints("ICRPRE"), 256),
                             .NNP = nnp,
                             .NEL = nel,
                             .MNPEX = view_head(M.ints("MNPEX"), nnp),
                             .MELEX = view_head(M.ints("MELEX"), nel),
                             .MNPC = mnpc.data(),
                             .MPMNPC = mpmnpc.data(),
                             .MELTYP = view_head(M.ints("MELTYP"), nel),
                             .IWFAT = iwfat,
                             .NFATNP = nfatnp,
                             .IW = M.IW};
    // The length is doubled because the callee counts 32-bit words: 50000 reals are 100000 words.
    // The model's own value stays in reals.
    const ChannelSpace space{.RWDYNR = view_head(M.reals("RWDYNR"), nwrwdynr),
                             .NWRWDYNR = 2 * nwrwdynr,
                             .NWMDYNR = M.geti(key::NWMDYNR),
                             .MXDRST = mxdrst,
                             .LPUDYN = M.geti(key::LPUDYN)};
    ProDynRes3(M.store(), model, space, n, noviz, *M.SERVICES, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    M.puti(key::nDynRes, n);
    M.puti(key::NoDynViz, noviz);
}

} // namespace

std::vector<InpproService> dynamic_result_routines() {
    return {{"ProDynRes3", a_ProDynRes3}};
}

} // namespace zerin
