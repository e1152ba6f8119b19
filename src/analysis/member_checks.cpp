/*
 * Tests elements for fracture, collapse, buckling and cyclic state, and records the results in the
 * named work arrays and the event list. The entry points look up their arrays in IW and RW, go
 * through the elements or the user's criteria, and pass sections or member halves to the numerical
 * routines. Positions are numbered alike throughout: 1 and 2 are the member's ends, 3 is the mid
 * node of a split member, whose data lie in its REXTRA record. midspan_values must run before
 * criteria that read TMIDFO and TMIDPL. IERR becomes -1 on failure and is not reset here, so
 * callers pass it in as 0.
 */
#include "analysis/member_checks.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/status_update.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/event_list.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/section/fracture_criteria.hpp"
#include "elements/section/fracture_strains.hpp"
#include "elements/section/midspan.hpp"
#include "elements/section/section_math.hpp"
#include "input/input_value_keys.hpp"
#include "model/temperature_curves.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// Positions are 1-based, so a row of length n for element e starts at n * (e - 1) + 1: element 3
// in a 12-word array starts at 25. The 64-bit argument keeps the product from overflowing in large
// models.
template <class T> T* row(Ref1<T> v, std::int64_t first) {
    return v.at(first);
}

// The arrays every criterion marks, with the event list's capacity.
struct Marks {
    // Working copies of the two counts, which C points to. While a Marks lives, RUNSTA.NEVENT and
    // SIZCTL.NEWFRA are out of date and anything written to them is overwritten at its end. Keep
    // its scope short, never nest two, and do not copy one, because the copy's C would still point
    // into the original.
    int nevent = RUNSTA.NEVENT, newfra = SIZCTL.NEWFRA;
    FractureContext C;
    Marks(std::int32_t* IW, double* RW, int LPU) {
        C.NEL = SIZCTL.NEL;
        C.MFRACT = ar_ref<I32>(IW, RW, "MFRACT").data();
        C.MEVENT = ar_ref<I32>(IW, RW, "MEVENT").data();
        // An event takes three words, so an MEVENT of 300 words holds 100 events.
        C.MAXEV = static_cast<int>(ar_len(IW, "MEVENT") / 3);
        C.NEVENT = &nevent;
        C.NEWFRA = &newfra;
        C.MELEX = ar_ref<I32>(IW, RW, "MELEX").data();
        C.MELTYP = ar_ref<I32>(IW, RW, "MELTYP").data();
        C.MPEVEC = ar_ref<I32>(IW, RW, "MPEVEC").data();
        C.TFLE = ar_ref<double>(IW, RW, "TFLE").data();
        C.MELGEO = ar_ref<I32>(IW, RW, "MELGEO").data();
        C.TGEPA = ar_ref<double>(IW, RW, "TGEPA").data();
        C.MXGEPR = MAXDIM.MXGEPR;
        C.RELPA = ar_ref<double>(IW, RW, "RELPA").data();
        C.MXELRE = MAXDIM.MXELRE;
        C.LPU = LPU;
    }
    // The counts go back to the run state (also after a failure: what was marked stays marked).
    ~Marks() {
        RUNSTA.NEVENT = nevent;
        SIZCTL.NEWFRA = newfra;
    }
};

// A failed append (full event list) becomes the update's own stop.
void appended(std::int32_t* IW, double* RW, int ext, int pos, int type, int LPU, int& IERR) {
    if (!append_event(IW, RW, ext, pos, type, LPU)) IERR = -1;
}

