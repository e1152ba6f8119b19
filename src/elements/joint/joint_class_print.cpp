/*
 * Prints the joint classification table of one load step: a chord line for each joint whose rule
 * code is -4 or -6, then its braces with their K, X or Y entries, capacities and chord-load
 * factors. Geometry and chord data come from the joint records in TJPD and the classified values
 * from the connection records in TJCR; both are reached through 1-based start pointers and read
 * without being changed. The print routine walks joints and braces through two "next" look-ups
 * that use the previous result as their cursor, so nothing is sorted or stored. Broken records end
 * the run by an exception, not through IERR.
 */
#include "elements/joint/joint_class_print.hpp"

#include <climits>
#include <cstddef>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/nearest_integer.hpp"
#include "elements/joint/joint_curves.hpp"
#include "elements/joint/joint_load_path.hpp"
#include "elements/section/joint_connections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace jr = joint_record_word;

constexpr int kStopCode = 1; // a stop on a broken record is a failed run

// The records of joint J in TJPD: braces, words per brace, the element list, the brace records and the
// joint words.
struct JointRecord {
    int nb, m;
    const double *list, *braces, *J;
};

// MPTJPD holds 1-based start words, hence the second subtraction to reach the zero-based head. The
// pointers returned look into TJPD and stay valid only as long as that array does.
JointRecord joint_record(int JOINT, const double* TJPD, const std::int32_t* MPTJPD) {
    const double* head = TJPD + MPTJPD[JOINT - 1] - 1;
    JointRecord r{};
    r.nb = nint_code(head[jr::kBraceCount]);
    r.m = nint_code(head[jr::kBraceWords]);
    r.list = head + jr::kBraces;
    // The positions of the brace records and joint words depend on the brace count and the record
    // length, so both must be read first.
    r.braces = head + jr::brace_record(r.nb, r.m, 1);
    r.J = head + jr::joint_words(r.nb, r.m);
    return r;
}

[[noreturn]] void extract_stop(bool ELEMENT, int IB2, int IB1) {
    unit_write(kScreenUnit, " *** Error in JNT_EXTR11 *** ");
    if (ELEMENT) {
        unit_write(kScreenUnit, " Illegal Element found:");
        unit_write(kScreenUnit, " iBrace2               " + ed::I(IB2, 10));
        unit_write(kScreenUnit, " iCuBrace              " + ed::I(IB1, 10));
    } else {
        unit_write(kScreenUnit, " Illegal Input  ");
        unit_write(kScreenUnit, " iBrace2        " + ed::I(IB2, 10));
        unit_write(kScreenUnit, " iCuBrace       " + ed::I(IB1, 10));
    }
    // Flushed before the throw so that the messages are out even if the exception ends the
    // program.
    unit_flush(kScreenUnit);
    throw RunAbort(kStopCode, "illegal brace in the joint classification print");
}

// Each branch gives 15 characters, which keeps the chord columns in line. Code -6 is tested first,
// so the level word is ignored for it; a positive level word is itself the user factor and is
// printed as a number.
std::string level_text(int CODE, double J13) {
    if (CODE == -6) return " N-004 Rev2    ";
    if (J13 > 0.0) return ed::F(J13, 8, 3) + ed::X(7);
    const int sel = nint_code(J13);
    if (sel == -2) return " characteristic";
    if (sel == -3) return " first crack   ";
    return " mean          ";
}

std::string type_text(int CLASS, int ANGLE) {
    if (CLASS == 1) return " K  ";
    if (CLASS == 2) return " X  ";
    // ANGLE is already rounded and folded to at most 90, so a brace at 89.6 degrees is shown as T
    // and one at 89.4 as Y.
    if (CLASS == 3) return ANGLE == 90 ? " T  " : " Y  ";
    return "    ";
}

