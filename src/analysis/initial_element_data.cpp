/*
 * Prepares, in a fixed order, the named arrays of the work space that the first step reads. DTGENI
 * drives it and the rest are its steps: spring curves first, then buckling lengths, then one pass
 * over the elements in which BeamData forms the beam words and springs get their axes, and after
 * that the steps that need finished axes. The steps pass results to one another through arrays
 * such as RELPA, TROT, TMAPA and UL, so their order matters. Some failures end the set-up through
 * dtgeni_fault, while others only set IERR and let it go on.
 */
#include "analysis/initial_element_data.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/imperfections.hpp"
#include "analysis/node_systems.hpp"
#include "analysis/setup_access.hpp"
#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/framework/buckling.hpp"
#include "elements/framework/element_transitions.hpp"
#include "elements/framework/imperfections.hpp"
#include "elements/section/joint_connections.hpp"
#include "elements/section/yield_surface.hpp"
#include "elements/spring/spring_checks.hpp"
#include "elements/spring/spring_curves.hpp"
#include "input/input_value_keys.hpp"
#include "loads/wind/turbine_control.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// Elements of this type are passed over in the element loop of DTGENI, so neither beam words nor
// axes are formed for them there.
constexpr int kJoint = 20;
constexpr int kCurve = 2;     // material kind of a P-d curve
constexpr int kSpringMat = 3; // material kind of a nonlinear spring referring to curves

using setup::Work;

// Material m refers in words 1-6 to curve materials: the curve of dof I (0 = none).
int curve_of(const double* TMAPA, int MXMAPR, int m, int i) {
    // References are stored as doubles among the other material words and are rounded back to an
    // integer. Materials count from 1: with 50 words per row, material 3 starts at offset 100.
    return nint_code(TMAPA[static_cast<long>(MXMAPR) * (m - 1) + spring_word::curve_of(i)]);
}

// These types take their axes from a stored transformation, or the global axes, instead of from
// the line between their ends.
bool spring_frame_type(int type) {
    return type == kSpringToGroundType || type == kNonlinearSpringToGroundType ||
           type == kTwoNodeSpringType || type == kSpudcanType || type == kBeamCurveSpringType;
}

// Per node: 1 where a translation is supported (a member's buckling length ends there).
std::vector<int> supported_nodes(const Work& w, int NNP) {
    // At least one entry is kept, so the vector is not empty even for a model without nodes.
    std::vector<int> fix(static_cast<std::size_t>(std::max(NNP, 1)), 0);
    const std::int32_t* nboun = w.at<std::int32_t>("NBOUN");
    for (int n = 1; n <= NNP; ++n)
        for (int k = 0; k < 3; ++k) {
            // NBOUN holds six words per node and only the first three, the translations, are
            // looked at. One code from 1 to 4 among them is enough to mark the node; a node held
            // in rotation alone stays 0.
            const int c = nboun[6L * (n - 1) + k];
            if (c >= 1 && c <= 4) fix[n - 1] = 1;
        }
    return fix;
}

// Per section: the first section with the same type and the same property row (members continue
// through sections that match).
std::vector<int> section_identities(const Work& w, int NGE) {
    // Section g is compared with the lower-numbered ones only, whose identities are already final.
    // If sections 1, 3 and 5 are alike, 3 takes 1, and 5 meets section 1 first and takes 1 as
    // well.
    std::vector<int> id(static_cast<std::size_t>(std::max(NGE, 1)), 0);
    const int mxgepr = MAXDIM.MXGEPR;
    const std::int32_t* mgetyp = w.at<std::int32_t>("MGETYP");
    const double* tgepa = w.at<double>("TGEPA");
    for (int g = 1; g <= NGE; ++g) {
        id[g - 1] = g;
        const double* a = tgepa + static_cast<long>(mxgepr) * (g - 1);
        for (int h = 1; h < g; ++h) {
            const double* b = tgepa + static_cast<long>(mxgepr) * (h - 1);
            // The whole property row is compared for exact equality, so sections that differ by
            // rounding in a single word count as different.
            if (mgetyp[g - 1] == mgetyp[h - 1] && std::equal(a, a + mxgepr, b)) {
                id[g - 1] = id[h - 1];
                break;
            }
        }
    }
    return id;
}