// Default tube criterion of one beam; returns the fractured position code (0 none).
int tube_ctod(std::int32_t* IW, double* RW, int e, int LPU, int& IERR) {
    CtodParams P;
    CtodTube T;
    tube_ctod_data(IW, RW, e, P, T);
    const double* upl = row(ar_ref<double>(IW, RW, "UPL"), 12LL * (e - 1) + 1);
    const double* tfle = row(ar_ref<double>(IW, RW, "TFLE"), ar_ref<I32>(IW, RW, "MPEVEC")(e));
    // A reference into MFRACT, so the criterion's mark lands in the array itself.
    I32& mf = ar_ref<I32>(IW, RW, "MFRACT")(e);
    if (!has_mid_node(ar_ref<I32>(IW, RW, "MMFAIL")(e), ar_ref<I32>(IW, RW, "MPXTRA")(e)))
        return FRCH21(upl, upl + 6, tfle, P, T, 0, mf, LPU, IERR);
    // split member: half 1 (end 1 and the mid node), then half 2 (the mid node and end 2)
    const double* x =
        row(ar_ref<double>(IW, RW, "REXTRA"),
            static_cast<std::int64_t>(MAXDIM.MXELRX) * (ar_ref<I32>(IW, RW, "MPXTRA")(e) - 1) + 1);
    // Offsets in the member's record: the mid node's six plastic displacements start at 528, the
    // end forces of half 1 at 72 and those of half 2 at 96.
    const double* upm = x + 528;
    int c = FRCH21(upl, upm, x + 72, P, T, 1, mf, LPU, IERR);
    if (IERR != 0) return 0;
    // The criterion numbers the ends of the half it is given. The second end of half 1 and the
    // first end of half 2 are both the mid node, so code 2 here and code 1 below become position
    // 3. Half 2 is tested only if half 1 holds, so one call reports at most one position.
    if (c == 2) c = 3;
    if (c == 0) {
        c = FRCH21(upm, upl + 6, x + 96, P, T, 2, mf, LPU, IERR);
        if (c == 1) c = 3;
    }
    // A mid-node fracture is stored as -3, the same mark TFRAC2 sets.
    if (c == 3) mf = -3;
    return c;
}

// USERFRAC types 4 and 104 on row W: the midspan values, a scratch row of fibre strains per
// element, the criterion, the scratch released.
void strain_criterion(std::int32_t* IW, double* RW, double* W, int LPU, int& IERR) {
    // Has to come first, since the strain arrays set up below include TMIDPL and TMIDFO.
    midspan_values(IW, RW);
    const int nw = mstru_value(IW, RW, key::NwELSTRA, LPU);
    int pos = 0, e = 0;
    // At least one word is booked even if the stored length is zero.
    ARBOOK(IW, "TSCRA", pos, std::max(nw, 1), "SKIP", "RE", LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    {
        // views after the booking
        StrainArrays A;
        A.TFLE = ar_ref<double>(IW, RW, "TFLE").data();
        A.MPEVEC = ar_ref<I32>(IW, RW, "MPEVEC").data();
        A.UPL = ar_ref<double>(IW, RW, "UPL").data();
        A.RELPA = ar_ref<double>(IW, RW, "RELPA").data();
        A.MXELRE = MAXDIM.MXELRE;
        A.TCRGEO = ar_ref<double>(IW, RW, "TCRGEO").data();
        A.MXGEPR = MAXDIM.MXGEPR;
        A.MELGEO = ar_ref<I32>(IW, RW, "MELGEO").data();
        A.MGETYP = ar_ref<I32>(IW, RW, "MGETYP").data();
        A.MELTYP = ar_ref<I32>(IW, RW, "MELTYP").data();
        const auto melmod = ar_opt<I32>(IW, RW, "MELMOD");
        A.MELMOD = melmod ? melmod.data() : nullptr;
        A.MMFAIL = ar_ref<I32>(IW, RW, "MMFAIL").data();
        A.TMIDPL = ar_ref<double>(IW, RW, "TMIDPL").data();
        A.TMIDFO = ar_ref<double>(IW, RW, "TMIDFO").data();
        const auto tdent = ar_opt<double>(IW, RW, "TDENT");
        A.TDENT = tdent ? tdent.data() : nullptr;
        A.MXDNPR = MAXDIM.MXDNPR;
        A.MPSTRA = ar_ref<I32>(IW, RW, "MPSTRA").data();
        auto scratch = ar_ref<double>(IW, RW, "TSCRA");
        // STRA00 fills the element's row in TSCRA, and the three strains starting at its MPSTRA
        // position are then copied out. The caller gets its own copy, so the next element may
        // overwrite the scratch. False reports that the strains could not be formed.
        const StrainSource strain = [&](int el, double* v) {
            int ie = 0;
            STRA00(A, -el, scratch.data(), 1, 1, LPU, ie);
            if (ie != 0) return false;
            std::copy_n(scratch.at(A.MPSTRA[el - 1]), 3, v);
            return true;
        };
        Marks m(IW, RW, LPU);
        // This criterion gets the load row and step number, whereas the types called directly from
        // FRACH2 get time, combination, level and step.
        FractureStep S;
        S.MLOADI = ar_ref<I32>(IW, RW, "MLOADI").data();
        S.ILOAD = SIZCTL.ILDROW;
        S.KSTEP = RUNSTA.NSTROW;
        FRCH26(W, m.C, S, strain, IERR);
    }
    // Reached after a failed criterion too, so the scratch is released either way. By now the
    // inner block has ended and Marks has written its counts back. An error here can set IERR but
    // does not clear one set by the criterion.
    ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
    if (e != 0) IERR = -1;
}

} // namespace

