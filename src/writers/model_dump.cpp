/*
 * Writes the finite element model held in the work array to a ZEF text file that can be read in
 * again. Wri_Stru00 leads the dialogue: it replaces negative IDs, empties the load tables and
 * calls ZEFWRI, which checks the model, opens the file and calls the record writers in a fixed
 * order. DumpWork carries the work array, one scratch array and an error word that lookups and
 * writers share, so a single test covers several steps. The dump changes the model in place: IDs,
 * eccentricity references, the types of zero-length beams and the loads are not restored
 * afterwards.
 */
#include "writers/model_dump.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "model/sesam_common.hpp"
#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"
#include "records/hydro_completion.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/load_records.hpp"
#include "writers/node_element_records.hpp"
#include "writers/record_lines.hpp"
#include "writers/section_material_records.hpp"
#include "writers/system_mass_group_records.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {

namespace {

constexpr int kNwEcc = 9; // reals per eccentricity

using I32 = std::int32_t;

// Named values and arrays of the dump and the writer.
struct DumpWork {
    std::int32_t* IW;
    double* RW;
    int LPU;
    // Stays nonzero once set by a method below; ZEFWRI and Wri_Stru00 also hand it to the routines
    // they call as their error counter.
    int ierr = 0;

    // MSTRU is looked up anew at each call instead of being kept, so a booking in between cannot
    // leave an old address here.
    std::int32_t* mstru() { return ar_ref<I32>(IW, RW, "MSTRU").data(); }
    // The value is returned even after a failed lookup, so callers may read several values in a
    // row but must test ierr before relying on them.
    int get(std::string_view name) {
        int e = 0;
        const int v = GTSTRU(mstru(), name, LPU, e);
        if (e != 0) ierr = -1;
        return v;
    }
    void put(std::string_view name, int v) {
        int e = 0;
        PTSTRU(mstru(), name, v, LPU, e);
        if (e != 0) ierr = -1;
    }
    I32* i(const char* name) { return ar_ref<I32>(IW, RW, name).data(); }
    // The iopt and ropt forms are for arrays a model may lack; callers compare the result with
    // nullptr before use.
    I32* iopt(const char* name) { return ar_opt<I32>(IW, RW, name).data(); }
    double* r(const char* name) { return ar_ref<double>(IW, RW, name).data(); }
    double* ropt(const char* name) { return ar_opt<double>(IW, RW, name).data(); }
    // The scratch list MSCRA of LEN words (at least one), booked afresh.
    I32* scratch(std::int64_t len) {
        // The old list goes first, so pointers from an earlier call must not be used after this
        // one.
        release();
        int pos = 0, e = 0;
        // A length of 0 is raised to 1, so an empty model still gets a list and a null result
        // means failure only.
        const std::int64_t n = std::max<std::int64_t>(len, 1);
        // ARBOOK takes the length as an int; a larger one must be refused before the cast below
        // would cut it.
        if (n > std::numeric_limits<std::int32_t>::max()) {
            ierr = -1;
            return nullptr;
        }
        ARBOOK(IW, "MSCRA", pos, static_cast<int>(n), "SKIP", "IN", LPU, e);
        if (e != 0) {
            ierr = -1;
            return nullptr;
        }
        return i("MSCRA");
    }
    void release() {
        int e = 0;
        // Does nothing when the list is not booked, so the error paths may call it at any point.
        if (ar_info(IW, "MSCRA").pos > 0) ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
        if (e != 0) ierr = -1;
    }
};

// The file name prefix + "_" + TAIL from the prefix words of ICRPRE.
bool file_name(DumpWork& w, const char* TAIL, std::string& name) {
    return prefix_file(w.i("ICRPRE"), ar_len(w.IW, "ICRPRE"), "_" + std::string(TAIL), w.LPU, name);
}

// What the record writers have no record for: elements, sections and materials of other types,
// buoyancy bodies and wing profiles of other kinds. A dump without them would read back as another
// model, so each kind of such item is named with its count and the dump fails.
bool everything_writable(DumpWork& w) {
    // Collects what cannot be written from three tables, by element type, section type and
    // material type, and lists it all before answering, so that the user sees the whole extent in
    // one run.
    const int NEL = w.get(key::NEL), NGE = w.get(key::NGE), NMA = w.get(key::NMA),
              MXGEPR = w.get(key::MXGEPR);
    // -kBeamType marks a beam of zero length (below)
    static constexpr int kElem[] = {kBeamType,
                                    -kBeamType,
                                    kBeamSpringType,
                                    kBeamCurveSpringType,
                                    kSpringToGroundType,
                                    kNonlinearSpringToGroundType,
                                    kPlateType,
                                    kQuadShellType,
                                    kEightNodeShellType,
                                    kTriShellType,
                                    kSixNodeShellType,
                                    kSolidType,
                                    kGeneralMatrixType,
                                    kBuoyancyElementType,
                                    kBuoyancyElement4Type,
                                    9999};
    static constexpr int kSect[] = {1, 2, 3, 4, 10, 5, 11, 6};
    static constexpr int kMat[] = {10, 1, 5, 2, 3, 12};
    struct Missing {
        const char* what;
        int type, count;
    };
    std::vector<Missing> missing;
    auto count = [&](const char* what, int type) {
        // Labels are compared by address. That holds because each label comes from a single call
        // of count below; a second call with its own literal might open a separate entry for the
        // same type.
        for (Missing& m : missing)
            if (m.what == what && m.type == type) return (void)++m.count;
        missing.push_back({what, type, 1});
    };
    const I32* meltyp = w.i("MELTYP");
    for (int e = 1; e <= NEL; ++e)
        if (std::find(std::begin(kElem), std::end(kElem), meltyp[e - 1]) == std::end(kElem))
            count("Elements  ", meltyp[e - 1]);
    const I32* mgetyp = w.i("MGETYP");
    const double* tcrgeo = w.r("TCRGEO");
    for (int g = 1; g <= NGE; ++g) {
        const int t = mgetyp[g - 1];
        const double* row = tcrgeo + static_cast<std::int64_t>(g - 1) * MXGEPR;
        bool ok = std::find(std::begin(kSect), std::end(kSect), t) != std::end(kSect);
        // Types 11 and 6 are in the list above, but a property decides whether they can be
        // written: the first value of the row must round to 1 or 4 for type 11, the second to 1 or
        // 2 for type 6.
        if (t == 11) ok = nint_code(row[0]) == 1 || nint_code(row[0]) == 4;
        if (t == 6) ok = nint_code(row[1]) == 1 || nint_code(row[1]) == 2;
        if (!ok) count("Geometries", t);
    }
    const I32* matyp = w.i("MATYP");
    for (int m = 1; m <= NMA; ++m)
        if (std::find(std::begin(kMat), std::end(kMat), matyp[m - 1]) == std::end(kMat))
            count("Materials ", matyp[m - 1]);
    // the records that make the items of a type, where one record does: the user knows the records,
    // not the type codes
    struct Source {
        const char* what;
        int type;
        const char* records;
    };
    static constexpr Source kSources[] = {{"Elements  ", 45, "PILE"},     {"Elements  ", 301, "ICELOAD"},
                                          {"Materials ", 4, "API_SOIL"},  {"Materials ", 7, "AMATRIX"},
                                          {"Materials ", 8, "MSPUD"}};
    // One line per kind: three elements of type 45 give a single line with PILE in brackets and
    // the count 3. Here the labels are compared as text, since the table above has literals of its
    // own.
    for (const Missing& m : missing) {
        std::string from;
        for (const Source& s : kSources)
            if (std::string_view(s.what) == m.what && s.type == m.type) from = std::string(" (") + s.records + ")";
        unit_write(w.LPU, std::string("   ") + m.what + " of type" + ed::I(m.type, 8) + from +
                              " have no ZEF record, not written:" + ed::I(m.count, 8));
    }
    if (!missing.empty())
        unit_write(w.LPU, "   The dump writes the records of nodes, beams, springs, shells, sections, materials, masses"
                          " and groups only: the model above cannot be written");
    return missing.empty();
}

} // namespace

