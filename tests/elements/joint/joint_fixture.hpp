// A tubular joint built by hand: a chord of diameter 1000 and wall 25 along x through the joint node
// U at the origin (chord-1 from U to (5000, 0, 0), chord-2 from (-5000, 0, 0) to U), and braces of
// diameter 500 and wall 20 from given far points, each attached to U by its second node. The arrays
// are sized for the expanded model; the connection tables are made as the model phase makes them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/text_utils.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_tables.hpp"

namespace zerin::testing {

// Numbers in these tables are 1-based while the vectors are 0-based, so item n of a table with s
// words per row starts at s * (n - 1). The constructor fills the input model first, then sizes the
// connection tables from it, and hands the addresses to M last, when the vectors have their final
// size.
struct JointFixture {
    static constexpr int kGepr = 20, kMapr = 50, kHapr = 24, kZyb = 10, kElnp = 12;
    std::vector<std::int32_t> mnpc, mpmnpc, melex, meltyp, melmat, melgeo, melloc, melimp, melhin, melecc,
        melmod;
    std::vector<std::int32_t> mnpex, mnelnp, melnp, matyp, mexmat, mexgeo, mgetyp;
    std::vector<double> tcoord, zloc, tmapa, thapa, fracpa, tcrgeo, tgepa, tzyb;
    std::vector<std::int32_t> mjntda, mjntform, mjcd, mpmjcd, mptjpd, mscra, mjngap, mptjcr;
    std::vector<double> usjoin, srsjnt, hapjnt, xdata, tjpd, tscra, tjcr;
    // M points into the vectors of this object and owns none of them. Resizing a vector later, or
    // working on a copy of the fixture, would leave M on the other storage.
    JointModel M;
    int nb = 0, ninp = 0, einp = 0;

