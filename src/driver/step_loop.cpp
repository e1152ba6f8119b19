#include "driver/step_loop.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "driver/analysis_driver.hpp"
#include "driver/driver_standins.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

#include <cmath>
#include <cstdlib>

namespace zerin {

ZerSta ZERSTA;

namespace {

constexpr StepServices kProgramServices = {
    standin::LDCOMB,
    standin::INIFIN,
    standin::DYN000,
    standin::TimDepMat,
    standin::Damp00,
    standin::SCyUpd,
    standin::IMPIEQ,
    ARCHCK,
    standin::WAKELM,
    standin::BIFTIM,
    standin::EQLMSW,
    standin::Dyn720,
    standin::Jnt_Class00,
    standin::CHKOPT,
    standin::Event_Si,
    standin::ItrCtr,
    standin::STIFMA,
    standin::Linear_Mode,
    standin::BuckMode,
    standin::EIG_1000,
    standin::BIFURC,
    standin::LOAD,
    standin::FRSING,
    MSOLSC,
    MSOLVE,
    standin::Iter_Control,
    standin::DFUL,
    standin::SCySto,
    standin::SCyDue,
    standin::PRIINT,
    standin::FMINI,
    standin::GEONEW,
    standin::STRNEW,
    standin::DTGENC,
    standin::X_ELEM,
    standin::UNBAL,
    standin::UPTIME,
    standin::TMPCON,
    standin::Final_Update,
    standin::Event_Record00,
    standin::ENG000,
    standin::DynRes_Reac,
    standin::WriDynRes3,
    standin::FSID00,
    standin::STORES,
    standin::OUTPT1,
    standin::PRISUM,
    standin::FRANEW,
    standin::WriUpdCoo,
    ARDUMP,
    ArWrit_Info2,
};

StepServices g_services = kProgramServices;

std::string tag8(std::string_view t) {
    std::string s(t.substr(0, 8));
    s.resize(8, ' ');
    return s;
}

// The 72-character field of a dynamic operation word.
std::string dynword(std::string_view w) {
    std::string s(w);
    s.resize(72, ' ');
    return s;
}

// Position of a booked array; a missing array of the step loop is a fault of the catalogue.
int position(std::int32_t* IW, std::string_view name) {
    int e = 0;
    const int p = ARGTIP(IW, name, 0, e);
    if (p <= 0 || e != 0)
        internal_fault("step loop: array " + std::string(name) + " is not booked", __FILE__, __LINE__);
    return p;
}
double* rarr(std::int32_t* IW, double* RW, std::string_view name) {
    return RW + (position(IW, name) - 1);
}
std::int32_t* iarr(std::int32_t* IW, std::string_view name) {
    return IW + (position(IW, name) - 1);
}

double dot(const double* a, const double* b, int n) {
    return n > 0 ? RVDOTS(a, b, 1, 1, n) : 0.0;
}

// Dot product over the three components from equation E (1-based) of two vectors of N entries.
double dot3(const double* a, const double* b, int e, int n) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k)
        if (e + k >= 1 && e + k <= n) s += a[e + k - 1] * b[e + k - 1];
    return s;
}

} // namespace

StepServices& step_services() {
    return g_services;
}
void reset_step_services() {
    g_services = kProgramServices;
}

int DETSGN(int ISWTCH, int N) {
    if (N < 0) return 1;
    if (ISWTCH == 1) return N > 0 ? -1 : 1;
    if (ISWTCH == 2) return N % 2 == 0 ? 1 : -1;
    return 1;
}

bool NTHSTP(int NPASS, int INTERVAL) {
    if (INTERVAL < 1) return false;
    return NPASS == 2 || NPASS % INTERVAL == 0;
}

void FRITER(int& ITMAX, int& NFRACT, int& NEWFRA, int IFRSUM, int ITSAVE, int& ITERSKIP) {
    ITMAX = ITSAVE;
    if (IFRSUM != 0 && NFRACT != 0 && NEWFRA != 0 && ITSAVE != 0 && NFRACT > 0) {
        ITMAX = 20;
        NFRACT = 0;
        NEWFRA = 0;
        if (ITERSKIP == 0) ITERSKIP = 9;
    }
}