// Gives each negative entry the ID OFFSET plus its position; the old negative value plays no part.
// With OFFSET 1000 the list 5, -1, -2 becomes 5, 1002, 1003. A clash with a positive ID already in
// the list is not looked for here; CHK_Doubly_Def finds it later in ZEFWRI.
void RENNEG(std::int32_t* LIST, int N, std::int64_t OFFSET, int& COUNT, int LPU, int& IERR) {
    COUNT = 0;
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    // A first pass tests all new IDs before the second one stores them, so on an error the list is
    // unchanged and COUNT is 0. The sum is formed in 64 bits, where passing the 32-bit limit can
    // still be seen.
    for (int i = 1; i <= N; ++i)
        if (LIST[i - 1] < 0 && (OFFSET + i > top || OFFSET + i < 1)) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN RENNEG ***");
            unit_write(LPU, "   Offset plus position is no valid ID  :" + ed::I(OFFSET + i, 20));
            --IERR;
            return;
        }
    for (int i = 1; i <= N; ++i)
        if (LIST[i - 1] < 0) {
            LIST[i - 1] = static_cast<std::int32_t>(OFFSET + i);
            ++COUNT;
        }
}

// Looks for repeated IDs in seven lists and stops at the first list with a conflict, so a later
// list may hold another one that shows up only in the next run.
void CHK_Doubly_Def(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    DumpWork w{IW, RW, LPU};
    struct List {
        const char* array;
        const char* count;
        const char* label; // 8 characters
    };
    static constexpr List kLists[] = {{"MNPEX", "NNP", "Nodes   "},    {"MELEX", "NEL", "Elements"},
                                      {"MEXMAT", "NMA", "Material"},   {"MEXGEO", "NGE", "Geometry"},
                                      {"MEXECC", "NECC", "Eccentr."},  {"MEXLOC", "NLC", "Unitvec "},
                                      {"MEXTRA", "NTRANS", "NodTrans"}};
    for (const List& l : kLists) {
        const int n = w.get(l.count);
        if (n <= 0) continue;
        // NUMOCC works on a copy, which keeps the model's own list out of its reach.
        std::vector<I32> ids(w.i(l.array), w.i(l.array) + n);
        const int zero = LOCINT(0, ids.data(), n);
        // Only the IDs before the first 0 are compared, otherwise unused entries would count as
        // repeated: for 4, 7, 0, 0 the 0 is found at 3 and two IDs are checked.
        const int checked = zero > 0 ? zero - 1 : n;
        int e = 0;
        NUMOCC(ids.data(), checked, 1, LPU, e);
        if (e == 0) continue;
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN CHK_Doubly_Def ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, std::string("   Conflict during genreration of IDs for: ") + l.label);
        --IERR;
        return;
    }
}

