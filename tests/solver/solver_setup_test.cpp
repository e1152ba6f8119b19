// Equation numbering, skyline profile and the set-up of the solver structure.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "solver/solver_setup.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

// Four nodes of one dof in a chain; constraint: dof 4 = dof 1.
struct Chain4 {
    // Pointer arrays are 1-based and carry a closing entry: node n owns dofs madof[n-1] to
    // madof[n]-1, and element e takes mnpc entries mpmnpc[e-1] to mpmnpc[e]-1, so the elements
    // here join nodes 1-2, 2-3 and 3-4.
    std::vector<int> madof = {1, 2, 3, 4, 5}, mpmnpc = {1, 3, 5, 7}, mnpc = {1, 2, 2, 3, 3, 4};
    // The single constraint fills mmceq entries 1 and 2, slave first and then master. Its slave,
    // dof 4, needs status 0 in msc; status 1 would make it a free dof that is also constrained,
    // which PRASS reports.
    std::vector<int> msc = {1, 1, 1, 0}, mpmceq = {1, 3}, mmceq = {4, 1}, mnpex = {11, 12, 13, 14};
    // The 9s are a value no result here contains, so an entry of meqn that PRASS failed to set
    // would show in the comparison.
    std::vector<int> mpar = std::vector<int>(25, 0), meqn = std::vector<int>(4, 9),
                     msky = std::vector<int>(4, 0);
    Chain4() { mpar[0] = 4, mpar[1] = 3, mpar[2] = 4, mpar[6] = 1; }
    int prass(int lpu) {
        int work[4], ierr = 0;
        PRASS(madof.data(), mpmnpc.data(), mnpc.data(), msc.data(), mpmceq.data(), mmceq.data(), lpu,
              mpar.data(), work, meqn.data(), msky.data(), ierr);
        return ierr;
    }
};

