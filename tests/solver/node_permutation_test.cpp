// Node renumbering after input: OPTNOD on a shuffled jacket lattice, and the small permutation and
// mapping routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "solver/node_permutation.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

// Elements per node and their lists (MXELNP words per node) of a connectivity over NNP nodes.
void node_elements(int nnp, int nel, const std::vector<int>& mpm, const std::vector<int>& mnpc, int& mxelnp,
                   std::vector<int>& mnelnp, std::vector<int>& melnp) {
    // Counts first and fills afterwards, because the row width must be known before the lists can
    // be laid out.
    mnelnp.assign(nnp, 0);
    for (int e = 1; e <= nel; ++e)
        for (int p = mpm[e - 1]; p < mpm[e]; ++p) ++mnelnp[mnpc[p - 1] - 1];
    // Zero asks for the width to be derived. A nonzero width is kept and must be at least the
    // largest count, or a list would run into the next node's row.
    if (mxelnp == 0) mxelnp = *std::max_element(mnelnp.begin(), mnelnp.end());
    melnp.assign(static_cast<size_t>(mxelnp) * nnp, 0);
    std::vector<int> fill(nnp, 0);
    for (int e = 1; e <= nel; ++e)
        for (int p = mpm[e - 1]; p < mpm[e]; ++p) {
            const int n = mnpc[p - 1];
            // Lists are in rising element order and padded with zeros. With width 14 the list of
            // node 3 starts at index 28.
            melnp[static_cast<size_t>(n - 1) * mxelnp + fill[n - 1]++] = e;
        }
}

// Node profile of a connectivity in its own numbering.
long node_profile(int nnp, int nel, const std::vector<int>& mpm, const std::vector<int>& mnpc) {
    // low holds the smallest node number that shares an element with each node, starting from the
    // node itself, so a node without elements counts 1.
    std::vector<int> low(nnp);
    std::iota(low.begin(), low.end(), 1);
    for (int e = 1; e <= nel; ++e)
        for (int p = mpm[e - 1]; p < mpm[e]; ++p)
            for (int q = mpm[e - 1]; q < mpm[e]; ++q)
                low[mnpc[p - 1] - 1] = std::min(low[mnpc[p - 1] - 1], mnpc[q - 1]);
    long s = 0;
    // Length of a row from its lowest neighbour to the diagonal, both included. A chain of five
    // nodes numbered along its length gives 1 + 2 + 2 + 2 + 2 = 9.
    for (int i = 0; i < nnp; ++i) s += i + 2 - low[i];
    return s;
}

// Every array OPTNOD touches, for a jacket lattice plus one slave node that only a linear
// dependency on element DEP_EL ties to the structure.
struct Model {
    static constexpr int NLDCS = 2;
    // ncnods and nmass must agree with the two pairs in mcnodi and the three nodes in mpmass set
    // by the constructor. mxelnp starts at 0 so that node_elements derives it.
    int nnp = 0, nel = 0, mxelnp = 0, nldp = 0, ncnods = 2, nmass = 3, dep_el = 0;
    std::vector<int> mnpc, mpmnpc, mnpex, mxafnp, mnelnp, melnp, npso, nboun, mtceq, mcnodi, mpmass, ndtran,
        moptnp;
    std::vector<double> tcoord, cloadi, tnmass;
    // pre-expansion copies: the first half of the elements
    int nel0 = 0;
    std::vector<int> mnpc0, mpmnpc0, mnelnp0, melnp0;

