/*
 * Dispatches one instruction word for one spring element to the routines of its formulation, and
 * holds the matrix and deformation helpers they share. Spring00 cuts the element's blocks out of
 * the work arrays, lets the formulation fill a local 6 x 6 matrix or six spring forces, and
 * expands these to element size. A calculate word stores the stiffness in local axes and SpringU1
 * transforms a copy of it; a recall word starts from that stored block, so a calculate must have
 * come before. Formulation 3 fills the element matrix and end forces itself. The table sizes are
 * kept between calls in SPRPTR.
 */
#include "elements/spring/spring_family.hpp"

#include <algorithm>
#include <string>

#include "elements/framework/instruction_words.hpp"
#include "elements/spring/friction_spring.hpp"
#include "elements/spring/spring_arrays.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_formulation1.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "elements/spring/spring_formulation3.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// Sizes looked up by "**Pointers**".
struct SpringSizes {
    // Set only after all four sizes were read without error, so a true value means the whole
    // record is usable.
    bool ready = false;
    int MXMAPR = 0, MXGEPR = 0, MXELNP = 0, MXELRE = 0;
};
RunBlock<SpringSizes> SPRPTR;

// Fills a local record first and copies it to SPRPTR at the end, so a failed lookup leaves the
// sizes of an earlier call in place. False means that MSTRU is absent or a value could not be
// read.
bool look_up_sizes(std::int32_t* IW, double* RW, int LPU) {
    const auto mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return false;
    int e = 0;
    SpringSizes s;
    s.MXMAPR = GTSTRU(mstru.data(), key::MXMAPR, LPU, e);
    s.MXGEPR = GTSTRU(mstru.data(), key::MXGEPR, LPU, e);
    s.MXELNP = GTSTRU(mstru.data(), key::MXELNP, LPU, e);
    s.MXELRE = GTSTRU(mstru.data(), key::MXELRE, LPU, e);
    if (e != 0) return false;
    s.ready = true;
    *SPRPTR = s;
    return true;
}

// The arrays Spring00 reads, element by element (see SpringArrays).
RunBlock<SpringArrays> SPRARR;

// Pointer to the N doubles of V from 1-based position POS, checked to lie in the array.
double* block(const Ref1<double>& v, std::int64_t POS, std::int64_t N) {
    // Reading the last word puts the far end of the block through the view's index check; an empty
    // block has no last word to read.
    if (N > 0) (void)v(POS + N - 1);
    return v.at(POS);
}

// Falls back to the internal number when there is no MELEX table or IEL lies outside it, so that
// reporting a bad element number does not itself index out of range.
void fail(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR) {
    const auto melex = ar_opt<std::int32_t>(IW, RW, "MELEX");
    const int ext = melex && IEL >= 1 && IEL <= ar_len(IW, "MELEX") ? melex(IEL) : IEL;
    unit_write(LPU, "*** ERROR IN ROUTINE Spring00 ***");
    unit_write(LPU, "Processing of element number :" + ed::I(ext, 8));
    --IERR;
}

// A word of blanks only gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

} // namespace

// Writes all 144 words, so K12 needs no clearing beforehand. Storage is by columns: S[0] goes with
// a plus sign to words 0 and 78 and with a minus sign to words 6 and 72.
void two_node_matrix(const double* S, double* K12) {
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) {
            const double k = S[i + 6 * j];
            K12[i + 12 * j] = K12[(i + 6) + 12 * (j + 6)] = k;
            K12[(i + 6) + 12 * j] = K12[i + 12 * (j + 6)] = -k;
        }
}

// Equal end values of a two-node spring cancel, so they strain nothing. The end 2 minus end 1
// order must match the force signs of the end-force routines, where end 2 takes the plus sign.
void SpringU2(const double* U, int NN, double* DEF) {
    if (NN == 1) {
        std::copy(U, U + 6, DEF);
    } else if (NN == 2) {
        for (int i = 0; i < 6; ++i) DEF[i] = U[i + 6] - U[i];
    }
}

