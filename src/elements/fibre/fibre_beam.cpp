#include "elements/fibre/fibre_beam.hpp"
#include "common/element_types.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "elements/section/midspan.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/fibre/beam_final_update.hpp"
#include "elements/fibre/beam_history.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/fibre/corotated_beam.hpp"
#include "elements/fibre/gap_link.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

constinit SubmodelBeamServices SUBBSV{};

namespace {

// Arrays and values "**Pointers**" looks up; the first group is read by the kinds, the second must
// exist as well. The load-factor list VRKLC of the sub-models is booked only with the shell
// sub-model program and is looked up by the kind-2 routines themselves.
constexpr std::array<const char*, 37> kArrays = {
    "MSTRU",  "MATYP",  "MGETYP", "MELECC", "MELGEO", "MELINT", "MELMAT", "MELMOD", "MNPC",   "MNT",
    "MPELHI", "MPESEL", "MPEVEC", "MPMNPC", "ECC",    "ELHIST", "ESKEL",  "TCOORD", "TCRGEO", "TGEPA",
    "TFLE",   "TMAPA",  "TNROT",  "TROT",   "U",      "RELPA",  "MATDEP", "TMPDEP", "TEMPT",  "TEMPI",
    "MELEX",  "ELSTRA", "MPSTRA", "MELHIN", "MFRACT", "TIMHST", "MEXHST"};
constexpr std::array<const char*, 7> kAlsoBooked = {"MELTYP", "DQL", "DUL", "DUPL", "TDFLE", "UL", "UPL"};

struct BeamSizes {
    bool ready = false;
    int MXMAPR = 0, MXGEPR = 0, MXELRE = 0, MXTHPR = 0, MXDPPR = 0, MXTPEL = 0, MXTHST = 0, NTHIST = 0;
    std::vector<unsigned char> global; // kind-2 elements whose last stiffness came in global axes
};
RunBlock<BeamSizes> BEAMPT;

bool look_up(std::int32_t* IW, double* RW, int LPU) {
    for (const char* n : kArrays)
        if (ar_info(IW, n).pos <= 0) return false;
    for (const char* n : kAlsoBooked)
        if (ar_info(IW, n).pos <= 0) return false;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    BeamSizes s;
    s.MXMAPR = GTSTRU(mstru, key::MXMAPR, LPU, e);
    s.MXGEPR = GTSTRU(mstru, key::MXGEPR, LPU, e);
    s.MXELRE = GTSTRU(mstru, key::MXELRE, LPU, e);
    s.MXTHPR = GTSTRU(mstru, key::MXTHPR, LPU, e);
    s.MXDPPR = GTSTRU(mstru, key::MXDPPR, LPU, e);
    s.MXTPEL = GTSTRU(mstru, key::MXTPEL, LPU, e);
    s.MXTHST = GTSTRU(mstru, key::MXTHST, LPU, e);
    s.NTHIST = GTSTRU(mstru, key::NTHIST, LPU, e);
    if (e != 0) return false;
    s.ready = true;
    s.global = std::move(BEAMPT->global);
    *BEAMPT = std::move(s);
    return true;
}

// The arrays BEAM reads, element by element: kept views, looked up again only after some array
// has been booked or released (a sub-model books and releases within a call), so that a call costs
// no directory lookups.
RunBlock<BeamArrayViews> FIBARR;

std::string_view trimmed(std::string_view s) {
    const auto n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

enum class Word { Pointers, Initiate, Calculate, Recall, Update, Final, Midnode, Unknown };

Word word_of(std::string_view C) {
    if (instr_is(C, "**Pointers**")) return Word::Pointers;
    if (instr_is(C, "**Initiate**")) return Word::Initiate;
    if (instr_is(C, "**Calculate stiffness**")) return Word::Calculate;
    if (instr_is(C, "**Recall stiffness**")) return Word::Recall;
    if (instr_is(C, "**Update TFLE due to midnode**")) return Word::Midnode;
    if (instr_is(C, "**Update**")) return Word::Update;
    if (instr_is(C, "**Final Update**")) return Word::Final;
    return Word::Unknown;
}

} // namespace

void BeamU1(std::string_view CINSTR, int IEL, const double* KLOC, double* STORED, double* EK, const int* MNPC,
            const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT, const int* MNT,
            int LPU, int& IERR) {
    const int nn = MPMNPC[IEL] - MPMNPC[IEL - 1], ndof = 6 * nn;
    if (instr_is(CINSTR, "**Calculate")) std::copy(KLOC, KLOC + ndof * ndof, STORED);
    std::copy(STORED, STORED + ndof * ndof, EK);
    int e = 0;
    element_matrix_to_nodes(IEL, EK, MNPC, MPMNPC, MELECC, ECC, TROT, MNT, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN BeamU1 ***");
        IERR = -1;
    }
}

void Beam06(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mmfail = ar_opt<std::int32_t>(IW, RW, "MMFAIL");
    if (!mmfail) return; // no member of the older path carries a state
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    const int nel = GTSTRU(mstru, key::NEL, LPU, e), mxelrx = GTSTRU(mstru, key::MXELRX, LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    const auto meltyp = ar_ref<std::int32_t>(IW, RW, "MELTYP");
    const auto mpxtra = ar_opt<std::int32_t>(IW, RW, "MPXTRA");
    // looked up at the first member with a mid node: nothing in the loop books or releases
    Ref1<double> rextra, tflev;
    Ref1<std::int32_t> mpevec;
    for (int iel = 1; mpxtra && iel <= nel; ++iel) {
        const int rec = mpxtra(iel);
        if (meltyp(iel) != kBeamType || !has_mid_node(mmfail(iel), rec)) continue;
        if (!rextra) {
            rextra = ar_ref<double>(IW, RW, "REXTRA");
            tflev = ar_ref<double>(IW, RW, "TFLE");
            mpevec = ar_ref<std::int32_t>(IW, RW, "MPEVEC");
        }
        double* X = view_span(rextra, static_cast<std::int64_t>(rec - 1) * mxelrx + 1, mxelrx);
        double none[9] = {};
        TRECC3(0, 0, X + 534, none, none, X + 72, X + 120);
        TRECC3(0, 0, X + 543, none, none, X + 96, X + 144);
        double* tfle = view_span(tflev, mpevec(iel), 12);
        std::copy(X + 120, X + 126, tfle);
        std::copy(X + 150, X + 156, tfle + 6);
    }
}

namespace {

// One call of the element's sub-model with WORD; false after the caller's error line (ROUTINE).
bool submodel_call(int IEL, std::int32_t* IW, double* RW, const char* WORD, double* OUT1, double* OUT2,
                   double* OUT3, const double* LC, double* BPR, const char* ROUTINE, int LPU, int& IERR) {
    int e = 0;
    ZERIN_SERVICE(SUBBSV, VRK100)(IW, RW, IEL, instr_word(WORD), OUT1, OUT2, OUT3, LC, BPR, LPU, e);
    if (e == 0) return true;
    unit_write(LPU, std::string("*** ERROR IN ") + ROUTINE + " ***");
    --IERR;
    return false;
}

} // namespace

namespace {

// Whether the step's event list already holds an event of TYPE for element IEL.
bool event_listed(std::int32_t* IW, double* RW, int IEL, int TYPE) {
    const auto mevent = ar_opt<std::int32_t>(IW, RW, "MEVENT");
    if (!mevent) return false;
    const int ext = ar_ref<std::int32_t>(IW, RW, "MELEX")(IEL);
    for (int k = 1; k <= RUNSTA.NEVENT && 3 * k <= ar_len(IW, "MEVENT"); ++k)
        if (mevent(3 * k - 2) == ext && mevent(3 * k) == TYPE) return true;
    return false;
}

} // namespace

void Beam21(int IEL, std::int32_t* IW, double* RW, double* KLOC, double* FVEC, double* SVEC, const double* LC,
            int& GLOBAL, int LPU, int& IERR) {
    std::array<double, kSubmodelBeamParameters> bpr{};
    if (!submodel_call(IEL, IW, RW, "**Calculate stiffness**", KLOC, FVEC, SVEC, LC, bpr.data(), "Beam21",
                       LPU, IERR))
        return;
    GLOBAL = std::lround(bpr[2]) == 2 ? 1 : 0;
}

void Beam22(int IEL, std::int32_t* IW, double* RW, int& EVENT, double* FVEC, double* TROT, const double* LC,
            const double* AUX, int LPU, int& IERR) {
    EVENT = 0;
    // The caller's two words go over as the first two parameters; the sub-model may rewrite its
    // copy (a local iteration sets the load factor to 1), which is not handed back: the caller's
    // words serve every element of the pass.
    std::array<double, kSubmodelBeamParameters> bpr{};
    bpr[0] = AUX[0];
    bpr[1] = AUX[1] < 0.0 ? static_cast<double>(1.0e-4f) : AUX[1];
    std::array<double, 9> t{};
    std::array<double, 12> f{};
    if (!submodel_call(IEL, IW, RW, "**Update**", t.data(), f.data(), nullptr, LC, bpr.data(), "Beam22", LPU,
                       IERR))
        return;
    std::copy(t.begin(), t.end(), TROT);
    std::copy(f.begin(), f.end(), FVEC);
    if (std::lround(bpr[3]) == kSubmodelYieldEvent) EVENT = kSubmodelYieldEvent;
}

void Beam23(int IEL, std::int32_t* IW, double* RW, const double* LC, int LPU, int& IERR) {
    std::array<double, kSubmodelBeamParameters> bpr{};
    submodel_call(IEL, IW, RW, "**Final Update**", nullptr, nullptr, nullptr, LC, bpr.data(), "Beam23", LPU,
                  IERR);
}

void BEAM(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int& ITER, int& NDOF, double* EK,
          double* FVEC, double* SVEC, double* AUX, int LPU, int& IERR) {
    auto error_exit = [&] {
        const auto melex = ar_opt<std::int32_t>(IW, RW, "MELEX");
        const int ext = melex && IEL >= 1 && IEL <= ar_len(IW, "MELEX") ? melex(IEL) : IEL;
        unit_write(LPU, "*** ERROR IN ROUTINE BEAM ***");
        unit_write(LPU, "    Element No : " + ed::I(ext, 10));
        --IERR;
    };
    const Word w = word_of(CINSTR);
    if (w == Word::Unknown) {
        unit_write(LPU, "** Unknown instruction: **");
        unit_write(LPU, trimmed(CINSTR));
        return;
    }
    if (w == Word::Pointers || !BEAMPT->ready) {
        if (!look_up(IW, RW, LPU)) return error_exit();
        if (w == Word::Pointers) return;
    }
    int e = 0;
    if (w == Word::Midnode) {
        Beam06(IW, RW, LPU, e);
        if (e != 0) error_exit();
        return;
    }
    const BeamSizes& z = *BEAMPT;

    // -- the element's data --
    BeamArrayViews& A = *FIBARR;
    const int kind = A.MELMOD.ref(IW, RW)(IEL);
    Ref1<const std::int32_t> mpmnpc = A.MPMNPC.ref(IW, RW);
    const int nn = mpmnpc(IEL + 1) - mpmnpc(IEL), ndof = 6 * nn;
    // the node lists up to this element's: the kind routines index them by position
    auto node_lists = [&](const int*& MNPC, const int*& MPMNPC) {
        mpmnpc = A.MPMNPC.ref(IW, RW);
        MPMNPC = view_head(mpmnpc, IEL + 1LL);
        MNPC = view_head(Ref1<const std::int32_t>(A.MNPC.ref(IW, RW)), mpmnpc(IEL + 1) - 1LL);
    };
    const int* mnpc = nullptr;
    const int* mpmnpc_p = nullptr;
    node_lists(mnpc, mpmnpc_p);
    auto stored = [&] {
        return view_span(A.ESKEL.ref(IW, RW), A.MPESEL.ref(IW, RW)(IEL),
                         static_cast<std::int64_t>(ndof) * ndof);
    };
    if (A.MFRACT.ref(IW, RW)(IEL) != 0 && IEL > 0) {
        // A fractured element keeps its record but carries nothing.
        if (w == Word::Calculate || w == Word::Recall) {
            NDOF = ndof;
            if (w == Word::Calculate) std::fill_n(stored(), ndof * ndof, 0.0);
            std::fill_n(EK, ndof * ndof, 0.0);
        } else if (w == Word::Update) {
            std::fill_n(FVEC, ndof, 0.0);
        }
        return;
    }
    const auto mpelhi = A.MPELHI.ref(IW, RW);
    const int hpos = mpelhi(IEL), hlen = mpelhi(IEL + 1) - hpos;
    double* H = hlen > 0 ? view_span(A.ELHIST.ref(IW, RW), hpos, hlen) : nullptr;
    const int mat = A.MELMAT.ref(IW, RW)(IEL);
    const double* pmat =
        view_span(A.TMAPA.ref(IW, RW), static_cast<std::int64_t>(mat - 1) * z.MXMAPR + 1, z.MXMAPR);
    const int skind = A.MELHIN.ref(IW, RW)(3 * (IEL - 1) + 1) == 1 ? 10 : A.MATYP.ref(IW, RW)(mat);
    double tempt[3] = {}, tempi[3] = {};
    if (z.MXTPEL > 0) {
        const std::int64_t tp = static_cast<std::int64_t>(IEL - 1) * z.MXTPEL + 1;
        const double* t = view_span(A.TEMPT.ref(IW, RW), tp, z.MXTPEL);
        const double* d = view_span(A.TEMPI.ref(IW, RW), tp, z.MXTPEL);
        for (int k = 0; k < std::min(3, z.MXTPEL); ++k) tempt[k] = t[k], tempi[k] = d[k];
    }
    const int* matdep = A.MATDEP.ref(IW, RW).at(static_cast<std::int64_t>(mat - 1) * z.MXTHPR + 1);
    FibreElement fe;
    fe.IEL = IEL;
    fe.MAT =
        FibreMaterial{skind, pmat, z.MXDPPR, matdep, view_head(A.TMPDEP.ref(IW, RW), A.TMPDEP.len(IW, RW))};
    fe.MNPC = A.MNPC.ref(IW, RW);
    fe.MPMNPC = mpmnpc;
    fe.U = A.U.ref(IW, RW);
    fe.TNROT = A.TNROT.ref(IW, RW);
    fe.TEMPT = tempt;
    fe.TEMPI = tempi;
    // Without iterations a step is its predictor, which moves the end points along their tangents
    // and so stretches every chord it turns by the second-order term of the turn: the co-rotated
    // beams and the tension-only bars take their length to first order there, as the classic beams
    // do, or the stretch (E A a^2 / 2 for a turn a) stays in their axial forces, which no later step
    // takes back. Their chord's turn stays the exact one of their end points, as their frame is (the
    // first-order turn would differ by a^3/3 a step); the chord the stretch lengthens is the one the
    // end translations turn (BEAM3D), or each step turns it short by the stretch's share, a share
    // that grows with every step and that the equilibrium correction takes back only a step later.
    if ((kind == 1 || kind == 3) && ndof == 12) {
        fe.KEEPS_STRETCH = true;
        if (SIZCTL.ITMAX < 1) {
            const Ref1<const double> dul = A.DUL.ref(IW, RW);
            for (int k = 0; k < 12; ++k)
                fe.STEP_DUL[static_cast<std::size_t>(k)] = dul(12LL * (IEL - 1) + 1 + k);
            fe.HAS_STEP_DUL = true;
        }
    }
    LinkElement le;
    le.IEL = IEL;
    le.PMAT = pmat;
    le.MNPC = fe.MNPC;
    le.MPMNPC = fe.MPMNPC;
    le.U = fe.U;
    le.TNROT = fe.TNROT;
    le.TIMHST = A.TIMHST.ref(IW, RW);
    le.MXTHST = z.MXTHST;
    le.TIME = GTTSTR(A.MSTRU.ref(IW, RW), key::Time, LPU, e);
    auto transform = [&](const double* KLOC) {
        // the element's eccentricity numbers (one per node), its nine axis words, the node list's
        // special axes and every eccentricity matrix a number may name
        BeamU1(CINSTR, IEL, KLOC, stored(), EK, mnpc, mpmnpc_p,
               view_head(Ref1<const std::int32_t>(A.MELECC.ref(IW, RW)), mpmnpc(IEL + 1) - 1LL),
               view_head(A.ECC.ref(IW, RW), A.ECC.len(IW, RW)),
               view_head(Ref1<const double>(A.TROT.ref(IW, RW)), 9LL * IEL),
               view_head(A.MNT.ref(IW, RW), A.MNT.len(IW, RW)), LPU, e);
    };
    auto global_flag = [&]() -> unsigned char& {
        auto& g = BEAMPT->global;
        if (g.size() < static_cast<std::size_t>(IEL) + 1) g.resize(IEL + 1, 0);
        return g[IEL];
    };
    // A copy of the load-factor list of the sub-models (count, then pairs), taken before the
    // sub-model books its exchange array; none booked: no sub-model load.
    std::vector<double> factors;
    auto vrklc = [&]() -> const double* {
        const auto lc = ar_opt<const double>(IW, RW, "VRKLC");
        const std::int64_t n = ar_len(IW, "VRKLC");
        factors.assign(1, 0.0);
        if (lc) {
            factors.resize(static_cast<std::size_t>(n));
            for (std::int64_t i = 1; i <= n; ++i) factors[static_cast<std::size_t>(i - 1)] = lc(i);
        }
        return factors.data();
    };
    const bool recorded = kind == 1 || kind == 3 || kind == 5;
    if (recorded && w != Word::Initiate && H == nullptr) {
        unit_write(LPU, "    No history record");
        return error_exit();
    }

    switch (w) {
    case Word::Initiate: {
        // Whole arrays, indexed by the initiation itself; the element's own rows of the per-element
        // and per-node-entry lists (the offsets of a fibre beam are removed in MELECC).
        BeamModel m;
        const std::int64_t entries = mpmnpc(IEL + 1) - 1LL;
        m.MNPC = mnpc;
        m.MPMNPC = mpmnpc_p;
        m.MELMAT = view_head(Ref1<const std::int32_t>(A.MELMAT.ref(IW, RW)), IEL);
        m.MELGEO = view_head(Ref1<const std::int32_t>(A.MELGEO.ref(IW, RW)), IEL);
        m.MELECC = view_head(A.MELECC.ref(IW, RW), entries);
        m.ECC = view_head(A.ECC.ref(IW, RW), A.ECC.len(IW, RW));
        m.TCOORD = view_head(A.TCOORD.ref(IW, RW), A.TCOORD.len(IW, RW));
        m.MXMAPR = z.MXMAPR;
        m.TMAPA = view_head(A.TMAPA.ref(IW, RW), A.TMAPA.len(IW, RW));
        m.MXGEPR = z.MXGEPR;
        m.TCRGEO = view_head(A.TCRGEO.ref(IW, RW), A.TCRGEO.len(IW, RW));
        m.TGEPA = view_head(A.TGEPA.ref(IW, RW), A.TGEPA.len(IW, RW));
        m.TEMPT = tempt;
        m.MATYP = view_head(A.MATYP.ref(IW, RW), A.MATYP.len(IW, RW));
        m.MGETYP = view_head(A.MGETYP.ref(IW, RW), A.MGETYP.len(IW, RW));
        m.MELINT = view_head(Ref1<const std::int32_t>(A.MELINT.ref(IW, RW)), 3LL * IEL);
        m.TROT = view_head(A.TROT.ref(IW, RW), 9LL * IEL);
        const auto melloc = A.MELLOC.opt(IW, RW);
        std::vector<int> noloc(static_cast<std::size_t>(IEL), 0);
        m.MELLOC = melloc ? view_head(Ref1<const std::int32_t>(melloc), IEL) : noloc.data();
        m.ZLOC = A.ZLOC.opt(IW, RW) ? view_head(A.ZLOC.ref(IW, RW), A.ZLOC.len(IW, RW)) : nullptr;
        m.MEXHST = view_head(A.MEXHST.ref(IW, RW), A.MEXHST.len(IW, RW));
        m.NTHIST = z.NTHIST;
        if (recorded && H == nullptr) {
            unit_write(LPU, "    No history record");
            return error_exit();
        }
        if (kind == 1)
            Beam10(IEL, m, H, hlen, LPU, e);
        else if (kind == 3)
            Beam30(IEL, m, H, hlen, LPU, e);
        else if (kind == 5)
            Beam50(IEL, m, H, hlen, LPU, e);
        break;
    }
    case Word::Calculate: {
        NDOF = ndof;
        std::array<double, 144> k{};
        int global = 0;
        if (recorded) H[0] = std::fabs(H[0]);
        if (kind == 1)
            Beam11(fe, k.data(), SVEC, H, FVEC, ITER, global, LPU, e);
        else if (kind == 3)
            Beam31(fe, k.data(), SVEC, H, FVEC, ITER, LPU, e);
        else if (kind == 5)
            Beam51(le, k.data(), SVEC, H, FVEC, ITER, LPU, e);
        else if (kind == 2)
            Beam21(IEL, IW, RW, k.data(), FVEC, SVEC, vrklc(), global, LPU, e);
        else
            e = -1;
        if (e != 0) break;
        if (kind == 2) {
            global_flag() = static_cast<unsigned char>(global);
            // the sub-model booked and freed its exchange array: the lists are fetched again
            node_lists(mnpc, mpmnpc_p);
        }
        if (global == 1) {
            // Kept as it is: a recall returns this global matrix.
            std::copy_n(k.data(), ndof * ndof, EK);
            std::copy_n(k.data(), ndof * ndof, stored());
        } else {
            transform(k.data());
        }
        break;
    }
    case Word::Recall: {
        NDOF = ndof;
        const bool global = (kind == 1 && BeamRecord{H}.iw(38) == 1) || (kind == 2 && global_flag() == 1);
        if (global)
            std::copy_n(stored(), ndof * ndof, EK);
        else
            transform(nullptr);
        break;
    }
    case Word::Update: {
        const int it = NDOF;
        int event = 0, global = 0;
        if (kind == 1)
            Beam12(fe, H, FVEC, global, it, LPU, e);
        else if (kind == 3)
            Beam32(fe, H, FVEC, event, it, LPU, e);
        else if (kind == 5)
            Beam52(le, FVEC, event, H, LPU, e);
        else if (kind == 2) {
            // The sub-model may move arrays: the new axes go to TROT looked up after the call.
            std::array<double, 9> t{};
            Beam22(IEL, IW, RW, event, FVEC, t.data(), vrklc(), AUX, LPU, e);
            // every iteration of the step that first yields a shell says so: the step lists it once
            if (e == 0 && event != 0 && event_listed(IW, RW, IEL, event)) event = 0;
            if (e == 0) std::copy(t.begin(), t.end(), view_span(A.TROT.ref(IW, RW), 9L * (IEL - 1) + 1, 9));
        }
        ITER = event;
        break;
    }
    case Word::Final: {
        if (kind == 2) Beam23(IEL, IW, RW, vrklc(), LPU, e);
        if (!recorded) break;
        ZERIN_REQUIRE(z.MXELRE >= 13, "beam element result rows shorter than 13 words");
        double* relpa =
            view_span(A.RELPA.ref(IW, RW), static_cast<std::int64_t>(IEL - 1) * z.MXELRE + 1, z.MXELRE);
        double* elstra = view_span(A.ELSTRA.ref(IW, RW), A.MPSTRA.ref(IW, RW)(IEL), 12);
        if (kind == 1 || kind == 3) keep_chord_stretch(fe, H);
        if (kind == 1)
            Beam13(H, relpa, elstra, LPU, e);
        else if (kind == 3)
            Beam33(H, relpa, elstra, LPU, e);
        else
            Beam53(H, relpa, elstra, LPU, e);
        break;
    }
    default:
        break;
    }
    if (kind == 2) {
        // The sub-model program may have moved arrays: every family looks its positions up again.
        int ep = 0;
        ZERIN_SERVICE(SUBBSV, X_Pointers)(IW, RW, LPU, ep);
        if (ep != 0) e = ep;
    }
    if (e != 0) error_exit();
}

} // namespace zerin