    // The seed is fixed, so two models of the same order have the same lattice and can differ just
    // by the dependency. The 3 x 3 x 6 lattice has 63 nodes and 270 elements; the slave becomes
    // node 64.
    Model(Order order, bool dependency) {
        const FrameModel f = make_lattice(3, 3, 6, order, 21, false);
        nnp = f.nnod + 1, nel = f.nel;
        mnpc = f.mnpc, mpmnpc = f.mpmnpc;
        mnpex = f.mnpex;
        mnpex.push_back(9999);
        tcoord = f.xyz;
        tcoord.insert(tcoord.end(), {0.5, 0.5, 0.5});
        node_elements(nnp, nel, mpmnpc, mnpc, mxelnp, mnelnp, melnp);
        for (int i = 1; i <= nnp; ++i) {
            // The values encode where they belong, so a misplaced word can be recognised: word 3
            // of node 7 is 73 in nboun and 703 in tnmass.
            mxafnp.push_back(3 * i), npso.push_back(5 * i), ndtran.push_back(-i);
            for (int k = 1; k <= 6; ++k) nboun.push_back(10 * i + k), tnmass.push_back(100.0 * i + k);
        }
        for (int b = 0; b <= NLDCS; ++b)
            for (int i = 1; i <= nnp; ++i)
                for (int k = 1; k <= 6; ++k) cloadi.push_back(1e4 * b + 10.0 * i + k);
        dep_el = nel / 2;
        if (dependency) {
            nldp = 1;
            // One row of eight words: the slave node, the element it depends on, and six values
            // that must come through renumbering unchanged.
            mtceq = {nnp, dep_el, 77, 78, 79, 80, 81, 82};
        }
        mcnodi = {4, 3, nnp - 1, 6};
        mpmass = {2, 7, nnp - 2};
        moptnp.assign(nnp, 0);
        nel0 = nel / 2;
        // One pointer more than there are elements, since the closing one gives the length of
        // mnpc0. For 135 two-node elements it is 271, hence 270 entries.
        mpmnpc0.assign(mpmnpc.begin(), mpmnpc.begin() + nel0 + 1);
        mnpc0.assign(mnpc.begin(), mnpc.begin() + mpmnpc0[nel0] - 1);
        // Passing the full width keeps the rows of both element lists equally long, though half of
        // the elements might need less.
        int mx0 = mxelnp;
        node_elements(nnp, nel0, mpmnpc0, mnpc0, mx0, mnelnp0, melnp0);
    }
    // Runs OPTNOD on the model in place. The lengths are local copies that OPTNOD can change;
    // their final values are kept for the tests.
    int run(int lmscra, int ltscra, int lpu, bool pre = true) {
        // At least one word, so that a zero length still gives a valid pointer.
        std::vector<int> mscra(std::max(lmscra, 1));
        std::vector<double> tscra(std::max(ltscra, 1));
        PreExpansionNodes p{nel0, mnpc0.data(), mpmnpc0.data(), mnelnp0.data(), melnp0.data()};
        int ierr = 0;
        const RenumberCounts counts{.NNP = nnp,
                                    .MXELNP = mxelnp,
                                    .NLDCS = NLDCS,
                                    .NEL = nel,
                                    .NLDP = nldp,
                                    .NCNODS = ncnods,
                                    .NMASS = nmass};
        // Just pointers to the model's own vectors, so what OPTNOD writes shows up in the members,
        // and a test needs a copy of the model made beforehand.
        const RenumberArrays arrays{.MNPC = mnpc.data(),
                                    .MPMNPC = mpmnpc.data(),
                                    .MNPEX = mnpex.data(),
                                    .MXAFNP = mxafnp.data(),
                                    .MNELNP = mnelnp.data(),
                                    .MELNP = melnp.data(),
                                    .NPSO = npso.data(),
                                    .NBOUN = nboun.data(),
                                    .MTCEQ = nldp ? mtceq.data() : nullptr,
                                    .MCNODI = mcnodi.data(),
                                    .MPMASS = mpmass.data(),
                                    .NDTRAN = ndtran.data(),
                                    .TCOORD = tcoord.data(),
                                    .CLOADI = cloadi.data(),
                                    .TNMASS = tnmass.data()};
        OPTNOD(counts, arrays, mscra.data(), lmscra, tscra.data(), ltscra, moptnp.data(), lpu, ierr,
               pre ? &p : nullptr);
        last_lmscra = lmscra, last_ltscra = ltscra;
        return ierr;
    }
    int last_lmscra = 0, last_ltscra = 0;
    int lmscra() const { return 100 * nnp; }
    // More than the permutation needs: for 64 nodes this gives 3074 words, against 6 * 64 * 3 =
    // 1152 for the load blocks.
    int ltscra() const { return 12 * nnp * (NLDCS + 2) + 2; }
};