// S is read only on a calculate word; on others the matrix comes from STORED alone. STORED must
// hold (6 nn) squared words, 36 or 144.
void SpringU1(std::string_view CINSTR, int, int IEL, const double* S, double* STORED, double* EK,
              const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELECC,
              const double* ECC, const double* TROT, const std::int32_t* MNT, int LPU, int& IERR) {
    // The node count is the distance between neighbouring pointers: entries 5 and 7 give two nodes
    // and ndof 12.
    const int nn = MPMNPC[IEL] - MPMNPC[IEL - 1], ndof = 6 * nn;
    // -- the stored stiffness from the spring matrix --
    if (instr_is(CINSTR, "**Calculate")) {
        if (nn == 2) {
            two_node_matrix(S, STORED);
        } else if (nn == 1) {
            std::copy(S, S + 36, STORED);
        }
    }
    // The transformation works in place on EK. Copying first keeps STORED in local axes, so a
    // later recall does not transform it twice.
    std::copy(STORED, STORED + ndof * ndof, EK);
    // -- to global node axes, then into nodal systems --
    int e = 0;
    element_matrix_to_nodes(IEL, EK, MNPC, MPMNPC, MELECC, ECC, TROT, MNT, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN SpringU1 ***");
        IERR = -1;
    }
}

