// The global control blocks: CPU-time references, model counts and analysis-control parameters,
// capacity limits, unit numbers and the run state of the step loop. They live for the whole process,
// start as zero and are read and written directly by every subsystem; the driver's CTLDEF sets their
// defaults.
// Fields keep the order of the blocks; words without a name of their own are named by their use.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// CPU-time references of the run (single precision).
struct TimAcc {
    float TSTART = 0.0f; // start CPU time of the run
    float TLAST = 0.0f;  // CPU time at the last CPU line
    float TACCUM = 0.0f; // accumulated CPU time at the last CPU line
};

/// Model counts and analysis-control parameters.
struct SizCtl {
    std::int32_t NNP = 0, NEL = 0, NBEAM = 0, NSPRNG = 0, NSHELL = 0, NIMPG = 0, NDEL = 0, NDAMEL = 0,
                 NMA = 0;
    std::int32_t ISPAR1 = 0; // spare
    std::int32_t NGE = 0, NLDCS = 0, NLC = 0, NTRANS = 0, NROT = 0, NECC = 0, NLDP = 0, NCEQ = 0, NMMCEQ = 0,
                 NWMNPC = 0, NQUAD = 0;
    // counts of the general matrix (super-) elements and their data
    std::int32_t NEL70 = 0, NNOD70 = 0, LENS70 = 0, NGMSPR = 0;
    std::int32_t NAMD = 0;
    std::int32_t NSUBST = 0;           // super-element number (SUBSTRU)
    std::int32_t NSHL3 = 0, NSHL4 = 0; // triangular and quadrilateral shells
    std::int32_t NDEPCY = 0, NTOTBR = 0, NOLBRA = 0, NOLGRP = 0, NSURNP = 0;
    std::int32_t NLCOMB = 0, NLOADS = 0, NCNODS = 0;
    std::int32_t NEQ = 0, NTK = 0, NBW = 0;
    std::int32_t NSHSIZ = 0;
    std::int32_t MXELNP = 0; // width of the node-to-element list
    std::int32_t MXLDCS = 0; // load cases per combination
    std::int32_t MX2DEL = 0;
    std::int32_t NTRAN1 = 0, NLDCS1 = 0, NTEMP1 = 0, NLC1 = 0; // kept for the restart
    std::int32_t IFRACT = 0;                                   // 1: fracture records present
    std::int32_t NEWFRA = 0, NFRACT = 0;
    std::int32_t NJOINT = 0, NJNTNP = 0;
    std::int32_t NEWSTR = 0; // 1: the next step recomputes the reference work
    std::int32_t NPASS = 0;
    std::int32_t NSHPCH = 0, NSHIP = 0;
    std::int32_t ITFRAC = 0, NUFRAC = 0;
    std::int32_t MXCNTP = 0, ISP512 = 0; // capacity used by the counting pass; spare
    std::int32_t MXTPEL = 0;             // element type groups
    double STPMIN = 0.0, STPMAX = 0.0;   // limits of the step scaling
    double SHPLVL = 0.0;                 // load level of the combined imperfection shape
    double CSTFSB = 0.0;                 // current stiffness of spring-back
    double CMIN = 0.0;
    double EPSIT = 0.0;
    double EPSINT = 0.0; // accuracy of the interaction surface
    double EPSSOL = 0.0; // accuracy of the equation solver
    double CNEG = 0.0, CMINEG = 0.0;
    std::int32_t NPCOLL = 0; // limit of the bad-step counter
    std::int32_t ILDROW = 0;
    std::int32_t ISHAPE = 0; // 1 sine/cosine, 2 combined, 3 third-degree polynomial
    std::int32_t MXUNRC = 0; // repeats after elastic unloading
    std::int32_t IUNFAL = 0;
    std::int32_t ISCLEV = 0; // used by the scaling to the next event
    std::int32_t DENTSW = 0; // 1 local dent formulation used, 0 suppressed
    std::int32_t NITSTF = 0;
    double ALFA = 0.0, BETA = 0.0, GAMMA = 0.0; // time-integration parameters alpha, beta, gamma
    double C0ALF1 = 0.0, C0ALF2 = 0.0;          // Rayleigh coefficients (mass, stiffness)
    double DYNPR4 = 0.0;                        // rotary (lumped) mass factor
    double TDELTA = 0.0;
    std::int32_t ITMAX = 0;
    std::int32_t IDYNPR = 0;                         // mass formulation: 1 lumped, 2 consistent
    std::int32_t IRSREC = 0, ISPAR2 = 0, ISPAR3 = 0; // written by the result recall; spare
    std::int32_t ISURF1 = 0;                         // 1: one-surface model
    std::int32_t IMPCSW = 0;
    std::int32_t IDETER = 0; // 0 off, 1 any negative pivot counts, 2 the sign of the determinant counts
    std::int32_t IBIFUR = 0; // 1, 2 bifurcation; -1 eigenvalues in a dynamic run, -2 in a static run
    std::int32_t IARCBC = 0;
    std::int32_t IDYNSW = 0; // 0 static, 1 and 2 the two dynamic schemes
    std::int32_t ISUPEL = 0, ICOROS = 0, IBPRES = 0;
    std::int32_t INCRST = 0; // restart storing interval
    // 1: restart; 2: the rows before it printed; 3: printed on the screen, not yet on the listing
    std::int32_t IRESTA = 0;
    std::int32_t IPRIN1 = 0, IPRIN2 = 0, IPRIN3 = 0;
    std::int32_t INCRES = 0;      // result storing interval
    std::int32_t IDUMPW = 0;      // step of the work-array dump (negative: memory report)
    std::int32_t ISPARE[21] = {}; // words 3 and 4 are reset by the step loop before each factorisation
};