// Three fields of 12 characters, the same widths as the chord-load factor line printed below them.
std::string capacity_text(const JointEntryValues& V) {
    return ed::E(V.cap_ax, 12, 3, 0, 1) + ed::E(V.cap_ipb, 12, 3, 0, 1) + ed::E(V.cap_opb, 12, 3, 0, 1);
}

} // namespace

// Fills OUT from the joint words and two brace records; IB1 and IB2 may be the same brace, in
// which case both halves of OUT agree. The chord ratios use the forces of the first chord element
// and divide by the squash load and plastic moment, which must be nonzero.
void JNT_EXTR11(int IB1, int IB2, int& IELEM2, const double* J, const double* BRACES, const double* LIST,
                int M, JointExtract& OUT) {
    if (static_cast<long>(IB1) * IB2 < 1) extract_stop(false, IB2, IB1);
    IELEM2 = nint_code(LIST[IB2 - 1]);
    if (IELEM2 < 1) extract_stop(true, IB2, IB1);
    const double* b1 = BRACES + static_cast<std::ptrdiff_t>(M) * (IB1 - 1);
    const double* b2 = BRACES + static_cast<std::ptrdiff_t>(M) * (IB2 - 1);
    OUT.j12 = J[jr::kCombination];
    OUT.j13 = J[jr::kLevel];
    OUT.j14 = J[jr::kDivisor];
    OUT.D = J[jr::kChordD];
    OUT.T = J[jr::kChordT];
    OUT.fy = J[jr::kChordYield];
    OUT.n_py = J[jr::kN1] / J[jr::kSquashLoad];
    OUT.my_mp = J[jr::kMy1] / J[jr::kPlasticMoment];
    OUT.mz_mp = J[jr::kMz1] / J[jr::kPlasticMoment];
    OUT.d1 = b1[jr::kDiameter];
    OUT.t1 = b1[jr::kThickness];
    OUT.th1 = b1[jr::kAngle];
    OUT.fyb1 = b1[jr::kYield];
    // This sign later selects the tension or compression group of the capacity block in
    // JNT_EXTR21.
    OUT.sign1 = brace_load_sign(b1[jr::kForce]);
    OUT.d2 = b2[jr::kDiameter];
    OUT.t2 = b2[jr::kThickness];
    OUT.th2 = b2[jr::kAngle];
    OUT.fyb2 = b2[jr::kYield];
}

void Jnt_Extr1(int JOINT, const double* TJPD, const std::int32_t* MPTJPD, int IB1, int IB2, int& IELEM2,
               JointExtract& OUT) {
    const JointRecord r = joint_record(JOINT, TJPD, MPTJPD);
    // an index beyond the joint's braces would read the joint words as a brace
    if (IB1 > r.nb || IB2 > r.nb) extract_stop(false, IB2, IB1);
    JNT_EXTR11(IB1, IB2, IELEM2, r.J, r.braces, r.list, r.m, OUT);
}

