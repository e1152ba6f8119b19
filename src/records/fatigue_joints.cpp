/*
 * Reads the fatigue joints, builds their tables in a work array of their own and processes them
 * one by one. a_Pro_Fatigue books the scratch array TSCRA and collects the model's arrays;
 * Pro_Fatigue checks the records, then sizes, books and fills the joint tables inside that scratch
 * space; ProFat_01 takes each joint through a chain of routines from the service table. Sizing
 * must precede booking, and table pointers must be fetched again after each booking. The first
 * joint that fails ends the run.
 */
#include "records/fatigue_joints.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/model_phase.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// Holds the name of each array that Pro_Fatigue books in the joint work space; a new booking there
// needs its name here.
constexpr std::string_view kFatigueNames[kFatigueArrays] = {
    "",       "",       "",     "",       "",      "", "", "", "", "", "MSTRU", "MJNTDA", "MJCD",
    "MPMJCD", "MPTJPD", "TJPD", "MPTJCR", "MSCRA", "", "", "", "", "", "",      ""};

void record_fault(int LPU, const std::string& DETAIL, int& IERR) {
    error_in(LPU, "Pro_Fatigue");
    quoted_read_error(LPU, "FATIGUE", {DETAIL});
    IERR = -1;
}

// Lines on the listing and on the screen.
void both(int LPU, const std::string& LINE) {
    unit_write(LPU, LINE);
    unit_write(LUNITS.LTO, LINE);
}

} // namespace

// Handles joint I, counted from 1, in one of two ways: two members in line go straight to
// ProFat_04, other joints first pass the chord check and the brace geometry steps. Each service
// reports through the local e, and a nonzero e becomes IERR = -1. The ProFat_01 error line is
// written only for faults found here, not for those of a service.
void ProFat_01(int I, FatigueTables& T, const FatigueModel& FM, const ModelPhaseServices& SERVICES, int LPU,
               int& IERR) {
    auto own_fault = [&] {
        error_in(LPU, "ProFat_01");
        IERR = -1;
    };
    const int node = T.MJNTDA[I - 1];
    // MPTJPD holds positions counted from 1, while TJPD is a plain pointer, hence the - 1. The
    // same shift applies to MPMJCD and MJCD below.
    const double* rec = T.TJPD + T.MPTJPD[I - 1] - 1;
    int dropped = 0, e = 0;
    if (T.MSCRA[node - 1] == 2 && rec[0] == 2.0) {
        // two members in line: both are the joint's braces, in the node's list order
        const std::int32_t* at = FM.MELNP + std::int64_t{FM.MXELNP} * (node - 1);
        int k = 0;
        // Connections of all joints lie in one list, so those of other joints are skipped by their
        // first word. Stopping at k = 2 keeps the read within the node's two members.
        for (int c = 1; c <= T.NCONNECT && k < 2; ++c) {
            std::int32_t* con = T.MJCD + T.MPMJCD[c - 1] - 1;
            if (con[0] != I) continue;
            con[1] = node;
            con[2] = at[k++];
        }
        ZERIN_SERVICE(SERVICES, ProFat_04)(I, T, FM, 0.0f, dropped, LPU, e);
        if (e != 0) IERR = -1;
        return;
    }
    ZERIN_SERVICE(SERVICES, ProFat_02)(I, T, FM, 0.0f, dropped, LPU, e);
    if (e != 0) return (void)(IERR = -1);
    // the chord must be a tube: its cross-section's type code 1
    const int chord = T.MJNTDA[T.NJ + I - 1];
    // A joint without a chord (value below 1) skips the type check.
    if (chord >= 1) {
        const int geo = FM.MELGEO[chord - 1];
        // The section index is tested first, since a value below 1 would read before the start of
        // MGETYP.
        if (geo < 1 || FM.MGETYP[geo - 1] != 1) {
            unit_write(LPU, " Elem" + ed::I(chord, 10) + " is of Illegal Type. ");
            return own_fault();
        }
    }
    ZERIN_SERVICE(SERVICES, CSHTOP)(I, T, FM, 0.0f, dropped, LPU, e);
    if (e == 0) ZERIN_SERVICE(SERVICES, ProFat_CooShe)(I, T, FM, 0.17f, dropped, LPU, e);
    if (e != 0) return (void)(IERR = -1);
    if (dropped > 0) {
        const int ext = FM.MNPEX[node - 1];
        unit_write(LUNITS.LTO,
                   " *** Warning! " + ed::I(dropped, 3) + " Brace(s) removed from Joint:" + ed::I(ext, 10));
        double* own = T.TJPD + T.MPTJPD[I - 1] - 1;
        // The remaining count is worked out before the tables are rebuilt, from the joint's second
        // word. Three braces with one dropped leave 2; two with two dropped leave 0, which is a
        // fault.
        const int left = static_cast<int>(own[1]) - dropped;
        if (left < 1) {
            unit_write(LUNITS.LTO, " *** Error!    All Braces Removed for  Joint:" + ed::I(ext, 10));
            return own_fault();
        }
        // The member count is lowered before JNT_MkMps02 is called, so the rebuild gets the
        // reduced number.
        T.MSCRA[node - 1] -= dropped;
        // The second pass has a counter of its own, so dropped still holds the first pass's number
        // when ProFat_04 receives it.
        int none = 0;
        ZERIN_SERVICE(SERVICES, JNT_MkMps02)(I, T, FM, 0.0f, none, LPU, e);
        if (e != 0) return (void)(IERR = -1);
        own = T.TJPD + T.MPTJPD[I - 1] - 1; // the maps were rebuilt
        own[1] = left;
        ZERIN_SERVICE(SERVICES, CSHTOP)(I, T, FM, 0.0f, none, LPU, e);
        if (e == 0) ZERIN_SERVICE(SERVICES, COOSHE)(I, T, FM, 0.1f, none, LPU, e);
        if (e != 0) return (void)(IERR = -1);
    }
    ZERIN_SERVICE(SERVICES, ProFat_04)(I, T, FM, 0.0f, dropped, LPU, e);
    if (e != 0) IERR = -1;
}