// a(new(i)) == b(i) blockwise
template <class T>
void expect_moved(const std::vector<T>& now, const std::vector<T>& before, const std::vector<int>& nn, int nw,
                  const char* name) {
    const int nnp = static_cast<int>(nn.size());
    // The block count follows from the length: cloadi has 1152 words, and six per node over 64
    // nodes make three blocks.
    const int nb = static_cast<int>(before.size()) / (nw * nnp);
    for (int b = 0; b < nb; ++b)
        for (int i = 0; i < nnp; ++i)
            for (int k = 0; k < nw; ++k)
                ASSERT_EQ(now[(static_cast<size_t>(b) * nnp + nn[i] - 1) * nw + k],
                          before[(static_cast<size_t>(b) * nnp + i) * nw + k])
                    << name << " block " << b << " node " << i + 1;
}

TEST(Optnod, ShuffledJacketIsRenumberedConsistently) {
    Model m(Order::Shuffled, true);
    const Model old = m;
    ASSERT_EQ(m.run(m.lmscra(), m.ltscra(), 0), 0);
    const std::vector<int>& nn = m.moptnp;
    // Sorted new numbers equal to 1..nnp prove a true permutation, with no number used twice or
    // left out.
    std::vector<int> sorted = nn;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> id(m.nnp);
    std::iota(id.begin(), id.end(), 1);
    ASSERT_EQ(sorted, id);
    // If nothing had moved, the comparisons below would pass without testing the renumbering.
    ASSERT_NE(nn, id);
    // In whole numbers this means new < old: equal profiles of 500 fail with 50000 < 49999, while
    // 499 passes.
    EXPECT_LT(node_profile(m.nnp, m.nel, m.mpmnpc, m.mnpc) * 100,
              node_profile(old.nnp, old.nel, old.mpmnpc, old.mnpc) * 100 - 1); // strictly below 100 %
    EXPECT_EQ(m.last_lmscra, m.lmscra());
    // The real length comes back reduced to the need of the largest array, six words per node in
    // three load blocks, while the integer length is unchanged.
    EXPECT_EQ(m.last_ltscra, 6 * m.nnp * 3);
    // external numbers move with their nodes; elements name the same external nodes
    for (int i = 0; i < m.nnp; ++i) ASSERT_EQ(m.mnpex[nn[i] - 1], old.mnpex[i]);
    for (size_t k = 0; k < m.mnpc.size(); ++k) ASSERT_EQ(m.mnpex[m.mnpc[k] - 1], old.mnpex[old.mnpc[k] - 1]);
    expect_moved(m.mxafnp, old.mxafnp, nn, 1, "MXAFNP");
    expect_moved(m.mnelnp, old.mnelnp, nn, 1, "MNELNP");
    // The rows move with their nodes, but the element numbers in them stay, as elements are not
    // renumbered.
    expect_moved(m.melnp, old.melnp, nn, m.mxelnp, "MELNP");
    expect_moved(m.npso, old.npso, nn, 1, "NPSO");
    expect_moved(m.nboun, old.nboun, nn, 6, "NBOUN");
    expect_moved(m.ndtran, old.ndtran, nn, 1, "NDTRAN");
    expect_moved(m.tcoord, old.tcoord, nn, 3, "TCOORD");
    expect_moved(m.cloadi, old.cloadi, nn, 6, "CLOADI"); // NLDCS = 2: three blocks, each by itself
    expect_moved(m.tnmass, old.tnmass, nn, 6, "TNMASS");
    // stored node references
    EXPECT_EQ(m.mtceq[0], nn[old.mtceq[0] - 1]);
    EXPECT_EQ(std::vector<int>(m.mtceq.begin() + 1, m.mtceq.end()),
              std::vector<int>(old.mtceq.begin() + 1, old.mtceq.end()));
    // Just the first word of each pair is a node. Old node 4 becomes nn[3], and the 3 beside it
    // stays.
    EXPECT_EQ(m.mcnodi, (std::vector<int>{nn[3], 3, nn[m.nnp - 2], 6}));
    EXPECT_EQ(m.mpmass, (std::vector<int>{nn[1], nn[6], nn[m.nnp - 3]}));
    // the pre-expansion copies follow as well
    for (size_t k = 0; k < m.mnpc0.size(); ++k)
        ASSERT_EQ(m.mnpex[m.mnpc0[k] - 1], old.mnpex[old.mnpc0[k] - 1]);
    // Element order and sizes do not change, so neither do the pointers.
    EXPECT_EQ(m.mpmnpc0, old.mpmnpc0);
    expect_moved(m.mnelnp0, old.mnelnp0, nn, 1, "MNELNP_0");
    expect_moved(m.melnp0, old.melnp0, nn, m.mxelnp, "MELNP_0");
}

