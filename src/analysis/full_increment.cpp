#include "analysis/full_increment.hpp"

#include "common/control_blocks.hpp"
#include "common/event_list.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "elements/framework/x_dispatch.hpp"
#include "elements/general/general_matrix.hpp"
#include "elements/shell/plate_element.hpp"
#include "elements/shell/shell_standins.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/transform/element_transforms.hpp"
#include "foundation/spudcan_standins.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <cstdlib>
#include <vector>

namespace zerin {

void TSGV01(const double* T, double* V, double* W, int IOP, int LPU, int& IERR) {
    double work[6];
    int e = 0;
    for (double* v : {V, W}) {
        if (v == nullptr) continue;
        VECTRA(T, v, work, 6, 3, 1, IOP, LPU, e);
        VECTRA(T, v, work, 6, 3, 4, IOP, LPU, e);
    }
    if (e != 0) IERR = -1;
}

void TGLVEC(int IEL, const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT,
            const double* VIN, double* VOUT, int LPU, int& IERR) {
    const int p0 = MPMNPC[IEL - 1];
    const int nenod = MPMNPC[IEL] - p0;
    const int m = 6 * nenod;
    const double* t = TROT + 9 * (IEL - 1);
    for (int i = 0; i < m; ++i) VOUT[i] = VIN[i];
    double w[3];
    for (int n = 0; n < nenod; ++n) {
        double* v = VOUT + 6 * n;
        const int k = MELECC != nullptr ? MELECC[p0 - 1 + n] : 0;
        if (k > 0) {
            const double* e = ECC + 9 * (k - 1);
            for (int i = 0; i < 3; ++i) v[i] += e[i] * v[3] + e[i + 3] * v[4] + e[i + 6] * v[5];
        }
        for (int s = 0; s < 2; ++s) {
            int kerr = 0;
            VECTRA(t, VOUT, w, m, 3, 6 * n + 3 * s + 1, 1, LPU, kerr);
            if (kerr != 0) {
                unit_write(LPU, "*** ERROR IN TGLVEC ***");
                IERR = -1;
                return;
            }
        }
    }
}

void REACSL(int NLDP, const int* MTCEQ, int NNP, const int* MADOF, int NCEQ, const int* MPMCEQ,
            const int* MMCEQ, const double* TTCC, const int* MNT, const double* TROT, double* DREAC, int LPU,
            int& IERR) {
    int iceq = 0;
    for (int k = 0; k < NLDP; ++k) {
        const int* rec = MTCEQ + 8 * k;
        const int n = rec[0];
        double v[6];
        for (int i = 0; i < 6; ++i) v[i] = DREAC[6 * (n - 1) + i];
        if (MNT != nullptr && MNT[n - 1] > 0) TSGV01(TROT + 9 * (MNT[n - 1] - 1), v, nullptr, 2, LPU, IERR);
        for (int i = 0; i < 6; ++i) {
            if (rec[2 + i] == 0) continue;
            if (++iceq > NCEQ) {
                unit_write(LPU, "*** REACSL : ERROR IN NO OF CONSTRAINT EQUATIONS");
                unit_write(LPU, "    ICEQ =" + ed::I(iceq, 8));
                unit_write(LPU, "    NCEQ =" + ed::I(NCEQ, 8));
                IERR = -1;
                return;
            }
            for (int p = MPMCEQ[iceq - 1] + 1; p < MPMCEQ[iceq]; ++p) {
                const int d = MMCEQ[p - 1];
                const int node = GTPITM(d, MADOF, NNP), local = GTPLOC(d, MADOF, NNP);
                if (node > 0 && local >= 1 && local <= 6)
                    DREAC[6 * (node - 1) + local - 1] += TTCC[p - 1] * v[i];
            }
        }
    }
}

void SPUNLO(int IEL, int ITYP, const double* DUL, double DRMIN, const int* MELMAT, const int* MATYP,
            const double* TMAPA, int MXMAPR, double* ELHIST, const int* MPELHI, const double* UL, int& IUNLO,
            int LPU, int& IERR) {
    IUNLO = 0;
    if (ITYP != 48 && ITYP != 49 && ITYP != 491) {
        unit_write(LPU, "*** SPUNLO : INCORRECT EL-TYP OR MAT-TYP *** ");
        IERR = -1;
        return;
    }
    const double* ref = TMAPA + static_cast<std::int64_t>(MELMAT[IEL - 1] - 1) * MXMAPR;
    const double* u = UL + 12LL * (IEL - 1);
    for (int k = 1; k <= 6; ++k) {
        const int m = nint_code(ref[k - 1]);
        if (m == 0) continue;
        if (m < 0 || MATYP[m - 1] != 2) {
            unit_write(LPU, "*** SPUNLO : INCORRECT EL-TYP OR MAT-TYP *** ");
            IERR = -1;
            return;
        }
        const double* curve = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR;
        const bool ground = ITYP == 48;
        const double dinc = (ground ? DUL[k - 1] : DUL[k + 5] - DUL[k - 1]) * DRMIN;
        const double def = ground ? u[k - 1] : u[k + 5] - u[k - 1];
        int event = 0, e = 0;
        SPUNL1(nint_code(curve[7]), curve + 8, ELHIST + (MPELHI[IEL - 1] - 1) + 4 * (k - 1), dinc, def, event,
               LPU, e);
        if (e != 0) {
            IERR = e;
            return;
        }
        if (event > 0) IUNLO = 1;
    }
}

void DFUL(std::int32_t* IW, double* RW, int ITER, int IUNREP, int& IUNLFL, int& IERR) {
    const int lpu = LUNITS.LPU;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, neq = SIZCTL.NEQ;
    auto fail = [&](const char* line, int code) {
        unit_write(lpu, line);
        IERR = std::abs(code) > 0 ? std::abs(code) : 1;
    };
    IUNLFL = 0;
    Ref1<double> du = ar_ref<double>(IW, RW, "DU");
    Ref1<double> dreac = ar_ref<double>(IW, RW, "DREAC");
    RVFILL(du.data(), 6 * nnp, 1, 0.0);
    RVFILL(dreac.data(), 6 * nnp, 1, 0.0);
    if (Ref1<double> laminc = ar_opt<double>(IW, RW, "LAMINC")) RVFILL(laminc.data(), 3 * nel, 1, 0.0);
    if (neq < 1 && nel < 1) return;
    const int* madof = ar_ref<const std::int32_t>(IW, RW, "MADOF").data();
    const int ndof = madof[nnp] - 1;
    const double* ttcc = ar_opt<const double>(IW, RW, "TTCC").data();
    if (neq > 0)
        EXPSYS(ar_ref<const double>(IW, RW, "DR").data(), ttcc,
               ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MEQN").data(), 1.0, 1.0, ndof, du.data());
    int e = 0;
    const int npdof = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "NPDOF", lpu, e);
    if (npdof > 0) {
        PDICEQ(ar_ref<double>(IW, RW, "DRPD").data(), ar_ref<double>(IW, RW, "TTCC").data(), SIZCTL.NCEQ,
               npdof, ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), -1, lpu, e);
        if (e != 0) return fail("*** DFUL : ERROR RETURN FROM PDICEQ ***", e);
    }
    const Ref1<const std::int32_t> mnt = ar_opt<const std::int32_t>(IW, RW, "MNT");
    const double* trot = ar_opt<const double>(IW, RW, "TROT").data();
    for (int n = 1; mnt && n <= nnp; ++n) {
        if (mnt(n) <= 0) continue;
        TSGV01(trot + 9 * (mnt(n) - 1), du.at(6 * (n - 1) + 1), nullptr, 2, lpu, e);
        if (e != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", e);
    }
    if (nel < 1) return;
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
    const Ref1<const std::int32_t> mpesel = ar_ref<const std::int32_t>(IW, RW, "MPESEL");
    const Ref1<const double> eskel = ar_ref<const double>(IW, RW, "ESKEL");
    const Ref1<double> tdfle = ar_ref<double>(IW, RW, "TDFLE");
    const Ref1<const double> dql = ar_ref<const double>(IW, RW, "DQL");
    const Ref1<double> dul = ar_opt<double>(IW, RW, "DUL");
    const int* melecc = ar_opt<const std::int32_t>(IW, RW, "MELECC").data();
    const double* ecc = ar_opt<const double>(IW, RW, "ECC").data();
    std::int32_t* mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
    const int mxmapr = GTSTRU(mstru, "MXMAPR", lpu, e), isoilunl = GTSTRU(mstru, "ISOILUNL", lpu, e);
    // Oscillation guard of the predictor: an element back in the state from which it was last
    // released counts its consecutive unloadings; beyond the limit (outside the first step of an
    // entry) a point that unloads again is not released.
    const Ref1<std::int32_t> mmfold = ar_opt<std::int32_t>(IW, RW, "MMFOLD");
    const Ref1<std::int32_t> mnunlo = ar_opt<std::int32_t>(IW, RW, "MNUNLO");
    auto may_release = [&](int iel) {
        if (!mmfold || !mnunlo) return true;
        const int before = mmfail ? mmfail(iel) : 0;
        mmfold(iel) = before;
        return !(mnunlo(iel) > SIZCTL.IUNFAL && RUNSTA.NSTROW != 1);
    };
    if (ITER == 0 && mmfold && mnunlo)
        for (int iel = 1; iel <= nel; ++iel) {
            const int t = meltyp(iel);
            if (t != 15 && t != 18 && t != 48 && t != 49 && t != 491 && t != 494) continue;
            const int mode = mmfail ? mmfail(iel) : 0;
            if (mode != 0 && mode == mmfold(iel))
                ++mnunlo(iel);
            else if (IUNREP < 0)
                mnunlo(iel) = 0;
            if (IUNREP < 0) mmfold(iel) = 0;
        }
    std::vector<double> ug, ul, f, fg;
    double work[64] = {};
    for (int iel = 1; iel <= nel; ++iel) {
        const int type = meltyp(iel);
        if (!ELTYOK(type) || type == 20 || (melpas && melpas(iel) >= 1) || (mfract && mfract(iel) != 0) ||
            (melact && melact(iel) != 0))
            continue;
        const int mode = melmod ? melmod(iel) : 0;
        int ee = 0;
        if (type == 9) {
            int nd = 0;
            PLATE(IW, RW, "**Calculate full increment**", iel, ITER, nd, nullptr, work, lpu, ee);
        } else if (type == 181) {
            int fl = mmfail ? mmfail(iel) : 0;
            standin::SPUCEL(IW, RW, "**Full increment**", iel, ITER, fl, nullptr, work, lpu, ee);
        } else if (type == 70) {
            int nd = 0;
            GEMAEL(IW, RW, "**Full increment**", iel, ITER, nd, nullptr, lpu, ee);
        } else if ((type == 24 || type == 25 || type == 241) && mode < 1) {
            ELDUMY("**Full increment**", lpu, ee);
            continue;
        }
        if (ee != 0) return fail("*** DFUL : Error getting array  pointers ***", ee);
        if (type == 9 || type == 181 || type == 70) continue;
        // -- element with a stored matrix: local increments, force increments, reactions --
        if ((type == 24 || type == 25 || type == 241) && SIZCTL.ITMAX >= 1) continue;
        if (type == 15 && mode < 1 && mmfail && mmfail(iel) != 0) {
            not_yet_available(lpu, "PLASTIC HINGES IN THE FULL INCREMENT", 0, ee);
            return fail("*** DFUL : ERROR RETURN FROM EL01PL ***", ee);
        }
        const int nn = mpmnpc(iel + 1) - mpmnpc(iel);
        const int m = 6 * nn;
        ug.assign(static_cast<std::size_t>(m), 0.0);
        ul.assign(ug.size(), 0.0);
        f.assign(ug.size(), 0.0);
        fg.assign(ug.size(), 0.0);
        for (int k = 0; k < nn; ++k) {
            const int node = mnpc(mpmnpc(iel) + k);
            for (int i = 0; i < 6; ++i) ug[static_cast<std::size_t>(6 * k + i)] = du(6 * (node - 1) + i + 1);
        }
        const bool rotated =
            type == 15 || type == 18 || type == 48 || type == 49 || type == 491 || type == 494;
        if (rotated)
            TGLVEC(iel, mpmnpc.data(), melecc, ecc, trot, ug.data(), ul.data(), lpu, ee);
        else
            ul = ug;
        if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", ee);
        if (dul && rotated && m <= 12)
            for (int i = 0; i < m; ++i) dul(12 * (iel - 1) + i + 1) = ul[static_cast<std::size_t>(i)];
        // -- nonlinear springs of the element-type path: elastic unloading in the predictor --
        if (ITER == 0 && mode < 1 && (type == 48 || type == 49 || type == 491)) {
            int iunlo = 0;
            SPUNLO(iel, type, ul.data(), RUNSTA.RDITOT, ar_ref<const std::int32_t>(IW, RW, "MELMAT").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MATYP").data(),
                   ar_ref<const double>(IW, RW, "TMAPA").data(), mxmapr,
                   ar_ref<double>(IW, RW, "ELHIST").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MPELHI").data(),
                   ar_ref<const double>(IW, RW, "UL").data(), iunlo, lpu, ee);
            if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUNLO ***", ee);
            const Ref1<const std::int32_t> mel2pi = ar_opt<const std::int32_t>(IW, RW, "MEL2PI");
            const bool soil = isoilunl == -1 && mel2pi && mel2pi(2 * iel - 1) > 0;
            if (iunlo == 1 && !soil && may_release(iel)) {
                UPEVEN(RUNSTA.NEVENT, ar_ref<std::int32_t>(IW, RW, "MEVENT").data(),
                       ar_ref<const std::int32_t>(IW, RW, "MELEX")(iel), 4, 1, 4 * nel, lpu, ee);
                if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUNLO ***", ee);
                IUNLFL = -1;
            }
        }
        const int lvec = mpevec(iel + 1) - mpevec(iel);
        const int lmat = mpesel(iel + 1) - mpesel(iel);
        if (lvec < m || lmat < m * m) continue; // no stored matrix of this size: nothing to recover
        MATPRD(eskel.at(mpesel(iel)), ul.data(), f.data(), m, m, 1, 0);
        for (int i = 0; i < m; ++i) {
            const std::int64_t w = mpevec(iel) + i;
            f[static_cast<std::size_t>(i)] -= dql(w);
            tdfle(w) = f[static_cast<std::size_t>(i)];
        }
        if (rotated)
            TLGVEC(iel, mpmnpc.data(), melecc, ecc, trot, f.data(), fg.data(), lpu, ee);
        else
            fg = f;
        if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", ee);
        for (int k = 0; k < nn; ++k) {
            const int node = mnpc(mpmnpc(iel) + k);
            for (int i = 0; i < 6; ++i)
                dreac(6 * (node - 1) + i + 1) += fg[static_cast<std::size_t>(6 * k + i)];
        }
    }
    if (SIZCTL.NLDP >= 1) {
        int e2 = 0;
        REACSL(SIZCTL.NLDP, ar_ref<const std::int32_t>(IW, RW, "MTCEQ").data(), nnp, madof, SIZCTL.NCEQ,
               ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const double>(IW, RW, "TTCC").data(), mnt.data(), trot, dreac.data(), lpu, e2);
        if (e2 != 0) IERR = 1;
    }
}

} // namespace zerin