// Reads one entry, or the combined values for E = 0, from the class pairs, value pairs and
// capacity blocks of a connection. The partner index must be at least 1 for Y entries too,
// otherwise the run stops.
void JNT_EXTR21(int E, const double* CLS, const double* VAL, const double* CAPS, int ISIGN, double D,
                double FY, int& CLASS, int& PARTNER, double& FRAC, double& GAP, JointEntryValues& OUT) {
    const int k = E == 0 ? 0 : E - 1; // the combined values carry the words of entry 1
    CLASS = nint_code(CLS[2 * k]);
    PARTNER = nint_code(CLS[2 * k + 1]);
    FRAC = VAL[2 * k];
    GAP = VAL[2 * k + 1];
    if (PARTNER < 1) {
        unit_write(kScreenUnit, " Rotten Brace2 :" + ed::I(PARTNER, 18));
        unit_write(kScreenUnit, " iMatch        =" + ed::I(E, 18));
        unit_flush(kScreenUnit);
        throw RunAbort(kStopCode, "rotten partner brace in the joint classification print");
    }
    // Block 0 is the combined one, so E indexes the blocks directly, while the class and value
    // pairs start at entry 1.
    const double* block = CAPS + static_cast<std::ptrdiff_t>(kJointCapWords) * E;
    // Groups of six words in the order axial compression, axial tension, in-plane, out-of-plane,
    // both arguments 1-based: w(2, 4), the tension chord-load factor, is block[9].
    auto w = [&](int GROUP, int WORD) { return block[6 * (GROUP - 1) + WORD - 1]; };
    int e = 0; // the look-ups name the axial tension curve, a word they know: they cannot fail
    // Any sign other than 1, zero included, takes the compression group, which has no cut at a
    // given peak deformation.
    if (ISIGN == 1) {
        OUT.cap_ax = w(2, 1);
        OUT.qf_ax = w(2, 4);
        // a given peak deformation before the curve's own peak ends the curve below Qu*Qf
        const double upk = w(2, 6);
        if (upk < jntMSLdeltaP("axt", w(2, 1) * w(2, 4), D, FY, block, kScreenUnit, e))
            OUT.cap_ax = jntMSLPdelta("axt", upk, D, FY, block, kScreenUnit, e);
    } else {
        OUT.cap_ax = w(1, 1);
        OUT.qf_ax = w(1, 4);
    }
    OUT.cap_ipb = w(3, 1);
    OUT.qf_ipb = w(3, 4);
    OUT.cap_opb = w(4, 1);
    OUT.qf_opb = w(4, 4);
}

// With an empty record NCLS is returned as 0 and the other outputs are left as they were, so the
// caller must test NCLS before using them.
void Jnt_Extr2(int E, int& NCLS, int IC, const double* TJCR, const std::int32_t* MPTJCR, int JOINT,
               const double* TJPD, const std::int32_t* MPTJPD, int ISIGN, int& CLASS, double& FRAC,
               double& GAP, int& IBRACE, int& IELEM2, JointEntryValues& OUT) {
    // a connection classified by no one this step has an empty record
    const int p = MPTJCR[IC - 1];
    NCLS = 0;
    // The next connection's start pointer gives the record length, so MPTJCR needs one element
    // more than there are connections.
    if (p < 1 || MPTJCR[IC] - p < 25) return;
    const double* rec = TJCR + p - 1;
    NCLS = nint_code(rec[0]);
    if (NCLS < 1) return (void)(NCLS = 0);
    ZERIN_REQUIRE(E >= 0 && E <= NCLS, "entry beyond the classification record");
    const JointRecord r = joint_record(JOINT, TJPD, MPTJPD);
    int partner = 0;
    // The count word is followed by two words per entry for class and partner, two for fraction
    // and gap, then the blocks. With NCLS = 2 the classes start at rec[1], the values at rec[5]
    // and block 0 at rec[9].
    JNT_EXTR21(E, rec + 1, rec + 1 + 2 * NCLS, rec + 1 + 4 * NCLS, ISIGN, r.J[jr::kChordD],
               r.J[jr::kChordYield], CLASS, partner, FRAC, GAP, OUT);
    IBRACE = partner;
    IELEM2 = partner <= r.nb ? nint_code(r.list[partner - 1]) : 0;
    // A partner without a valid element is reported on the screen but does not stop the run; the
    // values already read stay usable and the print leaves the partner column blank.
    if (IELEM2 < 1) {
        for (const char* l : {"", "", " *** Error in Jnt_Extr2 *** "}) unit_write(kScreenUnit, l);
        unit_write(kScreenUnit, " Rotten iElm2  :" + ed::I(IELEM2, 18));
        unit_write(kScreenUnit, " Brace2        :" + ed::I(partner, 18));
        unit_write(kScreenUnit, " iMatch        =" + ed::I(E, 18));
        unit_write(kScreenUnit, " Connection no =" + ed::I(IC, 18));
    }
}