double CTRDIS(const std::int32_t* MCNODI, const double* MCNODR, int NCNODS, const double* U, int NEQU,
              double DUNORM, int LPU) {
    if (NCNODS <= 0 || MCNODI == nullptr || MCNODR == nullptr) return DUNORM;
    bool reported = false;
    auto disp = [&](int i) {
        const int n = MCNODI[2 * i], d = MCNODI[2 * i + 1];
        const long long w = 6LL * (n - 1) + d;
        // Node and dof come from the control-node input: outside U they are reported, not read.
        if (n < 1 || d < 1 || d > 6 || w > NEQU || U == nullptr) {
            if (!reported)
                unit_write(LPU, "  *** WARNING IN CTRDIS ***  control node " + std::to_string(n) + " dof " +
                                    std::to_string(d) + " is outside the displacements; taken as 0");
            reported = true;
            return 0.0;
        }
        return U[w - 1];
    };
    if (NCNODS == 1) return disp(0) * MCNODR[0];
    double swu = 0.0, sw = 0.0;
    for (int i = 0; i < NCNODS; ++i) {
        const double wu = MCNODR[i] * disp(i);
        swu += wu * wu;
        sw += MCNODR[i] * MCNODR[i];
    }
    return sw > 1.0e-35 ? std::sqrt(swu / sw) : DUNORM;
}