// -- buckling length of every element into RELPA word 14; false when EU_LEN failed --
bool buckling_lengths(const Work& w, int NNP, int NEL, int NGE, int MXELRE) {
    int e = 0, pos = 0;
    // MSCRA is booked with two integers per element because EU_LEN gets it as two separate arrays,
    // the second starting at mscra + NEL.
    ARBOOK(w.IW, "MSCRA", pos, 2 * NEL, "SKIP", "IN", w.LPU, e);
    ARBOOK(w.IW, "TSCRA", pos, NEL, "SKIP", "RE", w.LPU, e);
    if (e != 0) return false;
    const std::vector<int> fix = supported_nodes(w, NNP);
    const std::vector<int> ids = section_identities(w, NGE);
    // The positions are fetched only after both arrays are booked, since booking can make earlier
    // positions out of date.
    std::int32_t* mscra = w.at<std::int32_t>("MSCRA");
    double* len = w.at<double>("TSCRA");
    EU_LEN(NEL, SIZCTL.MXELNP, w.at<std::int32_t>("MNPC"), w.at<std::int32_t>("MPMNPC"),
           w.at<std::int32_t>("MELTYP"), w.at<std::int32_t>("MELECC"), w.at<double>("TCOORD"),
           w.opt<double>("ECC"), 9, w.at<std::int32_t>("MNELNP"), w.at<std::int32_t>("MELNP"), mscra,
           mscra + NEL, len, w.at<std::int32_t>("MELGEO"), ids.data(), fix.data(), w.LPU, e);
    // The outcome of EU_LEN is kept apart from the error word of the release, so the scratch
    // arrays are given back after a failure too and either failure makes the result false.
    const bool ok = e == 0;
    double* relpa = w.at<double>("RELPA");
    for (int iel = 1; iel <= NEL; ++iel)
        relpa[static_cast<long>(MXELRE) * (iel - 1) + beam_word::kBucklingLength] = len[iel - 1];
    int f = 0;
    ARFREE(w.IW, "TSCRA", "CLEAN", w.LPU, f);
    ARFREE(w.IW, "MSCRA", "CLEAN", w.LPU, f);
    return ok && f == 0;
}

// -- one beam: temperature-reduced E and yield, length, axes, Euler loads, imperfection words --
// Returns false when a routine of the beam failed (EU_BUC: the loop goes on).
struct BeamData {
    // Held by reference: the Work object must outlive this one.
    const Work& w;
    int mxelre, mxgepr, mxmapr, mxtpel, mxdnpr, mxthpr, mxdppr, nimpg, idntyp;
    const std::int32_t *meltyp, *melmat, *melgeo, *mgetyp, *matyp, *mpmnpc, *mnpc, *melecc, *melimp, *mimpty;
    const std::int32_t* matdep;
    const double *tcoord, *ecc, *tgepa, *tcrgeo, *tmapa, *tempt, *tmpdep, *timper, *yloc;
    double *relpa, *trot, *tdent, *ul, *rindef;

    // Array positions are looked up once here and reused for every beam. Build the object after
    // the last booking or release of arrays, and do not book while it is in use. Pointers taken
    // with opt may be null and are tested or passed on as such; those taken with at are used
    // directly.
    explicit BeamData(const Work& W) : w(W) {
        mxelre = MAXDIM.MXELRE;
        mxgepr = MAXDIM.MXGEPR;
        mxmapr = MAXDIM.MXMAPR;
        mxtpel = SIZCTL.MXTPEL;
        mxdnpr = MAXDIM.MXDNPR;
        mxthpr = MAXDIM.MXTHPR;
        mxdppr = MAXDIM.MXDPPR;
        nimpg = SIZCTL.NIMPG;
        idntyp = w.geti(key::IDNTYP);
        meltyp = w.at<std::int32_t>("MELTYP");
        melmat = w.at<std::int32_t>("MELMAT");
        melgeo = w.at<std::int32_t>("MELGEO");
        mgetyp = w.at<std::int32_t>("MGETYP");
        matyp = w.at<std::int32_t>("MATYP");
        mpmnpc = w.at<std::int32_t>("MPMNPC");
        mnpc = w.at<std::int32_t>("MNPC");
        melecc = w.at<std::int32_t>("MELECC");
        melimp = w.opt<std::int32_t>("MELIMP");
        mimpty = w.opt<std::int32_t>("MIMPTY");
        matdep = w.opt<std::int32_t>("MATDEP");
        tcoord = w.at<double>("TCOORD");
        ecc = w.opt<double>("ECC");
        tgepa = w.at<double>("TGEPA");
        tcrgeo = w.at<double>("TCRGEO");
        tmapa = w.at<double>("TMAPA");
        tempt = w.opt<double>("TEMPT");
        tmpdep = w.opt<double>("TMPDEP");
        timper = w.opt<double>("TIMPER");
        yloc = w.at<double>("YLOC");
        relpa = w.at<double>("RELPA");
        trot = w.at<double>("TROT");
        tdent = w.at<double>("TDENT");
        ul = w.at<double>("UL");
        rindef = w.at<double>("RINDEF");
    }