// Works in two stages: the records are turned into a checked list of joint nodes in MFATNP, then
// the work space IWJ of NWJ integer words is opened and the tables are built from that list.
// NFATNP returns the number of joints accepted, and MXFAT is the room in MFATNP.
void Pro_Fatigue(const RecordStore& S, Ref1<const std::int32_t> MNELNP, Ref1<std::int32_t> MFATNP, int MXFAT,
                 int& NFATNP, std::int32_t* IWJ, int NWJ, const FatigueModel& FM,
                 const ModelPhaseServices& SERVICES, int LPU, int& IERR) {
    const int start = IERR;
    NFATNP = 0;
    int param = 0;
    {
        RecordCursor c(S, "FATIGUE", LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 1) return record_fault(LPU, "   Value no  1, the joint parameter, is missing", IERR);
            param = c.integer(1);
            const int type = c.integer(2);
            if (IERR != start) return;
            // A record with a single value sets only the joint parameter.
            if (n < 2) continue;
            if (type != 1 && type != 4)
                return record_fault(LPU, value_line("   Illegal Input Format Type             : ", type),
                                    IERR);
            // Type 4 names no joints here, but its parameter has been taken over already.
            if (type == 4) continue;
            for (int v = 3; v <= n; ++v) {
                const int ext = c.integer(v);
                if (IERR != start) return;
                const int node = find_external(ext, FM.MNPEX, FM.NNP);
                if (node < 1)
                    return record_fault(LPU, value_line("   Illegal external node    number       : ", ext),
                                        IERR);
                // The list covers all earlier records too, so a joint repeated in a later record
                // is refused as well.
                const std::int32_t* listed = view_head(MFATNP, NFATNP);
                if (std::find(listed, listed + NFATNP, node) != listed + NFATNP)
                    return record_fault(LPU, value_line("   Doubly defined Joint                  : ", ext),
                                        IERR);
                // a joint is where members meet: a node of one member has no brace to follow
                if (MNELNP(node) < 2)
                    return record_fault(LPU, value_line("   Joint node with less than two members : ", ext),
                                        IERR);
                ZERIN_REQUIRE(NFATNP < MXFAT, "more fatigue joints than counted");
                MFATNP(++NFATNP) = node;
            }
        }
    }
    // Without joints the work space is not opened and IERR stays as it is.
    if (NFATNP == 0) return;
    // The joint work space books inside the phase's scratch array: the model's arrays stay where they
    // are, but every booking ends the views' generation, so the element counts and the joint nodes
    // are read through their addresses from here on.
    const std::int32_t* counts = view_head(MNELNP, FM.NNP);
    const std::int32_t* joints = view_head(MFATNP, NFATNP);

    // -- the joint work space and its tables --
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "Pro_Fatigue");
        IERR = -1;
    };
    auto book = [&](std::string_view NAME, std::int64_t LEN, std::string_view CLS, std::string_view TYPE) {
        book_zeroed(IWJ, NAME, LEN, CLS, TYPE, LPU, e);
    };
    // Opening and booking share e, so a failure in any of them is caught by the one test below.
    AROPEN(IWJ, NWJ, kFatigueNames, 8, kFatigueArrays, 0, LPU, e);
    book("MSTRU", 100, "CTRL", "IN");
    book("MJNTDA", 5LL * NFATNP, "STRU", "IN");
    if (e != 0) return fail();
    STROPN(ar_ref<std::int32_t>(IWJ, nullptr, "MSTRU"), 100, 1, 1, LPU, e);
    {
        const Ref1<std::int32_t> mjntda = ar_ref<std::int32_t>(IWJ, nullptr, "MJNTDA");
        // The first of the five columns gets the node, the fifth -4. With three joints the nodes
        // are at 1 to 3 and the -4 entries at 13 to 15.
        for (int j = 1; j <= NFATNP; ++j) {
            mjntda(j) = joints[j - 1];
            mjntda(4LL * NFATNP + j) = -4;
        }
    }
    int nconn = 0, nwmjcd = 0, nwtjpd = 0, ltjcr = 0;
    // The lengths of the connection and joint tables come from this call, so they can be booked
    // only after it.
    ZERIN_SERVICE(SERVICES, JNT_Size)
    (NFATNP, FM.NNP, counts, view_head(ar_ref<std::int32_t>(IWJ, nullptr, "MJNTDA"), 5LL * NFATNP), nconn,
     nwmjcd, nwtjpd, ltjcr, LPU, e);
    if (e != 0) return fail();
    book("MJCD", nwmjcd, "STRU", "IN");
    // One entry more than there are items, so the last item's range has an end position too.
    book("MPMJCD", nconn + 1, "STRU", "IN");
    book("MPTJPD", NFATNP + 1, "STRU", "IN");
    book("TJPD", nwtjpd, "STRU", "RE");
    book("MPTJCR", nconn + 1, "STRU", "IN");
    if (e == 0) {
        const Ref1<std::int32_t> stru = ar_ref<std::int32_t>(IWJ, nullptr, "MSTRU");
        PTSTRU(stru, key::nConnect, nconn, LPU, e);
        PTSTRU(stru, key::NwMJCD, nwmjcd, LPU, e);
        PTSTRU(stru, key::NwTJPD, nwtjpd, LPU, e);
    }
    if (e != 0) return fail();
    // The same memory seen as reals, needed for TJPD, the one real table among the integer ones.
    double* rwj = reinterpret_cast<double*>(IWJ);
    // the joint routines take the tables as pointers to the words booked for them
    auto tables = [&] {
        // Collects fresh addresses on each call, because a booking ends the earlier views. MSCRA
        // is null until it has been booked.
        FatigueTables t;
        t.NJ = NFATNP;
        t.NCONNECT = nconn;
        t.MJNTDA = view_head(ar_ref<std::int32_t>(IWJ, nullptr, "MJNTDA"), 5LL * NFATNP);
        t.MJCD = view_head(ar_opt<std::int32_t>(IWJ, nullptr, "MJCD"), nwmjcd);
        t.MPMJCD = view_head(ar_ref<std::int32_t>(IWJ, nullptr, "MPMJCD"), nconn + 1LL);
        t.MPTJPD = view_head(ar_ref<std::int32_t>(IWJ, nullptr, "MPTJPD"), NFATNP + 1LL);
        t.TJPD = view_head(ar_opt<double>(IWJ, rwj, "TJPD"), nwtjpd);
        const Ref1<std::int32_t> mscra = ar_opt<std::int32_t>(IWJ, nullptr, "MSCRA");
        t.MSCRA = mscra ? view_head(mscra, FM.NNP) : nullptr;
        return t;
    };
    FatigueTables t = tables();
    ZERIN_SERVICE(SERVICES, JNT_MkMPs)
    (NFATNP, FM.NNP, counts, t.MJNTDA, nconn, nwmjcd, nwtjpd, t.MJCD, t.MPMJCD, t.MPTJPD, t.TJPD, LPU, e);
    if (e != 0) return fail();
    // This replaces the -4 in the fifth column, which stays in place while the tables are sized
    // and filled.
    for (int j = 1; j <= NFATNP; ++j) t.MJNTDA[4LL * NFATNP + j - 1] = param; // the last record's parameter
    book("MSCRA", FM.NNP, "SKIP", "IN");
    if (e != 0) return fail();
    t = tables();
    // ProFat_01 lowers these counts when braces are dropped, so it works on a copy and the model's
    // own member counts stay unchanged.
    std::copy_n(counts, FM.NNP, t.MSCRA);
    for (int j = 1; j <= NFATNP; ++j) {
        // Each joint starts with a clear flag of its own, so the message below names the joint
        // that failed.
        int je = 0;
        ProFat_01(j, t, FM, SERVICES, LPU, je);
        if (je != 0) {
            const std::string ext = ed::I(FM.MNPEX[joints[j - 1] - 1], 10);
            both(LPU, "   Error return from ProFat_01");
            both(LPU, "   Processing Joint No                   : " + ext);
            error_in(LPU, "Pro_Fatigue");
            IERR = -1;
            return;
        }
    }
    // The connection count is stored again because the joint routines get the tables by reference
    // and can change it.
    PTSTRU(ar_ref<std::int32_t>(IWJ, nullptr, "MSTRU"), key::nConnect, t.NCONNECT, LPU, e);
    // Only the copied counts are released; the other joint tables remain booked.
    ARFREE(IWJ, "MSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
}