// msky holds the running position of each diagonal. Element 3 couples dof 3 to dof 4, which stands
// for dof 1, so column 3 reaches up to row 1: heights 1, 2, 3 give 1, 3, 6. Without the constraint
// the heights are 1, 2, 2, 2 and the positions 1, 3, 5, 7.
TEST(Prass, ConstraintWithMastersLowersTheMastersColumns) {
    Chain4 c;
    ASSERT_EQ(c.prass(0), 0);
    // A constrained dof gets minus the number of its constraint instead of an equation, hence -1
    // for dof 4.
    EXPECT_EQ(c.meqn, (std::vector<int>{1, 2, 3, -1}));
    // Three equations fill three entries of msky; the fourth has no equation behind it and is left
    // out.
    EXPECT_EQ(std::vector<int>(c.msky.begin(), c.msky.begin() + 3), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(c.mpar[3], 3);
    EXPECT_EQ(c.mpar[5], 1);
    EXPECT_EQ(c.mpar[7], 0);
    EXPECT_EQ(c.mpar[9], 1);
    EXPECT_EQ(c.mpar[10], 3);
    EXPECT_EQ(c.mpar[11], 6);
    EXPECT_EQ(c.mpar[12], 3);
    EXPECT_EQ(c.mpar[13], 3);
    EXPECT_EQ(c.mpar[14], 6);
    EXPECT_EQ(c.mpar[15], 2);
    Chain4 free;
    free.msc = {1, 1, 1, 1};
    // The constraint count and the pointer array change together: a lone closing pointer of 1
    // means that no entry of mmceq belongs to a constraint.
    free.mpar[6] = 0;
    free.mpmceq = {1};
    ASSERT_EQ(free.prass(0), 0);
    EXPECT_EQ(free.msky, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(free.mpar[13], 2); // first of the tallest columns wins
}

// PRASS returns minus the number of faults. In the last case dofs 2 and 4 carry statuses 5 and 6,
// and the text looked for names dof 4, which shows that checking went on past dof 2.
TEST(Prass, StatusAndConstraintFaultsAreAllReported) {
    struct Case {
        const char* name;
        std::vector<int> msc, mmceq;
        int ndof, nerr;
        const char* text;
    };
    const Case cases[] = {
        {"status", {1, 3, 1, 0}, {4, 1}, 4, 1, "Illegal status code encountered for  d o f  no.       2"},
        {"slave free",
         {1, 1, 1, 1},
         {4, 1},
         4,
         1,
         "D o f  no.       4 is constrained but not specified (in MSC)"},
        {"suppressed master",
         {0, 1, 1, 0},
         {4, 1},
         4,
         1,
         "D o f  no.       4 is coupled to a specified  d o f"},
        {"master outside", {1, 1, 1, 0}, {4, 9}, 4, 1, "Control matrix  MPMCEQ  in error"},
        {"slave outside", {1, 1, 1, 0}, {7, 1}, 4, 1, "Illegal  d o f  (no.=       7 ) is constrained"},
        {"dof count", {1, 1, 1, 0}, {4, 1}, 5, 1, "Illegal or inconsistent no. of  d o f s (=       4 )"},
        {"two faults", {2, 5, 1, 6}, {4, 1}, 4, 2, "no.       4\n"},
    };
    for (const auto& k : cases) {
        Chain4 c;
        // For "dof count" this sets 5 dofs against the 4 that madof describes; the message quotes
        // the 4.
        c.msc = k.msc, c.mmceq = k.mmceq, c.mpar[2] = k.ndof;
        Listing out;
        EXPECT_EQ(c.prass(Listing::LPU), -k.nerr) << k.name;
        EXPECT_TRUE(has(out.text(), k.text)) << k.name << "\n" << out.text();
    }
}

TEST(Prassx, NewNodeOrderNumbersNodeByNode) {
    const FrameModel m = make_lattice(2, 2, 3, Order::Shuffled, 9, true);
    std::vector<int> mpar(25, 0);
    mpar[0] = m.nnod, mpar[1] = m.nel, mpar[2] = m.ndof, mpar[6] = static_cast<int>(m.mpmceq.size()) - 1;
    // A null order selects PRASS, any other PRASSX. All runs write the one captured mpar, so
    // mpar[10] read after a run belongs to the latest one.
    auto run = [&](const std::vector<int>* order, std::vector<int>& meqn, std::vector<int>& msky, int lpu) {
        std::vector<int> work(std::max(m.nnod, 12));
        meqn.assign(m.ndof, 0);
        msky.assign(m.ndof, 0);
        int ierr = 0;
        if (order)
            PRASSX(m.madof.data(), m.mnpex.data(), m.mpmnpc.data(), m.mnpc.data(), m.msc.data(),
                   m.mpmceq.data(), m.mmceq.data(), order->data(), lpu, mpar.data(), work.data(), meqn.data(),
                   msky.data(), ierr);
        else
            PRASS(m.madof.data(), m.mpmnpc.data(), m.mnpc.data(), m.msc.data(), m.mpmceq.data(),
                  m.mmceq.data(), lpu, mpar.data(), work.data(), meqn.data(), msky.data(), ierr);
        return ierr;
    };
    std::vector<int> e1, s1, e2, s2, identity(m.nnod);
    std::iota(identity.begin(), identity.end(), 1);
    ASSERT_EQ(run(nullptr, e1, s1, 0), 0);
    ASSERT_EQ(run(&identity, e2, s2, 0), 0);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(s1, s2);
    // the level-major order of the lattice: equations follow the levels
    std::vector<int> level_order(m.nnod);
    // This inverts the permutation: sorted_to_node lists the node at each place, while PRASSX
    // wants the new number of each node. If sorted_to_node[0] were 7, level_order[6] would become
    // 1.
    for (int k = 0; k < m.nnod; ++k) level_order[m.sorted_to_node[k] - 1] = k + 1;
    ASSERT_EQ(run(&level_order, e2, s2, 0), 0);
    const int last = m.sorted_to_node[m.nnod - 1];
    // madof[last] is the first dof after that node; one less is its last dof, and one less again
    // is the 0-based index. If node 2 owned dofs 7 to 12, madof[2] would be 13 and the entry read
    // e2[11].
    EXPECT_EQ(e2[m.madof[last] - 2], mpar[10]); // last dof of the last node in the new order
    // The last diagonal position is the size of the whole profile, so this compares the storage of
    // the two orders.
    EXPECT_LT(s2[mpar[10] - 1], s1[mpar[10] - 1]);

    // new numbers outside 1..NNOD, or two nodes on one place, are refused
    for (const auto& [pos, value, code] :
         {std::tuple{2, 0, 28}, std::tuple{5, m.nnod + 1, 28}, std::tuple{3, 1, 29}}) {
        // Positions are 0-based: writing 1 at position 3 gives node 4 the number that node 1
        // already holds.
        std::vector<int> bad = identity;
        bad[pos] = value;
        Listing out;
        EXPECT_EQ(run(&bad, e2, s2, Listing::LPU), -1);
        const std::string t = out.text();
        // The code only selects which message to expect; the error word is -1 in each case.
        // Numbers are printed right-aligned in 8 places, and the padding for the node's external
        // number counts on it having four digits.
        if (code == 28) {
            EXPECT_TRUE(has(t, "     Active node" + std::string(8 - 4, ' ') + std::to_string(m.mnpex[pos]) +
                                   " has been assigned to an internal"))
                << t;
            // a number of 0 is reported as below 1, one past the node count as too large
            const std::string num = std::to_string(value);
            EXPECT_TRUE(has(t, "     number (=" + std::string(8 - num.size(), ' ') + num + " ) which is " +
                                   (value < 1 ? "below 1\n" : "too large\n")))
                << t;
        } else
            EXPECT_TRUE(has(
                t, "     Control matrix MNNN (new node numbers) appears\n     to be incorrect/corrupt\n"));
    }
}

// The lone pointer 1 in mpmceq stands for a model without constraints.
struct SolverSetupModel {
    std::vector<int> madof, mpmnpc, mnpc, msc, mpmceq = {1}, mmceq, mnpex, meqn, msol;
    std::vector<int> mpar = std::vector<int>(25, 0);
};

// One element spans all nodes and every dof is free, so each equation couples with all others and
// the skyline is a full triangle. Nodes have 6 dofs, the last one whatever remains: 1001 dofs give
// 167 nodes, the last with 5.
SolverSetupModel one_element(int ndof_total) {
    SolverSetupModel m;
    const int nn = (ndof_total + 5) / 6;
    m.madof.push_back(1);
    for (int n = 0; n < nn; ++n) m.madof.push_back(std::min(m.madof.back() + 6, ndof_total + 1));
    m.mpmnpc = {1, nn + 1};
    for (int n = 1; n <= nn; ++n) m.mnpc.push_back(n), m.mnpex.push_back(100 + n);
    m.msc.assign(ndof_total, 1);
    m.mpar[0] = nn, m.mpar[1] = 1, m.mpar[2] = ndof_total;
    m.meqn.assign(ndof_total, 0);
    m.msol.assign(ndof_total, 0);
    return m;
}

// nwsol goes in as the number of words offered in msol and is passed by reference, so the tests
// can check its value after the call.
int mprass(SolverSetupModel& m, int isolvr, int& nwsol, int lpu) {
    int ierr = 0;
    MPRASS(isolvr, m.msol.data(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), m.mpar.data(), m.meqn.data(), lpu, ierr);
    return ierr;
}

TEST(Mprass, RefusesWhatItCannotSetUp) {
    {
        // 1001 dofs are one more than the 1000 scratch words reported as available.
        SolverSetupModel m = one_element(1001);
        Listing out;
        int nwsol = 5000;
        EXPECT_EQ(mprass(m, 1, nwsol, Listing::LPU), -1);
        EXPECT_EQ(m.mpar[19], 1001);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN MPRASS ***\n\n  *** Scratch space exceeded  ****\n"
                              "      Solver                    :          1\n"
                              "      Required scratch space    :       1001\n"
                              "      Available space           :       1000\n");
    }
    struct Case {
        int isolvr, nwsol;
        const char* text;
    };
    // For solver 1, 11 words are one short of the 12 that suffice below for the same 12 dofs.
    for (const Case& c : {Case{0, 100, "  *** ILLEGAL SOLVER  :          0"},
                          Case{-1, 100, "      Available space           :        100"},
                          Case{1, 11, "      Available space           :         11"}}) {
        SolverSetupModel m = one_element(12);
        Listing out;
        int nwsol = c.nwsol;
        EXPECT_EQ(mprass(m, c.isolvr, nwsol, Listing::LPU), -1) << c.isolvr;
        EXPECT_TRUE(has(out.text(), "  *** ERROR IN MPRASS ***")) << c.isolvr;
        EXPECT_TRUE(has(out.text(), c.text)) << out.text();
        EXPECT_EQ(nwsol, c.nwsol);
    }
    SolverSetupModel m = one_element(12);
    int nwsol = 12;
    EXPECT_EQ(mprass(m, 1, nwsol, 0), 0);
    EXPECT_EQ(nwsol, 12);
    // A full triangle of 12 equations holds 12 * 13 / 2 = 78 terms, which is also the position of
    // the last diagonal.
    EXPECT_EQ(m.mpar[11], 78);
    EXPECT_EQ(m.msol[11], 78);
}

TEST(Mkpdof, ListsPrescribedDofsAscending) {
    // dofs 2, 5, 7 prescribed (equations 3, 1, 4), dof 6 slave of dof 1
    const std::vector<int> meqn = {1, -3, 2, 3, -1, -2, -4, 4};
    // A negative equation number -c points to constraint c, whose length tells the kinds apart.
    // Constraints 1, 3 and 4 have one entry, the slave alone, so their dofs are prescribed;
    // constraint 2 spans entries 2 and 3, slave and master, so dof 6 is left out.
    const std::vector<int> mpmceq = {1, 2, 4, 5, 6};
    std::vector<int> mpar(25, 0);
    mpar[2] = 8, mpar[8] = 3;
    std::vector<int> list(3, 0);
    int ierr = 0;
    MKPDOF(meqn.data(), mpmceq.data(), mpar.data(), list.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    // The order follows the dofs, not the constraints, which would give 5, 2, 7.
    EXPECT_EQ(list, (std::vector<int>{2, 5, 7}));
    // a count above MPAR(9) is reported without writing past the list
    mpar[8] = 2;
    // The third entry lies just past the two that mpar[8] now allows; it must keep its -99
    // although all three prescribed dofs are still counted for the message.
    std::vector<int> guarded = {0, 0, -99};
    Listing out;
    MKPDOF(meqn.data(), mpmceq.data(), mpar.data(), guarded.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(guarded[2], -99);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN MKPDOF ***\n  Number of prescribed dofs out of order ! \n"
                          "  No of Prescribed dofs counted             :       3\n"
                          "  No of Prescribed dofs according to *MPAR* :       2\n");
}

} // namespace
} // namespace zerin::test
