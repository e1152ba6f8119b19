// The equation numbering that the skyline set-up (PRASS, PRASSX) and the sparse set-up (SPRSEQ) share:
// the same numbers on one model, and each set-up's own codes and order of checks on faulty ones.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "solver/solver_setup.hpp"
#include "solver/sparse_numbering.hpp"

namespace zerin::test {
namespace {

struct Numbered {
    int ierr = 0;
    std::vector<int> meqn, mpar;
    std::string listing;
};

enum class SetUp { Prass, Prassx, Sprseq };

// Runs one set-up's numbering on a model (PRASSX with the identity as its new node order).
Numbered number(SetUp how, const std::vector<int>& madof, const std::vector<int>& mnpex,
                const std::vector<int>& mpmnpc, const std::vector<int>& mnpc, const std::vector<int>& msc,
                const std::vector<int>& mpmceq, const std::vector<int>& mmceq) {
    const int nnod = static_cast<int>(madof.size()) - 1, nel = static_cast<int>(mpmnpc.size()) - 1;
    const int ndof = static_cast<int>(msc.size());
    Numbered r;
    r.mpar.assign(25, 0);
    r.mpar[0] = nnod, r.mpar[1] = nel, r.mpar[2] = ndof, r.mpar[6] = static_cast<int>(mpmceq.size()) - 1;
    r.meqn.assign(ndof, 99);
    std::vector<int> msky(ndof, 0), work(std::max(nnod, 12), 0), identity(nnod);
    std::iota(identity.begin(), identity.end(), 1);
    Listing out;
    switch (how) {
    case SetUp::Prass:
        PRASS(madof.data(), mpmnpc.data(), mnpc.data(), msc.data(), mpmceq.data(), mmceq.data(), Listing::LPU,
              r.mpar.data(), work.data(), r.meqn.data(), msky.data(), r.ierr);
        break;
    case SetUp::Prassx:
        PRASSX(madof.data(), mnpex.data(), mpmnpc.data(), mnpc.data(), msc.data(), mpmceq.data(),
               mmceq.data(), identity.data(), Listing::LPU, r.mpar.data(), work.data(), r.meqn.data(),
               msky.data(), r.ierr);
        break;
    case SetUp::Sprseq:
        SPRSEQ(madof.data(), mnpex.data(), mpmceq.data(), mmceq.data(), msc.data(), Listing::LPU,
               r.mpar.data(), r.meqn.data(), r.ierr);
        break;
    }
    r.listing = out.text();
    return r;
}

// MPAR words 4-6, 8-11 and 16 (0-based 3-5, 7-10, 15): what the numbering sets.
std::vector<int> numbering_words(const std::vector<int>& mpar) {
    return {mpar[3], mpar[4], mpar[5], mpar[7], mpar[8], mpar[9], mpar[10], mpar[15]};
}

TEST(EquationNumbering, SkylineAndSparseNumberTheLatticeAlike) {
    for (const Order order : {Order::Sorted, Order::ShuffledInLevels, Order::Shuffled}) {
        SCOPED_TRACE(static_cast<int>(order));
        const FrameModel m = make_lattice(2, 2, 3, order, 5, true);
        // the rotations about z of the four top nodes are numbered after all free dofs
        std::vector<int> msc = m.msc;
        for (int k = 12; k < 16; ++k) msc[m.madof[m.sorted_to_node[k] - 1] - 1 + 5] = 2;
        const Numbered sky = number(SetUp::Prass, m.madof, m.mnpex, m.mpmnpc, m.mnpc, msc, m.mpmceq, m.mmceq);
        const Numbered spr =
            number(SetUp::Sprseq, m.madof, m.mnpex, m.mpmnpc, m.mnpc, msc, m.mpmceq, m.mmceq);
        ASSERT_EQ(sky.ierr, 0) << sky.listing;
        ASSERT_EQ(spr.ierr, 0) << spr.listing;
        EXPECT_EQ(sky.meqn, spr.meqn);
        EXPECT_EQ(numbering_words(sky.mpar), numbering_words(spr.mpar));
        // by hand: 16 nodes of 6 dofs; the base (24 dofs) fixed but for 5 dofs of the settling node;
        // 3 top x translations depend on the first top node's; 4 status-2 rotations; 4 equations,
        // 1 without masters; MMCEQ holds 1 + 3 * 2 entries
        EXPECT_EQ(numbering_words(sky.mpar), (std::vector<int>{70, 4, 22, 18, 1, 3, 74, 7}));
        // status-1 dofs 1..70 and status-2 dofs 71..74, each in dof order; dependent dofs -c
        int e1 = 0, e2 = 70;
        for (int d = 1; d <= m.ndof; ++d) {
            const int want = msc[d - 1] == 1 ? ++e1 : msc[d - 1] == 2 ? ++e2 : 0;
            if (want > 0) {
                EXPECT_EQ(sky.meqn[d - 1], want) << "dof " << d;
            }
        }
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(sky.meqn[m.mmceq[m.mpmceq[c - 1] - 1] - 1], -c);
    }
}

// Faulty constraint equations on two nodes of six dofs (external numbers 101 and 102), dofs 1 and
// 7 suppressed: each set-up keeps its own codes, words and order of checks.
struct FaultCase {
    const char* name;
    std::vector<int> mpmceq, mmceq;
    int prass_ierr;
    const char* prass_text;
    int prassx_ierr;
    const char* prassx_text;
    int sprseq_ierr;
    const char* sprseq_text;
};

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

std::vector<int> with(std::vector<int> head, const std::vector<int>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(EquationNumbering, EachSetUpKeepsItsCodesAndOrderOfChecks) {
    const FaultCase cases[] = {
        // a dependent dof outside the dofs with 21 masters: PRASS looks at the master count first
        {"outside with too many masters",
         {1, 23},
         with({99}, with(range(2, 6), range(8, 23))),
         -1,
         "D o f  no.      99 is coupled to too many (=  21 master  d o f s",
         -1,
         "Nonexisting  d o f (no.      99) is constrained",
         -1,
         "Illegal DOF (number      99) is constrained"},
        // two suppressed masters: one fault of the equation (skyline), one per master (sparse)
        {"two suppressed masters",
         {1, 4},
         {2, 1, 7},
         -1,
         "D o f  no.       2 is coupled to a specified  d o f",
         -1,
         "D o f  no.  2 of node     101 is coupled to a specified  d o f",
         -2,
         "     DOF number   2 of node     101\n     is coupled to a specified DOF\n"},
        // a master outside the dofs and a suppressed one: skyline names the list, sparse both
        {"master outside and suppressed",
         {1, 4},
         {2, 40, 7},
         -1,
         "Control matrix  MPMCEQ  in error",
         -1,
         "Control matrix MPMCEQ appears to be in error",
         -2,
         "is coupled to a specified DOF"},
        // a negative master count: sparse names the list at once, skyline the free dependent dof
        {"negative master count",
         {3, 1},
         {9, 9, 3},
         -1,
         "D o f  no.       3 is constrained but not specified (in MSC)",
         -1,
         "D o f  no.  3 of node     101 is constrained,",
         -1,
         "Control matrix MPMCEQ is in error (corrupt?)"},
    };
    std::vector<int> madof = {1, 7, 13}, mnpex = {101, 102}, mpmnpc = {1, 3}, mnpc = {1, 2};
    std::vector<int> msc(12, 1);
    msc[0] = msc[6] = 0;
    msc[1] = 0; // the dependent dof of the equations
    for (const FaultCase& k : cases) {
        SCOPED_TRACE(k.name);
        const Numbered a = number(SetUp::Prass, madof, mnpex, mpmnpc, mnpc, msc, k.mpmceq, k.mmceq);
        const Numbered b = number(SetUp::Prassx, madof, mnpex, mpmnpc, mnpc, msc, k.mpmceq, k.mmceq);
        const Numbered c = number(SetUp::Sprseq, madof, mnpex, mpmnpc, mnpc, msc, k.mpmceq, k.mmceq);
        EXPECT_EQ(a.ierr, k.prass_ierr);
        EXPECT_NE(a.listing.find(k.prass_text), std::string::npos) << a.listing;
        EXPECT_EQ(b.ierr, k.prassx_ierr);
        EXPECT_NE(b.listing.find(k.prassx_text), std::string::npos) << b.listing;
        EXPECT_EQ(c.ierr, k.sprseq_ierr);
        EXPECT_NE(c.listing.find(k.sprseq_text), std::string::npos) << c.listing;
    }
}

} // namespace
} // namespace zerin::test
