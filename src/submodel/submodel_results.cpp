// Result arrays of the shell FE model of a sub-model, filled after every update: the nodal maxima
// of the shell results, the element results of the selected channels and the crack results of the
// line springs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/framework/instruction_words.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_element_loop.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

constexpr int kResultBuffer = 512; // the result records of one element

// Walks the records of buffer R: for each, its channel and the value of element node i (0-based).
template <class F> void each_record(const double* R, int NN, F&& use) {
    const int n = nearest_int(R[0]), m = nearest_int(R[1]);
    if (m - 1 < 1) return;
    for (int k = 0; k < n; ++k) {
        const double* rec = R + 2 + static_cast<std::int64_t>(k) * m;
        // one value for all nodes, or one per node as far as the record holds them
        auto value = [&](int i) { return m == 2 ? rec[1] : rec[1 + std::min(i, m - 2)]; };
        use(nearest_int(rec[0]), value, NN);
    }
}

} // namespace

void Clr_NpRes(double* TNPRES, const I32* MNPRES, int NNP, int NNPRES) {
    for (int j = 1; j <= NNPRES; ++j) {
        const int c = LOCINT(j, MNPRES, NNPRES);
        if (c > 0) std::fill_n(TNPRES + static_cast<std::int64_t>(c - 1) * NNP, NNP, 0.0);
    }
}

void Elres2Nod(int IEL, const double* R, const I32* MNPC, const I32* MPMNPC, double* TNPRES,
               const I32* MNPRES, int NNP, int NNPRES, int /*LPU*/, int& /*IERR*/) {
    const int first = MPMNPC[IEL - 1], nn = MPMNPC[IEL] - first;
    each_record(R, nn, [&](int ch, auto value, int n) {
        const int j = LOCINT(ch, MNPRES, NNPRES);
        if (j <= 0) return;
        for (int i = 0; i < n; ++i) {
            double& t = TNPRES[static_cast<std::int64_t>(j - 1) * NNP + MNPC[first - 1 + i] - 1];
            t = std::max(t, value(i));
        }
    });
}

void Sto_ElRes3(int IEL, const double* R, const I32* /*MELTYP*/, const I32* MPMNPC, double* TELRES,
                const I32* MELRES, int NWMNPC, int NELRES, int /*LPU*/, int& /*IERR*/) {
    const int first = MPMNPC[IEL - 1], nn = MPMNPC[IEL] - first;
    each_record(R, nn, [&](int ch, auto value, int n) {
        const int j = LOCINT(ch, MELRES, NELRES);
        if (j <= 0) return;
        for (int i = 0; i < n; ++i)
            TELRES[static_cast<std::int64_t>(j - 1) * NWMNPC + first - 1 + i] = value(i);
    });
}

void LS_ElmRes(int IEL, const double* HIST, const I32* MPMNPC, int NWMNPC, double* TELRES2, int NELRES2) {
    // history offsets of the two values of channels 1 to 9: crack-tip opening, J-integral, KI,
    // T-stress, force, moment, displacement, rotation, plastic strain
    static constexpr int kOffsets[9][2] = {{16, 17}, {14, 15}, {11, 13}, {10, 12}, {6, 8},
                                           {7, 9},   {2, 4},   {3, 5},   {0, 1}};
    const int k = nearest_int(HIST[6]), p = MPMNPC[IEL - 1];
    for (int c = 1; c <= std::min(9, NELRES2); ++c) {
        double* col = TELRES2 + static_cast<std::int64_t>(c - 1) * NWMNPC + (p - 1);
        const double a = HIST[k + kOffsets[c - 1][0] - 1], b = HIST[k + kOffsets[c - 1][1] - 1];
        col[0] = col[1] = a;
        col[2] = col[3] = b;
    }
}

void VRK_RESULT(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRK_RESULT");
        IERR = -1;
    };
    if (ar_info(IWL, "MSTRU").pos <= 0) return fail();
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNP = GTSTRU(S, key::NNP, LPU, e), NNPRES = GTSTRU(S, key::NNPRES, LPU, e);
    const int NELRES = GTSTRU(S, key::NELRES, LPU, e), NELRES2 = GTSTRU(S, key::NELRES2, LPU, e);
    const int NWMNPC = GTSTRU(S, key::NWMNPC, LPU, e);
    if (e != 0) return fail();
    PassArrays A(IWL, RWL);
    Clr_NpRes(A.ref<double>("TNPRES").data(), A.ref<I32>("MNPRES").data(), NNP, NNPRES);
    SubElementLoop loop(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    const std::string fin = instr_word("**Final Update**");
    std::vector<double> R(kResultBuffer, 0.0);
    std::vector<double> scratch(kResultBuffer, 0.0);
    for (int iel = 1; iel <= loop.NEL; ++iel) {
        const int type = A.ref<I32>("MELTYP")(iel);
        if (type == kQuadShellType || type == kTriShellType) {
            loop.element(type, fin, iel, 0, e, R.data());
            if (e != 0) return fail();
            Elres2Nod(iel, R.data(), A.ref<I32>("MNPC").data(), A.ref<I32>("MPMNPC").data(),
                      A.ref<double>("TNPRES").data(), A.ref<I32>("MNPRES").data(), NNP, NNPRES, LPU, e);
            Sto_ElRes3(iel, R.data(), A.ref<I32>("MELTYP").data(), A.ref<I32>("MPMNPC").data(),
                       A.ref<double>("TELRES").data(), A.ref<I32>("MELRES").data(), NWMNPC, NELRES, LPU, e);
        } else if (type == kLineSpringType) {
            // the line spring gives no result records: the nodal maxima stay the shells' own
            loop.element(type, fin, iel, 0, e, scratch.data());
            if (e != 0) return fail();
            // the offset word of the history must leave room for the 18 crack values
            const Ref1<I32> mpelhi = A.ref<I32>("MPELHI");
            const double* hist = A.ref<double>("ELHIST").at(mpelhi(iel));
            const int len = mpelhi(iel + 1) - mpelhi(iel);
            if (len < 7 || nearest_int(hist[6]) < 1 || nearest_int(hist[6]) + 17 > len) return fail();
            LS_ElmRes(iel, hist, A.ref<I32>("MPMNPC").data(), NWMNPC, A.ref<double>("TELRES2").data(),
                      NELRES2);
        }
    }
    loop.release(e);
    if (e != 0) return fail();
}

} // namespace zerin
