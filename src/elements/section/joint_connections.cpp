#include "elements/section/joint_connections.hpp"

namespace zerin {

namespace {

int word(int IC, int W, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return MJCD[MPMJCD[IC - 1] + W - 2];
}

// Index of the first of the NCONN connections that PRED accepts; 0 at the first empty record.
template <class Pred> int first_connection(const std::int32_t* MPMJCD, int NCONN, Pred PRED) {
    if (MPMJCD == nullptr) return 0;
    for (int i = 1; i <= NCONN; ++i) {
        if (MPMJCD[i] - MPMJCD[i - 1] <= 0) return 0;
        if (PRED(i)) return i;
    }
    return 0;
}

} // namespace

int Jnt_ConnJoint(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, 1, MJCD, MPMJCD);
}

int Jnt_ConnNode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, 2, MJCD, MPMJCD);
}

int Jnt_ConnCode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, 5, MJCD, MPMJCD);
}

int Jnt_ConnElem(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, 3, MJCD, MPMJCD);
}

int Jnt_FindConn(int J, int K, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN) {
    return first_connection(
        MPMJCD, NCONN, [&](int i) { return word(i, 1, MJCD, MPMJCD) == J && word(i, 4, MJCD, MPMJCD) == K; });
}

int Jnt_ElemConn(int IEL, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN) {
    return first_connection(MPMJCD, NCONN, [&](int i) { return word(i, 3, MJCD, MPMJCD) == IEL; });
}

} // namespace zerin
