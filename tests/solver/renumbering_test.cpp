// Profile-reducing node numbering (SWSNUM, RNMERR, OPTMAN) and the skyline set-up in that order
// (MPRASS with solver word -1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "solver/assembly.hpp"
#include "solver/renumbering.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

// Connectivity in the library's one-based pointer form: element e (counted from 1) owns the MNPC
// entries from MPMNPC(e) up to MPMNPC(e+1)-1, so MPMNPC starts with 1 and has one entry more than
// there are elements. For {1, 3}, {3, 5} the pointers are 1, 3, 5. Both arrays can be altered by a
// test after construction, to plant a bad node or take over another model.
struct Mesh {
    int nnod = 0;
    std::vector<int> mpmnpc{1}, mnpc, labels;
    Mesh(int n, const std::vector<std::vector<int>>& elements) : nnod(n) {
        for (const auto& e : elements) {
            mnpc.insert(mnpc.end(), e.begin(), e.end());
            mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
        }
        labels.resize(n);
        // Labels start at 101 so that a printed or returned label cannot be mistaken for the node
        // number itself.
        std::iota(labels.begin(), labels.end(), 101);
    }
    // Derived from the pointer array, so replacing mpmnpc also changes the element count passed to
    // SWSNUM.
    int nel() const { return static_cast<int>(mpmnpc.size()) - 1; }
    // SWSNUM with LW words of work (default: plenty); returns the error word
    int run(std::vector<int>& newnum, int& perc, int& start, int lpu, int lw = 1000, int print = 0) const {
        // The array has exactly LW words, or one for LW below 1, so the length given to SWSNUM is
        // the real one. The fill of -7 keeps the routine from finding zeros that it did not write
        // itself.
        std::vector<int> iw(std::max(lw, 1), -7);
        // Zeros are no valid node numbers, so a caller can tell from them that a failed run left
        // no numbering.
        newnum.assign(nnod, 0);
        int ierr = 0;
        start = 0;
        SWSNUM(mpmnpc.data(), mnpc.data(), labels.data(), nullptr, nullptr, iw.data(), newnum.data(), nnod,
               nel(), lw, print, lpu, 0, start, perc, ierr);
        return ierr;
    }
};

// Node profile of a numbering, straight from the definition (independent of the library).
long profile(const Mesh& m, const std::vector<int>& num) {
    std::vector<int> low(m.nnod);
    for (int i = 0; i < m.nnod; ++i) low[i] = num[i];
    for (int e = 0; e < m.nel(); ++e)
        for (int p = m.mpmnpc[e]; p < m.mpmnpc[e + 1]; ++p)
            for (int q = m.mpmnpc[e]; q < m.mpmnpc[e + 1]; ++q) {
                // The pointers and node numbers are one-based, the vectors zero-based, hence the
                // shift on both p, q and the entries they lead to. There is no range check, so the
                // mesh must hold valid nodes.
                const int a = m.mnpc[p - 1] - 1, b = m.mnpc[q - 1] - 1;
                low[a] = std::min(low[a], num[b]);
            }
    long s = 0;
    for (int i = 0; i < m.nnod; ++i) s += 1 + num[i] - low[i];
    return s;
}

// Sorts a copy and compares it with 1, 2, 3 and so on; a zero, a gap or a duplicate fails, as {1,
// 1, 3} does at its second place. An empty vector passes.
bool is_permutation(const std::vector<int>& v) {
    std::vector<int> s = v;
    std::sort(s.begin(), s.end());
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != static_cast<int>(i) + 1) return false;
    return true;
}

// Bars that form the path 1-3-5-2-4. Its ends are nodes 1 and 4, and numbering along the path
// gives the least profile, 9, against 12 for the given order.
Mesh chain13524() {
    return Mesh(5, {{1, 3}, {3, 5}, {5, 2}, {2, 4}});
}