namespace {

// Step 60, first part: the fatigue joints in a joint work space inside TSCRA, which stays booked
// for the dynamic-result channels.
void a_Pro_Fatigue(ModelPhase& M) {
    const int counted = M.geti(key::NFATNP);
    if (counted < 1) return;
    const int nnp = M.geti(key::NNP);
    if (!M.book("TSCRA", 1000LL * nnp + 100000, "SKIP", "RE")) return;
    // All five arrays must be found, whichever set of connectivity is used below.
    for (const char* name : {"MFATNP", "MNPC_0", "MPMNPC_0", "MNELNP_0", "MELNP_0"})
        if (!M.lookup(name)) return;
    // the fatigue records see the connectivity as it was before the joint and shell expansion
    const bool before = M.NSHELL + M.NJOINT > 0;
    FatigueModel fm;
    fm.NNP = nnp;
    fm.NEL = M.geti(key::NEL);
    fm.NGE = M.geti(key::NGE);
    fm.MXELNP = SIZCTL.MXELNP;
    fm.MXGEPR = MAXDIM.MXGEPR;
    fm.MXMAPR = MAXDIM.MXMAPR;
    fm.NGAPS = M.geti(key::nGapSpec);
    // the joint routines take the model as pointers and read it at any node, element, section or
    // material: each array is handed over whole
    fm.MELEX = M.ints_all("MELEX");
    fm.MNPEX = M.ints_all("MNPEX");
    fm.MNPC = M.ints_all(before ? "MNPC_0" : "MNPC");
    fm.MPMNPC = M.ints_all(before ? "MPMNPC_0" : "MPMNPC");
    fm.MELNP = M.ints_all(before ? "MELNP_0" : "MELNP");
    fm.MELTYP = M.ints_all("MELTYP");
    fm.MELECC = M.ints_all("MELECC");
    fm.MELGEO = M.ints_all("MELGEO");
    fm.MGETYP = M.ints_all("MGETYP");
    fm.MELMAT = M.ints_all("MELMAT");
    fm.MELLOC = M.ints_all("MELLOC");
    fm.MJNGAP = M.ints_all_opt("MJNGAP");
    fm.TCOORD = M.reals_all("TCOORD");
    fm.ECC = M.reals_all("ECC");
    fm.TCRGEO = M.reals_all("TCRGEO");
    fm.TMAPA = M.reals_all("TMAPA");
    fm.ZLOC = M.reals_all("ZLOC");
    // the real scratch TSCRA as the integer words of the joints' work array
    const std::int64_t reals = std::min<std::int64_t>(1000LL * nnp + 100000, 1000000000);
    const Ref1<std::int32_t> words = M.reals("TSCRA").as<std::int32_t>(reals);
    int nfatnp = 0;
    Pro_Fatigue(M.store(), M.ints(before ? "MNELNP_0" : "MNELNP"), M.ints("MFATNP"), counted, nfatnp,
                view_head(words, 2 * reals), static_cast<int>(2 * reals), fm, *M.SERVICES, M.LPU, M.IERR);
    // The counted number is replaced by the number of joints accepted, and only after a run
    // without fault.
    if (M.IERR == 0) M.puti(key::NFATNP, nfatnp);
}

} // namespace

std::vector<InpproService> fatigue_joint_routines() {
    return {{"Pro_Fatigue", a_Pro_Fatigue}};
}

} // namespace zerin
