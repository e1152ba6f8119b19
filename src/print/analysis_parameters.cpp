/*
 * Builds listing pages for the analysis parameters, the time integration of a dynamic run and the
 * eigenvalue data. Each line is put together as a string of fixed-width ed:: pieces and handed to
 * put with the unit LPU, so the column layout rests on the label lengths and widths written here.
 * The first function reads the control blocks SIZCTL and MAXDIM itself, while PRIDYN and PRICZE
 * work from their arguments. The three share no state and do not call each other, so the caller's
 * order sets the order of the pages.
 */
#include "print/analysis_parameters.hpp"

#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

// 15X, a 40-character label and an integer in w columns.
void count_line(int LPU, const char* LABEL, long V, int W = 6) {
    // The label is neither padded nor cut, so one that is not 40 characters long shifts its number
    // out of the column. With the default W the number ends in column 15 + 40 + 6 = 61.
    put(LPU, ed::X(15) + LABEL + ed::I(V, W));
}
// 15X, a 40-character label and a real in 1PE10.2.
void real_line(int LPU, const char* LABEL, double V) {
    // The last argument is the 1P scale factor, which puts one digit before the point: 0.00123
    // prints as 1.23E-03.
    put(LPU, ed::X(15) + LABEL + ed::E(V, 10, 2, 0, 1));
}

} // namespace

// The control blocks must be filled before the call, since the values are read as the page is
// written. TITLE[0] to TITLE[2] are read without a check, so three strings must exist, though they
// may be empty.
void print_analysis_parameters(int NLINES, int IRSTLC, int IRSTST, const std::string* TITLE, int nIceLoad,
                               int LPU) {
    const SizCtl& s = SIZCTL;
    // -- page head: page eject, banner, the three title lines --
    put(LPU, "1");
    skip(LPU, 2);
    put(LPU, "      ======   A N A L Y S I S    P A R A M E T E R S   ======");
    for (int k = 0; k < 3; ++k) {
        // Cutting and then padding gives exactly 72 characters for any length: a title of 80 loses
        // its last 8, one of 10 gains 62 blanks. Starting at 0 keeps substr valid for an empty
        // string.
        std::string t = TITLE[k].substr(0, 72);
        t.resize(72, ' ');
        put(LPU, ed::X(8) + t);
    }
    skip(LPU, 2);

    // -- model counts --
    count_line(LPU, "Number of input lines read             =", NLINES);
    skip(LPU, 1);
    // The rows print in table order, zero counts included, so a new count needs one row here with
    // a label of 40 characters. The ice count comes from the argument, the others from SIZCTL.
    const struct {
        const char* label;
        int value;
    } counts[] = {
        {"Number of nodal points                 =", s.NNP},
        {"Number of elements, (2 node)           =", s.NBEAM},
        {"Number of nonstructural elements       =", s.NPASS},
        {"Number of springs to ground, (1 node)  =", s.NSPRNG},
        {"Number of membrane elements  (4 node)  =", s.NQUAD},
        {"Number of Shell    elements  (3 node)  =", s.NSHL3},
        {"Number of Shell    elements  (4 node)  =", s.NSHL4},
        {"Number of Ice      elements  (1 node)  =", nIceLoad},
        {"Number of shell property elements      =", s.NSHELL},
        {"Number of overlaps                     =", s.NOLGRP},
        {"Number of joints with capacity check   =", s.NJOINT},
        {"Number of damaged elements             =", s.NDAMEL},
        {"Number of ship impact scenarios        =", s.NSHIP},
        {"Number of ship indentation curves      =", s.NSHPCH},
        {"Number of materials, (incl spring cha) =", s.NMA},
        {"Number of cross sections               =", s.NGE},
        {"Number of linear dependencies          =", s.NLDP},
        {"Number of element imperfection groups  =", s.NIMPG},
        {"Number of local element coord. systems =", s.NLC1},
        {"Number of local nodal coord. systems   =", s.NTRAN1},
        {"Number of eccentricity vectors         =", s.NECC},
        {"Number of load cases                   =", s.NLDCS1},
        {"Number of temperature fields           =", s.NTEMP1},
        {"Number of load combinations            =", s.NLCOMB},
        {"Number of control nodes                =", s.NCNODS},
        {"Number of steps in post-collapse       =", s.NPCOLL},
    };
    for (const auto& c : counts) count_line(LPU, c.label, c.value);
    skip(LPU, 1);
    real_line(LPU, "Numerical accuracy equation solver     =", s.EPSSOL);
    real_line(LPU, "Numerical accuracy interaction surface =", s.EPSINT);
    skip(LPU, 1);

    // -- solution parameters --
    if (s.ISHAPE == 1) put(LPU, ed::X(15) + "Sine/cosine shape function              ");
    // SHPLVL is shown for shape 2 alone; an ISHAPE outside 1 to 3 prints no shape line.
    if (s.ISHAPE == 2)
        put(LPU, ed::X(15) + "Combined shape function,   load level  =" + ed::F(s.SHPLVL, 7, 3));
    if (s.ISHAPE == 3) put(LPU, ed::X(15) + "3.degree polynomial shape function      ");
    count_line(LPU, "Max recalculations due to unloading    =", s.MXUNRC, 5);
    real_line(LPU, "Elastic spring-back introduced at CSTF >", s.CSTFSB);
    // The value 1 means the transition is left out; any other value, zero included, reports it as
    // performed. The parentheses are needed because + binds tighter than the choice.
    put(LPU, ed::X(15) + (s.ISURF1 == 1 ? "Elasto-plastic transition not performed"
                                        : "Elasto-plastic transition performed"));
    // This switch runs the other way from ISURF1: nonzero means the dent formulation is on.
    put(LPU, ed::X(15) + (s.DENTSW != 0 ? "Local dent formulation used             "
                                        : "Local dent formulation suppressed       "));
    // (time records store restart data with their results: CSAVE's first value only switches them on)
    if (s.INCRST >= 1 && MAXDIM.NEWLTY == 1)
        put(LPU, ed::X(15) + "Restart data stored at every result time of the time records");
    else if (s.INCRST >= 1)
        count_line(LPU, "Restart data stored at intervals       =", s.INCRST, 4);
    // IRSTLC and IRSTST are shown for a restarted run alone; this is independent of whether the
    // run stores restart data itself.
    if (s.IRESTA >= 1) {
        count_line(LPU, "Analysis restart from load combination =", IRSTLC, 4);
        count_line(LPU, "                   at step number      =", IRSTST, 4);
    }
    // With ITMAX below 1 the limits, the criterion and the update interval are all left out, even
    // if they hold values.
    if (s.ITMAX >= 1) {
        real_line(LPU, "Iteration omitted for     0.0 < CSTF   <", s.CMIN);
        real_line(LPU, "Iteration omitted for           CSTF   <", s.CNEG);
        count_line(LPU, "Max number of iterations               =", s.ITMAX, 4);
        real_line(LPU, "Convergence criterion for iterations   =", s.EPSIT);
        count_line(LPU, "No of iterations betw. stiffness updat =", s.NITSTF, 4);
    }
}