void tube_ctod_data(std::int32_t* IW, double* RW, int e, CtodParams& P, CtodTube& T) {
    const auto relpa = ar_ref<double>(IW, RW, "RELPA");
    const auto tgepa = ar_ref<double>(IW, RW, "TGEPA");
    const auto fracpa = ar_ref<double>(IW, RW, "FRACPA");
    const auto tmapa = ar_ref<double>(IW, RW, "TMAPA");
    const int mat = ar_ref<I32>(IW, RW, "MELMAT")(e), geo = ar_ref<I32>(IW, RW, "MELGEO")(e);
    const double* g = row(tgepa, static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1);
    const double* fp = row(fracpa, 8LL * (mat - 1) + 1);
    const std::int64_t re = static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1);
    // The first five of the material's eight FRACPA words go to the criterion; words 6 to 8 are
    // the limits TFRAC2 uses. Material 2 starts at word 9.
    P = {fp[0], fp[1], fp[2], fp[3], fp[4]};
    // Since re is the offset before the element's row, re + 6 is its sixth word, which RSCOLL
    // reads as fy. The last entry is half of geometry word 10, the value CHKLBU uses as D.
    T = {g[0], relpa(re + 6), relpa(re + 1), tmapa(static_cast<std::int64_t>(MAXDIM.MXMAPR) * (mat - 1) + 1),
         0.5 * g[9]};
}

double tube_fracture_share(std::int32_t* IW, double* RW, int e, int LPU, int& IERR) {
    CtodParams P;
    CtodTube T;
    tube_ctod_data(IW, RW, e, P, T);
    const double* upl = row(ar_ref<double>(IW, RW, "UPL"), 12LL * (e - 1) + 1);
    const double* dupl = row(ar_ref<double>(IW, RW, "DUPL"), 12LL * (e - 1) + 1);
    if (!has_mid_node(ar_ref<I32>(IW, RW, "MMFAIL")(e), ar_ref<I32>(IW, RW, "MPXTRA")(e))) {
        const double* tfle = row(ar_ref<double>(IW, RW, "TFLE"), ar_ref<I32>(IW, RW, "MPEVEC")(e));
        // An unsplit member is one piece from end 1 to end 2, and its result is returned as it
        // comes.
        return FRCH11(dupl, dupl + 6, upl, upl + 6, tfle, P, T, 0, e, LPU, IERR);
    }
    // split member: half 1 (end 1 and the mid node), then half 2 (the mid node and end 2), each with
    // its own end forces from the midspan record; the mid node keeps its plastic displacements in
    // the record (word 529 on), and their increment is its hinge multiplier times its surface
    // gradient, as the full increment formed it
    const double* x =
        row(ar_ref<double>(IW, RW, "REXTRA"),
            static_cast<std::int64_t>(MAXDIM.MXELRX) * (ar_ref<I32>(IW, RW, "MPXTRA")(e) - 1) + 1);
    const double* upm = x + 528;
    const double lam = ar_ref<double>(IW, RW, "LAMINC")(3LL * (e - 1) + 3);
    // TRLA has 54 words per element, 18 per position, so position 3 starts at word 37. LAMINC has
    // three per element and its third belongs to the same position.
    const double* a3 = row(ar_ref<double>(IW, RW, "TRLA"), 54LL * (e - 1) + 37);
    double dupm[6];
    for (int j = 0; j < 6; ++j) dupm[j] = lam * a3[j];
    const double s1 = FRCH11(dupl, dupm, upl, upm, x + 72, P, T, 1, e, LPU, IERR);
    // The 1.0 is only a filler; IERR tells the caller that no share was found.
    if (IERR != 0) return 1.0;
    const double s2 = FRCH11(dupm, dupl + 6, upm, upl + 6, x + 96, P, T, 2, e, LPU, IERR);
    // The half with the smaller share governs: 0.6 and 0.4 give 0.4.
    return std::min(s1, s2);
}

