/*
 * Prints the ice loads of the input echo as blocks of labelled values. Pri_IceLoad walks the load
 * cases and hands each ice load's row of TICELOAD to Pri_IceLoad_2, which prints the load's own
 * words and then the parameters of its ice material. The first word of the material chooses the
 * pressure model, and with it the label table and the number of words listed. The first block that
 * fails ends the whole page, so loads after it are not printed.
 */
#include "print/ice_echo.hpp"

#include <algorithm>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using echo::put;
using echo::skip;

// A name of the page's tables, 30 characters.
std::string name30(const char* s) {
    std::string t(s);
    // Pads a short name with blanks and cuts a longer one, so the text field has 30 characters
    // either way.
    t.resize(30, ' ');
    return t;
}

// Parameter labels of the three ice models: words 2, 3, ... of the material.
constexpr const char* kRegional[] = {" Gamma SG               :", " Cr                     :",
                                     " n                      :", " m                      :"};
constexpr const char* kMeasured[] = {" Gamma SG               :", " P_LF0                  :",
                                     " h0                     :", " n                      :"};
// The order is the storage order: label 0 belongs to material word 2 and label 13 to word 15. A
// label added or moved here shifts the values printed beside those after it.
constexpr const char* kZonal[] = {
    " Ice breadth/thick ratio:", " Transit. ice strength  :", " Brittle ice strength   :",
    " Ductile-transition rate:", " Transition-brittle rate:", " Brittle rate           :",
    " Standard dev coeff.    :", " Distribution Code      :", " Low speed fric. coeff  :",
    " High speed fricn coeff :", " Ise pressure coeff     :", " Crushing length coeff1 :",
    " Crushing length coeff2 :", " Initial Seed           :"};

} // namespace

void Pri_IceLoad_2(int LC, const double* RECORD, const IceEchoData& D, int LPU, int& IERR) {
    // Word numbers are 1-based here, so w(1) is RECORD[0].
    auto w = [&](int j) { return RECORD[j - 1]; };
    const int type = nint_code(w(1)), shape = nint_code(w(4));
    // Tested before the first line is written, so a rejected load leaves no partial block on the
    // listing.
    if ((type != 1 && type != 2) || (shape != 1 && shape != 2)) {
        IERR = -1;
        return;
    }
    const int mat = nint_code(w(2));
    // mat is a 1-based position, not the external number, and indexes both MEXMAT and TMAPA below,
    // so the range check has to come first.
    ZERIN_REQUIRE(mat >= 1 && mat <= D.NMA, "ice echo: the ice load's material is not in the model");
    auto number = [&](const char* label, int v) { put(LPU, ed::X(10) + label + ed::I(v, 10)); };
    auto value = [&](const char* label, double v) { put(LPU, ed::X(10) + label + ed::F(v, 12, 3)); };
    auto name = [&](const char* label, const char* text) {
        skip(LPU, 1);
        put(LPU, ed::X(10) + label + name30(text));
    };
    skip(LPU, 1);
    number(" Load Case Number       :", LC);
    name(" Ice Load Type          :",
         type == 1 ? " Quasistatic Ice Pressure" : " Dynamic Ice-Struct Interact.");
    number(" Ice Material ID        :", D.MEXMAT[mat - 1]);
    value(" Ice Temperature        :", w(3));
    put(LPU, ed::X(10) + " Ice Center(XYZ)        :" + ed::F(w(5), 12, 3) + ed::F(w(6), 12, 3) +
                 ed::F(w(7), 12, 3));
    // The thickness follows the plan dimensions, and a circle has one of them (word 8) while a
    // quadrilateral has two (words 8 and 9). It is therefore word 9 for shape 1 and word 10 for
    // shape 2.
    value(" Ice Thickness          :", shape == 1 ? w(9) : w(10));
    name(" Ice Shape              :", shape == 1 ? " Circular Drift Ice" : " Quadrilateral Drift Ice");
    if (shape == 1) {
        value(" Ice Diameter           :", w(8));
        value(" Drag  Coeff.           :", w(16));
        value(" Shear Coeff.           :", w(17));
    } else {
        value(" Ice Dim in X-dir       :", w(8));
        value(" Ice Dim in Y-dir       :", w(9));
    }
    // the material's words: those beyond its column's length are not there
    const double* m = D.TMAPA + static_cast<long>(D.MXMAPR) * (mat - 1);
    // With MXMAPR = 10, for instance, the zonal labels from the tenth on (words 11 to 15) print
    // 0.000 instead of reading into the next material's column.
    auto word = [&](int j) { return j <= std::min(D.MXMAPR, 500) ? m[j - 1] : 0.0; };
    const int model = nint_code(word(1));
    // The last choice also catches model numbers outside 1 to 3; these return below before the
    // labels are used.
    const char* const* labels = model == 1 ? kRegional : model == 2 ? kMeasured : kZonal;
    const int nlabels = model == 1 || model == 2 ? 4 : 14;
    name(" Ice Material           :", model == 1   ? " Regional Ice Data"
                                      : model == 2 ? " Measured Ice Data"
                                                   : " Zonal Ice Data");
    if (model < 1 || model > 3) {
        // the material is no ice material: say which model word it holds
        number(" Unknown Ice Model      :", model);
        IERR = -1;
        return;
    }
    // Label j goes with word j + 2, because word 1 holds the model number: four labels list words
    // 2 to 5.
    for (int j = 0; j < nlabels; ++j) value(labels[j], word(j + 2));
}

void Pri_IceLoad(const IceEchoData& D, int LPU, int& IERR) {
    if (D.NLDCS < 1 || D.nIceLoad < 1) return;
    bool titled = false;
    for (int lc = 1; lc <= D.NLDCS; ++lc) {
        // The entries of a case run up to, but not including, the first entry of the next. First
        // entries 1, 3, 3 give case 1 the loads 1 and 2 and case 2 none.
        for (int k = D.MPMPICLO[lc - 1]; k < D.MPMPICLO[lc]; ++k) {
            if (!titled) {
                skip(LPU, 2);
                put(LPU, "     ----      I C E  -  L O A D    D A T A             -----");
            }
            titled = true;
            // A fresh flag for each block: Pri_IceLoad_2 writes it on failure only, and an error
            // already in IERR must not end the page.
            int e = 0;
            Pri_IceLoad_2(lc, D.TICELOAD + (D.MPICELOA[k - 1] - 1), D, LPU, e);
            if (e != 0) {
                IERR = -1;
                std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                TRCSTR(trace, IERR, "*** ERROR IN Pri_IceLoad ***", "Store");
                return;
            }
        }
    }
}

} // namespace zerin