// The two codes each choose at most one line, while the three integration parameters and the
// rotational factor are printed in every case. IDYNSW = 0 with IDYNPR = 2 thus gives five lines:
// alpha, beta, gamma, consistent mass and rotmas.
void PRIDYN(int IDYNSW, int IDYNPR, double ALFA, double BETA, double GAMMA, double ROTMAS, int LPU,
            int& /*IERR*/) {
    if (IDYNSW == 1 || IDYNSW == 2) {
        skip(LPU, 1);
        put(LPU, ed::X(15) + (IDYNSW == 1 ? "Implisitt time domain integration ,     "
                                          : "Predictor-Corrector time domain integr.,"));
    }
    real_line(LPU, "parameters: num. dissipation   alpha   =", ALFA);
    real_line(LPU, "                               beta    =", BETA);
    real_line(LPU, "                               gamma   =", GAMMA);
    if (IDYNPR == 1) count_line(LPU, "Lumped mass approach,          mdflt   =", IDYNPR, 4);
    if (IDYNPR == 2) count_line(LPU, "Consistent mass approach,      mdflt   =", IDYNPR, 4);
    real_line(LPU, "Rotational mass factor,        rotmas  =", ROTMAS);
}

void PRICZE(const double* EIGENPAR, int LPU, int& /*IERR*/) {
    // Keeps the one-based word numbers of the parameter list: E(1) is EIGENPAR[0] and E(20), the
    // highest word read, is EIGENPAR[19].
    auto E = [&](int n) { return EIGENPAR[n - 1]; };
    // Word 1 has two uses: below -1 it switches the page off, otherwise it is the calculation time
    // printed further down. Exactly -1.0 still prints the page.
    if (E(1) < -1.0) return; // the eigenvalue page is suppressed
    const std::string lead = ed::X(14);
    skip(LPU, 2);
    put(LPU, "     ----      E I G E N V A L U E       D A T A    "
             "         -----");
    // Codes are stored as reals, so they are rounded to an integer before being compared. A code
    // other than 1 to 3 leaves the name empty and the line ends at the colon.
    const int alg = nint_code(E(3));
    const char* name = alg == 1   ? " Subspace Iteration by Quaxel "
                       : alg == 2 ? " Lanczos, (implem. by Quaxel) "
                       : alg == 3 ? " ..... Undefined .....        "
                                  : "";
    skip(LPU, 1);
    put(LPU, lead + " Eigenvalue Algorithm   :" + name);
    put(LPU, lead + " Time For Eigenval Calc :" + ed::F(E(1), 12, 3));
    put(LPU, lead + " Max number of Vectors  :" + ed::I(nint_code(E(2)), 10));
    put(LPU, lead + " Tolerance no 1         :" + ed::E(E(4), 12, 3, 0, 1));
    put(LPU, lead + " Tolerance no 2         :" + ed::E(E(5), 12, 3, 0, 1));
    put(LPU, lead + " Shift Value            :" + ed::F(E(7), 12, 3));
    // The second column is the one-based word number passed to E, not an array index. Labels are
    // 25 characters so that the values line up with the lines above.
    const struct {
        const char* label;
        int word;
    } codes[] = {{" KSA, Storage code A    :", 8},  {" KSB, Storage code B    :", 9},
                 {" KSR, Start Vector Code :", 10}, {" MIP(4), See QUR manual :", 11},
                 {" MIP(5), See QUR manual :", 12}, {" MIP(6), See QUR manual :", 13},
                 {" Max Iterations (SubSp) :", 14}, {" Max Lanczos Vectors    :", 15}};
    for (const auto& c : codes) put(LPU, lead + c.label + ed::I(nint_code(E(c.word)), 10));
    // A factor of 1e-6 or less, zero and negative values included, is reported as the default
    // instead of as a number; 0.5 prints as 0.500.
    if (E(20) > 1e-6)
        put(LPU, lead + " Scaling factor for Mode:" + ed::F(E(20), 12, 3));
    else
        put(LPU, lead + " Scaling factor for Mode:" + "   Default ");
}

} // namespace zerin