// Finds the smallest external node number above that of PREV; PREV = 0 starts the walk and NODE =
// 0 ends it. External numbers 30, 10, 20 are thus visited as 10, 20, 30. At the end JOINT and CODE
// are not set.
void Jnt_NextJoint(int PREV, const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MNPEX,
                   int NCONN, int& JOINT, int& NODE, int& CODE) {
    const long above = PREV > 0 ? MNPEX[PREV - 1] : LONG_MIN;
    NODE = 0;
    long best = 0;
    for (int c = 1; c <= NCONN; ++c) {
        if (MPMJCD[c] - MPMJCD[c - 1] < 1) continue;
        const int node = Jnt_ConnNode(c, MJCD, MPMJCD);
        if (node < 1) continue;
        const long ext = MNPEX[node - 1];
        // The strict comparison keeps the first of several connections at one node, and the next
        // call skips the rest, so a joint with many braces is visited once.
        if (ext > above && (NODE == 0 || ext < best)) {
            best = ext;
            NODE = node;
            JOINT = Jnt_ConnJoint(c, MJCD, MPMJCD);
            CODE = Jnt_ConnCode(c, MJCD, MPMJCD);
        }
    }
}

// Same walk over the braces of one joint by external element number. PREV is the internal element
// number returned last, not the brace index; IELEM = 0 ends the walk.
void Jnt_NextBrace(int JOINT, int PREV, const double* TJPD, const std::int32_t* MPTJPD,
                   const std::int32_t* MELEX, int& IBRACE, int& IELEM) {
    const JointRecord r = joint_record(JOINT, TJPD, MPTJPD);
    const long above = PREV > 0 ? MELEX[PREV - 1] : LONG_MIN;
    IELEM = 0;
    long best = 0;
    for (int i = 1; i <= r.nb; ++i) {
        const int e = nint_code(r.list[i - 1]);
        if (e < 1) continue;
        const long ext = MELEX[e - 1];
        if (ext > above && (IELEM == 0 || ext < best)) {
            best = ext;
            IELEM = e;
            IBRACE = i;
        }
    }
}

