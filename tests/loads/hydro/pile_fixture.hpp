// A vertical pile (tube D 1 from the sea bed to +4.5, nodes at -d, -d + 0.1, then every metre from
// -d + 0.5, two integration points per element) booked in a work space with its hydrodynamic data,
// Airy and current records, and the wave loads of one instant.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/hydro/wave_loads.hpp"
#include "loads/sea/load_types.hpp"
#include "support/model_space.hpp"

namespace zerin::test {

using testing::ModelSpace;
constexpr int kMxHydP = 30;

struct Pile : ModelSpace {
    int nnp = 0, nel = 0;
    std::vector<double> walopr;
    std::vector<int> list;

    // The pile in depth DEPTH with Cd, Cm and NIP; the still water at 0.
    void build(double depth, double cd, double cm, int nip = 2, double top = 4.5) {
        std::vector<double> z{-depth, -depth + 0.1};
        for (double zz = -depth + 0.5; zz <= top + 1e-9; zz += 1.0) z.push_back(zz);
        nnp = static_cast<int>(z.size());
        nel = nnp - 1;
        std::vector<double> coord, trot, twlhyd(static_cast<std::size_t>(kMxHydP * nel), 0.0);
        std::vector<int> mnpc, mpmnpc{1}, meltyp, melecc, melgeo, melex;
        for (double zz : z) coord.insert(coord.end(), {0.0, 0.0, zz});
        for (int e = 1; e <= nel; ++e) {
            mnpc.insert(mnpc.end(), {e, e + 1});
            mpmnpc.push_back(2 * e + 1);
            meltyp.push_back(15);
            melecc.insert(melecc.end(), {0, 0});
            melgeo.push_back(0);
            melex.push_back(100 + e);
            // local x along z, local y along global x, local z along global y
            trot.insert(trot.end(), {0, 1, 0, 0, 0, 1, 1, 0, 0});
            double* w = twlhyd.data() + kMxHydP * (e - 1);
            w[0] = 1.0; // D
            w[1] = cd;
            w[2] = cm;
            w[4] = 1.0; // buoyancy diameter
            w[6] = nip;
            w[13] = 1.0; // current blockage
            w[25] = 1.0; // kinematics reduction
        }
        put("TCOORD", coord);
        put("TROT", trot);
        put("TWLHYD", twlhyd);
        put("MNPC", mnpc);
        put("MPMNPC", mpmnpc);
        put("MELTYP", meltyp);
        put("MELECC", melecc);
        put("MELGEO", melgeo);
        put("MELEX", melex);
        seti("MXHYDP", kMxHydP);
        seti("MXGEPR", 10);
        seti("IWAVMAX", 1);
        setr("RhoWat", 1025.0);
        setr("G", 9.81);
        setr("Z_botm", -depth);
        setr("ZCurDopp", 0.0);
    }
    // An Airy record (INIT done) of height H, period T in DEPTH appended to the case.
    void airy(double h, double t, double depth) { regular(1, h, t, depth); }
    // A record of TYPE (1 Airy, 2 Stokes, 4 stream function) of height H, period T in DEPTH (INIT done)
    // appended to the case.
    void regular(int type, double h, double t, double depth) {
        std::vector<double> r{double(type), h / 2, t, 0, 0, 0, depth, 0};
        r.resize(type == 1 ? 9 : 9 + 1681, 0.0);
        const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
        int e = 0;
        LOAINI(r.data(), loaunt, 0, e);
        ASSERT_EQ(e, 0);
        list.push_back(static_cast<int>(walopr.size()) + 1);
        walopr.insert(walopr.end(), r.begin(), r.end());
    }
    // A current record of speed U at DIR degrees in DEPTH with the profile pairs (z, factor).
    void current(double u, double dir, double depth, const std::vector<double>& profile = {}) {
        std::vector<double> r{1001, u, 0, dir, 0, 0, depth, static_cast<double>(profile.size() / 2)};
        r.insert(r.end(), profile.begin(), profile.end());
        r.insert(r.end(), {0, 0, 0, 0});
        list.push_back(static_cast<int>(walopr.size()) + 1);
        walopr.insert(walopr.end(), r.begin(), r.end());
    }
    std::vector<double> fnod, felm;
    int call(double t, double tprev = 0.0) {
        fnod.assign(static_cast<std::size_t>(6 * nnp), 7.0);
        felm.assign(static_cast<std::size_t>(6 * nel), 7.0);
        int e = 0;
        NewLoad00(ws.IW(), ws.RW(), walopr.data(), list.data(), static_cast<int>(list.size()), fnod.data(),
                  felm.data(), nnp, nel, tprev, t, 0, kLpu, e);
        return e;
    }
    double getr(const char* n) {
        int e = 0;
        return GTTSTR(ws.mstru, n, kLpu, e);
    }
    // Horizontal resultant of the returned element loads along x and y.
    void resultant(double& fx, double& fy) {
        fx = fy = 0.0;
        const double* c = reals("TCOORD");
        for (int e = 0; e < nel; ++e) {
            const double l = c[3 * (e + 1) + 2] - c[3 * e + 2];
            fx += l * (felm[6 * e] + felm[6 * e + 3]) / 2;
            fy += l * (felm[6 * e + 1] + felm[6 * e + 4]) / 2;
        }
    }
};

} // namespace zerin::test
