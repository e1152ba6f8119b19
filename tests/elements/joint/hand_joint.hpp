// Joints with their connection, property and classification tables filled by hand, as the joint set-up
// leaves them: chord D 1000 x T 25, fy 355 along x through the joint node; braces d 500 x t 20, E 2.1e5,
// fy 355, each with its joint spring element and six spring materials. Forces in N, moments in N mm.
//
// Internal numbering of one joint (the joints of a model follow one another): the joint node, then a
// far node per chord end and per brace; elements: chord-1 (joint node, far), chord-2 (far, joint node),
// the braces (far node, joint node), then the joint spring elements. External numbers: nodes from
// NODE_ID, braces from the given ids, chords 1, 2, springs -(10 * brace id + 2).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zerin::testing {

struct HandBrace {
    int id;                   // external element number
    double th_deg;            // angle to the chord
    double x, phi_deg;        // position along the chord, angle around it (radius 500)
    double force;             // axial force, tension positive
    double gap = -9999.9;     // user gap (above -1000: given)
    bool zero_vector = false; // joint node on the chord axis (no angle around the chord)
};

/// The 20-word brace record of B: d, t, angle, x, the section vector, force, fy, E, gap.
inline std::vector<double> hand_brace_record(const HandBrace& B) {
    constexpr double kPi = 3.141592653589793;
    std::vector<double> w(20, 0.0);
    const double phi = B.phi_deg * kPi / 180.0;
    w[0] = 500.0;
    w[1] = 20.0;
    w[2] = B.th_deg * kPi / 180.0;
    w[3] = B.x;
    w[4] = B.zero_vector ? 0.0 : 500.0 * std::cos(phi);
    w[5] = B.zero_vector ? 0.0 : 500.0 * std::sin(phi);
    w[6] = B.force;
    w[7] = 355.0;
    w[8] = 2.1e5;
    w[18] = B.gap;
    return w;
}

struct HandJoints {
    static constexpr int kMapr = 83, kM = 20, kWordsPerConn = 361;
    static constexpr double kPi = 3.141592653589793;
    std::vector<std::int32_t> mjcd, mpmjcd, mptjpd, mptjcr, mpevec, melmat, mnpc, mpmnpc, mnpex, melex;
    std::vector<double> tjpd, tfle, tmapa, tjcr;
    int nconn = 0, nel = 0, nnp = 0, nma = 0;

    /// Adds a joint at external node NODE_ID with capacity code CODE, level selector SEL and chord-load
    /// divisor DIV.
    void add(int NODE_ID, int CODE, const std::vector<HandBrace>& B, double SEL = -1.0, double DIV = 1.0) {
        const int nb = static_cast<int>(B.size());
        const int joint = static_cast<int>(mptjpd.empty() ? 1 : mptjpd.size());
        const int node = nnp + 1;
        const int chord1 = nel + 1, chord2 = nel + 2, brace0 = nel + 3, spring0 = nel + 3 + nb;
        // -- nodes and elements --
        for (int n = 0; n < 3 + nb; ++n) mnpex.push_back(n == 0 ? NODE_ID : 1000 * joint + n);
        auto element = [&](int a, int b, int id) {
            if (mpmnpc.empty()) mpmnpc.push_back(1);
            mnpc.push_back(a);
            mnpc.push_back(b);
            mpmnpc.push_back(static_cast<std::int32_t>(mnpc.size()) + 1);
            mpevec.push_back(12 * nel + 1);
            tfle.resize(static_cast<std::size_t>(12 * (nel + 1)), 0.0);
            melex.push_back(id);
            melmat.push_back(0);
            ++nel;
        };
        element(node, node + 1, 1);
        element(node + 2, node, 2);
        for (int k = 0; k < nb; ++k) {
            element(node + 3 + k, node, B[static_cast<std::size_t>(k)].id);
            tfle[static_cast<std::size_t>(12 * (brace0 + k - 1))] = -B[static_cast<std::size_t>(k)].force;
        }
        for (int k = 0; k < nb; ++k) {
            element(node, node + 3 + k, -(10 * B[static_cast<std::size_t>(k)].id + 2));
            // six materials per spring: its own, then axial, shear, torsion, in-plane, out-of-plane
            const int own = nma + 1;
            melmat[static_cast<std::size_t>(spring0 + k - 1)] = own;
            tmapa.resize(static_cast<std::size_t>(kMapr * (nma + 6)), -7.0);
            const int words[6] = {own + 1, own + 2, own + 2, own + 3, own + 4, own + 5};
            for (int w = 0; w < 6; ++w) tmapa[static_cast<std::size_t>(kMapr * (own - 1) + w)] = words[w];
            nma += 6;
        }
        nnp += 3 + nb;
        // -- connections --
        for (int k = 0; k < nb; ++k) {
            if (mpmjcd.empty()) mpmjcd.push_back(1);
            const std::int32_t rec[10] = {joint, node, spring0 + k, k + 1, CODE, 0, 0, 0, 0, 0};
            mjcd.insert(mjcd.end(), rec, rec + 10);
            mpmjcd.push_back(mpmjcd.back() + 10);
            ++nconn;
        }
        mptjcr.assign(static_cast<std::size_t>(nconn + 1), 0);
        tjcr.assign(static_cast<std::size_t>(kWordsPerConn * nconn), 0.0);
        // -- joint property record --
        if (mptjpd.empty()) mptjpd.push_back(1);
        tjpd.push_back(1.0);
        tjpd.push_back(nb);
        tjpd.push_back(kM);
        for (int k = 0; k < nb; ++k) tjpd.push_back(brace0 + k);
        for (const HandBrace& b : B) {
            std::vector<double> w = hand_brace_record(b);
            w[6] = 0.0; // set from the forces by the classification
            tjpd.insert(tjpd.end(), w.begin(), w.end());
        }
        const double D = 1000.0, T = 25.0, fy = 355.0, d = D - 2 * T;
        std::vector<double> J(20, 0.0);
        J[0] = D;
        J[1] = T;
        J[2] = fy;
        J[6] = fy * kPi / 4 * (D * D - d * d);
        J[7] = fy * (D * D * D - d * d * d) / 6.0;
        J[8] = chord1;
        J[9] = 1.0;
        J[10] = chord2;
        J[11] = 1.0;
        J[12] = SEL;
        J[13] = DIV;
        tjpd.insert(tjpd.end(), J.begin(), J.end());
        mptjpd.push_back(static_cast<std::int32_t>(tjpd.size()) + 1);
    }

    /// Word W (1-based) of the brace record of brace K of joint J.
    double& brace_word(int J, int K, int W) {
        const int k = mptjpd[static_cast<std::size_t>(J - 1)] - 1;
        const int nb = static_cast<int>(tjpd[static_cast<std::size_t>(k + 1)]);
        return tjpd[static_cast<std::size_t>(k + 3 + nb + kM * (K - 1) + W - 1)];
    }
    /// Joint word N of joint J.
    double& joint_word(int J, int N) {
        const int k = mptjpd[static_cast<std::size_t>(J - 1)] - 1;
        const int nb = static_cast<int>(tjpd[static_cast<std::size_t>(k + 1)]);
        return tjpd[static_cast<std::size_t>(k + 3 + nb + kM * nb + N - 1)];
    }
    /// Word W of material MAT.
    double& material(int MAT, int W) { return tmapa[static_cast<std::size_t>(kMapr * (MAT - 1) + W - 1)]; }
    /// Force component C (1..12) of element E.
    double& force(int E, int C) { return tfle[static_cast<std::size_t>(12 * (E - 1) + C - 1)]; }
};

} // namespace zerin::testing