// An eccentricity whose first three values are practically zero has no effect, so references to it
// in MELECC become 0. The row itself stays and the other numbers do not move, hence references to
// later rows remain valid.
void SHRECC(const double* ECC, int NWECC, int NECC, std::int32_t* MELECC, int NWMNPC, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    for (int e = 1; e <= NECC; ++e) {
        const double* v = ECC + static_cast<std::int64_t>(NWECC) * (e - 1);
        if (std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) < 1.0e-10) IREPLC(MELECC, NWMNPC, e, 0);
    }
}

// Marks beams whose two ends coincide by changing the sign of their type. ZEFWRI needs this done
// before the elements are written and after SHRECC has cleared the references that COOELM uses. A
// marked beam no longer equals kBeamType, so a second run leaves it alone.
void BEAZLN(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    DumpWork w{IW, RW, LPU};
    const int NEL = w.get(key::NEL);
    I32* meltyp = w.i("MELTYP");
    const I32 *mnpc = w.i("MNPC"), *mpmnpc = w.i("MPMNPC"), *melecc = w.i("MELECC");
    const double *tcoord = w.r("TCOORD"), *ecc = w.r("ECC");
    // Room for 99 nodes of three coordinates, the same 99 that COOELM is given as its limit; the
    // buffer serves all elements in turn.
    std::vector<double> xyz(3 * 99);
    for (int e = 1; e <= NEL; ++e) {
        if (meltyp[e - 1] != kBeamType) continue;
        COOELM(e, xyz.data(), mnpc, mpmnpc, melecc, tcoord, ecc, kNwEcc, 99, LPU, IERR);
        // The first two points are the beam's ends, with the eccentricities handed to COOELM as
        // well, so node coordinates alone do not decide.
        if (DISTPP(xyz.data(), xyz.data() + 3) < 1.0e-20) meltyp[e - 1] = -kBeamType;
    }
}