StepEnd ZERSTP(std::int32_t* IW, double* RW, std::int32_t& IOPT) {
    StepServices& S = g_services;
    ZerSta& z = ZERSTA;
    SizCtl& c = SIZCTL;
    MaxDim& m = MAXDIM;
    RunSta& r = RUNSTA;
    const int lpu = LUNITS.LPU;
    int& ierr = z.IERR;
    std::int32_t* mstru = iarr(IW, "MSTRU");
    auto tag = [&](std::string_view t) { z.PHTAG = tag8(t); };
    auto keyraf = [&]() -> const std::int32_t* {
        int e = 0;
        const int p = ARGTIP(IW, "KEYRAF", 0, e);
        return p > 0 ? IW + (p - 1) : nullptr;
    };
    auto archck = [&]() {
        S.ARCHCK(IW, keyraf(), lpu, ierr);
        return ierr != 0;
    };
    auto dyn = [&](std::string_view w) {
        S.DYN000(IW, RW, dynword(w), z.NDYNCL, z.ITER, lpu, ierr);
        return ierr < 0;
    };
    auto geti = [&](const char* n) {
        int e = 0;
        return GTSTRU(mstru, n, lpu, e);
    };
    auto fracture_sum = [&]() { return c.IFRACT + c.ITFRAC + geti("IPFPFRAC"); };
    auto friter = [&]() {
        int itersk = geti("ITERSKIP");
        tag("FRITER");
        FRITER(c.ITMAX, c.NFRACT, c.NEWFRA, fracture_sum(), z.ITSAVE, itersk);
        PTSTRU(mstru, "ITERSKIP", itersk, lpu, ierr);
        mstru = iarr(IW, "MSTRU");
        return ierr != 0;
    };
    // Step target (value 1) and time step (value 5) of the current row of the load-step table.
    auto row_value = [&](int k) {
        const double* mloadr = rarr(IW, RW, "MLOADR");
        int e = 0;
        const int rows = ARSIZE(IW, "MLOADR", 0, e) / 5;
        if (c.ILDROW < 1 || c.ILDROW > rows)
            internal_fault("step loop: load-step row " + std::to_string(c.ILDROW) + " outside MLOADR",
                           __FILE__, __LINE__);
        return mloadr[5 * (c.ILDROW - 1) + k - 1];
    };
    // Substitution on B with the factor of this pass; false after a failure (the end is set).
    StepEnd fail_end = StepEnd::CloseError;
    auto solve = [&](int iflag, double* B) {
        double det1 = 0.0, det2 = 0.0;
        int nneg = z.NNEG;
        z.IERRPH = 0;
        S.MSOLVE(r.ISOLVR, iflag, iarr(IW, "MSOL"), z.IEQERR, rarr(IW, RW, "TK"), B, RW + (z.ISCRPS - 1),
                 c.EPSSOL, c.NEQ, c.NEQ, 1, nneg, det1, det2, lpu, z.IERRPH);
        z.DETERM = det1;
        r.DETVAL = det2;
        r.NNEGPV = nneg;
        z.NNEG = nneg;
        if (z.IERRPH == 0) return true;
        tag("MSOLVE");
        if (z.IERRPH <= -2) {
            // The solver gives the magnitude; the report wants + for an error, - for a negative pivot.
            const int ieq = z.IERRPH == -2 ? -std::abs(z.IEQERR) : std::abs(z.IEQERR);
            int e = 0;
            auto ip = [&](const char* n) -> const int* {
                const int p = ARGTIP(IW, n, 0, e);
                return p > 0 ? IW + (p - 1) : nullptr;
            };
            const int* meqn = ip("MEQN");
            const int* madof = ip("MADOF");
            const bool have = meqn && madof && ip("MNPEX") && ip("MELEX") && ip("MNELNP") && ip("MELNP");
            int ie = 0;
            if (have)
                ERRSOL(ieq, c.NNP, ARSIZE(IW, "MEQN", 0, e), meqn, madof, ip("MNPEX"), ip("MELEX"),
                       ip("MNELNP"), ip("MELNP"), c.MXELNP, lpu, ie);
            else
                unit_write(lpu, "  *** ERROR IN MSOLVE ***  equation " + std::to_string(ieq));
        } else if (iflag != 1) {
            for (int i = 0; i < 3; ++i) unit_write(lpu, "");
            unit_write(lpu, " **   U N A B L E   T O   S O L V E   E Q U A T I O N S   **");
        }
        // A failed solve ends the run as a phase error of the solve, never as a success.
        fail_end = StepEnd::PhaseError;
        return false;
    };
    auto fracture_failure = [&]() {
        const std::string line = " " + std::string("            F R A C T U R E             ") +
                                 "    F A I L U R E                ";
        unit_write(lpu, line);
        unit_write(LUNITS.LTO, line);
        return StepEnd::Completed;
    };
    auto book_scratch = [&]() {
        const int len = S.MSOLSC(r.ISOLVR, iarr(IW, "MSOL"));
        ARBOOK(IW, "TSCRA ", z.ISCRPS, len > 0 ? len : 0, "SKIP", "RE", lpu, ierr);
        return ierr == 0;
    };
    auto free_scratch = [&]() {
        ARFREE(IW, "TSCRA ", "CLEAN  ", lpu, ierr);
        return ierr == 0;
    };

    // -- A. loop entry --
    z.IDMPFL = (z.IDMPFL == -1 && z.NwElDamp > 0) ? 1 : 0;
    if (friter()) return StepEnd::PhaseError;
    int x = fracture_sum();
    const int idamp = (z.isysDamp == 1 && z.iDampSW == 1) ? 0 : 1;
    const int isngl = (IOPT == 1 || IOPT == -1) ? 0 : 1;

    for (;;) {
        // -- B. head of the pass --
        ++z.NPASS;
        if (r.LSTSTO >= m.MXSTEP) {
            unit_write(lpu, "");
            unit_write(lpu, "     Maximum number of steps is exceeded ");
            unit_write(lpu, "     Max number of steps  : " + ed::I(m.MXSTEP, 10));
            unit_write(lpu, "     Number of steps run  : " + ed::I(r.LSTSTO, 10));
            unit_write(lpu, "     Expand max-step by the option *CMAXSTEP* ");
            return StepEnd::MaxSteps;
        }
        if (c.NEWFRA > 0) c.NEWSTR = 1;
        if (c.IDUMPW > 0 && c.IDUMPW == r.LSTSTO + 1) {
            tag("ARDUMP");
            S.ARDUMP(IW, RW, "**Dump all arrays      **", geti("LPUDMP"));
            c.IDUMPW = 0;
        } else if (c.IDUMPW < 0 && -c.IDUMPW == r.LSTSTO + 1) {
            tag("Awrit");
            int e = 0;
            S.ArWrit_Info2(IW, RW, geti("LPUDMP"), e);
            c.IDUMPW = 0;
        }
        S.LDCOMB(IW, RW, z.LCPHAS, z.NPREVT, ierr);
        if (ierr != 0) {
            tag("LDCOMB");
            return StepEnd::PhaseError;
        }
        if (c.IBIFUR == 0 && r.LDACT == 0) {
            IOPT = 2;
            return StepEnd::Completed;
        }
        if (z.INI_TIME == 1) {
            int e = 0;
            if (GTTSTR(mstru, "T_INI", lpu, e) <= r.TIME) {
                z.INI_TIME = 2;
                PTSTRU(mstru, "INI_TIME", 2, lpu, ierr);
                S.INIFIN(IW, RW, LUNITS.LUNRAF, ierr);
                if (ierr != 0) return StepEnd::PhaseError;
            }
        }
        if (c.IDYNSW > 0 && z.IHYDMASS == 1 && dyn("ELEMENT MASS")) return StepEnd::CloseError;
        c.TDELTA = row_value(5);
        PTSTRU(mstru, "IDYNSW", c.IDYNSW, lpu, ierr);
        PTTSTR(mstru, "TDELTA", c.TDELTA, lpu, ierr);
        if (ierr != 0) return StepEnd::PhaseError;
        S.TimDepMat(IW, RW, r.TIME, lpu, ierr);
        if (ierr != 0) return StepEnd::CloseError;
        {
            int e = 0;
            const int pth = ARGTIP(IW, "TIMHST", 0, e);
            const double* timhst = pth > 0 ? RW + (pth - 1) : nullptr;
            if (idamp == 0) {
                S.Damp00(z.C0ALFA[0], z.C0ALFA[1], mstru, timhst, m.MXTHST, r.TIME);
                PTTSTR(mstru, "C0ALFA1", z.C0ALFA[0], lpu, e);
                PTTSTR(mstru, "C0ALFA2", z.C0ALFA[1], lpu, e);
            } else {
                S.Damp00(c.C0ALF1, c.C0ALF2, mstru, timhst, m.MXTHST, r.TIME);
            }
        }
        S.SCyUpd(mstru, r.LSTSTO, lpu, ierr);
        if (ierr != 0) return StepEnd::PhaseError;
        if (c.IMPCSW == 1) {
            S.IMPIEQ(IW, RW, z.IMPEQ, lpu, ierr);
            if (ierr != 0) return StepEnd::PhaseError;
        }
        if (archck()) return StepEnd::CloseError;
        S.WAKELM(IW, RW, c.NEL, r.ILDCMB, m.NEWLTY, r.TIME, lpu, ierr);
        if (ierr != 0) return StepEnd::CloseError;
        if (m.NEWLTY == 1) S.BIFTIM(r.ILDCMB, r.TIME, r.IBIFLC, c.IBIFUR, c.IDYNSW);
        S.EQLMSW(IW, r.ILDCMB, r.TIME, lpu, ierr);
        if (ierr != 0) return StepEnd::CloseError;
        if (c.IDYNSW > 0) {
            if (dyn("DYNAMIC IMPACT")) return StepEnd::CloseError;
            S.Dyn720(IW, RW, r.TIME, lpu, ierr);
            if (ierr < 0) return StepEnd::CloseError;
        }
        if (c.NJOINT > 0 && NTHSTP(z.NPASS, z.JNTCLASS)) {
            S.Jnt_Class00(IW, RW, z.LPUJNTCL, ierr, r.ILDCMB, r.ISTEPC, r.ALEVEL, r.TIME, z.TITLE);
            if (ierr != 0) return StepEnd::CloseError;
        }
        S.CHKOPT(IW, lpu, ierr);
        if (ierr != 0) {
            tag("CHKOPT");
            return StepEnd::PhaseError;
        }
        if (c.NEQ > 0) RVFILL(rarr(IW, RW, "DUI"), c.NEQ, 1, 0.0);
        const double target = row_value(1);
        r.NEVENT = 0;
        z.IGOVCD = 0;
        z.IGOVEL = 0;
        z.ITER = 0;
        r.SCLITR = 1.0;
        r.SLAMIT = 0.0;
        if (archck()) return StepEnd::CloseError;
        S.Event_Si(IW, RW, r.NEVENT, r.TIME, lpu, ierr);
        if (ierr != 0) return StepEnd::CloseError;
        int left = std::abs(c.ITMAX) + 1;

        // -- C. iteration passes --
        bool bifurcation_done = false;
        while (left > 0) {
            int iunrep = -1;
            // NITSTF below 1 would divide by zero: every iteration then factorises.
            const int iskip = (c.NITSTF > 1 && z.ITER % c.NITSTF != 0) ? 1 : 0;
            S.ItrCtr(IW, RW, z.ITER, lpu, ierr);
            if (ierr != 0) return StepEnd::CloseError;
            bool to_end_of_step = false;
            bool repeat = true;
            while (repeat) { // C.2: repeated after elastic unloading
                repeat = false;
                if (iskip == 0) {
                    z.IERRPH = 0;
                    S.STIFMA(IW, RW, z.ITER, r.NEVENT, z.IERRPH);
                    if (z.IERRPH != 0) {
                        tag("STIFMA");
                        return StepEnd::PhaseError;
                    }
                    if (geti("iF2S_SW") > 0) {
                        S.Linear_Mode(IW, RW, lpu, ierr);
                        return ierr != 0 ? StepEnd::CloseError : StepEnd::CloseNormal;
                    }
                    if (c.IDYNSW != 0 && c.ITMAX > 0) {
                        arcopy_2(IW, "TK", "TKBCK", lpu, ierr);
                        if (z.IDMPFL == 1) arcopy_2(IW, "ESKEL", "ESKEL0", lpu, ierr);
                        if (ierr != 0 || archck() || archck()) return StepEnd::CloseError;
                    }
                    if (z.IBUCMODE > 0) {
                        S.BuckMode(IW, RW, lpu, ierr);
                        if (ierr != 0) return StepEnd::CloseError;
                        z.IBUCMODE = -z.IBUCMODE;
                    }
                    if (c.IDYNSW > 0) {
                        if (dyn("SYSTEM MASS") || archck()) return StepEnd::CloseError;
                        if (z.isysDamp > 0 && (dyn("ELEMENT DAMP") || dyn("SYSTEM DAMP")))
                            return StepEnd::CloseError;
                    }
                }
                if (geti("iEigenSW") > 0) {
                    S.EIG_1000(IW, RW, r.TIME, r.LSTSTO, lpu, ierr);
                    if (ierr != 0) return StepEnd::CloseError;
                }
                if (c.IBIFUR != 0 && r.ISTEPC >= r.IBIFST && r.ILDCMB >= r.IBIFLC &&
                    (c.IDYNSW > 0 || (z.CSP > 0.0 && r.NNEGPV != r.NNEGPR))) {
                    tag("BIFURC");
                    int nmodes = 0;
                    S.BIFURC(IW, RW, LUNITS.LPUBIF, nmodes, lpu, ierr);
                    if (ierr != 0) return StepEnd::PhaseError;
                    m.NEIG = nmodes;
                    if (std::abs(c.IBIFUR) >= 2) return StepEnd::Completed;
                    c.IBIFUR = 0;
                    bifurcation_done = true;
                    break;
                }
                S.LOAD(IW, RW, z.ITER, lpu, ierr);
                if (ierr != 0) {
                    tag("LOAD");
                    return StepEnd::PhaseError;
                }
                if (c.NEQ > 0) RVCOPY(rarr(IW, RW, "DR"), rarr(IW, RW, "DR2"), c.NEQ, 1, 1);
                if (x > 0) {
                    S.FRSING(IW, RW, r.ISOLVR, lpu, ierr);
                    if (ierr != 0) {
                        tag("FRSING");
                        return StepEnd::PhaseError;
                    }
                }
                bool redo = true;
                while (redo) { // C.7: redone once in dynamic runs with a shortened time step
                    redo = false;
                    bool solve_dr = true;
                    if (c.IDYNSW == 2 && z.ITER == 0) {
                        if (dyn("PREDICTOR INCREMENT") || archck()) return StepEnd::CloseError;
                        solve_dr = false;
                    } else if (c.IDYNSW > 0) {
                        if (dyn("EFFECTIVE LOAD") || dyn("EFFECTIVE STIFFNESS") || archck())
                            return StepEnd::CloseError;
                    }
                    if (solve_dr) {
                        // -- C.8: factorise (unless kept) and substitute on DR --
                        if (iskip == 0) {
                            r.DETPRV = r.DETVAL;
                            r.NNEGPR = r.NNEGPV;
                            if (archck() || !book_scratch()) return StepEnd::CloseError;
                            if (!solve(1, rarr(IW, RW, "DR"))) return fail_end;
                        } else if (!book_scratch()) {
                            return StepEnd::CloseError;
                        }
                        if (!solve(5, rarr(IW, RW, "DR")) || !solve(6, rarr(IW, RW, "DR"))) return fail_end;
                        if (!free_scratch()) return StepEnd::CloseError;
                    }
                    // -- C.9: incremental work --
                    const int neq = c.NEQ;
                    if (z.ITER > 0) {
                        RVCOPY(rarr(IW, RW, "RLOINC"), rarr(IW, RW, "RDITRY"), neq, 1, 1);
                        if (!book_scratch()) return StepEnd::CloseError;
                        if (!solve(5, rarr(IW, RW, "RDITRY")) || !solve(6, rarr(IW, RW, "RDITRY")))
                            return fail_end;
                        if (!free_scratch()) return StepEnd::CloseError;
                        r.WINCR = 0.5 * dot(rarr(IW, RW, "RLOINC"), rarr(IW, RW, "RDITRY"), neq) /
                                  (r.SCLITR * r.SCLITR);
                    } else {
                        r.WINCR = 0.5 * dot(rarr(IW, RW, "DR"), rarr(IW, RW, "DR2"), neq);
                    }
                    if (c.IMPCSW == 1 && z.IMPEQ > 0) {
                        if (z.ITER == 0) {
                            r.EIMPIN = 0.5 * dot3(rarr(IW, RW, "DR"), rarr(IW, RW, "DR2"), z.IMPEQ, neq);
                            r.EIMPEX = dot3(rarr(IW, RW, "DR"), rarr(IW, RW, "R"), z.IMPEQ, neq);
                        } else {
                            r.EIMPIN = 0.5 *
                                       dot3(rarr(IW, RW, "RLOINC"), rarr(IW, RW, "RDITRY"), z.IMPEQ, neq) /
                                       (r.SCLITR * r.SCLITR);
                        }
                    }
                    // -- C.11, C.12: reference work and current stiffness parameter --
                    // A zero step target would divide by zero: the reference work is then kept.
                    const double t2 = target * target;
                    if (c.NEWSTR == 1) {
                        c.NEWSTR = 0;
                        if (t2 > 0.0) z.W0 = r.WINCR / t2;
                    } else if (r.ISTEPC == 1 && std::fabs(static_cast<float>(r.ALEVEL)) < 1.0e-20f) {
                        if (t2 > 0.0) z.W0 = r.WINCR / t2;
                    }
                    z.CSP = (c.IDYNSW > 0 || std::fabs(r.WINCR) <= 1.0e-20) ? 1.0 : t2 * z.W0 / r.WINCR;
                    if (z.ITER == 0) z.CSPPRD = z.CSP;
                    // -- C.13: direction of the increment --
                    if (z.ITER == 0) {
                        if (z.ITLOCO > 0 && z.LCPHAS == 1 &&
                            (z.CSP <= 0.0 || (c.IDETER != 0 && r.NNEGPV > 0))) {
                            r.RDITOT = 1.0;
                            S.TMPCON(IW, RW, lpu, ierr);
                            if (ierr != 0) return StepEnd::CloseError;
                            to_end_of_step = true;
                            break;
                        }
                        r.RDITOT = (z.CSP <= 0.0 || z.CSP > c.CSTFSB) ? -1.0 : 1.0;
                        if (DETSGN(c.IDETER, r.NNEGPV) < 0) r.RDITOT = -1.0;
                    } else {
                        r.RDITOT = 1.0;
                    }
                    if (c.IDYNSW > 0) r.RDITOT = 1.0;
                    // -- C.15: iteration control --
                    S.Iter_Control(tag8("Stage1"), IW, RW, z.ITER, z.CSP, z.ITSTOP, lpu, ierr);
                    if (ierr != 0) return StepEnd::PhaseError;
                    if (archck()) return StepEnd::CloseError;
                    if (z.ITSTOP == -3) {
                        if (z.ITLOCO > 0 && z.LCPHAS == 1) iarr(IW, "MLOADI")[2 * (c.ILDROW - 1)] = r.NSTROW;
                        to_end_of_step = true;
                        break;
                    }
                    // -- C.16, C.17: full increment and elastic unloading --
                    z.IERRPH = 0;
                    S.DFUL(IW, RW, z.ITER, iunrep, z.IUNLFL, z.IERRPH);
                    if (z.IERRPH != 0) {
                        tag("DFUL");
                        return StepEnd::PhaseError;
                    }
                    if (archck()) return StepEnd::CloseError;
                    if (z.IUNLFL == -1) {
                        if (c.MXUNRC != 0) {
                            ++iunrep;
                            int e = 0;
                            if (S.SCySto(mstru, "File", lpu, e) == 1 &&
                                S.SCyDue(mstru, "INCPRI", z.IGOVCD, iarr(IW, "MLOADI")[2 * (c.ILDROW - 1)]) >=
                                    0)
                                S.PRIINT(z.TITLE, z.DETERM, z.CSP, target);
                            if (iunrep <= c.MXUNRC) {
                                repeat = true;
                                break;
                            }
                        }
                        z.IGOVCD = 10;
                        r.RDITOT = std::copysign(r.RDIMIN, r.RDITOT);
                    }
                    // -- C.18: scaling to the next event --
                    if (z.ITER == 0) {
                        if (c.IDYNSW == 0 || c.IDYNSW == 2) {
                            z.IERRPH = 0;
                            S.FMINI(IW, RW, z.CSP, z.IGOVCD, z.IGOVEL, z.IERRPH);
                            if (z.IERRPH != 0) {
                                tag("FMINI");
                                return StepEnd::PhaseError;
                            }
                            if (archck()) return StepEnd::CloseError;
                        }
                        const double s = r.RDITOT;
                        z.SCALE = s;
                        r.ALEVPR = r.ALEVEL;
                        r.ALEVEL += s * target;
                        r.WINCR *= s * s;
                        r.EIMPIN *= s * s;
                        r.EIMPEX *= std::fabs(s);
                        if (s < 1.0 && c.IDYNSW == 2 && c.ITMAX > 0) {
                            c.TDELTA = s * row_value(5);
                            redo = true;
                            continue;
                        }
                        if (s < 0.0 && c.NFRACT > 0) return fracture_failure();
                        if (neq > 0) {
                            RVLINC(rarr(IW, RW, "R"), rarr(IW, RW, "DR2"), rarr(IW, RW, "R"), neq, 1, s);
                            RVLINC(rarr(IW, RW, "RNO"), rarr(IW, RW, "DRNO"), rarr(IW, RW, "RNO"), neq, 1, s);
                        }
                    }
                }
                if (to_end_of_step) break;
            }
            if (bifurcation_done || to_end_of_step) break;

            // -- C.19 to C.21: updates --
            z.IERRPH = 0;
            S.GEONEW(IW, RW, z.IERRPH, z.ITER);
            if (z.IERRPH != 0) {
                tag("GEONEW");
                return StepEnd::PhaseError;
            }
            if (archck()) return StepEnd::CloseError;
            r.RDITOT = z.SCALE;
            S.STRNEW(IW, RW, z.ITER, z.IERRPH);
            if (z.IERRPH != 0) {
                tag("STRNEW");
                return StepEnd::PhaseError;
            }
            if (archck()) return StepEnd::CloseError;
            S.DTGENC(IW, RW, z.ITER, lpu, z.IERRPH);
            if (z.IERRPH != 0) {
                tag("DTGENC");
                return StepEnd::PhaseError;
            }
            if (archck()) return StepEnd::CloseError;
            S.X_ELEM(IW, RW, r.NEVENT, z.ITER, lpu, ierr);
            if (ierr != 0) return StepEnd::CloseError;
            if (c.ITMAX != 0) {
                S.UNBAL(IW, RW, z.IERRPH);
                if (z.IERRPH != 0) {
                    tag("UNBAL");
                    return StepEnd::PhaseError;
                }
                if (archck()) return StepEnd::CloseError;
            }
            if (z.ITER == 0) {
                S.UPTIME(r.TIME, c.TDELTA, r.ALEVEL, c.IDYNSW, m.NEWLTY, r.ILDCMB, c.NLDCS, m.MXGLPR, lpu,
                         ierr);
                PTTSTR(mstru, "TIME", r.TIME, lpu, ierr);
                if (ierr != 0) return StepEnd::CloseError;
            }
            if (c.IDYNSW > 0 && (dyn("DYNAMIC TOTALS") || archck())) return StepEnd::CloseError;
            // -- C.22: convergence --
            if (r.RESNRM < c.EPSIT) break;
            ++z.ITER;
            --left;
        }

        if (!bifurcation_done) {
            // -- D. end of the step --
            S.Final_Update(IW, RW, lpu, ierr);
            if (ierr != 0) return StepEnd::CloseError;
            S.Event_Record00(IW, RW, r.NEVENT, z.NPASS, r.TIME, lpu, ierr);
            if (ierr != 0) return StepEnd::CloseError;
            const int neq = c.NEQ;
            r.DUNPRV = r.DUNORM;
            const bool linear = std::abs(c.ITMAX) == 0;
            const double f = linear ? 0.5 * z.SCALE : 0.5 * (r.SLAMIT + 1.0);
            const double* v = neq > 0 ? (linear ? rarr(IW, RW, "DR2") : rarr(IW, RW, "RLOINC")) : nullptr;
            const double* dui = neq > 0 ? rarr(IW, RW, "DUI") : nullptr;
            r.WINCR = f * dot(dui, v, neq);
            // Without equations the norm has no divisor: it is 0.
            r.DUNORM = neq > 0 ? std::sqrt(dot(dui, dui, neq)) / neq : 0.0;
            r.Wi += (neq > 0 ? dot(dui, rarr(IW, RW, "R"), neq) : 0.0) - r.WINCR;
            if (c.IMPCSW != 0) {
                const double* timpfo = rarr(IW, RW, "TIMPFO");
                const double w4 = timpfo[4], w5 = timpfo[5];
                r.Wi += w4 + w5;
                if (neq > 0) {
                    r.EIMPIN = f * dot3(dui, v, z.IMPEQ, neq);
                    r.EIMPEX = dot3(dui, rarr(IW, RW, "R"), z.IMPEQ, neq);
                }
                r.EIMPTO += r.EIMPEX - r.EIMPIN + w4 + w5;
            }
            if (m.NEWLTY > 0) {
                S.ENG000(IW, RW, lpu, ierr);
                if (ierr != 0) return StepEnd::CloseError;
                if (z.NDYNRES > 0) {
                    S.DynRes_Reac(IW, RW, z.NPREAC, c.MXELNP, lpu, ierr);
                    if (ierr != 0) return StepEnd::CloseError;
                    const double* disp = z.INI_TIME == 2 ? rarr(IW, RW, "URES") : rarr(IW, RW, "U");
                    S.WriDynRes3(IW, RW, z.NDYNRES, disp, lpu, ierr);
                    if (ierr != 0) return StepEnd::CloseError;
                    int e = 0;
                    r.Wi = GTTSTR(mstru, "Wi", lpu, e);
                }
            }
            if (c.IDYNSW == 1 && (dyn("DYNAMIC RN") || archck())) return StepEnd::CloseError;
            if (z.LCPHAS == 0 && r.ALEVEL > z.ALVMAX) z.ALVMAX = r.ALEVEL;
            if (geti("IPFSI") > 0) {
                S.FSID00(IW, RW, lpu, ierr);
                if (ierr != 0) return StepEnd::CloseError;
            }
            int e = 0;
            const bool stored = S.SCySto(mstru, "File", lpu, e) == 1;
            if (stored) {
                PTSTRU(mstru, "ITER", z.ITER, lpu, ierr);
                PTSTRU(mstru, "DENTSW", c.DENTSW, lpu, ierr);
                tag("STORES");
                z.IERRPH = 0;
                S.STORES(IW, RW, z.DETERM, z.IGOVEL, z.IGOVCD, z.IERRPH);
                if (z.IERRPH != 0 || ierr != 0) return StepEnd::PhaseError;
                if (archck()) return StepEnd::CloseError;
                tag("OUTPT1");
                S.OUTPT1(IW, RW, z.TITLE, z.NPASS, z.NPREVT, z.ITER, z.IERRPH);
                if (z.IERRPH != 0) return StepEnd::PhaseError;
                if (archck()) return StepEnd::CloseError;
            } else if (S.SCySto(mstru, "TermPri", lpu, e) == 1 && m.NEWLTY == 1) {
                if (c.IPRIN3 > 0) z.NPREVT = r.NEVENT;
                if (c.IPRIN3 == 0) z.NPREVT = 0;
                int pi = 0, pr = 0, pu = 0;
                pi = ARGTIP(IW, "MCNODI", 0, e);
                pr = ARGTIP(IW, "MCNODR", 0, e);
                pu = ARGTIP(IW, "U", 0, e);
                const int nu = pu > 0 ? ARSIZE(IW, "U", 0, e) : 0;
                const double ctrl = CTRDIS(pi > 0 ? IW + (pi - 1) : nullptr, pr > 0 ? RW + (pr - 1) : nullptr,
                                           c.NCNODS, pu > 0 ? RW + (pu - 1) : nullptr, nu, r.DUNORM, lpu);
                S.PRISUM(z.TITLE, r.TIME, z.NPASS, m.NEWLTY, r.ALEVEL, z.CSP, ctrl, r.Wi, r.ILDCMB, z.NPREVT,
                         z.IGOVCD, LUNITS.LTO, ierr);
                if (ierr != 0) return StepEnd::CloseError;
            }
            if (c.IPRIN2 > 0 && stored) CPULIN(1);
            if (x > 0) {
                tag("F R A C ");
                z.IERRPH = 0;
                S.FRANEW(IW, RW, z.IFRFAL, z.IERRPH);
                if (z.IERRPH > 0) return StepEnd::PhaseError;
                if (z.IFRFAL > 0) return fracture_failure();
                if (archck()) return StepEnd::CloseError;
            }
            if (z.IWRUPC > 0 && z.NPASS == z.IWRUPC) {
                S.WriUpdCoo(IW, RW, lpu, ierr);
                if (ierr != 0) return StepEnd::CloseError;
            }

            // -- E. end of the pass --
            if (c.IDYNSW == 0) {
                const bool bad = z.CSP > c.CSTFSB || z.CSP < 1.0e-20 || DETSGN(c.IDETER, r.NNEGPV) < 0;
                z.NBADST = bad ? z.NBADST + 1 : 0;
            }
            if (isngl == 0) return StepEnd::SingleStep;
            if (z.NBADST >= c.NPCOLL) return StepEnd::Completed;
        }
        z.IDMPFL = 0;
        if (friter()) return StepEnd::PhaseError;
        x = fracture_sum();
    }
}

} // namespace zerin