    // Steps of one beam; EU_BUC's failure is reported through BUCKLING, any other through the result.
    bool run(int e, bool& BUCKLING) {
        // Element numbers e, materials and sections all count from 1. The order inside matters:
        // stiffness and length go into the RELPA row before EU_BUC receives that row.
        const int LPU = w.LPU;
        double* r = relpa + static_cast<long>(mxelre) * (e - 1);
        const int m = melmat[e - 1], g = melgeo[e - 1];
        // -- temperature-reduced stiffness and yield (no load case is active before the first step) --
        if (meltyp[e - 1] == kBeamType) { // the caller checked its material
            const double* mat = tmapa + static_cast<long>(mxmapr) * (m - 1);
            // A model without TEMPT counts as being at temperature 0, and negative temperatures
            // are raised to 0 before the reduction curves are read. The first word of the
            // element's row is the one DTGENI fills with the initial temperature.
            const double t0 = tempt != nullptr ? tempt[static_cast<long>(mxtpel) * (e - 1)] : 0.0;
            const double T = std::max(0.0, t0);
            int ie = 0;
            const double fe = TMPRED("EMOD", T, m, mxthpr, mxdppr, matdep, tmpdep, LPU, ie);
            const double fy = TMPRED("YIELD", T, m, mxthpr, mxdppr, matdep, tmpdep, LPU, ie);
            if (ie != 0) return false;
            // The unreduced value and its change are stored side by side, so their sum is the
            // reduced value. With a modulus of 210000 and a factor of 0.8, word 4 gets 210000 and
            // word 5 gets -42000, which add up to 168000. Words 6 and 7 do the same for yield.
            r[3] = mat[0];
            r[4] = mat[0] * fe - mat[0];
            r[5] = mat[2];
            r[6] = mat[2] * fy - mat[2];
        }
        // -- length between the eccentric ends and orthonormal axes --
        double x[6];
        // x receives the three coordinates of end 1 followed by those of end 2. The ends must lie
        // apart, because the axis is divided by their distance.
        setup::eccentric_ends(e, mpmnpc, mnpc, melecc, tcoord, ecc, x);
        double ex[3] = {x[3] - x[0], x[4] - x[1], x[5] - x[2]};
        const double L = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
        r[0] = L;
        for (double& v : ex) v /= L;
        const double* v = yloc + 3L * (e - 1);
        // The part of YLOC along the member is removed and the rest scaled to length 1, so YLOC
        // need only be roughly crosswise but must not be parallel to the member. For ex = (1, 0,
        // 0) and YLOC = (0.6, 0.8, 0), vx is 0.6, y becomes (0, 0.8, 0) and then (0, 1, 0), and z
        // = ex x y is (0, 0, 1).
        const double vx = v[0] * ex[0] + v[1] * ex[1] + v[2] * ex[2];
        double y[3] = {v[0] - vx * ex[0], v[1] - vx * ex[1], v[2] - vx * ex[2]};
        const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
        for (double& c : y) c /= ly;
        const double z[3] = {ex[1] * y[2] - ex[2] * y[1], ex[2] * y[0] - ex[0] * y[2],
                             ex[0] * y[1] - ex[1] * y[0]};
        // The matrix is stored column by column with the local axes as its rows: the first three
        // words are the global X components of local x, y and z, and local x itself sits in words
        // 1, 4 and 7.
        double* T = trot + 9L * (e - 1);
        for (int j = 0; j < 3; ++j) {
            T[3 * j] = ex[j];
            T[3 * j + 1] = y[j];
            T[3 * j + 2] = z[j];
        }
        // -- Euler loads --
        if (g >= 1) {
            // A separate error word keeps a failure here from ending the beam. BUCKLING is only
            // ever raised, and the imperfection words below are still written. Elements without a
            // section are skipped because there is no property row to pass.
            int ie = 0;
            EU_BUC(tcrgeo + static_cast<long>(mxgepr) * (g - 1), tgepa + static_cast<long>(mxgepr) * (g - 1),
                   r, mgetyp[g - 1], LPU, ie);
            if (ie != 0) BUCKLING = true;
        }
        // Resets words 8 to 13. The loop must stop there, because word 14 already holds the
        // buckling length from buckling_lengths.
        for (int k = 7; k < 13; ++k) r[k] = -1.0;
        // -- imperfection amplitudes and angle --
        const int j = melimp != nullptr ? melimp[e - 1] : 0;
        double* td = tdent + static_cast<long>(mxdnpr) * (e - 1);
        if (meltyp[e - 1] == kBeamType || j != 0) {
            double phi = 0.0, a[3] = {0.0, 0.0, 0.0};
            const double* rec = nullptr;
            if (j == 0) {
                // A tube without a group still gets a small default relative amplitude in all
                // three places; other sections keep zero.
                if (g >= 1 && mgetyp[g - 1] == kTubeSection) a[0] = a[1] = a[2] = 1e-4;
            } else {
                ZERIN_REQUIRE(timper != nullptr, "an element refers to an imperfection but TIMPER is absent");
                // Each group has five words: the angle in degrees, the bow relative to the length,
                // and three amplitudes relative to the section size s formed below.
                rec = timper + 5L * (j - 1);
                phi = kPiSp * rec[0] / 180.0;
                a[0] = rec[2], a[1] = rec[3], a[2] = rec[4];
            }
            // The lower bound of 1 only keeps the pointer inside the table for an element without
            // a section; s is then 0, and so are the amplitudes.
            const double* sec = tgepa + static_cast<long>(mxgepr) * (std::max(g, 1) - 1);
            const double s = g >= 1 ? sec[9] + sec[10] : 0.0;
            for (int k = 0; k < 3; ++k) {
                // Turns relative amplitudes into lengths: 1e-4 with s = 500 gives 0.05. The same
                // angle is stored for each of the three amplitudes.
                td[k] = a[k] * s;
                td[9 + k] = phi;
            }
            if (nimpg != 0 && j != 0) {
                // INITDEF writes the shape straight into the element's displacements, and the copy
                // into RINDEF below makes both start equal. The bow is passed as a length: L = 10
                // with a relative bow of 0.002 gives 0.02.
                double* u = ul + 12L * (e - 1);
                int ie = 0;
                // The group's shape code is its type word (MIMPTY); its external number is no shape.
                INITDEF(LPU, mimpty[j - 1], phi, L * rec[1], L, kPiSp, u, ie);
                if (ie != 0) return false;
                std::copy(u, u + 12, rindef + 12L * (e - 1));
            }
        }
        // Set for every beam that gets this far, whether or not it has an imperfection, so no
        // value from before remains in these words.
        td[6] = td[7] = td[8] = NO_AXIAL_HISTORY;
        td[12] = idntyp;
        return true;
    }
};