// Tells whether a name stands in the manager's name list, ignoring case and trailing blanks and
// using at most the first L characters.
bool ARXIST(std::int32_t* IW, std::string_view NAME, int L) {
    // L is limited to the length of NAME and to 0 from below, so a wrong length cannot read past
    // the text.
    std::string name(
        NAME.substr(0, static_cast<std::size_t>(std::clamp<int>(L, 0, static_cast<int>(NAME.size())))));
    name.resize(static_cast<std::size_t>(LENNBL(name)));
    UPCASE(name);
    int k1 = 0, k2 = 0;
    IDCODE(name, static_cast<int>(std::min<std::size_t>(name.size(), 8)), k1, k2);
    const Ref1<I32> numraf = ar_opt<I32>(IW, nullptr, "NUMRAF"), names = ar_opt<I32>(IW, nullptr, "IARRNM");
    // Word 8 of NUMRAF is read next, so a shorter array is answered with false.
    if (!numraf || !names || ar_len(IW, "NUMRAF") < 8) return false;
    // A name takes two words, so the count is held to half the length of the list; name 3, for
    // example, lies in words 5 and 6.
    const std::int64_t n = std::min<std::int64_t>(numraf(8), ar_len(IW, "IARRNM") / 2);
    for (std::int64_t k = 1; k <= n; ++k)
        if (names(2 * k - 1) == k1 && names(2 * k) == k2) return true;
    return false;
}