/// Capacity limits.
struct MaxDim {
    std::int32_t MXNPEL = 0, MXELIE = 0, MXELRE = 0, MXELRX = 0, MXMAPR = 0, MXGEPR = 0, MXLCMB = 0,
                 MXLDS = 0, MXCNDS = 0, MXSTEP = 0, MXLSPC = 0, MXELHI = 0, MXRSCP = 0, MXEIG = 0, MXGLPR = 0,
                 MXLDPR = 0, MXHIPR = 0, MXFARR = 0, MXHAPR = 0;
    std::int32_t MXSPAR = 0; // spare
    std::int32_t MXADPR = 0;
    std::int32_t MXCATP = 0; // used by the catalogue and the input processing
    std::int32_t MXDPPR = 0, MXTHPR = 0, MXARPR = 0, MXNAMS = 0, MXZYB = 0, NEIG = 0, MXWLPR = 0;
    std::int32_t MXSTA1 = 0, MXSTA2 = 0, MXSTA3 = 0;
    std::int32_t NEWLTY = 0; // 1: time-domain load description
    std::int32_t NLOHST = 0, NTHIST = 0;
    std::int32_t MXTHST = 0, MXDNPR = 0;
};

/// Unit numbers of the files.
struct LUnits {
    std::int32_t LTO = 0;    // screen
    std::int32_t LPU = 0;    // listing
    std::int32_t LUNRAF = 0; // result database
    std::int32_t LRUFEM = 0; // control input file
    std::int32_t LRUSTR = 0; // structure input file
    std::int32_t LRUADD = 0; // additional input file
    std::int32_t LTI = 0;    // keyboard during the start-up prompts
    std::int32_t LUNSPR = 0; // spare
    std::int32_t LPUSTF = 0; // stiffness assembly
    std::int32_t LPUBIF = 0; // bifurcation file; message unit of the random-access file library
};