void midspan_values(std::int32_t* IW, double* RW) {
    const auto mpxtra = ar_ref<I32>(IW, RW, "MPXTRA");
    const auto rextra = ar_opt<double>(IW, RW, "REXTRA");
    // Stands in for REXTRA when the model has none, so that the call still gets a valid address.
    // It lives only for the duration of this call.
    const double zero = 0.0;
    FRMIDF(SIZCTL.NEL, ar_ref<I32>(IW, RW, "MELTYP").data(), ar_ref<I32>(IW, RW, "MMFAIL").data(),
           ar_ref<I32>(IW, RW, "MPEVEC").data(), ar_ref<double>(IW, RW, "UL").data(),
           ar_ref<double>(IW, RW, "UPL").data(), ar_ref<double>(IW, RW, "TFLE").data(),
           ar_ref<double>(IW, RW, "DLOADT").data(), ar_ref<double>(IW, RW, "RELPA").data(), MAXDIM.MXELRE,
           mpxtra.data(), rextra ? rextra.data() : &zero, SIZCTL.ISHAPE, SIZCTL.SHPLVL,
           ar_ref<double>(IW, RW, "TMIDFO").data(), ar_ref<double>(IW, RW, "TMIDPL").data(),
           {.MELGEO = ar_opt<const I32>(IW, RW, "MELGEO"),
            .TGEPA = ar_opt<const double>(IW, RW, "TGEPA"),
            .MXGEPR = MAXDIM.MXGEPR});
}

void TFRAC2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const std::int64_t mxtpel = SIZCTL.MXTPEL;
    // Without stored element temperatures there is nothing to test, and the arrays below are not
    // looked up.
    if (mxtpel < 1) return;
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto tempt = ar_ref<double>(IW, RW, "TEMPT");
    const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
    const auto fracpa = ar_ref<double>(IW, RW, "FRACPA");
    const I32* matdep = ar_ref<I32>(IW, RW, "MATDEP").data();
    const double* tmpdep = ar_ref<double>(IW, RW, "TMPDEP").data();
    Marks m(IW, RW, LPU);
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // Elements already marked are passed over, so an element is counted and listed once.
        if ((meltyp(e) != kPlateType && meltyp(e) != kBeamType) || m.C.MFRACT[e - 1] != 0) continue;
        // Only the first of the element's temperatures is used: with 3 per element, element 4
        // reads word 10. Values below 0.1 are taken as unheated.
        const double T = tempt(mxtpel * (e - 1) + 1);
        if (T < sp(0.1f)) continue;
        const int mat = melmat(e);
        int ie = 0;
        const double Er = TMPRED("EMOD", T, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, ie);
        if (ie == 0) {
            const double fyr = TMPRED("YIELD", T, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, ie);
            if (ie == 0) {
                const double* fp = row(fracpa, 8LL * (mat - 1) + 1);
                // One limit is enough, and the comparisons are strict: with fp[5] = 600, a
                // temperature of 600 passes and 601 fractures.
                if (Er < fp[7] || T > fp[5] || fyr < fp[6]) {
                    // The mark and the count are set before the event is added. If the list is
                    // full the element therefore stays marked, and the loop ends with an error.
                    m.C.MFRACT[e - 1] = -3;
                    ++m.newfra;
                    int ue = 0;
                    UPEVEN(m.nevent, m.C.MEVENT, m.C.MELEX[e - 1], 6, 3, m.C.MAXEV, LPU, ue);
                    if (ue != 0) ie = -1;
                }
            }
        }
        if (ie != 0) {
            IERR = -1;
            return;
        }
    }
}