// Shared exit for failures that end the set-up. The step's own error code is not passed on: IERR
// becomes 1 whatever it was.
void dtgeni_fault(int LPU, int& IERR) {
    unit_write(LPU, "*** ERROR  in *DTGENI*                ***");
    IERR = 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void P_D_Peak(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int LPU, int& IERR) {
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP[m - 1] != kSpringMat) continue;
        for (int i = 1; i <= 6; ++i) {
            // Zero or a negative reference means that this degree of freedom has no curve.
            const int k = curve_of(TMAPA, MXMAPR, m, i);
            if (k <= 0) continue;
            // The range is tested before MATYP is read with k. SPRTY1 uses the same references
            // without testing them, so this routine has to succeed first.
            if (k > NMA || MATYP[k - 1] != kCurve) {
                unit_write(LPU, "*** ERROR IN P_D_Peak ***");
                IERR = -1;
                return;
            }
            TMAPA[static_cast<long>(MXMAPR) * (m - 1) + spring_word::peak_of(i)] =
                CRVMAX(TMAPA + static_cast<long>(MXMAPR) * (k - 1));
        }
    }
}

// Works element by element because the mode is kept in each element's history. Elements sharing a
// material therefore write its stiffness words again, and a warning about that material appears
// once for each of them.
void SPRTY1(int NEL, const int* /*MELTYP*/, const int* MELMAT, const int* MATYP, double* ELHIST,
            double* TMAPA, const int* MPELHI, int MXMAPR, const int* MEXMAT, int LPU, int& IERR,
            const std::function<std::string(int)>& NAMED) {
    for (int e = 1; e <= NEL; ++e) {
        const int m = MELMAT[e - 1];
        if (m < 1 || MATYP[m - 1] != kSpringMat) continue;
        double* row = TMAPA + static_cast<long>(MXMAPR) * (m - 1);
        for (int i = 1; i <= 6; ++i) {
            const int k = curve_of(TMAPA, MXMAPR, m, i);
            if (k <= 0) continue;
            const double* curve = TMAPA + static_cast<long>(MXMAPR) * (k - 1);
            // Each degree of freedom owns four history words, counted from the element's 1-based
            // position. With position 101 and i = 2, hist points at offset 104 from the start of
            // ELHIST.
            double* hist = ELHIST + (MPELHI[e - 1] - 1) + 4L * (i - 1);
            // The mode must be in place before the stiffness calls below, because SPRSTF receives
            // this history.
            hist[0] = nint_code(curve[curve_word::kKind]) == 4 ? 1.0 : 3.0;
            const int n = nint_code(curve[curve_word::kPointCount]);
            double kp = 0.0, km = 0.0;
            int ie = 0;
            // The curve is probed a tiny distance to either side of zero, which gives the initial
            // stiffness in tension and in compression separately.
            SPRSTF(n, curve + curve_word::kPoints, hist, 1e-12, kp, LPU, ie);
            SPRSTF(n, curve + curve_word::kPoints, hist, -1e-12, km, LPU, ie);
            if (ie != 0) {
                unit_write(LPU, "*** ERROR IN SPRTY1 ***");
                --IERR;
                return;
            }
            if (RELEQL(kp, km, 0.2) == 0) {
                const int lto = LUNITS.LTO;
                unit_write(lto, " Warning, elastic stiffness in ");
                unit_write(lto, "tension and compression different");
                unit_write(lto, " for nonlinear spring property.");
                // Calling an empty std::function throws, so the default argument has to be tested
                // first. An empty text falls back to the external material number.
                const std::string named = NAMED ? NAMED(e) : std::string();
                unit_write(lto, named.empty() ? " Check Material No. " + ed::I(MEXMAT[m - 1], 8) : named);
            }
            // The tension-side value is stored, also when the two sides differ and the warning was
            // written.
            row[spring_word::initial_stiffness_of(i)] = kp;
        }
    }
}