/// Run state of the step loop.
struct RunSta {
    double RDITOT = 0.0, RDIMIN = 0.0, ALEVEL = 0.0, ALEVPR = 0.0, DETVAL = 0.0, DETPRV = 0.0;
    double PRTVAL = 0.0; // printed with the step results
    double DUNORM = 0.0, DUNPRV = 0.0, Wi = 0.0, WINCR = 0.0;
    std::int32_t NNEGPV = 0, NNEGPR = 0;
    std::int32_t ISPAR1 = 0;             // spare
    std::int32_t IRUNW1 = 0, IRUNW2 = 0; // result recall / element update; load combination / input print
    std::int32_t NEVENT = 0;
    std::int32_t ISP200 = 0; // spare
    std::int32_t ISTEPC = 0;
    double TIME = 0.0;
    std::int32_t LDACT = 0, LSTSTO = 0, ILDCMB = 0, NSTROW = 0;
    // where the step a restart continues from stood in the stored run's load history (all 0 in a
    // new run): its entry in the history the stored run read (0 when the file does not say), 1 when
    // that entry had ended with the step, and the entries of its combination the run had finished
    // before it (in the run of steps of that combination that holds the step)
    std::int32_t IRSENT = 0, IRSEND = 0, IRSDON = 0;
    // passes of the step loop up to the current step (kept with the step's global results: a
    // restart goes on counting them, and what falls on every n-th pass falls where it fell)
    std::int32_t IPASS = 0;
    double RLCIT[4] = {}; // load-combination and iteration-control values
    double SLAMIT = 0.0, SCLITR = 0.0;
    std::int32_t IBIFST = 0, IBIFLC = 0;
    double RITCTL = 0.0;
    double RESNRM = 0.0;
    std::int32_t ISOLVR = 0; // 1 skyline, 2 sparse
    std::int32_t NWSOL = 0;
    double EIMPTO = 0.0, EIMPIN = 0.0, EIMPEX = 0.0;
    std::int32_t NRWORK = 0; // reals of the work array (N/2)
    std::int32_t NRWCHK = 0; // compared with NRWORK by the element update
    std::int32_t NIWORK = 0; // words of the work array (N)
    std::int32_t NIWCHK = 0; // written by the catalogue
};

/// The restart point as the CRESTART record gave it, kept for the messages that refuse it: the
/// run goes on with the combination and step the stored rows give, these are the user's words.
struct RestartRequest {
    bool by_time = false; // a time-based run: the record's first value is the time
    double time = 0.0;    // the time asked (by_time)
    std::int32_t lc = 0;  // the load combination asked (not by_time)
    std::int32_t st = 0;  // the step asked (not by_time)
};

/// The restart point of the current run (reset with the other run blocks).
RestartRequest& restart_request();

extern TimAcc TIMACC;
extern SizCtl SIZCTL;
extern MaxDim MAXDIM;
extern LUnits LUNITS;
extern RunSta RUNSTA;

/// The sign the determinant switch gives a tangent with N negative pivots: 1 when N < 0; with switch
/// 1, -1 when N > 0, else 1; with switch 2, (-1)^N; other switches 1.
int DETSGN(int ISWTCH, int N);

/// Whether a static step counts among the unstable steps in a row that end a run at its limit: its
/// stiffness parameter CSP above the spring-back limit or next to zero, or its determinant's sign
/// negative (NNEGPV negative pivots). A dynamic step never does.
bool unstable_step(double CSP, int NNEGPV);

/// True when the accumulated control displacement REACHED has come to the signed LIMIT of a load-level
/// entry (its maximum accumulated displacement): from below for a positive limit, from above for a
/// negative one. The step that ends there is scaled to land on it: a millionth of it is round-off.
inline bool displacement_limit_reached(double REACHED, double LIMIT) {
    const double at = LIMIT * (1.0 - 1.0e-6);
    return LIMIT > 0.0 ? REACHED >= at : REACHED <= at;
}

/// Entries of the file-extension table (indexed by unit number 1..25).
inline constexpr int kExtensionUnits = 25;

} // namespace zerin
