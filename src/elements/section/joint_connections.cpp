/*
 * Reads and writes single words of the connection records through the pointer map, and finds a
 * connection by joint and brace or by joint element. The searches return a 1-based index that the
 * accessors take as IC; their 0 for "none" must be tested first, as it is no valid IC.
 */
#include "elements/section/joint_connections.hpp"

#include "common/element_words.hpp"

namespace zerin {

namespace {

namespace jr = joint_record_word;

// Word W (a connection word) of connection IC.
int word(int IC, jr::Connection W, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    // IC - 1 picks the map entry of connection IC, so IC = 0 would read ahead of the map.
    return MJCD[MPMJCD[IC - 1] - 1 + W];
}

// Index of the first of the NCONN connections that PRED accepts; 0 at the first empty record.
template <class Pred> int first_connection(const std::int32_t* MPMJCD, int NCONN, Pred PRED) {
    if (MPMJCD == nullptr) return 0;
    for (int i = 1; i <= NCONN; ++i) {
        // Adjacent pointers give the record length: with 1, 11, 11 connection 1 has 10 words and
        // connection 2 none, which ends the search.
        if (MPMJCD[i] - MPMJCD[i - 1] <= 0) return 0;
        if (PRED(i)) return i;
    }
    return 0;
}

} // namespace

int Jnt_ConnJoint(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, jr::kJoint, MJCD, MPMJCD);
}

int Jnt_ConnNode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, jr::kNode, MJCD, MPMJCD);
}

int Jnt_ConnCode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, jr::kCode, MJCD, MPMJCD);
}

int Jnt_ConnElem(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, jr::kSpring, MJCD, MPMJCD);
}

int Jnt_ConnUserMaterial(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    return word(IC, jr::kUserMaterial, MJCD, MPMJCD);
}

void Jnt_SetConnUserMaterial(int IC, int MAT, std::int32_t* MJCD, const std::int32_t* MPMJCD) {
    MJCD[MPMJCD[IC - 1] - 1 + jr::kUserMaterial] = MAT;
}

int Jnt_FindConn(int J, int K, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN) {
    // Both words must match; of duplicates the lowest index wins.
    return first_connection(MPMJCD, NCONN, [&](int i) {
        return word(i, jr::kJoint, MJCD, MPMJCD) == J && word(i, jr::kBrace, MJCD, MPMJCD) == K;
    });
}

int Jnt_ElemConn(int IEL, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN) {
    return first_connection(MPMJCD, NCONN, [&](int i) { return word(i, jr::kSpring, MJCD, MPMJCD) == IEL; });
}

} // namespace zerin
