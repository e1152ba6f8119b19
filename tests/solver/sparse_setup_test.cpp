// Sparse set-up through MPRASS: equation numbering, dof groups, ordering, tree and symbolic factor,
// checked against hand counts and a brute-force symbolic elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "platform/edit.hpp"
#include "solver/solver_setup.hpp"
#include "solver/sparse_numbering.hpp"
#include "solver/sparse_ordering.hpp"
#include "solver/sparse_report.hpp"
#include "solver/sparse_setup.hpp"
#include "solver/sparse_symbolic.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

// A model in the arrays of the equation library.
struct SparseSetupModel {
    int nnod = 0, nel = 0, ndof = 0;
    std::vector<int> madof{1}, mpmnpc{1}, mnpc, msc, mnpex, mpmceq{1}, mmceq;
    void node(int ndofs, int status) {
        ++nnod;
        madof.push_back(madof.back() + ndofs);
        msc.insert(msc.end(), ndofs, status);
        mnpex.push_back(100 + nnod);
        ndof += ndofs;
    }
    void element(std::vector<int> nodes) {
        ++nel;
        mnpc.insert(mnpc.end(), nodes.begin(), nodes.end());
        mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
    }
    void constraint(int slave, std::vector<int> masters) {
        mmceq.push_back(slave);
        mmceq.insert(mmceq.end(), masters.begin(), masters.end());
        mpmceq.push_back(static_cast<int>(mmceq.size()) + 1);
    }
    static SparseSetupModel of(const FrameModel& f) {
        SparseSetupModel m;
        m.nnod = f.nnod, m.nel = f.nel, m.ndof = f.ndof;
        m.madof = f.madof, m.mpmnpc = f.mpmnpc, m.mnpc = f.mnpc, m.msc = f.msc, m.mnpex = f.mnpex;
        m.mpmceq = f.mpmceq, m.mmceq = f.mmceq;
        return m;
    }
};

struct Built {
    std::vector<int> msol, meqn, mpar = std::vector<int>(25, 0);
    int nwsol = 0, ierr = 0;
    int at(int word) const { return msol[word - 1]; }
    const int* section(int word) const { return &msol[msol[word - 1] - 1]; }
    int mspar(int k) const { return msol[10 + k - 1]; }
};

Built mprass_sparse_setup(const SparseSetupModel& m, int nwsol, int lpu, int fill_mspar1 = 0) {
    Built s;
    s.msol.assign(std::max(nwsol, 11), 0);
    s.msol[10] = fill_mspar1;
    s.meqn.assign(std::max(m.ndof, 1), 0);
    s.mpar[0] = m.nnod, s.mpar[1] = m.nel, s.mpar[2] = m.ndof;
    s.mpar[6] = static_cast<int>(m.mpmceq.size()) - 1;
    s.nwsol = nwsol;
    MPRASS(2, s.msol.data(), s.nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), s.mpar.data(), s.meqn.data(), lpu, s.ierr);
    return s;
}

SparseSetupModel chain(int n) {
    SparseSetupModel m;
    for (int i = 0; i < n; ++i) m.node(6, 1);
    for (int i = 1; i < n; ++i) m.element({i, i + 1});
    return m;
}

TEST(SparseSetup, ChainOfTwelveDofElementsHasNoFill) {
    for (int n : {2, 3, 7, 40}) {
        const Built s = mprass_sparse_setup(chain(n), 200000, 0);
        ASSERT_EQ(s.ierr, 0) << n;
        EXPECT_EQ(s.at(1), 11);
        EXPECT_EQ(s.at(2), 61);
        EXPECT_EQ(s.at(3), 61 + 12 * n);
        EXPECT_EQ(s.mspar(8), 6 * n);
        EXPECT_EQ(s.mpar[10], 6 * n);
        EXPECT_EQ(s.mspar(6), n);
        EXPECT_EQ(s.mspar(16), 57 * n - 36) << n;
        EXPECT_EQ(s.mpar[11], 63 * n - 36);
        EXPECT_EQ(s.mspar(1), 66);
        EXPECT_EQ(s.nwsol, s.at(7) + 6 * n);
        EXPECT_EQ(s.at(8), s.nwsol);
        // the equations are a permutation that keeps each node's dofs together
        std::vector<int> e(s.meqn.begin(), s.meqn.begin() + 6 * n);
        std::sort(e.begin(), e.end());
        for (int k = 0; k < 6 * n; ++k) EXPECT_EQ(e[k], k + 1);
        for (int node = 0; node < n; ++node)
            for (int k = 1; k < 6; ++k) EXPECT_EQ(s.meqn[6 * node + k], s.meqn[6 * node] + k);
    }
}