void FRACH2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const bool springs = mstru_value(IW, RW, key::JNTFRA, LPU) == 1;
    const int nuser = SIZCTL.NUFRAC;
    // Leaves early when no spring test, user criterion or default criterion is switched on.
    if (!springs && nuser < 1 && SIZCTL.IFRACT == 0) return;
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    // -- springs of type 491 --
    if (springs) {
        Marks m(IW, RW, LPU);
        const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
        const auto tmapa = ar_ref<double>(IW, RW, "TMAPA");
        const auto eskel = ar_ref<double>(IW, RW, "ESKEL");
        const auto mpesel = ar_ref<I32>(IW, RW, "MPESEL");
        for (int e = 1; e <= SIZCTL.NEL && IERR == 0; ++e) {
            const int mf = m.C.MFRACT[e - 1];
            // A spring marked 3 is tested again; other nonzero marks leave it out.
            if (meltyp(e) != kBeamSpringType || (mf != 0 && mf != 3)) continue;
            SPRGAM(e, row(eskel, mpesel(e)),
                   row(tmapa, static_cast<std::int64_t>(MAXDIM.MXMAPR) * (melmat(e) - 1) + 1), m.C, IERR);
        }
        if (IERR != 0) return;
    }
    // -- the user criteria --
    if (nuser >= 1) {
        const int L = SIZCTL.MXCNTP;
        const auto tusfra = ar_ref<double>(IW, RW, "TZERRA");
        for (int r = 1; r <= nuser; ++r) {
            double* w = row(tusfra, static_cast<std::int64_t>(L) * (r - 1) + 1);
            // Word 1 of a row is the element and word 2 the type, both stored as reals and
            // therefore rounded. A zero element marks a row to pass over. The test on MFRACT needs
            // el >= 1, as a negative number cannot index the array.
            const int el = nint(w[0]), t = nint(w[1]);
            if (el == 0) continue;
            if (el >= 1 && t >= 0 && ar_ref<I32>(IW, RW, "MFRACT")(el) != 0) continue;
            // These types open a Marks of their own, so they must be handled before the one below
            // exists. Nested, the outer would be destroyed last and undo the inner count: from 5
            // events the inner writes 6, then the outer writes 5 again.
            if (t == 4 || t == 104) {
                strain_criterion(IW, RW, w, LPU, IERR);
                if (IERR != 0) return;
                continue;
            }
            // Made anew for each row, so a criterion starts from the counts its predecessors left.
            Marks m(IW, RW, LPU);
            FractureStep S;
            S.TIME = RUNSTA.TIME;
            S.ICOMB = RUNSTA.ILDCMB;
            S.LEVEL = RUNSTA.ALEVEL;
            S.ISTEP = RUNSTA.ISTEPC;
            switch (t) {
            case 0:
                FRCH22(w, m.C, IERR);
                break;
            case 1:
                FRCH23(w, m.C, S, IERR);
                break;
            case 2:
                FRCH24(w, m.C, S, IERR);
                break;
            case 3:
                FRCH25(w, m.C, IERR);
                break;
            case 5:
                FRCH27(w, m.C, S, IERR);
                break;
            case 6:
                FrCh06(w, m.C, IERR);
                break;
            case 7:
                FrCh07(w, m.C, IERR);
                break;
            default:
                break;
            }
            if (IERR != 0) return;
        }
        // User criteria replace the default tube criterion; the two are not combined.
        return;
    }
    // -- default tube criterion --
    if (SIZCTL.IFRACT == 0) return;
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const auto mgetyp = ar_ref<I32>(IW, RW, "MGETYP");
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const auto melex = ar_ref<I32>(IW, RW, "MELEX");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // The default test takes beams whose geometry type is 1, whose MMFAIL is nonzero and which
        // carry no fracture mark yet.
        if (meltyp(e) != kBeamType || mgetyp(melgeo(e)) != 1 || mmfail(e) == 0 || mfract(e) != 0) continue;
        const int c = tube_ctod(IW, RW, e, LPU, IERR);
        if (IERR != 0) return;
        if (c == 0) continue;
        // No Marks is alive here, so the global count is raised directly, and the event goes
        // through append_event. Type 6 is the one DELEVT looks for.
        ++SIZCTL.NEWFRA;
        appended(IW, RW, melex(e), c, 6, LPU, IERR);
        if (IERR != 0) return;
    }
}

void DELEVT(std::int32_t* IW, double* RW, int IEL, int, int&) {
    auto mevent = ar_ref<I32>(IW, RW, "MEVENT");
    const int ext = ar_ref<I32>(IW, RW, "MELEX")(IEL);
    // the member's fracture event: a hinge event of the same member in the step stays
    for (int k = 1; k <= RUNSTA.NEVENT; ++k) {
        // Event k takes words 3k - 2 to 3k, with the member's external number first and the type
        // last.
        if (mevent(3LL * k - 2) != ext || mevent(3LL * k) != 6) continue;
        // Closes the gap and keeps the order: with 4 events and k = 2, event 3 moves to 2 and
        // event 4 to 3, then the count drops to 3. Only the first match is removed, and without a
        // match nothing changes. MFRACT and NEWFRA are not touched.
        for (int j = k; j < RUNSTA.NEVENT; ++j)
            for (int w = 0; w < 3; ++w) mevent(3LL * j - 2 + w) = mevent(3LL * j + 1 + w);
        --RUNSTA.NEVENT;
        return;
    }
}