void jntMSLpri(int NCONN, const std::int32_t* MJCD, const double* TJPD, const std::int32_t* MPMJCD,
               const std::int32_t* MPTJPD, const std::int32_t* MPTJCR, const double* TJCR,
               const std::int32_t* MNPEX, const std::int32_t* MELEX, const std::int32_t*, const double*, int,
               int ILDCMB, int ISTEPC, double ALEVEL, double, const std::string&, int LPU, int& IERR) {
    IERR = 0;
    // -- title and the load of the step --
    for (int i = 0; i < 2; ++i) unit_write(LPU, "");
    unit_write(LPU,
               std::string(5, ' ') + "-----     J O I N T   C L A S S I F I C A T I O N" + "      -----");
    unit_write(LPU, "");
    unit_write(LPU, "               ZERIN load combination no              = " + ed::I(ILDCMB, 8));
    unit_write(LPU, "               Load step no                           = " + ed::I(ISTEPC, 8));
    unit_write(LPU, "               Load level                             = " + ed::F(ALEVEL, 8, 3));

    int node = 0, prev = 0;
    for (;;) {
        int joint = 0, code = 0;
        Jnt_NextJoint(prev, MJCD, MPMJCD, MNPEX, NCONN, joint, node, code);
        if (node == 0) break;
        // The cursor must advance before the rule code is tested, or a skipped joint would be
        // found again without end.
        prev = node;
        if (code != -4 && code != -6) continue;

        // -- the chord --
        JointExtract x;
        int e2 = 0;
        // Brace 1 merely satisfies the call; the chord values and the level word used here are the
        // same for every brace.
        Jnt_Extr1(joint, TJPD, MPTJPD, 1, 1, e2, x);
        for (int i = 0; i < 4; ++i) unit_write(LPU, "");
        unit_write(LPU, std::string(5, ' ') + "NODE          Capacity" +
                            "                     Chord       Chord       Chord");
        unit_write(LPU, std::string(5, ' ') + " ID             rule   " +
                            "                  diameter   thickness   yield str.");
        unit_write(LPU, " " + ed::I(MNPEX[node - 1], 8) + " " +
                            (code == -4 ? "         MSL" : "      Norsok") + level_text(code, x.j13) +
                            ed::X(6) + ed::E(x.D, 12, 3, 0, 1) + ed::E(x.T, 12, 3, 0, 1) +
                            ed::E(x.fy, 12, 3, 0, 1));
        for (int i = 0; i < 2; ++i) unit_write(LPU, "");
        unit_write(LPU, std::string(3, ' ') + "Brace   Angle   Conn    Facing   Gap      " +
                            "   Axial       MipB        MopB");
        unit_write(LPU, std::string(3, ' ') + "   ID   (deg)   Type     brace            " +
                            "  Cap/Qf      Cap/Qf      Cap/Qf");
        unit_write(LPU, "");

        // -- the braces and their entries --
        int elem = 0, prevb = 0;
        for (;;) {
            int ib = 0;
            Jnt_NextBrace(joint, prevb, TJPD, MPTJPD, MELEX, ib, elem);
            if (elem == 0) break;
            // Set before the connection test for the same reason as the joint cursor.
            prevb = elem;
            const int ic = Jnt_FindConn(joint, ib, MJCD, MPMJCD, NCONN);
            if (ic < 1) continue;
            Jnt_Extr1(joint, TJPD, MPTJPD, ib, ib, e2, x);
            int angle = nint_code(x.th1 * 180.0 / kPiSp);
            // The angle is shown as the acute one: 120 degrees prints as 60.
            if (angle > 90) angle = 180 - angle;
            int ncls = 0, cls = 0, partner = 0;
            double frac = 0.0, gap = 0.0;
            JointEntryValues v;
            // The number of entries is known only after the first call of Jnt_Extr2, so the loop
            // ends from inside.
            for (int e = 1;; ++e) {
                partner = ib;
                Jnt_Extr2(e, ncls, ic, TJCR, MPTJCR, joint, TJPD, MPTJPD, x.sign1, cls, frac, gap, partner,
                          e2, v);
                if (ncls < 1) break;
                // The parts of the line add up to 43 characters (1 + 14 + 6 + 4 + 8 + 10) ahead of
                // the capacities; the combined line and the factor line keep the same offset.
                // Brace number and angle appear on the first entry only.
                std::string line = " " + (e == 1 ? ed::I(MELEX[elem - 1], 8) + ed::I(angle, 6) : ed::X(14));
                line += ncls == 1 ? ed::X(6) : ed::I(nint_code(100.0 * frac), 5) + "%";
                line += type_text(cls, angle);
                line += cls == 3 || e2 < 1 ? ed::X(8) : ed::I(MELEX[e2 - 1], 8);
                line += cls == 1 ? ed::F(gap, 8, 3) + ed::X(2) : ed::X(10);
                unit_write(LPU, line + capacity_text(v));
                if (e >= ncls) break;
            }
            if (ncls < 1) continue; // not classified: nothing to show
            // With one entry the combined line is left out. Otherwise this call overwrites v, so
            // the factor line below shows the combined chord-load factors instead of those of the
            // last entry.
            if (ncls > 1) {
                partner = ib;
                Jnt_Extr2(0, ncls, ic, TJCR, MPTJCR, joint, TJPD, MPTJPD, x.sign1, cls, frac, gap, partner,
                          e2, v);
                unit_write(LPU, " " + ed::X(14) + "  100%" + " => " + ed::X(18) + capacity_text(v));
            }
            unit_write(LPU,
                       ed::X(43) + ed::F(v.qf_ax, 12, 2) + ed::F(v.qf_ipb, 12, 2) + ed::F(v.qf_opb, 12, 2));
        }
    }
}

} // namespace zerin
