#include "elements/joint/joint_classification.hpp"

#include <algorithm>

#include "common/lists.hpp"
#include "elements/joint/connection_class.hpp"
#include "elements/joint/joint_class_print.hpp"
#include "elements/joint/joint_tables.hpp"
#include "elements/section/joint_connections.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kFromForces = 1; // force switch: classify from the current forces

void common_error(int LPU, int& IERR) {
    for (const char* l : {"", "", "  *** ERROR IN ROUTINE Jnt_Class00 ***", "", ""}) unit_write(LPU, l);
    --IERR;
}

} // namespace

const JointClassServices& joint_class_services() {
    static const JointClassServices table{.Jnt_Class = Jnt_Class, .jntMSLpri = jntMSLpri};
    return table;
}

void Jnt_Class00(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC, double ALEVEL,
                 double TIME, const std::string* TITLE) {
    classify_joints(IW, RW, LUNIT, IERR, ILDCMB, ISTEPC, ALEVEL, TIME, TITLE, joint_class_services());
}

void classify_joints(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC,
                     double ALEVEL, double TIME, const std::string* TITLE, const JointClassServices& SV) {
    // -- named values and arrays --
    const auto mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return common_error(LUNIT, IERR);
    int e = 0;
    const int nconn = GTSTRU(mstru.data(), key::nConnect, LUNIT, e);
    const int interval = GTSTRU(mstru.data(), key::JntClass, LUNIT, e);
    const int mxmapr = GTSTRU(mstru.data(), key::MXMAPR, LUNIT, e);
    if (e != 0) return common_error(LUNIT, IERR);
    if (interval < 1) return;
    for (const char* name : {"MELMAT", "MJCD", "MPEVEC", "MPMJCD", "MPTJPD", "TFLE", "TJPD", "TMAPA", "MNPEX",
                             "MELEX", "MPTJCR", "MNPC", "MPMNPC", "MJNTFORM"})
        if (ar_info(IW, name).pos <= 0) {
            unit_write(LUNIT, std::string(" Array not found : ") + name);
            return common_error(LUNIT, IERR);
        }

    // -- the scratch table, then the views (booking may move the arrays) --
    int pos = 0;
    ARBOOK(IW, "TJCR", pos, kJointClassWords * nconn, "SCRA", "RE", LUNIT, e);
    if (e != 0) return common_error(LUNIT, IERR);
    // The services index these by connection, joint, element and material number themselves: each
    // gets the whole array (its booked length the extent). Nothing below books or releases until TJCR
    // is freed, so they are looked up once.
    auto I = [&](const char* n) { return view_head(ar_ref<std::int32_t>(IW, RW, n), ar_len(IW, n)); };
    auto R = [&](const char* n) { return view_head(ar_ref<double>(IW, RW, n), ar_len(IW, n)); };
    const std::int32_t *mjcd = I("MJCD"), *mpmjcd = I("MPMJCD"), *form = I("MJNTFORM");
    const std::int32_t *mptjpd = I("MPTJPD"), *mpevec = I("MPEVEC"), *melmat = I("MELMAT");
    const std::int32_t *mpmnpc = I("MPMNPC"), *mnpc = I("MNPC");
    const double* tfle = R("TFLE");
    double *tjpd = R("TJPD"), *tmapa = R("TMAPA"), *tjcr = R("TJCR");
    // records follow one another: a connection left out keeps an empty one, so that the next record
    // starts where the last one ended (not at a position of an earlier step)
    const Ref1<std::int32_t> mptjcr = ar_ref<std::int32_t>(IW, RW, "MPTJCR");
    mptjcr(1) = 1;
    for (int c = 1; c <= nconn; ++c) {
        mptjcr(c + 1) = mptjcr(c);
        if (LENPTR(c, mpmjcd) < 1) continue; // an empty record has no joint to read
        const int j = Jnt_ConnJoint(c, mjcd, mpmjcd);
        if (j < 1) {
            unit_write(kScreenUnit, " *** Error in Jnt_Class00 ** ");
            unit_write(kScreenUnit, " Rotten iJoint :" + ed::I(j, 18));
            unit_write(kScreenUnit, " Connect no    =" + ed::I(c, 18));
            return common_error(LUNIT, IERR);
        }
        if (form[j - 1] < 3) continue;
        int ec = 0;
        ZERIN_SERVICE(SV, Jnt_Class)
        (c, kFromForces, mjcd, tjpd, mpmjcd, mptjpd, mpevec, tfle, melmat, tmapa,
         view_head(mptjcr, nconn + 1LL), tjcr, mpmnpc, mnpc, mxmapr, LUNIT, ec);
        if (ec != 0) return common_error(LUNIT, IERR);
    }
    int ep = 0;
    ZERIN_SERVICE(SV, jntMSLpri)
    (nconn, mjcd, tjpd, mpmjcd, mptjpd, view_head(mptjcr, nconn + 1LL), tjcr, I("MNPEX"), I("MELEX"), melmat,
     tmapa, mxmapr, ILDCMB, ISTEPC, ALEVEL, TIME, TITLE != nullptr ? *TITLE : std::string(), LUNIT, ep);
    if (ep != 0) return common_error(LUNIT, IERR);
    ARFREE(IW, "TJCR", "CLEAN", LUNIT, e);
    if (e != 0) common_error(LUNIT, IERR);
}

void keep_joint_state(std::int32_t* IW, double* RW) {
    keep_state_arrays(IW, RW, "JNTSTAT", {"TMAPA", "TJPD"});
}

bool resume_joint_state(std::int32_t* IW, double* RW) {
    return resume_state_arrays(IW, RW, "JNTSTAT", {"TMAPA", "TJPD"});
}

} // namespace zerin