// Takes three title lines in TITLE and leaves the unit open on success, so the caller has to close
// it.
void ZEFWRI(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR) {
    DumpWork w{IW, RW, LPU};
    // However many errors the shared word has gathered, the caller's counter drops by one, and the
    // scratch list is given back.
    auto fail = [&]() {
        w.release();
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE ZEFWRI *");
        --IERR;
    };
    int& e = w.ierr;
    // -- 1. IDs unique, every item writable --
    CHK_Doubly_Def(IW, RW, LPU, e);
    // Both checks come before the file is opened, so a model that is refused does not touch an
    // existing file.
    if (e != 0 || !everything_writable(w)) return fail();
    // -- 2. the model file --
    const int LU = w.get(key::LPUZEF);
    // With iKeepSer equal to 1 no file is opened, and the records go to LU as it stands.
    if (w.get(key::iKeepSer) != 1) {
        std::string name;
        if (!file_name(w, "zef.fem", name) || !open_fresh(LU, name)) {
            unit_write(LPU, "   The model file cannot be opened: " + name);
            return fail();
        }
    }
    // -- 3. heading: the three lines in full --
    unit_write(LU, " HEAD     " + TITLE[0]);
    unit_write(LU, ed::X(10) + TITLE[1]);
    unit_write(LU, ed::X(10) + TITLE[2]);
    const int NNP = w.get(key::NNP), NEL = w.get(key::NEL), NMA = w.get(key::NMA), NGE = w.get(key::NGE);
    const int NECC = w.get(key::NECC), NLC = w.get(key::NLC), NTRANS = w.get(key::NTRANS),
              NWMNPC = w.get(key::NWMNPC);
    const int MXGEPR = w.get(key::MXGEPR), MXMAPR = w.get(key::MXMAPR), MXADPR = w.get(key::MXADPR);
    const int iGeoForm = w.get(key::iGeoForm), IDPROG = w.get(key::IDPROG);
    // One test covers all the values read above.
    if (e != 0) return fail();
    // -- 4. zero eccentricities, 5. nodes, 6. zero-length beams, 7. elements --
    SHRECC(w.r("ECC"), kNwEcc, NECC, w.i("MELECC"), NWMNPC, LPU, e);
    // A failed booking skips the writer, but it has also set e, so the test on the next line ends
    // the run. The same pattern serves the steps below. The arrays are looked up after the
    // booking, in the call itself, so their addresses are current.
    if (I32* s = w.scratch(NNP)) ZWRNOD(NNP, w.i("MNPEX"), w.r("TCOORD"), w.i("NBOUN"), s, LU, e);
    if (e != 0) return fail();
    // This must precede ZWRELM, which is to see the changed types, and follow the check of
    // writable types, which accepts the negative code too in case an earlier run left it.
    BEAZLN(IW, RW, LPU, e);
    if (e != 0) return fail();
    // One booking serves as two lists of NEL words, the second starting at s + NEL.
    if (I32* s = w.scratch(2LL * NEL))
        ZWRELM(NEL, w.i("MELTYP"), w.i("MELMAT"), w.i("MELGEO"), w.i("MELECC"), w.i("MELLOC"), w.i("MNPC"),
               w.i("MPMNPC"), w.i("MELEX"), w.i("MNPEX"), w.i("MEXGEO"), w.i("MEXMAT"), w.i("MEXECC"),
               w.i("MEXLOC"), s, s + NEL, w.i("MEXTRA"), LU, e);
    if (e != 0) return fail();
    // -- 8. cross-sections: the layout switch travels in the first scratch word --
    // joint sections (only a model with tubular joints has them) go out as general beams with their
    // constants: the listing says what is lost
    const bool joints_made = w.get(key::NJOINT) > 0 && w.ropt("TGEPA") != nullptr;
    if (joints_made) {
        int joints = 0;
        for (int g = 1; g <= NGE; ++g)
            joints += joint_section(w.i("MGETYP")[g - 1],
                                    w.r("TCRGEO") + static_cast<std::int64_t>(g - 1) * MXGEPR, MXGEPR);
        if (joints > 0)
            unit_write(LPU, "   Joint sections written as GENBEAM with their constants:" + ed::I(joints, 6) +
                                "  (the joint capacity rule is not carried over)");
    }
    if (I32* s = w.scratch(2LL * NGE)) {
        // This word exists even without sections, since scratch books at least one.
        s[0] = iGeoForm;
        ZWRGEO(NGE, MXGEPR, w.i("MEXGEO"), w.i("MGETYP"), w.r("TCRGEO"),
               joints_made ? w.ropt("TGEPA") : nullptr, s, s + NGE, LU, e);
    }
    if (e != 0) return fail();
    // -- 9. blade elements, 10. local systems, 11. eccentricities, 12. materials --
    if (w.get(key::nBlade) > 0)
        zwrbladelm(NEL, w.i("MELEX"), w.i("MELTYP"), w.i("MELGEO"), NGE, MXGEPR, w.i("MGETYP"), w.r("TCRGEO"),
                   LU, e);
    if (e != 0) return fail();
    if (I32* s = w.scratch(NLC))
        ZWRTRA(NLC, w.i("MEXLOC"), w.r("ZLOC"), NTRANS, w.i("MEXTRA"), w.r("RNTRAN"), s, LU, e);
    if (e != 0) return fail();
    ZWRECC(NECC, w.i("MEXECC"), w.r("ECC"), kNwEcc, LU, e);
    if (e != 0) return fail();
    if (I32* s = w.scratch(NMA)) ZWRMAT(NMA, MXMAPR, w.i("MEXMAT"), w.i("MATYP"), w.r("TMAPA"), s, LU, e);
    if (e != 0) return fail();
    // The scratch list is freed here because the next line may leave the routine.
    w.release();
    // -- 13. the shell sub-model's file ends here --
    if (IDPROG == 11) return;
    // -- 14. masses, 15. fixations and flooding (the analysis program: IDPROG 0 or 10) --
    // the added mass as the input gave it: the sea's added mass and the flooded members' contents
    // come again from the sea records that the model is read back with (written into the model they
    // were counted twice)
    const std::vector<double>& given = given_added_mass();
    // The saved table is used only if it fits the present model, for example 200 elements with
    // MXADPR = 6 need 1200 values; otherwise the current ADMA is written.
    const bool kept = static_cast<std::int64_t>(given.size()) == std::int64_t{NEL} * MXADPR;
    if (I32* s = w.scratch(std::int64_t{NNP} + NEL))
        ZWRMAS(NNP, NEL, w.i("MNPEX"), w.i("MELEX"), w.r("TNMASS"), kept ? given.data() : w.r("ADMA"), MXADPR, s,
               LU, e);
    if (e != 0) return fail();
    ZWRFIX(NEL, w.i("MELFIX"), w.i("MNPC"), w.i("MPMNPC"), w.i("MELEX"), LU, e);
    if (e != 0) return fail();
    if (I32* s = w.scratch(2LL * NEL); s != nullptr && w.iopt("MELFLD") != nullptr)
        ZWRFLD(NEL, w.i("MELFLD"), w.i("MELEX"), s, s + NEL, LU, e);
    if (e != 0) return fail();
    // -- 16. the loads in a file of their own --
    if (w.get(key::ILOFIL) > 0) {
        std::string name;
        // The load file uses the same unit, so the model file has to be closed first.
        unit_close(LU);
        if (!file_name(w, "zef_load.fem", name) || !open_fresh(LU, name)) {
            unit_write(LPU, "   The load file cannot be opened: " + name);
            return fail();
        }
    }
    // -- 17. loads; without a load-type table every element load is of type 1 --
    const int NLDCS = w.get(key::NLDCS);
    const std::int64_t nmax = std::max(NEL, NNP);
    // This list becomes the ORDER of ZWRLOA, which holds nodes at first and elements afterwards;
    // hence the larger of the two counts.
    I32* s = w.scratch(nmax);
    if (e != 0) return fail();
    const I32* mlotyp = nullptr;
    // The name may be listed without the array being there, so both are asked.
    if (ARXIST(IW, "MLOTYP", 6) && ar_opt<I32>(IW, RW, "MLOTYP")) {
        mlotyp = w.i("MLOTYP");
    } else {
        // Booking again frees the list above, so s is set anew. The ordering takes the first nmax
        // words and the load types follow: with NEL = 4, NNP = 6 and NLDCS = 2, that is 6 + 8 = 14
        // words with the types from word 7. As mlotyp then points into the scratch list, no other
        // scratch may be booked before ZWRLOA returns.
        s = w.scratch(std::int64_t{NEL} * NLDCS + nmax);
        if (e != 0) return fail();
        IVFILL(s + nmax, NEL * NLDCS, 1, 1);
        mlotyp = s + nmax;
    }
    ZWRLOA(NNP, NEL, NLDCS, w.i("MNPEX"), w.i("MELEX"), w.i("MEXLOA"), w.i("MELTYP"), w.r("CONLOA"),
           w.r("DISLOA"), w.r("SURLOA"), w.r("VOLMLO"), mlotyp, s, LU, e);
    if (e != 0) return fail();
    w.release();
    // -- 18. groups --
    const int NELGRP = w.get(key::NELGRP);
    if (NELGRP > 0)
        ZWrGrup(NELGRP, w.i("MPMGRP"), w.i("MMGRUP"), w.i("MPMEGR"), w.i("MEGR"), w.i("ICEGR"),
                w.get(key::MXICEGPR), w.i("MELEX"), LU, e);
    if (e != 0) return fail();
}