TEST(Swsnum, ChainIsNumberedFromTheEndNumberedOne) {
    const Mesh m = chain13524();
    std::vector<int> nn;
    int perc = 0, start = 0;
    Listing out;
    ASSERT_EQ(m.run(nn, perc, start, Listing::LPU, 1000, 1), 0);
    // Indexed by old node: walking 1, 3, 5, 2, 4 gives the new numbers 1, 2, 3, 4, 5.
    EXPECT_EQ(nn, (std::vector<int>{1, 4, 2, 5, 3}));
    // 100 * 9 / 12, the new profile in percent of the old one; both profiles are checked
    // independently below.
    EXPECT_EQ(perc, 75);
    EXPECT_EQ(start, 101); // the label of node 1
    EXPECT_EQ(profile(m, {1, 2, 3, 4, 5}), 12);
    EXPECT_EQ(profile(m, nn), 9);
    const std::string t = out.text();
    EXPECT_TRUE(has(t, "LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:")) << t;
    // Four bars give two entries each, one for either direction.
    EXPECT_TRUE(has(t, "Final size of adjacency array   =       8")) << t;
    EXPECT_TRUE(has(t, "Start node for current comp. of graph =     101")) << t;
    EXPECT_TRUE(has(t, "End node for current comp. of graph   =     104")) << t;
    // The bandwidth is the largest single term of the profile: 4 at node 5 in the old order (5 - 2
    // + 1), and 2 along the renumbered path.
    EXPECT_TRUE(has(t, "\n\n\n     Profile length for \"old\" numbering =      12\n"
                       "     Bandwidth for \"old\" numbering      =       4\n"))
        << t;
    EXPECT_TRUE(has(t, "Profile length for \"new\" numbering =       9\n"
                       "     Bandwidth for \"new\" numbering      =       2\n"))
        << t;
    // an optimal order is kept: percentage 100
    const Mesh straight(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    ASSERT_EQ(straight.run(nn, perc, start, 0), 0);
    EXPECT_EQ(perc, 100);
}

TEST(Swsnum, ComponentsAreNumberedOneAfterTheOther) {
    // a triangle (1, 2, 5), bars (6, 7) and (3, 4), an isolated node 8: the bar holding the
    // lowest-numbered node of smallest degree comes first, the isolated node (degree 0) before it
    const Mesh m(8, {{1, 2, 5}, {6, 7}, {3, 4}});
    std::vector<int> nn;
    int perc = 0, start = 0;
    ASSERT_EQ(m.run(nn, perc, start, 0), 0);
    EXPECT_TRUE(is_permutation(nn));
    EXPECT_EQ(nn[7], 1);
    // Only the set of numbers a component receives is tested, not the direction in which it is
    // walked. With the permutation check, the minima 4 and 6 leave 4 and 5 to bar (6, 7) and 6 to
    // 8 to the triangle.
    EXPECT_EQ(std::min(nn[2], nn[3]), 2);
    EXPECT_EQ(std::max(nn[2], nn[3]), 3);
    EXPECT_EQ(std::min(nn[5], nn[6]), 4);
    EXPECT_EQ(std::min({nn[0], nn[1], nn[4]}), 6);
    // The start node returned is that of the first component numbered, here the isolated node 8
    // with label 108, not that of the last one.
    EXPECT_EQ(start, 108);
}

TEST(Swsnum, LatticeProfileShrinks) {
    const FrameModel f = make_lattice(3, 3, 6, Order::Shuffled, 5, false);
    Mesh m(f.nnod, {});
    // The mesh is built without elements to get the labels, then takes over the lattice's arrays.
    // Both must be replaced together, as the pointers refer to positions in mnpc.
    m.mpmnpc = f.mpmnpc, m.mnpc = f.mnpc;
    std::vector<int> nn, id(f.nnod);
    std::iota(id.begin(), id.end(), 1);
    int perc = 0, start = 0;
    ASSERT_EQ(m.run(nn, perc, start, 0, 10000), 0);
    ASSERT_TRUE(is_permutation(nn));
    EXPECT_LT(perc, 60);
    // The percentage is truncated, not rounded, so the integer division here has to be done in the
    // same way: 100 times the new profile first, then divided by the old one.
    EXPECT_EQ(perc, static_cast<int>(100 * profile(m, nn) / profile(m, id)));
}

TEST(Swsnum, FaultsAreReportedWithTheirValues) {
    {
        Mesh m = chain13524();
        m.mnpc[3] = 6; // element 2 names node NNOD+1
        std::vector<int> nn;
        int perc = 0, start = 0;
        Listing out;
        EXPECT_EQ(m.run(nn, perc, start, Listing::LPU), -1);
        EXPECT_EQ(out.text(), "\n\n\n *** ERROR RETURN DURING NODE RENUMBERING\n"
                              "     Inconsistent (corrupt?) data\n"
                              "     Element       2  connected to node       6\n"
                              "     in problem with only       5  nodes\n");
        EXPECT_EQ(nn, std::vector<int>(5, 0)); // no numbering
    }
    {
        // need 4*5 + 8 + 2 = 30 words: one less is short by one
        const Mesh m = chain13524();
        std::vector<int> nn;
        int perc = 0, start = 0;
        Listing out;
        // The 8 in the sum is the size of the adjacency array and 4*5 is four words per node. The
        // run with 30 words below shows that the limit is exact.
        EXPECT_EQ(m.run(nn, perc, start, Listing::LPU, 29), -1);
        EXPECT_EQ(out.text(), "\n\n\n *** ERROR RETURN DURING NODE RENUMBERING\n"
                              "     Temporary scratch storage of      29  locations\n"
                              "     exceeded by       1  locations\n");
        EXPECT_EQ(m.run(nn, perc, start, 0, 30), 0);
    }
    {
        // a node number below 1 is refused like one above NNOD; a work array too short for the
        // adjacency pointers is refused before anything is written into it
        Mesh m = chain13524();
        m.mnpc[0] = 0;
        std::vector<int> nn;
        int perc = 0, start = 0;
        EXPECT_EQ(m.run(nn, perc, start, 0), -1);
        const Mesh ok = chain13524();
        std::vector<int> iw(8, -7);
        int ierr = 0;
        nn.assign(5, 0);
        Listing out;
        // LW is given as 5 although the array holds 8 words, so a write inside or just past the
        // stated length would show up in the comparison with the fill value.
        SWSNUM(ok.mpmnpc.data(), ok.mnpc.data(), ok.labels.data(), nullptr, nullptr, iw.data(), nn.data(), 5,
               4, 5, 0, Listing::LPU, 0, start, perc, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(iw, std::vector<int>(8, -7));
        EXPECT_TRUE(has(out.text(), "     Temporary scratch storage far too small\n"));
    }
}

TEST(Rnmerr, CodesWithoutCallerInSwsnum) {
    struct Case {
        int code;
        const char* lines;
    };
    // The arguments 3 and 9 are the values that the messages quote: code 4 prints both, code 7
    // only the first, code 8 neither. An unknown code such as 99 still prints the heading and sets
    // the error word.
    for (const Case& c :
         {Case{4, "     Inconsistent (corrupt?) data\n            3  nodes out of       9  are numbered\n"},
          Case{7, "     No elements attached to node       3\n"},
          Case{8, "     Cannot assemble adjacency list\n     Inconsistent (corrupt?) data\n"},
          Case{99, ""}}) {
        Listing out;
        int ierr = 0;
        RNMERR(c.code, 3, 9, 0, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(out.text(), std::string("\n\n\n *** ERROR RETURN DURING NODE RENUMBERING\n") + c.lines);
    }
    int ierr = 0;
    RNMERR(1, 1, 2, 3, 0, ierr); // no listing: only the error word
    EXPECT_EQ(ierr, -1);
}

TEST(Optman, MapsTheConnectivityOnlyWhenTheProfileShrinks) {
    Mesh m = chain13524();
    std::vector<int> nn(5), work(500);
    int perc = 0, ref = 0, ierr = 0;
    OPTMAN(nn.data(), perc, ref, 0, m.mnpc.data(), m.mpmnpc.data(), work.data(), 4, 5, 500, 0, 6, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(perc, 75);
    EXPECT_EQ(ref, 100);
    EXPECT_EQ(m.mnpc, chain13524().mnpc); // mode 0 only computes
    OPTMAN(nn.data(), perc, ref, 0, m.mnpc.data(), m.mpmnpc.data(), work.data(), 4, 5, 500, 2, 6, 0, ierr);
    // Each entry is replaced by the new number of its node: 1, 3, 3, 5, 5, 2, 2, 4 goes through
    // {1, 4, 2, 5, 3} to 1, 2, 2, 3, 3, 4, 4, 5. The mesh m stays renumbered from here on.
    EXPECT_EQ(m.mnpc, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 5}));
    // an optimal mesh keeps its connectivity in mode 2
    Mesh straight(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    OPTMAN(nn.data(), perc, ref, 0, straight.mnpc.data(), straight.mpmnpc.data(), work.data(), 4, 5, 500, 2,
           6, 0, ierr);
    EXPECT_EQ(perc, 100);
    EXPECT_EQ(straight.mnpc, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 5}));
    // the numbering's failure: error word -1, percentage 100, connectivity untouched
    Mesh bad = chain13524();
    bad.mnpc[7] = 9;
    Listing out;
    OPTMAN(nn.data(), perc, ref, 0, bad.mnpc.data(), bad.mpmnpc.data(), work.data(), 4, 5, 500, 2, 6,
           Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(perc, 100);
    EXPECT_TRUE(has(out.text(), "\n  *** ERROR IN OPTMAN ***\n")) << out.text();
    // work shorter than labels and placeholders ((6+2)*5+2 words): refused, nothing written past it
    std::vector<int> tiny(41, -5);
    // The failed call before left -1 here; without the reset the next check would pass on the old
    // value.
    ierr = 0;
    OPTMAN(nn.data(), perc, ref, 0, m.mnpc.data(), m.mpmnpc.data(), tiny.data(), 4, 5, 41, 2, 6, 0, ierr);
    EXPECT_EQ(ierr, -1);
    // 41 words are one fewer than the 42 needed, and the fill value must survive in all of them.
    EXPECT_EQ(tiny, std::vector<int>(41, -5));
}

// -- MPRASS with solver word -1 --

struct Solved {
    std::vector<int> meqn, mpar;
    std::vector<double> u; // by dof
    int nwsol = 0;
};

// Runs the whole chain for one solver word: MPRASS sets the equation numbers and the skyline,
// MADDEM adds the element matrices, MSOLVE solves in place in b, and EXPSYS spreads the result
// over the dofs. Results are kept by dof because equation numbers differ between orders.
Solved solve_renumbering(const FrameModel& m, int isolvr, int lpu) {
    Solved s;
    s.mpar.assign(25, 0);
    s.mpar[0] = m.nnod, s.mpar[1] = m.nel, s.mpar[2] = m.ndof;
    s.mpar[6] = static_cast<int>(m.mpmceq.size()) - 1;
    s.meqn.assign(m.ndof, 0);
    // Ample for meshes of up to 1000 nodes: the last test in this file finds 1000 + 2*NNOD where
    // this has 2000 + NNOD, the other terms being equal.
    s.nwsol = m.ndof + 2 * std::max(m.nnod, 1000) + m.nnod + 56 * m.nel + 106;
    std::vector<int> msol(s.nwsol, 0);
    int ierr = 0;
    MPRASS(isolvr, msol.data(), s.nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), s.mpar.data(), s.meqn.data(), lpu, ierr);
    EXPECT_EQ(ierr, 0);
    const int neq = s.mpar[10];
    // The word goes in as the available space and comes back as the number of equations, so it
    // must be set anew before each MPRASS call.
    EXPECT_EQ(s.nwsol, neq);
    std::vector<double> tk(s.mpar[11], 0.0), b(neq, 0.0);
    for (int d = 1; d <= m.ndof; ++d)
        if (s.meqn[d - 1] > 0) b[s.meqn[d - 1] - 1] += m.load[d - 1];
    double k[144];
    for (int e = 1; e <= m.nel; ++e) {
        element_stiffness(m, e, k);
        MADDEM(1, k, m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
               m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), msol.data(), e, 12, 0, 1, tk.data(), b.data(),
               ierr);
    }
    int ieq = 0, nneg = 0;
    double pivrat = 0, detlog = 0;
    MSOLVE(1, 3, msol.data(), ieq, tk.data(), b.data(), nullptr, 1e-12, neq, neq, 1, nneg, pivrat, detlog, 0,
           ierr);
    EXPECT_EQ(ierr, 0);
    s.u.assign(m.ndof, 0.0);
    EXPSYS(b.data(), m.ttcc.data(), m.mpmceq.data(), m.mmceq.data(), s.meqn.data(), 1.0, 1.0, m.ndof,
           s.u.data());
    return s;
}