// ---------------------------------------------------------------------------------------------

void DTGENI(std::int32_t* IW, double* RW, int LPU, int& IERR, DynamicOperation DYN) {
    const Work w{IW, RW, LPU};
    IERR = 0;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, nma = SIZCTL.NMA, nge = SIZCTL.NGE;
    const int mxmapr = MAXDIM.MXMAPR, mxelre = MAXDIM.MXELRE;
    // Error word of the individual steps. It is separate from IERR so that a failure that does not
    // stop the set-up stays recorded while later steps run.
    int e = 0;

    // -- initial temperature of every element --
    const double tmpini = w.getr(key::TMPINI);
    // TEMPT is looked up only for a nonzero initial temperature; otherwise its contents stay as
    // they are. This must come before the element loop, where the beams read the temperature for
    // their reduced stiffness and yield.
    if (std::fabs(tmpini) >= 1e-10) {
        double* tempt = w.at<double>("TEMPT");
        const int mxtpel = SIZCTL.MXTPEL;
        for (int iel = 1; iel <= nel; ++iel) tempt[static_cast<long>(mxtpel) * (iel - 1)] = tmpini;
    }

    // -- spring curves --
    Spring_Check(nma, w.at<std::int32_t>("MATYP"), w.at<double>("TMAPA"), mxmapr,
                 w.at<std::int32_t>("MEXMAT"), LPU, e);
    if (e != 0) return dtgeni_fault(LPU, IERR);
    P_D_Peak(nma, w.at<std::int32_t>("MATYP"), w.at<double>("TMAPA"), mxmapr, LPU, e);
    if (e != 0) return dtgeni_fault(LPU, IERR);
    {
        // Springs are the only users of the history words here: without a spring material the
        // history array is not needed.
        const std::int32_t* matyp = w.at<std::int32_t>("MATYP");
        if (std::find(matyp, matyp + nma, kSpringMat) != matyp + nma) {
            // A joint's spring has a material the program made (no number the user gave): the
            // warning names the joint, by its node, and the spring element.
            const int nconn = w.geti(key::nConnect);
            // The joint tables are fetched only when there are joints; the null pointer otherwise
            // tells joint_spring to return an empty text.
            const std::int32_t* mjcd = nconn > 0 ? w.at<std::int32_t>("MJCD") : nullptr;
            const std::int32_t* mpmjcd = nconn > 0 ? w.at<std::int32_t>("MPMJCD") : nullptr;
            const std::int32_t* mexmat = w.at<std::int32_t>("MEXMAT");
            const std::int32_t* melmat = w.at<std::int32_t>("MELMAT");
            const auto joint_spring = [&](int iel) -> std::string {
                // A positive external number means the user can look the material up, so SPRTY1 is
                // left to print that number. The same happens when no joint connection is found
                // for the element.
                if (mpmjcd == nullptr || mexmat[melmat[iel - 1] - 1] > 0) return {};
                const int c = Jnt_ElemConn(iel, mjcd, mpmjcd, nconn);
                if (c < 1) return {};
                const int node = Jnt_ConnNode(c, mjcd, mpmjcd);
                return " Check the spring of the joint at node" +
                       ed::I(w.at<std::int32_t>("MNPEX")[node - 1], 8) + ", element" +
                       ed::I(w.at<std::int32_t>("MELEX")[iel - 1], 8);
            };
            SPRTY1(nel, w.at<std::int32_t>("MELTYP"), melmat, matyp, w.at<double>("ELHIST"),
                   w.at<double>("TMAPA"), w.at<std::int32_t>("MPELHI"), mxmapr, mexmat, LPU, e, joint_spring);
            if (e != 0) return dtgeni_fault(LPU, IERR);
        }
    }

    // -- X elements, their loads and the controllers --
    X_Initiate(IW, RW, LPU, e);
    // Each call runs only if the one before it succeeded, and a single test after the chain
    // handles a failure in any of them.
    if (e == 0) X_Load(IW, RW, "I", LPU, e);
    if (e == 0) CTR_0100(IW, RW, "INI", LPU, e, TurbineServices{SPRSTF});
    if (e != 0) return dtgeni_fault(LPU, IERR);

    // -- buckling lengths; a failure is reported and the data generation goes on --
    if (!buckling_lengths(w, nnp, nel, nge, mxelre)) IERR = 1;

    // -- element loop --
    {
        // Built only now because buckling_lengths books and releases arrays, which would leave
        // positions fetched earlier out of date.
        BeamData beams(w);
        const std::int32_t* melloc = w.at<std::int32_t>("MELLOC");
        const double* rntran = w.opt<double>("RNTRAN");
        double* trot = w.at<double>("TROT");
        for (int iel = 1; iel <= nel; ++iel) {
            const int t = beams.meltyp[iel - 1];
            if (t == kJoint) continue;
            const int m = beams.melmat[iel - 1];
            // Beam-springs enter without a material check because run reads material words for the
            // beam type only. A beam whose material is missing or is no beam material is not
            // processed, and its TROT entry is not written in this loop.
            if (t == kBeamSpringType || (t == kBeamType && m >= 1 && is_beam_material(beams.matyp[m - 1]))) {
                bool buckling = false;
                if (!beams.run(iel, buckling)) return dtgeni_fault(LPU, IERR);
                // Euler load failures are remembered in IERR, but the remaining elements are still
                // processed.
                if (buckling) IERR = 1;
            } else if (spring_frame_type(t)) {
                double* T = trot + 9L * (iel - 1);
                const int loc = melloc[iel - 1];
                if (loc < 1) {
                    // Without a transformation the spring acts along the global axes, so its
                    // matrix is the unit matrix.
                    std::fill(T, T + 9, 0.0);
                    T[0] = T[4] = T[8] = 1.0;
                } else {
                    ZERIN_REQUIRE(rntran != nullptr,
                                  "a spring refers to a transformation but RNTRAN is absent");
                    // Nine words per transformation, counted from 1: number 2 copies offsets 9 to
                    // 17.
                    std::copy(rntran + 9L * (loc - 1), rntran + 9L * loc, T);
                }
            }
        }
    }

    // -- reference axes of the element transitions --
    arcopy_2(IW, "TROT", "TROT_INI", LPU, e);
    if (e != 0) return dtgeni_fault(LPU, IERR);
    // Needs the axes of the element loop, which is why it follows it. It is given the TROT_INI
    // copy, which is copied back to TROT afterwards so that both arrays agree for the steps below.
    Init_ElmTrans(nel, w.at<std::int32_t>("MNPC"), w.at<std::int32_t>("MPMNPC"), w.at<double>("TROT_INI"),
                  w.at<std::int32_t>("MELTRANS"), w.at<std::int32_t>("MELTYP"), w.at<std::int32_t>("MELEX"),
                  w.at<std::int32_t>("MNPEX"), LPU, e);
    if (e == 0) arcopy_2(IW, "TROT_INI", "TROT", LPU, e);
    if (e != 0) return dtgeni_fault(LPU, IERR);

    // -- automatic imperfections --
    if (std::fabs(w.getr(key::SizIndef)) >= 1e-10) {
        INDEF0(IW, RW, e);
        // Failed automatic imperfections set IERR but do not stop the set-up; e is cleared so that
        // the tests of later steps do not take this failure for their own.
        if (e != 0) IERR = 1;
        e = 0;
    }

    // -- nodal systems of the extra nodes of joint elements --
    const int nshell = SIZCTL.NSHELL;
    if (nshell > 0) {
        ADDROT(nshell, nel, SIZCTL.NROT, w.at<std::int32_t>("MNPC"), w.at<std::int32_t>("MPMNPC"),
               w.at<std::int32_t>("MNENOD"), w.at<std::int32_t>("MCHELM"), w.at<std::int32_t>("MNT"),
               w.at<double>("TCOORD"), w.at<double>("TROT"), 0, LPU, e);
        if (e != 0) return dtgeni_fault(LPU, IERR);
    }

    // -- coefficients of the node-dependency equations (the boundary-code-2 equations have none) --
    if (SIZCTL.NCEQ > 0 && SIZCTL.NLDP > 0) {
        // LIDPFC reads lengths from RELPA and axes from TROT, so both must be final. A failure is
        // stored negated, code 3 giving IERR = -3, and the set-up goes on.
        int ie = 0;
        LIDPFC(w.at<std::int32_t>("MPMCEQ"), w.at<std::int32_t>("MTCEQ"), w.at<std::int32_t>("NBOUN"),
               w.at<std::int32_t>("MELECC"), w.at<std::int32_t>("MNPC"), w.at<double>("TCOORD"),
               w.opt<double>("ECC"), w.at<double>("RELPA"), w.at<double>("TROT"), w.at<double>("TTCC"),
               w.opt<std::int32_t>("MEXECC"), w.at<std::int32_t>("MPMNPC"), SIZCTL.NLDP, SIZCTL.NMMCEQ, ie);
        if (ie != 0) {
            unit_write(LPU, "*** DTGENI : ERROR RETURN FROM LIDPFC ***");
            IERR = -ie;
        }
    }

    // -- impact loads --
    IMPLOA(IW, RW, LPU, e);
    // IMPLOA adds its loads to the nodal loads already there, so running it a second time on the
    // same arrays would count the impact twice.
    if (e != 0) return dtgeni_fault(LPU, IERR);

    // -- initial dynamic state and element masses --
    if (SIZCTL.IDYNSW >= 1) {
        // Only a dynamic run needs the operation; a static one may pass null.
        ZERIN_REQUIRE(DYN != nullptr, "DTGENI of a dynamic run needs the dynamics operation");
        // Pads the operation word with blanks to the 72 characters DYN expects: "ELEMENT MASS"
        // gets 60. The string is a temporary that lives until the call returns, so DYN must not
        // keep the view.
        auto word = [](std::string_view s) {
            std::string t(s);
            t.resize(72, ' ');
            return t;
        };
        DYN(IW, RW, word("INITIALIZE DYNAMIC"), 0, 0, LPU, e);
        e = 0;
        DYN(IW, RW, word("ELEMENT MASS"), 0, 0, LPU, e);
        if (e != 0) return dtgeni_fault(LPU, IERR);
    }
}

} // namespace zerin
