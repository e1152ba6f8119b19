/*
 * Binds the joint and line-spring routines to the table their callers go through.
 */
#include "elements/spring/joint_spring_services.hpp"

#include "elements/spring/joint_spring_plasticity.hpp"
#include "elements/spring/line_spring.hpp"

namespace zerin {

const JointSpringServices& joint_spring_services() {
    // Built once, on the first call; entries must follow the struct's member order.
    static const JointSpringServices table{
        .Spring21d = Spring21d,
        .CUTPLAN2 = CUTPLAN2,
        .Spring3_u1 = Spring3_u1,
        .Spring3_u2 = Spring3_u2,
        .Spring3_EndF = Spring3_EndF,
        .Spring3_Res = Spring3_Res,
        .Spring3_Kp = Spring3_Kp,
        .Spring3_Share = Spring3_Share,
    };
    return table;
}

} // namespace zerin