TEST(MprassRenumbered, ShuffledLatticeSolvesAsInDofOrder) {
    const FrameModel m = make_lattice(3, 3, 8, Order::Shuffled, 11, true);
    const Solved plain = solve_renumbering(m, 1, 0);
    Listing out;
    ::testing::internal::CaptureStdout();
    const Solved ren = solve_renumbering(m, -1, Listing::LPU);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    // the screen lines, list-directed: a leading blank, the percentage as I11 after a blank
    const std::string head = " **** Node Renumbering: SWSNUM routine ....\n    > New PROFILE Length is ";
    ASSERT_TRUE(has(screen, head)) << screen;
    const std::string rest = screen.substr(screen.find(head) + head.size());
    // 11 characters of percentage and 15 of closing text; the assertion keeps the cuts below
    // within the string.
    ASSERT_GE(rest.size(), 26u);
    const int perc = std::stoi(rest.substr(0, 11));
    EXPECT_LT(perc, 100);
    EXPECT_EQ(rest.substr(11), " % of the Old\n\n");
    EXPECT_TRUE(has(out.text(), "\n\n    > New PROFILE Length is " + rest.substr(0, 11) + " % of the Old\n"));
    // a shorter skyline, the same displacements
    EXPECT_LT(ren.mpar[11], plain.mpar[11]);
    EXPECT_EQ(ren.mpar[10], plain.mpar[10]);
    double umax = 0, dmax = 0;
    for (int d = 0; d < m.ndof; ++d) {
        umax = std::max(umax, std::fabs(plain.u[d]));
        dmax = std::max(dmax, std::fabs(plain.u[d] - ren.u[d]));
    }
    // A zero solution would agree trivially and make the ratio below meaningless. The ratio allows
    // for rounding, which changes with the order of elimination.
    EXPECT_GT(umax, 0.0);
    EXPECT_LT(dmax / umax, 1e-9);
}