void ANGFRA(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    // Refreshes TMIDPL, which the angle criterion reads below.
    midspan_values(IW, RW);
    Marks m(IW, RW, LPU);
    pfpfra01(ar_ref<double>(IW, RW, "PFPANG").data(), ar_ref<double>(IW, RW, "UPL").data(),
             ar_ref<double>(IW, RW, "TMIDPL").data(), m.C, IERR);
}

void RSCOLL(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const auto mgetyp = ar_ref<I32>(IW, RW, "MGETYP");
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto melpas = ar_ref<I32>(IW, RW, "MELPAS");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kBeamType || (melact && melact(e) != 0) || melpas(e) != 0 || mfract(e) != 0 ||
            mmfail(e) == 0 || mgetyp(melgeo(e)) != 3)
            continue;
        const int mat = ar_ref<I32>(IW, RW, "MELMAT")(e);
        const double fy =
            ar_ref<double>(IW, RW, "RELPA")(static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 6);
        const double E =
            ar_ref<double>(IW, RW, "TMAPA")(static_cast<std::int64_t>(MAXDIM.MXMAPR) * (mat - 1) + 1);
        const double* g = row(ar_ref<double>(IW, RW, "TGEPA"),
                              static_cast<std::int64_t>(MAXDIM.MXGEPR) * (melgeo(e) - 1) + 1);
        double* td =
            row(ar_ref<double>(IW, RW, "TDENT"), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1);
        const I32* mmfc = row(ar_ref<I32>(IW, RW, "MMFC"), 3LL * (e - 1) + 1);
        const double* upl = row(ar_ref<double>(IW, RW, "UPL"), 12LL * (e - 1) + 1);
        const double* tfle = row(ar_ref<double>(IW, RW, "TFLE"), ar_ref<I32>(IW, RW, "MPEVEC")(e));
        // per position k: its code word k and its words 3+k, 6+k, 9+k
        auto half = [&](int i, int j, const double* u1, const double* u2, const double* f1, const double* f2,
                        int set) {
            // A position's three words lie three apart in the row, while RSCOL2 takes them as
            // plain arrays, so they are gathered here and put back after the call. Position 1 uses
            // td[3], td[6] and td[9].
            double w1[3] = {td[2 + i], td[5 + i], td[8 + i]}, w2[3] = {td[2 + j], td[5 + j], td[8 + j]};
            int res = 0;
            RSCOL2(res, set, td[i - 1], td[j - 1], mmfc[i - 1], mmfc[j - 1], w1, w2, u1, u2, f1, f2, g, fy, E,
                   LPU, IERR);
            for (int w = 0; w < 3; ++w) td[2 + i + 3 * w] = w1[w], td[2 + j + 3 * w] = w2[w];
            return res;
        };
        if (!has_mid_node(mmfail(e), ar_ref<I32>(IW, RW, "MPXTRA")(e))) {
            half(1, 2, upl, upl + 6, tfle, tfle + 6, 0);
        } else {
            const double* x =
                row(ar_ref<double>(IW, RW, "REXTRA"),
                    static_cast<std::int64_t>(MAXDIM.MXELRX) * (ar_ref<I32>(IW, RW, "MPXTRA")(e) - 1) + 1);
            half(1, 3, upl, x + 528, x + 72, x + 78, 1);
            // Position 3 belongs to both halves. Half 2 starts from the code and words that half 1
            // has just stored for it, so the order of the two calls matters.
            if (IERR == 0) half(3, 2, x + 528, upl + 6, x + 96, x + 102, 2);
        }
        if (IERR != 0) return;
    }
}

bool BUCTST(const double* TDFLE, const double* DUL, const double* TFLE, const double* RELPA) {
    double Pe = std::min(RELPA[beam_word::kEulerY], RELPA[beam_word::kEulerZ]);
    const double L = RELPA[beam_word::kLength], L0 = RELPA[beam_word::kBucklingLength];
    // The lower Euler load is rescaled from the member length to the buckling length. With L = 10
    // and L0 = 5 the factor is 2 * 2 = 4.
    if (L0 > sp(1.0e-30f)) Pe *= (L / L0) * (L / L0);
    const double dN = TDFLE[6];
    const double de = (DUL[6] - DUL[0]) / L0;
    // All four conditions must hold: the force at end 1 reaches 15 % of Pe, the force increment at
    // end 2 is positive, the member shortens, and their product is not negligible. dN = 1000 with
    // de = -1e-5 gives -0.01 and passes; dN = 0.05 gives -5e-7 and does not.
    return TFLE[0] >= sp(0.15f) * Pe && dN >= sp(1.0e-6f) && de <= -sp(1.0e-6f) && dN * de < -1.0e-6;
}

