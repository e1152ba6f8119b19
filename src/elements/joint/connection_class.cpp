/*
 * Takes one connection from element forces to joint capacities and appends a record of variable
 * length to TJCR. Jnt_Class first stores brace and chord forces in the joint's own TJPD record,
 * because JNTTYP and the capacity routines are then given that record. Classes, capacities and
 * curves pass through local arrays, and for MSL and NORSOK joints the curves also become spring
 * materials in TMAPA. MPTJCR chains the records: a call reads its start at entry IC and writes the
 * next start, so connections must be handled in ascending order from 1. An error return leaves
 * that next start unwritten.
 */
#include "elements/joint/connection_class.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/joint/joint_capacity.hpp"
#include "elements/joint/joint_load_path.hpp"
#include "elements/joint/joint_spring_materials.hpp"
#include "elements/joint/joint_tables.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace jr = joint_record_word;

constexpr int kCurrentForces = 1;                 // force switch: the current element forces
enum Code { kApi = -1, kMsl = -4, kNorsok = -6 }; // capacity codes of the connection record

void class_error(int LPU, int& IERR) {
    fail_in(LPU, "Jnt_Class", IERR);
}

void class_error(int LPU, const std::string& WHAT, int& IERR) {
    class_error(LPU, IERR);
    unit_write(LPU, "      " + WHAT);
}

void screen_lines(std::initializer_list<std::pair<const char*, int>> LINES) {
    unit_write(kScreenUnit, " *** Error in Jnt_Class ** ");
    for (const auto& [label, value] : LINES) unit_write(kScreenUnit, std::string(label) + ed::I(value, 18));
}

// Chord N, My, Mz of element IEL at NODE into OUT(3): end 1 (-F1, F5, -F6), end 2 (F7, -F11, F12);
// zeros without forces or when the node is not one end of the element.
void chord_forces(int IEL, int NODE, int IFORCE, const std::int32_t* MPEVEC, const double* TFLE,
                  const std::int32_t* MNPC, const std::int32_t* MPMNPC, double* OUT) {
    // Any other force switch gives -1, which leads to the zeros below.
    const int end = IFORCE == kCurrentForces ? NodeEndPos(NODE, IEL, MNPC, MPMNPC) : -1;
    OUT[0] = OUT[1] = OUT[2] = 0.0;
    if (end != 1 && end != 2) return;
    ZERIN_REQUIRE(MPEVEC[IEL - 1] >= 1, "chord element without a force vector");
    const double* F = TFLE + MPEVEC[IEL - 1] - 1;
    // The signs make both ends agree for a chord in uniform tension: F1 = -100 and F7 = 100 each
    // give N = 100.
    if (end == 1) {
        OUT[0] = -F[0];
        OUT[1] = F[4];
        OUT[2] = -F[5];
    } else {
        OUT[0] = F[6];
        OUT[1] = -F[10];
        OUT[2] = F[11];
    }
}

} // namespace

// Position of NODE in the element's list, counted from 1. A list at MNPC entries 5 to 7 with NODE
// at entry 6 gives 2. A node that is absent or listed more than once gives -1, as its end would be
// ambiguous.
int NodeEndPos(int NODE, int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC) {
    if (IEL < 1) return -1;
    int pos = -1, found = 0;
    for (int p = MPMNPC[IEL - 1]; p < MPMNPC[IEL]; ++p)
        if (MNPC[p - 1] == NODE) {
            pos = p - MPMNPC[IEL - 1] + 1;
            ++found;
        }
    return found == 1 ? pos : -1;
}