    /// Braces from the far points FAR (external numbers IDS, section types TYPES), joint rule RULE and
    /// formulation FORM, NMAPRJ materials reserved.
    JointFixture(const std::vector<std::array<double, 3>>& FAR, const std::vector<int>& IDS, int RULE = -1,
                 int FORM = 0, std::vector<int> TYPES = {}, int NMAPRJ = 1) {
        nb = static_cast<int>(FAR.size());
        // An empty TYPES makes each brace a tube (type 1). Otherwise TYPES, like IDS, needs one
        // entry per brace, since the loops below index both without a check.
        if (TYPES.empty()) TYPES.assign(static_cast<std::size_t>(nb), 1);
        ninp = 3 + nb;
        einp = 2 + nb;
        // One spare node, element and section row per brace. Two braces give 5 input nodes and 4
        // input elements in tables for 7 nodes, 6 elements and 5 sections.
        const int nnp = ninp + nb, nel = einp + nb, nge = 3 + nb, nma = 1 + NMAPRJ;
        mnpc.assign(2 * nel, 0);
        mpmnpc.assign(nel + 1, 0);
        // 1-based starts in mnpc with two nodes per element: element 3 starts at 5, which is
        // mnpc[4]. The entry at index einp closes the last input element; those after it stay 0.
        for (int e = 0; e <= einp; ++e) mpmnpc[e] = 2 * e + 1;
        auto set_nodes = [&](int e, int a, int b) {
            mnpc[2 * (e - 1)] = a;
            mnpc[2 * (e - 1) + 1] = b;
        };
        // Node 1 is U, node 2 the far end of chord-2, node 3 the far end of chord-1, and brace k
        // starts at node 3 + k.
        set_nodes(1, 1, 3);
        set_nodes(2, 2, 1);
        for (int k = 1; k <= nb; ++k) set_nodes(2 + k, 3 + k, 1);
        melex.assign(nel, 0);
        melex[0] = 1;
        melex[1] = 2;
        for (int k = 1; k <= nb; ++k) melex[1 + k] = IDS[k - 1];
        meltyp.assign(nel, 15);
        melmat.assign(nel, 1);
        melgeo.assign(nel, 1);
        // Brace k is element 2 + k, hence index 1 + k. Section 2 is the 500 x 20 tube, section 3
        // the I-section.
        for (int k = 1; k <= nb; ++k) melgeo[1 + k] = TYPES[k - 1] == 1 ? 2 : 3;
        melloc.assign(nel, 0);
        melimp.assign(nel, 7);
        melhin.assign(3 * nel, 0);
        melecc.assign(2 * nel, 0);
        melmod.assign(nel, 0);
        mnpex.assign(nnp, 0);
        for (int n = 1; n <= ninp; ++n) mnpex[n - 1] = n;
        mnelnp.assign(nnp, 0);
        melnp.assign(kElnp * nnp, 0);
        // Appends e to the list of node n and raises its count, so lists are in element order. U
        // collects both chords and all braces, and a row holds kElnp = 12 entries, so at most 10
        // braces fit before the list runs into node 2's row.
        auto attach = [&](int n, int e) { melnp[kElnp * (n - 1) + mnelnp[n - 1]++] = e; };
        for (int e = 1; e <= einp; ++e) {
            attach(mnpc[2 * (e - 1)], e);
            attach(mnpc[2 * (e - 1) + 1], e);
        }
        tcoord.assign(3 * nnp, 0.0);
        // Indices 3 and 6 are the x words of nodes 2 and 3; U keeps the zeros of the assign.
        tcoord[3] = -5000.0;
        tcoord[6] = 5000.0;
        for (int k = 1; k <= nb; ++k)
            for (int c = 0; c < 3; ++c) tcoord[3 * (3 + k - 1) + c] = FAR[k - 1][c];
        zloc.assign(3, 0.0);
        tmapa.assign(kMapr * nma, 0.0);
        tmapa[0] = 2.1e5;
        tmapa[2] = 355.0;
        tmapa[3] = 355.0;
        thapa.assign(kHapr * nma, 0.0);
        fracpa.assign(8 * nma, 0.0);
        for (int w = 0; w < 4; ++w) fracpa[w] = 1.0 + w;
        matyp.assign(nma, 1);
        mexmat.assign(nma, 0);
        mexmat[0] = 100;
        mexgeo.assign(nge, 0);
        mexgeo[0] = 200;
        mexgeo[1] = 201;
        mexgeo[2] = 202;
        mgetyp.assign(nge, 0);
        mgetyp[0] = 1;
        mgetyp[1] = 1;
        mgetyp[2] = 2;
        tcrgeo.assign(kGepr * nge, 0.0);
        tcrgeo[1] = 1000.0;
        tcrgeo[2] = 25.0;
        tcrgeo[kGepr + 1] = 500.0;
        tcrgeo[kGepr + 2] = 20.0;
        for (int w = 0; w < 11; ++w) tcrgeo[2 * kGepr + w] = 100.0 + w; // the I-section
        tgepa.assign(kGepr * nge, 0.0);
        // Running numbers, not real section properties: a word found in another row can be traced
        // back to its position here.
        for (int w = 0; w < kGepr; ++w) tgepa[2 * kGepr + w] = 1.0 + w;
        tzyb.assign(kZyb * nge, 0.0);
        // Node, chord 1, chord 2, section and rule of the one joint.
        mjntda = {1, 1, 2, -1, RULE};
        mjntform = {FORM};
        usjoin.assign(100, 0.0);
        srsjnt.assign(1, 0.0);
        double a = 0.5, b = 1.0;
        // Packs the pair 0.5 and 1.0 into the single word the joint keeps for them.
        PK2REA(srsjnt[0], a, b, 1);
        hapjnt.assign(kHapr, 0.0);
        for (int w = 0; w < kHapr; ++w) hapjnt[w] = 0.5 * w;
        xdata.assign(100, 0.0);
        int nconn = 0, nwmjcd = 0, nwtjpd = 0, ltjcr = 0, e = 0;
        // The sizes come from the element counts per node and the joint record, so both must be
        // filled before this call, and the four tables below can be allocated only after it.
        JNT_Size(1, nnp, mnelnp.data(), mjntda.data(), nconn, nwmjcd, nwtjpd, ltjcr, 17, e);
        mjcd.assign(nwmjcd, 0);
        mpmjcd.assign(nconn + 1, 0);
        mptjpd.assign(2, 0);
        tjpd.assign(nwtjpd, 0.0);
        JNT_MkMPs(1, nnp, mnelnp.data(), mjntda.data(), nconn, nwmjcd, nwtjpd, mjcd.data(), mpmjcd.data(),
                  mptjpd.data(), tjpd.data(), 17, e);
        EXPECT_EQ(e, 0);
        mptjcr.assign(nconn + 1, 0);
        tjcr.assign(361 * nconn, 0.0);
        mscra.assign(2 * nel + 101, 0);
        tscra.assign(4, 0.0);

        M.NEL = nel;
        M.NNP = nnp;
        M.NGE = nge;
        M.NMA = nma;
        M.NJOINT = 1;
        M.MXELNP = kElnp;
        M.MXGEPR = kGepr;
        M.MXMAPR = kMapr;
        M.MXHAPR = kHapr;
        M.MXZYB = kZyb;
        M.NMAPRJ = NMAPRJ;
        M.L0 = 0;
        M.MNPC = mnpc.data();
        M.MPMNPC = mpmnpc.data();
        M.MELEX = melex.data();
        M.MELTYP = meltyp.data();
        M.MELMAT = melmat.data();
        M.MELGEO = melgeo.data();
        M.MELLOC = melloc.data();
        M.MELIMP = melimp.data();
        M.MELHIN = melhin.data();
        M.MELECC = melecc.data();
        M.MELMOD = melmod.data();
        M.MNPEX = mnpex.data();
        M.MNELNP = mnelnp.data();
        M.MELNP = melnp.data();
        M.MATYP = matyp.data();
        M.MEXMAT = mexmat.data();
        M.MEXGEO = mexgeo.data();
        M.MGETYP = mgetyp.data();
        M.TCOORD = tcoord.data();
        M.ZLOC = zloc.data();
        M.TMAPA = tmapa.data();
        M.THAPA = thapa.data();
        M.FRACPA = fracpa.data();
        M.TCRGEO = tcrgeo.data();
        M.TGEPA = tgepa.data();
        M.TZYB = tzyb.data();
        M.MJNTDA = mjntda.data();
        M.MJNTFORM = mjntform.data();
        M.USJOIN = usjoin.data();
        M.SRSJNT = srsjnt.data();
        M.HAPJNT = hapjnt.data();
        M.XDATAJNT = xdata.data();
        M.MJCD = mjcd.data();
        M.MPMJCD = mpmjcd.data();
        M.MPTJPD = mptjpd.data();
        M.TJPD = tjpd.data();
        M.MSCRA = mscra.data();
        M.TSCRA = tscra.data();
        M.NCONN = nconn;
        M.MPTJCR = mptjcr.data();
        M.TJCR = tjcr.data();
    }

    /// Joint element of brace k (1-based) and its cross-section row.
    int element(int k) const { return einp + k; }
    // Goes through MELGEO, where the joint elements start at section 1; until that entry is
    // changed this returns the chord's row.
    const double* section(int k) const { return tgepa.data() + kGepr * (melgeo[element(k) - 1] - 1); }
    const double* node(int n) const { return tcoord.data() + 3 * (n - 1); }
};

} // namespace zerin::testing