void MIDBUC(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    const auto mpmnpc = ar_ref<I32>(IW, RW, "MPMNPC");
    const auto melex = ar_ref<I32>(IW, RW, "MELEX");
    const auto mpevec = ar_ref<I32>(IW, RW, "MPEVEC");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // Only two-node beams with an MMFAIL beyond 3 in size are examined.
        if (meltyp(e) != kBeamType || std::abs(mmfail(e)) <= 3 || mpmnpc(e + 1) - mpmnpc(e) != 2) continue;
        const std::int64_t p = mpevec(e);
        const bool v = BUCTST(
            row(ar_ref<double>(IW, RW, "TDFLE"), p), row(ar_ref<double>(IW, RW, "DUL"), 12LL * (e - 1) + 1),
            row(ar_ref<double>(IW, RW, "TFLE"), p),
            row(ar_ref<double>(IW, RW, "RELPA"), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1));
        auto melbuc = ar_ref<I32>(IW, RW, "MELBUC");
        const int b = melbuc(e);
        // The sign of MELBUC tells whether the member is buckled now, and its size counts how
        // often it has been. It runs 0, 1, -1, 2, -2, and so on. An event is written only on a
        // change, type 2 on entering and type 10 on leaving, so an unchanged state adds nothing.
        if (v && b <= 0) {
            melbuc(e) = std::abs(b) + 1;
            appended(IW, RW, melex(e), 4, 2, LPU, IERR);
        } else if (!v && b >= 1) {
            melbuc(e) = -b;
            appended(IW, RW, melex(e), 4, 10, LPU, IERR);
        }
        if (IERR != 0) return;
    }
}

namespace {

// Active, not passive, intact tube beams.
template <class F> void each_tube(std::int32_t* IW, double* RW, F f) {
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const auto mgetyp = ar_ref<I32>(IW, RW, "MGETYP");
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto melpas = ar_ref<I32>(IW, RW, "MELPAS");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kBeamType || (melact && melact(e) != 0) || melpas(e) != 0 || mfract(e) != 0 ||
            mgetyp(melgeo(e)) != 1)
            continue;
        // False from the callback ends the whole loop, and the callers use it after an error. A
        // callback that only wants to pass over a tube returns true.
        if (!f(e)) return;
    }
}

} // namespace

void CHKLBU(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    if (!ar_opt<double>(IW, RW, "TDENT")) return;
    BeamArrayViews A; // the arrays read for every tube
    each_tube(IW, RW, [&](int e) {
        const double D = A.TGEPA.ref(IW, RW)(
            static_cast<std::int64_t>(MAXDIM.MXGEPR) * (A.MELGEO.ref(IW, RW)(e) - 1) + 10);
        double* td = row(A.TDENT.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1);
        for (int k = 1; k <= 3; ++k) {
            // td[18 + k] is compared with 1.5 % of D, so D = 0.5 gives a limit of 0.0075. The
            // negated comparison also passes over a ratio that is not a number.
            if (nint(td[21 + k]) != 0 || !(td[18 + k] / D > sp(0.015f))) continue;
            // The flag makes the event a one-time one per position, as a flagged position is
            // passed over above.
            td[21 + k] = 1.0;
            appended(IW, RW, A.MELEX.ref(IW, RW)(e), k, 11, LPU, IERR);
            if (IERR != 0) return false;
        }
        return true;
    });
}

