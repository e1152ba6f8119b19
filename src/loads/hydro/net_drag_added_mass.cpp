/*
 * Forms the net drag at a member point, the node masses of pontoons, and the mass row of a beam
 * with the loads that go with it. AddMass00 branches on the element type: pontoons pass their
 * masses to PontoonHydMass, while a beam's diameters in TW become areas, the areas masses and, in
 * the submergence mode, the masses a vertical line load. Results are added to F, BL, FZ and the
 * node list, so they build up until the caller clears them.
 */
#include "loads/hydro/net_drag_added_mass.hpp"

#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {} // namespace

void Net_Drag(const double*, const double* VS, const double* TW, const double* T, const double* C, double* F,
              int LTO, int& IERR) {
    const double a = TW[9], b = TW[10], c = TW[11];
    if (a < 1e-6) return;
    double u[3] = {C[0], C[1], C[2]}, v[3] = {VS[0], VS[1], VS[2]}, w[3];
    int e = 0;
    VECTRA(T, u, w, 3, 3, 1, 1, LTO, e);
    VECTRA(T, v, w, 3, 3, 1, 1, LTO, e);
    // The force is linear in the relative velocity and keeps its sign. With TW(10) = 2, TW(11) = 1
    // and TW(12) = 4, a relative velocity of 0.5 gives 0.25 along the member and 1.0 across it.
    double f[3] = {(u[0] - v[0]) * b / a, (u[1] - v[1]) * c / a, (u[2] - v[2]) * c / a};
    if (e == 0) VECTRA(T, f, w, 3, 3, 1, 2, LTO, e);
    if (e != 0) {
        error_in(LTO, "Net_Drag");
        --IERR;
        return;
    }
    for (int i = 0; i < 3; ++i) F[i] += f[i];
}

bool PontoonHydMass(int IEL, double* THYDMA, std::int32_t* MHYDMA, int& nNpHydMa, int NNPSIZ,
                    const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* AMASS) {
    const int n = MPMNPC[IEL] - MPMNPC[IEL - 1];
    for (int k = 0; k < n; ++k) {
        const int s = nNpHydMa + 1;
        if (s > NNPSIZ) return false;
        MHYDMA[s - 1] = MNPC[MPMNPC[IEL - 1] - 1 + k];
        // The masses are summed into the slot, so a fresh slot must already hold zeros. A node
        // shared by two pontoons gets two entries.
        for (int i = 0; i < 6; ++i) THYDMA[6LL * (s - 1) + i] += AMASS[6 * k + i];
        nNpHydMa = s;
    }
    return true;
}

void AddMass00(double TIME, double GravAcc, const double* HYDVEC, const AddedMassElement& E,
               const HydroNodeMassList& L, double* BL, double& FZ, int& F_BL, const double* TIMHST,
               int MXTHST, int LTO, int& IERR) {
    // The body reads the fields under their own short names.
    const int IEL = E.IEL, ELTYPE = E.ELTYPE, MXADPR = E.MXADPR, NIP = E.NIP, IMASS = E.IMASS;
    double *TW = E.TW, *ADMA = E.ADMA;
    const double *XE = E.XE, *DP = E.DP, *T = E.T, *AMASS = E.AMASS;
    double* THYDMA = L.THYDMA;
    std::int32_t* MHYDMA = L.MHYDMA;
    int& nNpHydMa = L.nNpHydMa;
    const int NNPSIZ = L.NNPSIZ;
    const std::int32_t *MNPC = L.MNPC, *MPMNPC = L.MPMNPC;
    auto fail = [&](const std::string& detail) {
        error_in(LTO, "AddMass00");
        if (!detail.empty()) unit_write(LTO, detail);
        IERR = -1;
    };
    if (ELTYPE == kBuoyancyElementType || ELTYPE == kBuoyancyElement4Type) {
        if (IMASS > 0 && (THYDMA == nullptr || MHYDMA == nullptr ||
                          !PontoonHydMass(IEL, THYDMA, MHYDMA, nNpHydMa, NNPSIZ, MNPC, MPMNPC, AMASS)))
            fail("Hydrodynamic node mass list full, room for : " + ed::I(NNPSIZ, 10));
        return;
    }
    if (ELTYPE != kBeamType) return;
    const int MA = nint_code(TW[22]), MB = nint_code(TW[26]);
    // These modes leave ADMA as the caller filled it. Past the two checks below, MB = 0 therefore
    // implies MA = 2.
    if (MB == 0 && (MA == 0 || MA == 1)) return;
    if (MB != 0 && MB != 1) return fail("Illegal mass mode      : " + ed::I(MB, 10));
    if (MA < 0 || MA > 2) return fail("Illegal contents mode  : " + ed::I(MA, 10));
    const double Le = DISTPP(XE, XE + 3);
    double fac = 1.0;
    int e = 0;
    const int ih = nint_code(TW[7]);
    if (ih >= 1 && TIMHST != nullptr) {
        fac = TimHist_Val(TIME, TIMHST + static_cast<long long>(ih - 1) * MXTHST, e);
        if (e != 0) return fail("");
    }
    const double D = TW[0], Db = TW[4], Di = TW[5], rhoc = TW[15];
    const double A = kPi5 * D * D / 4.0, Ab = kPi5 * Db * Db / 4.0, Ai = kPi5 * Di * Di / 4.0;
    double mc = 0.0;
    if (MA == 1) mc = Ai * rhoc;
    if (MA == 2) {
        const double fill = FillDegree(TIME, TW, TIMHST, MXTHST);
        if (fill < -0.1) return fail("Filling degree         : " + ed::E(fill, 12, 4));
        TW[24] = fill;
        mc = Ai * rhoc * fill;
    }
    const double rhow = HYDVEC[5], Cm = TW[2];
    // Cm = 2 gives the mass of the displaced water once; the test keeps a Cm below 1 from giving a
    // negative mass.
    const double ma = Cm > 1.0 ? A * rhow * (Cm - 1.0) : 0.0;
    const double mg = (A - Ab) * TW[19];
    if (MXADPR < 3) return fail("");
    ADMA[0] = 0.0;
    if (MB == 0) {
        ADMA[1] = ADMA[2] = mc + ma + mg;
        return;
    }
    // -- mass and loads follow the submergence of the points --
    double sf = 0.0;
    // Plain mean over the points: fractions 1, 0.5 and 0 give 0.5. Without points sf stays 0,
    // which removes added mass and buoyancy.
    for (int k = 0; k < NIP; ++k) sf += SubmFrac(DP[k], Db, T);
    if (NIP > 0) sf /= NIP;
    ADMA[1] = ADMA[2] = ma * sf + mc + mg;
    const double Wc = nint_code(TW[14]) == 1 ? 0.0 : mc * GravAcc;
    // GravAcc carries its own sign, so the weights oppose the buoyancy of the ring between Db and
    // D when it is negative. The history factor scales the buoyancy alone.
    const double q = rhow * HYDVEC[6] * (A - Ab) * sf * fac + mg * GravAcc + Wc;
    BL[2] += q;
    BL[5] += q;
    F_BL = 1;
    FZ += q * Le;
}

} // namespace zerin