void Jnt_Class(int IC, int IFORCE, const std::int32_t* MJCD, double* TJPD, const std::int32_t* MPMJCD,
               const std::int32_t* MPTJPD, const std::int32_t* MPEVEC, const double* TFLE,
               const std::int32_t* MELMAT, double* TMAPA, std::int32_t* MPTJCR, double* TJCR,
               const std::int32_t* MPMNPC, const std::int32_t* MNPC, int MXMAPR, int LPU, int& IERR) {
    // -- the connection and its joint record --
    const std::int32_t* con = MJCD + MPMJCD[IC - 1] - 1;
    const int joint = con[0], node = con[1], iel = con[2], jb = con[3], code = con[4];
    // Stays null for a joint number below 1, so neither MPTJPD nor the record is read before the
    // check below rejects the connection.
    double* head = joint >= 1 ? TJPD + MPTJPD[joint - 1] - 1 : nullptr;
    const int nb = head != nullptr ? nint_code(head[1]) : 0;
    // a brace index beyond the joint's braces would read another joint's words
    if (joint < 1 || node < 1 || iel < 1 || jb < 1 || jb > nb) {
        screen_lines({{" Connection no =", IC},
                      {" iJPD          =", joint},
                      {" INP           =", node},
                      {" IEL           =", iel},
                      {" jBrace        =", jb}});
        return class_error(LPU, IERR);
    }
    const int m = nint_code(head[2]);
    ZERIN_REQUIRE(m >= 19, "brace records without the user gap word");
    // After three leading words come nb brace element numbers, nb records of m words and then the
    // joint-wide words J. With nb = 2 and m = 19 these start at head[3], head[5] and head[43].
    const double* list = head + 3;
    double* braces = head + 3 + nb;
    double* J = braces + static_cast<std::ptrdiff_t>(m) * nb; // J(n) = J[n-1]

    // -- brace axial forces --
    for (int i = 1; i <= nb; ++i) {
        const int e = nint_code(list[i - 1]);
        if (e < 1) {
            screen_lines({{" Connection no =", IC}, {" iBr           =", e}, {" iBrace        =", i}});
            return class_error(LPU, IERR);
        }
        // Word 7 of the brace record. The loop refreshes every brace, not just jb, because JNTTYP
        // receives all of them.
        double& p = braces[static_cast<std::ptrdiff_t>(m) * (i - 1) + 6];
        if (IFORCE == kCurrentForces) {
            ZERIN_REQUIRE(MPEVEC[e - 1] >= 1, "brace element without a force vector");
            p = -TFLE[MPEVEC[e - 1] - 1];
        } else {
            // Writing a zero clears any force left in the record by an earlier call.
            p = -0.0;
        }
    }

    // -- chord end forces at the two chord elements --
    chord_forces(nint_code(J[jr::kChord1]), node, IFORCE, MPEVEC, TFLE, MNPC, MPMNPC, J + jr::kN1);
    // Like the first chord element's forces, these go into J itself, through which the routines
    // below receive them.
    chord_forces(nint_code(J[jr::kChord2]), node, IFORCE, MPEVEC, TFLE, MNPC, MPMNPC, J + jr::kN2);

    // -- load path; a fresh work area for every connection --
    int sign = -1, ncls = 0, e = 0;
    std::int32_t icls[2 * kLoadPathEntries] = {};
    double vcls[2 * kLoadPathEntries] = {};
    // Zeroed because a code without a capacity rule fills nothing, and its record then holds one
    // block of zeros.
    double caps[kJointCapBlocks * kJointCapWords] = {};
    double curves[4 * kJointCurveWords] = {};
    JNTTYP(J, nb, jb, braces, sign, ncls, icls, vcls, m, LPU, e);
    if (e != 0) return class_error(LPU, IERR);

    // -- capacities by the joint's rule --
    // the API and MSL chord-load factors divide by J(14)
    if ((code == kApi || code == kMsl) && !(J[jr::kDivisor] > 0.0))
        return class_error(LPU,
                           "Chord-load divisor of joint" + ed::I(joint, 8) +
                               " is not positive:" + ed::E(J[jr::kDivisor], 12, 3, 0, 1),
                           IERR);
    if (code == kApi)
        jntAPI00(J, braces, jb, sign, ncls, icls, vcls, caps, curves, kJointCurveWords, m, LPU, e);
    else if (code == kMsl)
        jntMSL00(J, braces, jb, sign, ncls, icls, vcls, caps, curves, kJointCurveWords, m, LPU, e);
    else if (code == kNorsok)
        jntNOR00(J, braces, jb, sign, ncls, icls, vcls, caps, curves, kJointCurveWords, m, LPU, e);
    else
        ncls = 0;
    if (e != 0) {
        class_error(LPU, IERR);
        unit_write(LPU, "      iConnect = " + ed::I(IC, 8));
        unit_write(LPU, "      jBrace   = " + ed::I(nint_code(list[jb - 1]), 8));
        return;
    }
    if (code == kApi) ncls = 0; // an API record keeps only the combined block

    // -- the record must stay inside the words booked for the connections up to this one --
    if (IC == 1) MPTJCR[0] = 1;
    // Only connection 1 sets its own start; any other relies on the entry written by the call for
    // IC - 1.
    const int p = MPTJCR[IC - 1];
    // Last word of the record: one count, 4 ncls class words and ncls + 1 capacity blocks. The sum
    // 25 + 28 ncls holds for blocks of 24 words, so this line and the final pointer must change
    // with kJointCapWords. With p = 1 and ncls = 2 the end is word 81.
    const long end = static_cast<long>(p) + 24 + 28L * ncls;
    // The limit is cumulative, so a long record may use words that earlier, shorter ones left
    // free.
    if (p < 1 || end > static_cast<long>(kJointClassWords) * IC)
        return class_error(LPU,
                           "Classification record of connection" + ed::I(IC, 8) + " at word" + ed::I(p, 10) +
                               " beyond the table",
                           IERR);

    // -- new spring materials of MSL and NORSOK joints --
    if (code == kMsl || code == kNorsok) {
        const int mat = MELMAT[iel - 1];
        int rows[5] = {}; // axial, shear, torsion, in-plane and out-of-plane bending
        if (mat >= 1) {
            const double* own = TMAPA + static_cast<std::ptrdiff_t>(MXMAPR) * (mat - 1);
            const int word[5] = {0, 1, 3, 4, 5};
            for (int k = 0; k < 5; ++k) rows[k] = nint_code(own[word[k]]);
        }
        // All five rows are checked before any is written, so a missing one leaves TMAPA
        // untouched.
        if (mat < 1 || *std::min_element(rows, rows + 5) < 1)
            return class_error(LPU, "Joint spring element" + ed::I(iel, 8) + " without its curve materials",
                               IERR);
        double gjl = 0.0, ei12 = 0.0, ei6 = 0.0;
        JntBeamStf(J, braces, jb, m, gjl, ei12, ei6, LPU, e);
        auto row = [&](int K) { return TMAPA + static_cast<std::ptrdiff_t>(MXMAPR) * (rows[K] - 1); };
        auto curve = [&](int R) { return curves + static_cast<std::ptrdiff_t>(kJointCurveWords) * R; };
        // The axial spring takes curve 1 when sign is 1 and curve 0 otherwise; curves 2 and 3
        // serve the two bending springs. After a failure the remaining calls are skipped, but rows
        // already written are not restored.
        if (e == 0) JntCurvMat(curve(sign == 1 ? 1 : 0), row(0), 1.0, MXMAPR, LPU, e);
        if (e == 0) JntCurvMat(curve(2), row(3), 1.0, MXMAPR, LPU, e);
        if (e == 0) JntCurvMat(curve(3), row(4), 1.0, MXMAPR, LPU, e);
        if (e != 0) return class_error(LPU, IERR);
        // Shear and torsion get linear materials from the stiffnesses of JntBeamStf, and only once
        // the three curves have succeeded.
        JntLinMat(ei6, row(1), 1.0);
        JntLinMat(gjl, row(2), 1.0);
    }

    // -- the classification record --
    double* r = TJCR + p - 1;
    r[0] = ncls;
    for (int k = 0; k < 2 * ncls; ++k) {
        // The integer class words are stored as reals, all 2 ncls of them ahead of the 2 ncls
        // values.
        r[1 + k] = icls[k];
        r[1 + 2 * ncls + k] = vcls[k];
    }
    // One block more than the classes, so a record with ncls = 0 still carries its combined block.
    std::copy(caps, caps + kJointCapWords * (ncls + 1), r + 1 + 4 * ncls);
    // First word after this record, where the next connection starts: p = 1 and ncls = 2 give 82.
    MPTJCR[IC] = p + 25 + 28 * ncls;
}

} // namespace zerin
