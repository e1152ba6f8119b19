// Yield-surface evaluation at one position of a beam element (end 1, end 2 or midspan): the forces
// are moved to the surface centre, divided by the surface size, turned into the section models'
// sign convention (N positive in tension) and handed to the model of the section type.
#pragma once

#include "elements/section/section_math.hpp"

namespace zerin {

/// Start value of the axial-force history of a tube position (dent words 7 to 9 of an element): no
/// axial force met yet. The initial element data write it, and so does the release of a hinge whose
/// end keeps no dent; EL01PL reads it as no history, not as a force of one unit.
inline constexpr double NO_AXIAL_HISTORY = -1.0;

/// Impact values of the step handed to the surface evaluation (zeros: no impact on the element).
struct SurfaceImpact {
    int IPOS = 0;    // impact position: 1 end 1, 2 end 2, 3 midspan
    double P = 0.0;  // accumulated impact load
    double DP = 0.0; // its increment of the step
    double W = 0.0;  // impact parameter
};

/// The position of an element at which EL01PL evaluates, with the dent state it reads and updates.
struct SurfacePosition {
    int IENDFL;           // in    1 at an element end, 0 at midspan
    int IEND;             // in    1 end 1, 2 end 2 (midspan uses 2)
    double DNTANG;        // in    dent orientation angle of the position, radians
    double& DNTVAL;       // inout dent value of the position
    double& DNTDEP;       // inout dent depth of the position (the dent models bound it)
    double& H;            // inout axial-force history value of the dent models
    double& DNTHIS;       // inout dent history word
    double* BOXREC;       // inout box record of the position, 9 words
    const double* UPLPOS; // in    6 plastic displacements of the position
    int IDMOD1;           // in    dent model code (>= 1 with IDMOD2 != 0: the rotation model)
    int IDMOD2;           // in    dent model code
};

/// A copy of the dent words of position K (1 end 1, 2 end 2, 3 midspan) in an element's dent row
/// TDENT that one evaluation of EL01PL may update: depth (word K), value (K+3) and axial-force history
/// (K+6), and the box record they start (depth, value, history, angle K+9, then zeros). The angle and
/// the dent model codes (words 13 and 16+K) are read as they are.
struct DentCopy {
    double dep, val, hist;
    double box[9];
    double angle;
    int idmod1, idmod2;
    DentCopy(const double* TDENT, int K)
        : dep(TDENT[K - 1]), val(TDENT[K + 2]),
          hist(TDENT[K + 5]), box{TDENT[K - 1], TDENT[K + 2], TDENT[K + 5], TDENT[K + 8], 0, 0, 0, 0, 0},
          angle(TDENT[K + 8]), idmod1(nint(TDENT[12])), idmod2(nint(TDENT[15 + K])) {}
    /// The position (IENDFL, IEND) in this dent state, with its history word DNTHIS and plastic
    /// displacements UPLPOS.
    SurfacePosition at(int IENDFL, int IEND, double& DNTHIS, const double* UPLPOS) {
        return {.IENDFL = IENDFL,
                .IEND = IEND,
                .DNTANG = angle,
                .DNTVAL = val,
                .DNTDEP = dep,
                .H = hist,
                .DNTHIS = DNTHIS,
                .BOXREC = box,
                .UPLPOS = UPLPOS,
                .IDMOD1 = idmod1,
                .IDMOD2 = idmod2};
    }
};

/// Function value F (negative inside) and, for MODE 1, gradient G of the yield or bounding
/// surface (centre C, size S) at one position; IERR -1 on a fault.
void EL01PL(const double* FS,           // in   6 section forces of the position, element axes
            double* ELP,                // inout element parameter record (RELPA entry; a grouted tube's
                                        //       first evaluation scales its Euler loads, words 2 and 3)
            const double* SEC,          // in   section record (TGEPA entry, 20 words)
            const double* RSCPAR,       // in   dented-box data of the element (12 words)
            const double* C,            // in   6 words, centre of the surface
            double S,                   // in   surface size
            int ITYPE,                  // in   section type: 1 tube, 2 I, 3 box, 4 joint, 5 L
            int MODE,                   // in   -1 dent state only, 0 value, 1 value and gradient
            const SurfacePosition& POS, // inout the position and its dent state
            int NDBOX,                  // in   dented-box count (> 0: box capacities are reduced first)
            int DENTSW,                 // in   dent and impact switch (0: intact sections only)
            const SurfaceImpact& IMP,   // in   impact position, load, its increment and parameter
            double& DLOC,               // out  local deformation of the dent and impact models
            double& F,                  // out  function value
            double* G,                  // out  6 derivatives with respect to FS (MODE 1)
            double& RIMP,               // inout impact response (written by the impact model, MODE 1)
            int LPU,                    // in   output unit
            int& IERR);                 // out  -1 on a fault (left as it is otherwise)

/// True when EL01PL at a position (IENDFL, IEND) of this element, with MODE 0, takes a plain
/// interaction path: a tube (dent switch 0), I-, box (dent switch 0) or joint section through its
/// closed-form function, no own I-section or grout block, and no pressure factor that EXTPR3 would
/// warn about. F is then a function of FS, C, S and words of ELP other than 8 to 13 and of SEC only;
/// nothing else is written (no argument, no listing line). So two such evaluations with the same
/// FS, C and S give the same F even when ELP words 8 to 13 were changed between them.
bool EL01PL_plain(const double* ELP, const double* SEC, int ITYPE, int DENTSW, int IENDFL, int IEND);
/// The part of EL01PL_plain that is the same at every position of the element: the section model
/// (reads ELP words 17 and the option block, which lies beyond word 13, and SEC word 15 only).
bool EL01PL_plain_model(const double* ELP, const double* SEC, int ITYPE, int DENTSW);
/// True when EL01PL with MODE 0 is a function of its arguments alone at every position of the element
/// (no state kept between calls decides a result): a plain section model, or a tube through the dent
/// models (with the same exclusions as the plain model). Its only lines are then the pressure
/// warnings EL01PL_quiet rules out and the dent models' search warnings (dent_warnings counts them),
/// and it reads no ELP words 8 to 13. Its outputs (F, the dent words, DLOC, DNTHIS) for given FS,
/// C, S and dent words are those of any earlier call with the same ones.
bool EL01PL_repeatable_model(const double* ELP, const double* SEC, int ITYPE, int DENTSW);
/// The part of EL01PL_plain that depends on the position: no pressure factor of EXTPR3 is warned about.
bool EL01PL_quiet(const double* ELP, const double* SEC, int IENDFL, int IEND);

} // namespace zerin