TEST(SparseSetup, DofGroups) {
    // one node: free dofs 2, 4, 6 and status-2 dofs 1, 3, 5 give two groups, free first
    SparseSetupModel a;
    a.node(6, 1);
    a.msc = {2, 1, 2, 1, 2, 1};
    a.element({1});
    Built s = mprass_sparse_setup(a, 5000, 0);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.mspar(6), 2);
    SprMsica ms(&s.msol[10], s.section(3));
    EXPECT_EQ(std::vector<int>(ms.glist, ms.glist + 6), (std::vector<int>{2, 4, 6, 1, 3, 5}));
    EXPECT_EQ(std::vector<int>(ms.gptr, ms.gptr + 3), (std::vector<int>{1, 4, 7}));
    // a master dof is a group of its own; the slave brings its master into its element
    SparseSetupModel b;
    b.node(6, 1);
    b.node(6, 1);
    b.node(6, 1);
    b.msc[6] = 0;
    b.constraint(7, {1});
    b.element({2, 3});
    s = mprass_sparse_setup(b, 5000, 0);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.mspar(6), 4);
    EXPECT_EQ(s.mspar(7), 3); // element: master group, node 2's and node 3's free groups
    EXPECT_EQ(s.meqn[6], -1);
    EXPECT_EQ(s.mpar[9], 1);
    // every dof suppressed: no equations
    SparseSetupModel c;
    c.node(6, 0);
    c.node(6, 0);
    c.element({1, 2});
    s = mprass_sparse_setup(c, 5000, 0);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.mpar[10], 0);
    EXPECT_EQ(s.at(3), 61);
    EXPECT_EQ(s.mpar[11], 0);
    EXPECT_EQ(s.nwsol, s.at(7));
}

TEST(SparseSetup, MasterCountLimit) {
    for (int masters : {20, 21}) {
        SparseSetupModel m;
        m.node(masters + 1, 1);
        m.msc[masters] = 0;
        std::vector<int> md(masters);
        std::iota(md.begin(), md.end(), 1);
        m.constraint(masters + 1, md);
        m.element({1});
        Listing out;
        const Built s = mprass_sparse_setup(m, 5000, Listing::LPU);
        if (masters == 20) {
            EXPECT_EQ(s.ierr, 0);
            continue;
        }
        EXPECT_EQ(s.ierr, -1);
        const std::string t = out.text();
        EXPECT_TRUE(has(t, "\n\n\n *** ERROR return from QUR library routine SPRSEQ\n"
                           "     DOF number  22 of node     101\n"
                           "     is coupled to too many (=  21) master DOFs\n"))
            << t;
        EXPECT_TRUE(has(t, "  *** ERROR IN MPRASS ***")) << t;
    }
}