TEST(Optnod, SlaveNodeIsNumberedNextToItsMastersEndNodes) {
    // The same lattice twice, so a different place for the slave can come just from the
    // dependency.
    Model tied(Order::Shuffled, true), free(Order::Shuffled, false);
    ASSERT_EQ(tied.run(tied.lmscra(), tied.ltscra(), 0), 0);
    ASSERT_EQ(free.run(free.lmscra(), free.ltscra(), 0), 0);
    const int slave = tied.nnp;
    // no element holds the slave: without the dependency it is a component of its own, numbered first
    EXPECT_EQ(free.moptnp[slave - 1], 1);
    // dep_el is still valid after the run because elements keep their numbers.
    const int p = tied.mpmnpc[tied.dep_el - 1];
    const int a = tied.mnpc[p - 1], b = tied.mnpc[p]; // end nodes, already in the new numbers
    const int s = tied.moptnp[slave - 1];
    // the slave lies inside the band of the renumbered lattice, as if elements tied it to both nodes
    int band = 0;
    for (int e = 1; e <= tied.nel; ++e)
        for (int q = tied.mpmnpc[e - 1]; q < tied.mpmnpc[e]; ++q)
            for (int r = tied.mpmnpc[e - 1]; r < tied.mpmnpc[e]; ++r)
                band = std::max(band, tied.mnpc[q - 1] - tied.mnpc[r - 1]);
    EXPECT_LE(std::max(std::abs(s - a), std::abs(s - b)), band) << s << " " << a << " " << b;
    // Keeps the check above meaningful, since with a band close to nnp nearly any number would
    // pass it.
    EXPECT_LT(band, tied.nnp / 2);
}