// Runs the whole dump with messages on the screen and details on LPU. Any failure sets IERR to -1
// instead of counting it down.
void Wri_Stru00(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR) {
    const int LTO = LUNITS.LTO > 0 ? LUNITS.LTO : 6; // the screen
    DumpWork w{IW, RW, LPU};
    int& e = w.ierr;
    // Setting e as well keeps the failure visible in the shared word, also where the cause was a
    // bad answer or a failed close and not a lookup.
    auto failed = [&]() {
        e = -1;
        IERR = -1;
        std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, "*** ERROR IN Wri_Stru00 ***", "Store");
        for (int k = 0; k < 3; ++k) unit_write(LTO, "");
        unit_write(LTO, "  ======    D U M P           F A I L E D    ======");
        unit_write(LTO, "");
        unit_write(LTO, "");
    };
    const std::string rule(48, '-');
    unit_write(LTO, "");
    unit_write(LTO, "");
    for (int k = 0; k < 3; ++k) unit_write(LTO, rule);
    unit_write(LTO, "-----            D  U  M P                ------");
    unit_write(LTO, "----- Writes Total Zerin FE-model to file ------");
    unit_write(LTO, "-----                                     ------");
    for (int k = 0; k < 2; ++k) unit_write(LTO, rule);
    int LPUZEF = w.get(key::LPUZEF);
    const int nJoint = w.get(key::NJOINT);
    // Without a valid unit 88 is used and stored under its name, because ZEFWRI reads the unit
    // from there and not from an argument.
    if (LPUZEF < 1) {
        LPUZEF = 88;
        w.put(key::LPUZEF, LPUZEF);
    }
    if (e != 0) return failed();
    // -- generated items: their negative IDs become offset + position --
    if (nJoint > 0) {
        unit_write(LTO, "");
        unit_write(LTO, "");
        unit_write(LTO, "      The model contains generated elements,    ");
        unit_write(LTO, "      which is given negative IDs.              ");
        unit_write(LTO, "");
        WRPRMT(LTO, "     Number to be added to negativ IDs :  ");
        // A 64-bit offset lets a very large answer reach RENNEG, which rejects it if an ID would
        // leave the 32-bit range.
        std::int64_t offset = 0;
        const ListRead r = read_list_integer(5, offset);
        if (r.status != ListRead::Ok) {
            unit_write(LTO, "");
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN Wri_Stru00 ***");
            unit_write(LPU, r.status == ListRead::NotANumber
                                ? "   The number to be added to negative IDs is not an integer: " + r.word
                                : std::string("   No number to be added to negative IDs was given"));
            return failed();
        }
        struct Family {
            const char* array;
            const char* count;
            const char* line;
        };
        static constexpr Family kFamilies[] = {
            {"MELEX", "NEL", "      ... Number of Elements   with negative ID:"},
            {"MNPEX", "NNP", "      ... Number of Nodes      with negative ID:"},
            {"MEXMAT", "NMA", "      ... Number of Materials  with negative ID:"},
            {"MEXGEO", "NGE", "      ... Number of Geometries with negative ID:"}};
        // The lists are numbered separately with the same offset, so an element and a node may
        // both become 1001. If a later list fails, the earlier ones keep their new IDs.
        for (const Family& f : kFamilies) {
            int count = 0;
            RENNEG(w.i(f.array), w.get(f.count), offset, count, LPU, e);
            if (e != 0) return failed();
            // The address tells the first list, before which a blank line is wanted.
            if (&f == &kFamilies[0]) unit_write(LTO, "");
            unit_write(LTO, f.line + ed::I(count, 6));
        }
        unit_write(LTO, "");
    }
    // -- the dump holds no loads --
    w.release();
    // ZEFWRI reads this count again, so its load loops run zero times and only the headings of the
    // load section appear.
    w.put(key::NLDCS, 0);
    // The tables are booked again with length 0 and not just freed, because ZEFWRI still looks
    // them up by name. Their former contents are gone from the work array after this.
    for (const char* name : {"CONLOA", "DISLOA", "SURLOA", "VOLMLO"}) {
        int pos = 0, eb = 0;
        if (ar_info(IW, name).pos > 0) ARFREE(IW, name, "NOCLEAN", LPU, eb);
        ARBOOK(IW, name, pos, 0, "STRU", "RE", LPU, eb);
        if (eb != 0) e = -1;
    }
    if (e != 0) return failed();
    ZEFWRI(IW, RW, TITLE, LPU, e);
    if (e != 0) return failed();
    // The result of the close is the last sign of records that did not reach the file, so success
    // is announced only after it.
    if (unit_close(LPUZEF) != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN Wri_Stru00 ***");
        unit_write(LPU, "   The model file could not be written completely");
        return failed();
    }
    for (int k = 0; k < 3; ++k) unit_write(LTO, "");
    unit_write(LTO, "  ======    D U M P           C O M P L E T E D    ======");
    unit_write(LTO, "");
    unit_write(LTO, "");
}

} // namespace zerin