TEST(SparseSetup, NumberingFaultsAreAllReported) {
    SparseSetupModel m = chain(2);
    m.msc[1] = 7; // illegal status
    m.msc[8] = 3; // illegal status
    Listing out;
    Built s = mprass_sparse_setup(m, 5000, Listing::LPU);
    EXPECT_EQ(s.ierr, -1);
    std::string t = out.text();
    EXPECT_TRUE(has(t, "     Illegal status code encountered for\n     DOF number   2 of node     101\n"))
        << t;
    EXPECT_TRUE(has(t, "     DOF number   3 of node     102\n")) << t;
    // slave outside the dofs, slave not suppressed, master without an equation
    SparseSetupModel c = chain(2);
    c.msc[0] = 0; // dof 1 suppressed, and master of the suppressed dof 7
    c.msc[6] = 0;
    c.constraint(99, {});
    c.constraint(2, {});
    c.constraint(7, {1});
    Listing out2;
    s = mprass_sparse_setup(c, 5000, Listing::LPU);
    t = out2.text();
    EXPECT_TRUE(has(t, "     Illegal DOF (number      99) is constrained")) << t;
    EXPECT_TRUE(has(t, "     DOF number   2 of node     101\n     is constrained but not specified (in MSC)"))
        << t;
    EXPECT_TRUE(has(t, "     DOF number   1 of node     102\n     is coupled to a specified DOF")) << t;
    // a dof count that does not match MADOF
    SparseSetupModel d = chain(2);
    d.ndof = 13;
    Listing out3;
    s = mprass_sparse_setup(d, 5000, Listing::LPU);
    EXPECT_TRUE(has(out3.text(), " *** ERROR return from QUR library routine SPSPRP\n"
                                 "     Illegal or inconsistent number of DOFs (=      12)"));
}

TEST(SparseSetup, ShortSpaceIsReportedWithTheSpaceReceived) {
    const SparseSetupModel m = chain(5);
    const Built full = mprass_sparse_setup(m, 100000, 0);
    ASSERT_EQ(full.ierr, 0);
    // the exact length returned is enough; one word less is refused at the diagonal addresses
    EXPECT_EQ(mprass_sparse_setup(m, full.nwsol, 0).ierr, 0);
    for (int nw : {full.nwsol - 1, 100, 10}) {
        Listing out;
        const Built s = mprass_sparse_setup(m, nw, Listing::LPU);
        EXPECT_EQ(s.ierr, -1) << nw;
        EXPECT_TRUE(has(out.text(), "  *** Scratch space exceeded  ****\n"
                                    "      Solver                    :          2\n"
                                    "      Available space           : " +
                                        ed::I(nw, 10)))
            << out.text();
    }
}

TEST(SparseSetup, StaleErrorIsReportedAndANewSetupClearsIt) {
    Built s = mprass_sparse_setup(chain(3), 5000, 0, -5);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.mspar(1), 66);
    int* mspar = &s.msol[10];
    mspar[0] = -1;
    struct Case {
        const char* name;
        int status;
    };
    for (const Case& k : {Case{"SPRRNM", -2}, Case{"SPRTRS", -3}, Case{"SPRSMB", -4}, Case{"SPRDG1", -66}}) {
        mspar[0] = -1;
        Listing out;
        int ierr = 0;
        const std::string name = k.name;
        std::vector<int> work(1000), diag(1000);
        double stats[4];
        int* msica = &s.msol[s.at(3) - 1];
        int* mtrees = &s.msol[s.at(4) - 1];
        int* msifa = &s.msol[s.at(5) - 1];
        if (name == "SPRRNM") SPRRNM(mspar, msica, work.data(), Listing::LPU, ierr);
        if (name == "SPRTRS")
            SPRTRS(mspar, msica, mtrees, s.meqn.data(), 18, work.data(), stats, Listing::LPU, ierr);
        if (name == "SPRSMB")
            SPRSMB(mspar, msica, mtrees, msifa, s.meqn.data(), work.data(), Listing::LPU, ierr);
        if (name == "SPRDG1") SPRDG1(mspar, mtrees, msifa, diag.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << name;
        EXPECT_EQ(mspar[0], k.status) << name;
        EXPECT_EQ(out.text(), "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : " + name +
                                  "\n     WITH ERROR FLAG :   -1\n\n"
                                  "     ERROR FROM PRECEEDING  Q U R / SPR  ROUTINE IS NOT CLEARED\n")
            << name;
    }
}