TEST(MprassRenumbered, OrderThatEnlargesTheProfileIsNotUsed) {
    // six one-dof nodes whose numbering is better than the one the algorithm finds (107 %)
    const Mesh g(6, {{4, 2}, {4, 5}, {5, 3}, {3, 4}, {2, 1}, {5, 2}, {5, 6}});
    std::vector<int> nn;
    int perc = 0, start = 0;
    ASSERT_EQ(g.run(nn, perc, start, 0), 0);
    ASSERT_EQ(perc, 107);
    std::vector<int> madof(7), msc(6, 1), mpmceq{1}, mmceq, mpar(25, 0), meqn(6), msol(2000);
    std::iota(madof.begin(), madof.end(), 1);
    // With an order, PRASSX applies it as it stands and isolvr is ignored; without one, MPRASS
    // decides. The returned pair holds a copy of meqn, so later calls, which reuse the same
    // arrays, do not alter earlier results.
    auto setup = [&](int isolvr, const std::vector<int>* order) {
        std::fill(mpar.begin(), mpar.end(), 0);
        mpar[0] = 6, mpar[1] = g.nel(), mpar[2] = 6;
        int nwsol = 2000, ierr = 0;
        if (order) {
            std::vector<int> work(12);
            PRASSX(madof.data(), g.labels.data(), g.mpmnpc.data(), g.mnpc.data(), msc.data(), mpmceq.data(),
                   mmceq.data(), order->data(), 0, mpar.data(), work.data(), meqn.data(), msol.data(), ierr);
        } else {
            MPRASS(isolvr, msol.data(), nwsol, g.labels.data(), madof.data(), g.mpmnpc.data(), g.mnpc.data(),
                   msc.data(), mpmceq.data(), mmceq.data(), mpar.data(), meqn.data(), Listing::LPU, ierr);
        }
        EXPECT_EQ(ierr, 0);
        return std::pair{meqn, mpar[11]};
    };
    const auto plain = setup(1, nullptr);
    const auto applied = setup(0, &nn); // what the order would have given
    // Makes sure the case is a real one: the order found would lengthen the skyline if it were
    // applied.
    EXPECT_GT(applied.second, plain.second);
    Listing out;
    ::testing::internal::CaptureStdout();
    const auto ren = setup(-1, nullptr);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(has(screen, "    > New PROFILE Length is         107 % of the Old\n")) << screen;
    // The percentage is still reported on the screen, but the equation numbers and the skyline
    // length are those of the plain set-up.
    EXPECT_EQ(ren.first, plain.first);
    EXPECT_EQ(ren.second, plain.second);
}

