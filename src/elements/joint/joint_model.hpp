// What the tubular-joint expansion works on: the model counts and arrays, the joint tables, the
// connection tables and the work tables of the joint being expanded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zerin {

inline constexpr int kMaxJointBraces = 10; // braces one joint's work tables hold

/// The model arrays (all sized for the expanded model) and the joint tables.
struct JointModel {
    // counts (after the expansion) and capacity limits
    int NEL = 0, NNP = 0, NGE = 0, NMA = 0, NJOINT = 0, NSHELL = 0, NSURNP = 0, NTOTBR = 0;
    int MXELNP = 0, MXGEPR = 0, MXMAPR = 0, MXHAPR = 0, MXZYB = 0, NGAPSPEC = 0;
    int NCONN = 0;  // connections of all joints
    int NMAPRJ = 1; // materials reserved per joint
    // first numbers of the new items (set by JNTEXP)
    int N0 = 0, E0 = 0, G0 = 0, M0 = 0, L0 = 0;
    // model arrays
    std::int32_t *MNPC = nullptr, *MPMNPC = nullptr, *MELEX = nullptr, *MELTYP = nullptr, *MELMAT = nullptr;
    std::int32_t *MELGEO = nullptr, *MELLOC = nullptr, *MELIMP = nullptr, *MELHIN = nullptr,
                 *MELECC = nullptr;
    std::int32_t *MELMOD = nullptr, *MNPEX = nullptr, *MNELNP = nullptr, *MELNP = nullptr, *MATYP = nullptr;
    std::int32_t *MEXMAT = nullptr, *MEXGEO = nullptr, *MGETYP = nullptr;
    double *TCOORD = nullptr, *ZLOC = nullptr, *TMAPA = nullptr, *THAPA = nullptr, *FRACPA = nullptr;
    double *TCRGEO = nullptr, *TGEPA = nullptr, *TZYB = nullptr, *ECC = nullptr;
    // joint records
    std::int32_t *MJNTDA = nullptr, *MJNTFORM = nullptr;
    double *USJOIN = nullptr, *SRSJNT = nullptr, *HAPJNT = nullptr, *XDATAJNT = nullptr;
    std::int32_t *MCHELM = nullptr, *MSHEBR = nullptr; // shell joints (may be absent)
    const std::int32_t* MJNGAP = nullptr;              // user gaps (may be absent)
    // connection tables and work arrays
    std::int32_t *MJCD = nullptr, *MPMJCD = nullptr, *MPTJPD = nullptr, *MSCRA = nullptr;
    double *TJPD = nullptr, *TSCRA = nullptr;
    std::int32_t* MPTJCR = nullptr; // classification records of the expansion (ISO and NORSOK joints)
    double* TJCR = nullptr;

    /// Word (j, c) of the joint table.
    std::int32_t& da(int j, int c) const { return MJNTDA[std::int64_t{c - 1} * NJOINT + j - 1]; }
    /// Row of NAME's column n (1-based) for a table of W words per column.
    static double* col(double* A, int W, int n) { return A + std::int64_t{W} * (n - 1); }
};

/// The work tables of the joint being expanded.
struct JointWork {
    int nb = 0;                                                 // braces
    std::array<int, kMaxJointBraces> brace{}, far{};            // brace element, its far node
    std::array<std::array<double, 3>, kMaxJointBraces> point{}; // surface points, global
    std::array<std::array<double, 3>, kMaxJointBraces> local{}; // the same in the joint's triad
    std::array<double, kMaxJointBraces> angle{};                // brace angle minus a right angle
    double R = 0.0;                                             // chord radius
    std::array<double, 9> T{};                                  // the joint's triad (brace 1)
    std::string tag;                                            // three-letter rule tag
};

} // namespace zerin