// Failures of the called routines collect in the local e and reach IERR once, at the end, through
// fail. Each instruction gives IWA, IWB and FVEC its own meaning, so a caller must set them for
// the word it sends.
void Spring00(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int& IWA, int& IWB, double* EK,
              double* FVEC, int LPU, int& IERR) {
    enum Word { Pointers, Initiate, Calculate, Recall, Update, Final, Scale, Unload, Unknown };
    const Word w = instr_is(CINSTR, "**Pointers**")              ? Pointers
                   : instr_is(CINSTR, "**Initiate**")            ? Initiate
                   : instr_is(CINSTR, "**Calculate stiffness**") ? Calculate
                   : instr_is(CINSTR, "**Recall stiffness**")    ? Recall
                   : instr_is(CINSTR, "**Update**")              ? Update
                   : instr_is(CINSTR, "**Final Update**")        ? Final
                   : instr_is(CINSTR, "**Scale increment**")     ? Scale
                   : instr_is(CINSTR, "**Elastic unloading ?**") ? Unload
                                                                 : Unknown;
    if (w == Unknown) {
        unit_write(LPU, "** Unknown instruction: **");
        unit_write(LPU, trimmed(CINSTR));
        return;
    }
    // "**Pointers**" refreshes the sizes each time; another word looks them up only when no
    // earlier call has, so a run may start with either.
    if (w == Pointers || !SPRPTR->ready) {
        if (!look_up_sizes(IW, RW, LPU)) return fail(IW, RW, IEL, LPU, IERR);
        if (w == Pointers) return;
    }
    const SpringSizes& z = *SPRPTR;
    SpringArrays& A = *SPRARR;

    // -- the element's data --
    const int form = A.MELMOD.ref(IW, RW)(IEL);
    const int mat = A.MELMAT.ref(IW, RW)(IEL);
    const int* mnpc = A.MNPC.ref(IW, RW).data();
    const int* mpmnpc = A.MPMNPC.ref(IW, RW).data();
    const int nn = mpmnpc[IEL] - mpmnpc[IEL - 1], ndof = 6 * nn;
    const auto mpelhi = A.MPELHI.ref(IW, RW);
    // The block length is the distance to the next element's pointer, so MPELHI needs a closing
    // entry behind the last element.
    const int hpos = mpelhi(IEL), hlen = mpelhi(IEL + 1) - hpos;
    double* h = block(A.ELHIST.ref(IW, RW), hpos, hlen);
    double* tmapa = A.TMAPA.ref(IW, RW).data();
    // The spring routines write result words 8-13.
    ZERIN_REQUIRE(z.MXELRE >= 13, "spring element result rows shorter than 13 words");
    // Rows follow one another without gaps: with MXELRE 20, element 3 starts at word 2 * 20 + 1 =
    // 41.
    double* row = block(A.RELPA.ref(IW, RW), static_cast<std::int64_t>(IEL - 1) * z.MXELRE + 1, z.MXELRE);
    double s[36] = {}, sf[6] = {}, def[6] = {};
    int e = 0;
    if (form < 1 || form > 4) {
        // No formulation builds a matrix or a state for this element: refuse it instead of
        // transforming a spring matrix nobody filled.
        unit_write(LPU, "Unknown spring formulation :" + ed::I(form, 8));
        return fail(IW, RW, IEL, LPU, IERR);
    }
    // The accessors are lambdas so that each array is looked up only by the instructions that use
    // it.
    auto stored = [&] {
        return block(A.ESKEL.ref(IW, RW), A.MPESEL.ref(IW, RW)(IEL), static_cast<std::int64_t>(ndof) * ndof);
    };
    auto eforce = [&] { return block(A.TFLE.ref(IW, RW), A.MPEVEC.ref(IW, RW)(IEL), ndof); };
    // End values take 12 words per element whatever its node count; a spring to ground uses the
    // first six.
    auto ends = [&](PassView<double>& v) { return block(v.ref(IW, RW), 12L * (IEL - 1) + 1, 12); };
    auto transform = [&] {
        SpringU1(CINSTR, kInstrLen, IEL, s, stored(), EK, mnpc, mpmnpc, A.MELECC.ref(IW, RW).data(),
                 A.ECC.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(), A.MNT.ref(IW, RW).data(), LPU, e);
    };
    const int* melmat = A.MELMAT.ref(IW, RW).data();
    // The joint connection table exists only in models with joints.
    const auto mjcd = A.MJCD.opt(IW, RW);
    const auto mpmjcd = A.MPMJCD.opt(IW, RW);
    // The pointer array carries one closing entry, so there is one connection fewer than entries;
    // without the table the count is 0.
    const int nconn = mpmjcd ? static_cast<int>(A.MPMJCD.len(IW, RW)) - 1 : 0;
    auto stored_words = [&] {
        const auto mpesel = A.MPESEL.ref(IW, RW);
        return static_cast<int>(mpesel(IEL + 1) - mpesel(IEL));
    };

    switch (w) {
    case Initiate:
        if (form == 1)
            Spring10(IEL, A.ELHIST.ref(IW, RW).data(), mpelhi.data(), tmapa, z.MXMAPR,
                     A.MELTYP.ref(IW, RW).data(), melmat, LPU, e);
        else if (form == 2)
            Spring20(IEL, h, hlen, tmapa, z.MXMAPR, melmat, LPU, e);
        else if (form == 3)
            Spring30(IEL, h, hlen, tmapa, z.MXMAPR, melmat, A.TCRGEO.ref(IW, RW).data(), z.MXGEPR,
                     A.MELGEO.ref(IW, RW).data(), A.MELTYP.ref(IW, RW).data(), mnpc, mpmnpc,
                     A.MELNP.ref(IW, RW).data(), A.MNELNP.ref(IW, RW).data(), z.MXELNP,
                     A.TCOORD.ref(IW, RW).data(), LPU, e);
        else
            Spring40(IEL, h, hlen, tmapa, z.MXMAPR, melmat, LPU, e);
        break;
    case Calculate:
        if (form == 1) {
            // Builds the tangent from the state of the last update and returns the forces kept in
            // the history, which Spring1_Aux1 spreads over the element ends.
            Spring11(CINSTR, kInstrLen, IEL, mat, IWA, tmapa, z.MXMAPR, eforce(), h, s, sf, LPU, e);
            if (e == 0) Spring1_Aux1(sf, nn, FVEC, LPU, e);
        } else if (form == 2) {
            Spring21(IEL, mat, z.MXMAPR, tmapa, h, s, row, LPU, e);
            if (e == 0) Spring2_Aux1(h, eforce(), nn, FVEC, LPU, e);
        } else if (form == 3) {
            Spring31(IEL, h, EK, FVEC, A.TCOORD.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(),
                     A.MELECC.ref(IW, RW).data(), A.ECC.ref(IW, RW).data(), mnpc, mpmnpc,
                     A.U.ref(IW, RW).data(), stored(), stored_words(), LPU, e);
        } else {
            Spring41(h, s, IWA, LPU, e);
            if (e == 0) Spring4_Aux2(h, nn, FVEC, LPU, e);
        }
        // Must follow the formulation, which fills s. Formulation 3 is left out because it has
        // written EK directly and s is still zero.
        if (e == 0 && form != 3) transform();
        if (e == 0) IWB = ndof;
        break;
    case Recall:
        // The local s is all zeros here, but a recall word makes SpringU1 take the stored block
        // instead.
        transform();
        if (e == 0 && form == 2) Spring2_Aux1(h, eforce(), nn, FVEC, LPU, e);
        if (e == 0) IWB = ndof;
        break;
    case Update: {
        // Cleared before the formulation runs, so a formulation that reports no event returns 0.
        IWA = 0;
        const int iter = IWB;
        if (form == 1) {
            // Formulation 1 advances from its stored forces and so takes the displacement
            // increment DUL; formulations 2 and 4 take the total end displacements UL.
            SpringU2(ends(A.DUL), nn, def);
            Spring12(IEL, iter, mat, z.MXMAPR, tmapa, h, def, ends(A.UPL), row, sf, IWA, LPU, e);
            if (e == 0) Spring1_Aux1(sf, nn, FVEC, LPU, e);
        } else if (form == 2) {
            SpringU2(ends(A.UL), nn, def);
            Spring22(IEL, mat, iter, def, z.MXMAPR, tmapa, h, row, A.MELEX.ref(IW, RW).data(),
                     A.MNPEX.ref(IW, RW).data(), mjcd.data(), mpmjcd.data(), nconn, IWA, LPU, e);
            if (e == 0) Spring2_Aux1(h, eforce(), nn, FVEC, LPU, e);
        } else if (form == 3) {
            Spring32(IEL, h, FVEC, A.TCOORD.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(),
                     A.MELECC.ref(IW, RW).data(), A.ECC.ref(IW, RW).data(), mnpc, mpmnpc,
                     A.U.ref(IW, RW).data(), LPU, e);
        } else {
            SpringU2(ends(A.UL), nn, def);
            Spring42(def, h, sf, iter, LPU, e);
            if (e == 0) Spring4_Aux1(sf, nn, FVEC, LPU, e);
        }
        break;
    }
    case Scale:
        // FVEC(1) in and out: the share of the predictor up to the joint's first yield or the next
        // point of a yielded joint's capacity curve (IWA 1: a step with iterations)
        if (form == 2) {
            // The last argument is worked out before Spring24 runs, so it sees the share as the
            // caller sent it. Formulations 1 and 4 leave FVEC(1) unchanged.
            SpringU2(ends(A.DUL), nn, def);
            Spring24(mat, def, z.MXMAPR, tmapa, h, FVEC[0], LPU, e,
                     IWA == 1 ? 0.0 : spring_end_size(ends(A.UL), ends(A.DUL), FVEC[0]));
        } else if (form == 3) {
            Spring34(IEL, h, A.TROT.ref(IW, RW).data(), mnpc, mpmnpc, A.DU.ref(IW, RW).data(), FVEC[0], LPU,
                     e);
        }
        break;
    case Unload:
        // FVEC(1) in: the signed step factor; IWB in: 1 to start an unloading joint elastic;
        // IWA out: 1 when a plastic joint unloads
        IWA = 0;
        // For the other formulations the answer stays 0.
        if (form == 2) {
            SpringU2(ends(A.DUL), nn, def);
            Spring25(mat, def, FVEC[0], IWB == 1, z.MXMAPR, tmapa, h, IWA, LPU, e);
        }
        break;
    // Formulation 1 has no step here because Spring12 writes its forces and multipliers to the
    // history during the update itself. The event code of the others is not passed on to the
    // caller.
    case Final: {
        int event = 0;
        if (form == 2)
            Spring23(IEL, h, row, tmapa, z.MXMAPR, melmat, A.MFRACT.ref(IW, RW).data(), event, LPU, e);
        else if (form == 3)
            Spring33(IEL, h, row, ends(A.UPL), event, LPU, e);
        else if (form == 4)
            Spring43(h, LPU, e);
        break;
    }
    default:
        break;
    }
    // One failing call lowers IERR by one, however many routines it went through.
    if (e != 0) fail(IW, RW, IEL, LPU, IERR);
}

} // namespace zerin