TEST(MprassRenumbered, ShortSpaceAndNumberingFaults) {
    const FrameModel m = make_lattice(2, 2, 1, Order::Sorted, 1, false);
    std::vector<int> mpar(25, 0), meqn(m.ndof, 0);
    mpar[0] = m.nnod, mpar[1] = m.nel, mpar[2] = m.ndof;
    // The exact space for this small lattice: one word less is refused here, while the second
    // block, given the full amount, gets as far as the numbering.
    const int need = m.ndof + (1000 + m.nnod + 6) + (m.nnod + 56 * m.nel + 100);
    std::vector<int> msol(need, 0);
    int nwsol = need - 1, ierr = 0;
    {
        Listing out;
        MPRASS(-1, msol.data(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
               m.msc.data(), m.mpmceq.data(), m.mmceq.data(), mpar.data(), meqn.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        // A refused call leaves the word as it was, unlike a successful one, which returns the
        // number of equations in it.
        EXPECT_EQ(nwsol, need - 1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN MPRASS ***\n\n  *** Scratch space exceeded  ****\n"
                              "      Solver                    :         -1\n"
                              "      Available space           : " +
                                  std::string(10 - std::to_string(need - 1).size(), ' ') +
                                  std::to_string(need - 1) + "\n");
    }
    {
        std::vector<int> mnpc = m.mnpc;
        mnpc[0] = m.nnod + 1;
        std::vector<int> mpar2(25, 0);
        mpar2[0] = m.nnod, mpar2[1] = m.nel, mpar2[2] = m.ndof;
        nwsol = need;
        ierr = 0;
        Listing out;
        ::testing::internal::CaptureStdout();
        // the bad node would be caught by the largest-element sum first: keep its dofs countable
        std::vector<int> madof = m.madof;
        // Node NNOD+1 gets a pointer pair with equal ends, thus no dofs, and reading its range
        // stays inside the array. The bad node then reaches the renumbering, whose error is wanted
        // here.
        madof.push_back(madof.back());
        MPRASS(-1, msol.data(), nwsol, m.mnpex.data(), madof.data(), m.mpmnpc.data(), mnpc.data(),
               m.msc.data(), m.mpmceq.data(), m.mmceq.data(), mpar2.data(), meqn.data(), Listing::LPU, ierr);
        const std::string screen = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(ierr, -1);
        // The percentage line is not written when the numbering fails; the fault goes to the
        // listing alone, first from the numbering and then from MPRASS.
        EXPECT_TRUE(screen.empty()) << screen;
        EXPECT_TRUE(has(out.text(), " *** ERROR RETURN DURING NODE RENUMBERING\n")) << out.text();
        EXPECT_TRUE(has(out.text(), "\n  *** ERROR IN MPRASS ***\n")) << out.text();
    }
}

} // namespace
} // namespace zerin::test