TEST(Optnod, WellNumberedModelIsLeftAlone) {
    // a chain numbered along its length: percentage 100, nothing moves
    const int nnp = 5, nel = 4;
    std::vector<int> mnpc = {1, 2, 2, 3, 3, 4, 4, 5}, mpmnpc = {1, 3, 5, 7, 9}, mnpex = {50, 40, 30, 20, 10};
    // Four of the arrays passed below share the buffer of ones, which looks the same after any
    // reordering. A move would show in the distinct values of tcoord and mnpex.
    std::vector<int> ones(nnp, 1), melnp(2 * nnp, 0), nboun(6 * nnp, 0), mcnodi = {2, 1}, mpmass = {3},
                                                                         moptnp(nnp, 0), mscra(500);
    std::vector<double> tcoord(3 * nnp), cloadi(6 * nnp), tnmass(6 * nnp), tscra(100);
    std::iota(tcoord.begin(), tcoord.end(), 0.0);
    const std::vector<int> mnpc_old = mnpc;
    const std::vector<double> tcoord_old = tcoord;
    // OPTNOD takes the lengths by reference, so they have to be variables.
    int lm = 500, lt = 100, ierr = 0;
    // NLDCS = 0 still means one load block, hence six words per node in cloadi.
    const RenumberCounts counts{
        .NNP = nnp, .MXELNP = 2, .NLDCS = 0, .NEL = nel, .NLDP = 0, .NCNODS = 1, .NMASS = 1};
    const RenumberArrays arrays{.MNPC = mnpc.data(),
                                .MPMNPC = mpmnpc.data(),
                                .MNPEX = mnpex.data(),
                                .MXAFNP = ones.data(),
                                .MNELNP = ones.data(),
                                .MELNP = melnp.data(),
                                .NPSO = ones.data(),
                                .NBOUN = nboun.data(),
                                .MTCEQ = nullptr,
                                .MCNODI = mcnodi.data(),
                                .MPMASS = mpmass.data(),
                                .NDTRAN = ones.data(),
                                .TCOORD = tcoord.data(),
                                .CLOADI = cloadi.data(),
                                .TNMASS = tnmass.data()};
    OPTNOD(counts, arrays, mscra.data(), lm, tscra.data(), lt, moptnp.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    // The list starts as zeros, so the identity shows that it is filled even when no node moves.
    EXPECT_EQ(moptnp, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(mnpc, mnpc_old);
    EXPECT_EQ(tcoord, tcoord_old);
    EXPECT_EQ(mnpex, (std::vector<int>{50, 40, 30, 20, 10}));
    EXPECT_EQ(mcnodi, (std::vector<int>{2, 1}));
    EXPECT_EQ(mpmass, (std::vector<int>{3}));
}

TEST(Optnod, ShortScratchOrFailedNumberingChangesNothing) {
    struct Case {
        // Each row takes one word from one area and leaves the other exactly sufficient, so the
        // message can concern just that area.
        const char* name;
        int dint, dreal; // words below the need
        bool dependency;
        const char* text;
    };
    // Used for its sizes alone and never run.
    const Model probe(Order::Shuffled, true);
    // The widest integer array sets the need. An inner node of the centre leg meets 2 leg pieces,
    // 4 horizontals and 8 braces, so mxelnp is 14 and 64 nodes need 896 words.
    const int int_perm = std::max(6, probe.mxelnp) * probe.nnp;
    const int real_need = 6 * probe.nnp * 3;
    for (const Case& c : {Case{"integer", 1, 0, false, "INTEGER SCRATCH AREA NEEDED = "},
                          Case{"real", 0, 1, false, "REAL    SCRATCH AREA NEEDED = "}}) {
        Model m(Order::Shuffled, c.dependency);
        const Model old = m;
        Listing out;
        EXPECT_EQ(m.run(int_perm - c.dint, real_need - c.dreal, Listing::LPU), -1) << c.name;
        const int need = c.dint ? int_perm : real_need, avail = need - 1;
        // The numbers are right-aligned in eight columns: 896 gets five leading blanks and 1152
        // gets four.
        EXPECT_EQ(out.text(), std::string("\n  *** ERROR IN OPTNOD ***\n\n      ") + c.text +
                                  std::string(8 - std::to_string(need).size(), ' ') + std::to_string(need) +
                                  "\n      AVAILABLE SCRATCH AREA      = " +
                                  std::string(8 - std::to_string(avail).size(), ' ') + std::to_string(avail) +
                                  "\n")
            << c.name;
        EXPECT_EQ(m.mnpc, old.mnpc);
        EXPECT_EQ(m.mnpex, old.mnpex);
    }
    {
        // with a dependency the extended connectivity copy must fit before anything is written
        Model m(Order::Shuffled, true);
        m.nldp = 20;
        for (int d = 1; d < m.nldp; ++d) m.mtceq.insert(m.mtceq.end(), m.mtceq.begin(), m.mtceq.begin() + 8);
        // With 20 dependencies the copy takes 541 + 270 + 120 = 931 words, more than the 896 of
        // the permutation. A single dependency would take 817 and never be the limit.
        const int copy = m.mpmnpc[m.nel] + m.nel + 6 * m.nldp;
        ASSERT_GT(copy, int_perm) << "the copy must be what does not fit";
        const std::vector<int> mnpc_old = m.mnpc;
        Listing out;
        // 930 words are enough for the permutation, so the message has to name the need of the
        // copy.
        EXPECT_EQ(m.run(copy - 1, real_need, Listing::LPU), -1);
        EXPECT_TRUE(has(out.text(),
                        "INTEGER SCRATCH AREA NEEDED = " + std::string(8 - std::to_string(copy).size(), ' ') +
                            std::to_string(copy)))
            << out.text();
        EXPECT_EQ(m.mnpc, mnpc_old);
        // Runs the same model again, which also relies on the refused call having left it usable.
        EXPECT_EQ(m.run(m.lmscra(), real_need, 0), 0); // 20 dependencies on one element are fine
    }
    {
        // the numbering fails (a node beyond NNP): the model keeps its numbering
        Model m(Order::Shuffled, false);
        m.mnpc[4] = m.nnp + 3;
        // Copied after the bad node number is set, so the comparison expects that number to remain
        // too.
        const Model old = m;
        Listing out;
        EXPECT_EQ(m.run(m.lmscra(), m.ltscra(), Listing::LPU), -1);
        EXPECT_TRUE(has(out.text(), "\n  *** ERROR IN OPTNOD ***\n\n      Error return from *OPTMAN*   \n"))
            << out.text();
        // After a failure the list is the identity rather than zeros, so mapping through it
        // changes nothing.
        std::vector<int> id(m.nnp);
        std::iota(id.begin(), id.end(), 1);
        EXPECT_EQ(m.moptnp, id);
        EXPECT_EQ(m.mnpc, old.mnpc);
        EXPECT_EQ(m.tcoord, old.tcoord);
    }
}

TEST(NodePermutation, SmallRoutines) {
    // Old node 1 becomes 3, node 2 becomes 1 and node 3 becomes 2. The map is not its own inverse,
    // so applying it in the wrong direction gives different results.
    const std::vector<int> nn = {3, 1, 2};
    // Starts nonzero, so the later check for 0 shows that the routine sets it.
    int ierr = 5;
    // two words per node
    std::vector<int> a = {11, 12, 21, 22, 31, 32}, w(6);
    // The pair 11, 12 of node 1 moves to the third place as a unit. The work array is as long as
    // the data.
    PRMNDI(2, 3, nn.data(), a.data(), w.data(), 0, ierr);
    EXPECT_EQ(a, (std::vector<int>{21, 22, 31, 32, 11, 12}));
    EXPECT_EQ(ierr, 0);
    // two blocks of one word per node, each reordered by itself
    std::vector<double> r = {1, 2, 3, 10, 20, 30}, rw(6);
    // The value 1 goes to place 3 of the first block and 10 to place 3 of the second; nothing
    // crosses from one block to the other.
    PRMNDB(1, 3, 2, nn.data(), r.data(), rw.data(), 0, ierr);
    EXPECT_EQ(r, (std::vector<double>{2, 3, 1, 20, 30, 10}));
    // RENARR permutes the array and maps the list, leaving 0 and -1 alone
    std::vector<int> arr = {7, 8, 9}, list = {1, 0, 3, -1, 2}, iw(3);
    RENARR(3, nn.data(), iw.data(), arr.data(), list.data(), 5, 0, 0);
    EXPECT_EQ(arr, (std::vector<int>{8, 9, 7}));
    EXPECT_EQ(list, (std::vector<int>{3, 0, 2, -1, 1}));
    std::vector<int> l2 = {2, 3, 0};
    // The entries 2 and 3 map to 1 and 2, and 0 stays as it marks no node.
    RENNOD(3, 3, l2.data(), nn.data(), 0, ierr);
    EXPECT_EQ(l2, (std::vector<int>{1, 2, 0}));
    // RENCON maps the two end nodes of each row only
    std::vector<int> t = {1, 2, 3, 9, 2, 3, 1, 9};
    RENCON(2, 4, t.data(), nn.data(), 0, 0);
    EXPECT_EQ(t, (std::vector<int>{3, 1, 3, 9, 1, 2, 1, 9}));
}

} // namespace
} // namespace zerin::test