void CYCTST(int MMFC, int MMFCO, const double* RELPA, const double* SEC, double LAM, const double* F,
            std::int32_t* MCYCL, double* Y, const double* Z, double& W) {
    const double fy = RELPA[beam_word::kYield];
    // Both section values are scaled by fy and combined as a root of squares. With fy = 300 and
    // section values 3 and 4, Mp is 1500, so LAM = 90 gives r = 0.06, above the 0.05 limit below,
    // and LAM = 60 gives 0.04, below it.
    const double Mp = std::hypot(fy * SEC[4], fy * SEC[5]);
    const double r = LAM / Mp;
    if (MMFC != 0 || MMFCO <= 0) return;
    // the cyclic state only moves on (0 -> 1 -> 2, or 0 -> 2): a position in the cyclic state that
    // unloads again in compression stays there
    if (F[0] < 0.0) W = std::max(W, 1.0);
    if (MCYCL[0] == 1 && r > sp(0.05f)) {
        // Leaving state 1 here keeps the shift of Y from being applied again at the next
        // unloading.
        MCYCL[0] = 4;
        MCYCL[1] = 13;
        W = 2.0;
        const double z2 = Z[1], z5 = Z[4];
        // Works out to (z5/z2) * Y + (1 - z5/z2) * F, so the distance from Y to F shrinks by
        // z5/z2. With z2 = 2, z5 = 1, Y = 10 and F = 30, Y becomes 20. Both z values must be
        // nonzero. Components 2 and 3 are zeroed afterwards.
        for (int i = 0; i < 6; ++i) Y[i] = (z5 / z2) * (Y[i] + (z2 / z5 - 1.0) * F[i]);
        Y[1] = 0.0;
        Y[2] = 0.0;
    }
}

void PLASMA(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    if (!ar_opt<double>(IW, RW, "TDENT")) return;
    BeamArrayViews A; // the arrays read for every tube
    each_tube(IW, RW, [&](int e) {
        const I32* mmfc = row(A.MMFC.ref(IW, RW), 3LL * (e - 1) + 1);
        const I32* mmfco = row(A.MMFCO.ref(IW, RW), 3LL * (e - 1) + 1);
        // only a position that has just unloaded can change its cyclic state
        bool unloaded = false;
        for (int k = 0; k < 3; ++k) unloaded = unloaded || (mmfc[k] == 0 && mmfco[k] > 0);
        if (!unloaded) return true;
        double* td = row(A.TDENT.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1);
        // The states before the tests, needed at the end to tell a new state 2 from an old one.
        const int kept[3] = {nint(td[16]), nint(td[17]), nint(td[18])};
        const double* rel = row(A.RELPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1);
        const int geo = A.MELGEO.ref(IW, RW)(e);
        const double* sec =
            row(A.TGEPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1);
        const double* z = row(A.TZYB.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXZYB) * (geo - 1) + 1);
        const double* lam = row(A.LAMBAC.ref(IW, RW), 3LL * (e - 1) + 1);
        I32* mcycl = row(A.MCYCL.ref(IW, RW), 6LL * (e - 1) + 1);
        double* yso = row(A.YSO.ref(IW, RW), 12LL * (e - 1) + 1);
        const double* tfle = row(A.TFLE.ref(IW, RW), A.MPEVEC.ref(IW, RW)(e));
        if (!has_mid_node(A.MMFAIL.ref(IW, RW)(e), A.MPXTRA.ref(IW, RW)(e))) {
            CYCTST(mmfc[0], mmfco[0], rel, sec, lam[0], tfle, mcycl, yso, z, td[16]);
            CYCTST(mmfc[1], mmfco[1], rel, sec, lam[1], tfle + 6, mcycl + 2, yso + 6, z, td[17]);
        } else {
            double* x = row(A.REXTRA.ref(IW, RW),
                            static_cast<std::int64_t>(MAXDIM.MXELRX) * (A.MPXTRA.ref(IW, RW)(e) - 1) + 1);
            CYCTST(mmfc[0], mmfco[0], rel, sec, lam[0], x + 72, mcycl, yso, z, td[16]);
            // The mid node takes its forces from the second end of half 1 and enters with half its
            // multiplier. YSO has room for the two ends only, so its six Y values are kept in the
            // member's record at 588. MCYCL has two words per position, which puts position 3 at
            // offset 4.
            CYCTST(mmfc[2], mmfco[2], rel, sec, 0.5 * lam[2], x + 78, mcycl + 4, x + 588, z, td[18]);
            CYCTST(mmfc[1], mmfco[1], rel, sec, lam[1], x + 102, mcycl + 2, yso + 6, z, td[17]);
        }
        for (int k = 1; k <= 3; ++k) {
            // Only a position that reached state 2 in this call gets an event, of type 12.
            if (kept[k - 1] == 2 || nint(td[15 + k]) != 2) continue;
            appended(IW, RW, A.MELEX.ref(IW, RW)(e), k, 12, LPU, IERR);
            if (IERR != 0) return false;
        }
        return true;
    });
}

} // namespace zerin