// Group order of the minimum-degree step alone, on a model whose nodes each make one group.
std::vector<int> group_order(const SparseSetupModel& m) {
    std::vector<int> mpar(25, 0), meqn(std::max(m.ndof, 1)), mspar(50), work(3 * m.ndof + 3);
    mpar[0] = m.nnod, mpar[1] = m.nel, mpar[2] = m.ndof;
    int ierr = 0;
    SPSPRP(m.madof.data(), m.mnpex.data(), m.mpmnpc.data(), m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(),
           m.msc.data(), 0, mpar.data(), mspar.data(), meqn.data(), work.data(), ierr);
    EXPECT_EQ(ierr, 0);
    std::vector<int> msica(mspar[34] + 3 * m.ndof), w2(3 * m.ndof + 3);
    SPRSAS(mpar.data(), m.mpmnpc.data(), m.mnpc.data(), m.madof.data(), m.msc.data(), m.mpmceq.data(),
           m.mmceq.data(), meqn.data(), mspar.data(), msica.data(), w2.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    SPRRNM(mspar.data(), msica.data(), nullptr, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mspar[0], 2);
    const SprMsica s(mspar.data(), msica.data());
    return std::vector<int>(s.gorder, s.gorder + s.ng);
}

TEST(SparseSetup, MinimumDegreeOrderOfHandCheckedGraphs) {
    // Orders worked by hand from the rule: the lowest degree list first; within a list the group
    // inserted last (at the start the highest-numbered); a pass eliminates every group of the list that
    // the pass has not touched; groups left with the new element only follow their pivot at once.
    struct Case {
        const char* name;
        int nodes;
        std::vector<std::vector<int>> elements;
        std::vector<int> order;
    };
    const Case cases[] = {
        // all of degree 3: 4 goes first, and 1, 2, 3 then lie in its new element only
        {"one element of four groups", 4, {{1, 2, 3, 4}}, {4, 1, 2, 3}},
        // ends first (6, then 1 in the same pass); the update inserts 5 and then 2, so 2 heads list 1
        // and the pass takes 2 and 5; then 4 (inserted after 3), and 3 last
        {"chain of six", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, {6, 1, 2, 5, 4, 3}},
        // degree 0 first: 4 (inserted after 3), then 3; then the ends 5 and 1 of the path 1-2-5, then 2
        {"isolated groups first", 5, {{1, 2}, {2, 5}, {4}}, {4, 3, 5, 1, 2}},
        // the centre has degree 4, the leaves 1: the pass takes all leaves, 5 to 2 (none touches another),
        // and the centre is left with degree 0
        {"star", 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, {5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SparseSetupModel m;
        for (int i = 0; i < c.nodes; ++i) m.node(6, 1);
        for (const auto& e : c.elements) m.element(e);
        EXPECT_EQ(group_order(m), c.order) << c.name;
    }
}

TEST(SparseSetup, MinimumDegreeFillStaysNearAnApproximateMinimumDegreeOrder) {
    // A careless degree update still gives a valid order, only a poor one: hold the fill of the
    // 5 x 5 x 39 lattice to within 10 % of what CHOLMOD's AMD ordering of the same matrix gives
    // (nnz(L) 1.56 M sorted, 2.50 M shuffled, diagonal included)
    const struct {
        Order order;
        double amd;
    } cases[] = {{Order::Sorted, 1.56e6}, {Order::Shuffled, 2.50e6}};
    for (const auto& c : cases) {
        const Built s =
            mprass_sparse_setup(SparseSetupModel::of(make_lattice(5, 5, 39, c.order, 17, false)), 3000000, 0);
        ASSERT_EQ(s.ierr, 0);
        EXPECT_LE(s.mspar(16), 1.1 * c.amd) << static_cast<int>(c.order);
    }
}

// -- brute force: symbolic elimination of the equation graph in the order of MEQN --
std::vector<std::set<int>> brute_force_structure(const SparseSetupModel& m, const std::vector<int>& meqn,
                                                 int neq) {
    std::vector<std::set<int>> adj(neq + 1);
    // the solver stores each dof group as one dense block, also a group in no element: couple the
    // equations of a node that share a status (the models here have no master dof in no element)
    for (int n = 1; n <= m.nnod; ++n)
        for (int a = m.madof[n - 1]; a < m.madof[n]; ++a)
            for (int b = a; b < m.madof[n]; ++b) {
                const int qa = meqn[a - 1], qb = meqn[b - 1];
                if (qa > 0 && qb > 0 && m.msc[a - 1] == m.msc[b - 1])
                    adj[std::min(qa, qb)].insert(std::max(qa, qb));
            }
    for (int e = 1; e <= m.nel; ++e) {
        std::vector<int> eqs;
        for (int p = m.mpmnpc[e - 1]; p < m.mpmnpc[e]; ++p) {
            const int n = m.mnpc[p - 1];
            for (int d = m.madof[n - 1]; d < m.madof[n]; ++d) {
                const int q = meqn[d - 1];
                if (q > 0) eqs.push_back(q);
                if (q < 0)
                    for (int r = m.mpmceq[-q - 1] + 1; r < m.mpmceq[-q]; ++r)
                        eqs.push_back(meqn[m.mmceq[r - 1] - 1]);
            }
        }
        for (int a : eqs)
            for (int b : eqs) adj[std::min(a, b)].insert(std::max(a, b));
    }
    // eliminate column j: its remaining rows become mutually coupled
    for (int j = 1; j <= neq; ++j) {
        std::vector<int> rows(adj[j].begin(), adj[j].end());
        for (std::size_t x = 0; x < rows.size(); ++x)
            for (std::size_t y = x; y < rows.size(); ++y)
                if (rows[x] > j) adj[rows[x]].insert(rows[y]);
    }
    return adj;
}

// Sets the model up and compares the factor structure with the brute-force elimination in its order.
void expect_brute_force_structure(const SparseSetupModel& m, const std::string& what) {
    const Built s = mprass_sparse_setup(m, 4000000, 0);
    ASSERT_EQ(s.ierr, 0) << what;
    const int neq = s.mpar[10];
    const auto adj = brute_force_structure(m, s.meqn, neq);
    std::int64_t nnz = 0;
    for (int j = 1; j <= neq; ++j) nnz += static_cast<std::int64_t>(adj[j].size());
    EXPECT_EQ(s.mspar(16), nnz) << what;
    // row-index lists: own equations first, ascending, equal to the structure of the first column
    const int ns = s.mspar(11);
    SprMtrees t(&s.msol[10], s.section(4));
    const int* rows = s.section(5);
    const int* diag = s.section(7);
    for (int J = 1; J <= ns; ++J) {
        const int f0 = t.colptr[J - 1], c = t.colptr[J] - f0;
        std::vector<int> list(rows + t.rowptr[J - 1] - 1, rows + t.rowptr[J] - 1);
        for (int i = 0; i < c; ++i) EXPECT_EQ(list[i], f0 + i) << what;
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << what;
        EXPECT_EQ(std::set<int>(list.begin(), list.end()), adj[f0]) << what << " supernode " << J;
    }
    for (int j = 2; j <= neq; ++j) EXPECT_LT(diag[j - 2], diag[j - 1]) << what;
    if (neq > 0) {
        EXPECT_EQ(diag[0], neq + 1) << what;
    }
    // equation maps: each equation's supernode holds it
    for (int j = 1; j <= neq; ++j) {
        const int J = s.msol[60 + neq + j - 1];
        EXPECT_TRUE(t.colptr[J - 1] <= j && j < t.colptr[J]) << what;
    }
}

TEST(SparseSetup, JacketSymbolicFactorMatchesBruteForce) {
    for (bool constraints : {false, true})
        for (Order order : {Order::Shuffled, Order::Sorted, Order::ShuffledInLevels})
            expect_brute_force_structure(SparseSetupModel::of(make_lattice(3, 3, 4, order, 5, constraints)),
                                         "lattice order " + std::to_string(static_cast<int>(order)) +
                                             (constraints ? " with constraints" : ""));
}

TEST(SparseSetup, IrregularGraphsSymbolicFactorMatchesBruteForce) {
    // Several components, groups in no element, one-group elements, repeated elements, nodes of one to
    // six dofs with fixed and status-2 dofs among them: a forest of trees of every shape
    std::mt19937 rng(11);
    for (int k = 0; k < 12; ++k) {
        SparseSetupModel m;
        const int nodes = 8 + 4 * k;
        for (int i = 0; i < nodes; ++i) {
            const int dofs = 1 + static_cast<int>(rng() % 6);
            m.node(dofs, 1);
            for (int d = m.ndof - dofs; d < m.ndof; ++d)
                m.msc[d] = rng() % 7 == 0 ? 0 : rng() % 9 == 0 ? 2 : 1;
        }
        const int elements = nodes + static_cast<int>(rng() % nodes);
        for (int e = 0; e < elements; ++e) {
            // nodes of a few neighbourhoods only, so that separate components remain
            const int base = static_cast<int>(rng() % nodes), size = 1 + static_cast<int>(rng() % 4);
            std::vector<int> list;
            for (int q = 0; q < size; ++q) {
                const int n = 1 + (base + static_cast<int>(rng() % 5)) % nodes;
                if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
            }
            m.element(list);
        }
        expect_brute_force_structure(m, "graph " + std::to_string(k));
    }
}

TEST(SparseSetup, FactorLengthBeyondFourBytesIsRefused) {
    // two nodes of 32768 free dofs in one element: one supernode of 65536 columns, 2147516416 entries
    SparseSetupModel m;
    m.node(32768, 1);
    m.node(32768, 1);
    m.element({1, 2});
    std::vector<int> mpar(25, 0), meqn(m.ndof), mspar(50), work(3 * m.ndof);
    mpar[0] = 2, mpar[1] = 1, mpar[2] = m.ndof;
    int ierr = 0;
    SPSPRP(m.madof.data(), m.mnpex.data(), m.mpmnpc.data(), m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(),
           m.msc.data(), 0, mpar.data(), mspar.data(), meqn.data(), work.data(), ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<int> msica(mspar[34]), mtrees(mspar[35]), w2(3 * m.ndof);
    SPRSAS(mpar.data(), m.mpmnpc.data(), m.mnpc.data(), m.madof.data(), m.msc.data(), m.mpmceq.data(),
           m.mmceq.data(), meqn.data(), mspar.data(), msica.data(), w2.data(), 0, ierr);
    ASSERT_EQ(ierr, 0);
    SPRRNM(mspar.data(), msica.data(), nullptr, 0, ierr);
    ASSERT_EQ(ierr, 0);
    Listing out;
    double stats[4];
    SPRTRS(mspar.data(), msica.data(), mtrees.data(), meqn.data(), mpar[2], nullptr, stats, Listing::LPU,
           ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(mspar[0], -3);
    EXPECT_FALSE(has(out.text(), "NOT GREAT ENOUGH")) << out.text();
    EXPECT_TRUE(
        has(out.text(), "SPRTRS\n     WITH ERROR FLAG :   -2\n\n     THE MODEL NEEDS MORE THAN 2**31-1 FACTOR ENTRIES"))
        << out.text();
}

TEST(SparseSetup, MatrixLengthBeyondFourBytesIsRefused) {
    // the tail of the set-up on control words whose factor fits but NEQ + entries does not
    std::vector<int> msol(1000, 0), mpar(25, 0);
    int* mspar = &msol[10];
    mspar[7] = 200;               // NEQ
    mspar[15] = 2147483647 - 100; // factor entries
    mspar[13] = 10, mspar[38] = 10, mspar[12] = 5;
    msol[5] = 100; // IWORK position
    int nw = 1000;
    std::int64_t need = 0, avail = 0;
    EXPECT_EQ(spr_setup_tail(msol.data(), nw, mpar.data(), 0, need, avail), 1);
    EXPECT_EQ(need, 2147483647LL + 100);
    EXPECT_EQ(avail, 2147483647LL);
    EXPECT_EQ(mpar[11], 0); // nothing stored
    EXPECT_EQ(nw, 1000);
}

} // namespace
} // namespace zerin::test
