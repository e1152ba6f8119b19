// Boundary-code changes on small models: the CHG_BOUN records and their faults, the fixing of nodes
// that no element holds and of the rotations of nodes held by beams of model words 3 to 5 alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/boundary_codes.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

const I kStart{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}; // three nodes

TEST(BoundaryChanges, RecordsOverwriteCodes) {
    const I fixed_translations{1, 1, 1, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<R> records;
        I want;
    } cases[] = {
        {"no list: every node",
         {{1, 1, 1, 0, 0, 0, 1}},
         {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}},
        {"switch 0 ignores the list",
         {{0, 0, 0, 1, 1, 1, 0, 12}},
         {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}},
        {"listed nodes",
         {{1, 1, 1, 1, 1, 1, 1, 14, 10}},
         {1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        // codes and switch within the round-off of a whole number
        {"computed whole numbers",
         {{1e-12, 1.0 - 1e-12, 0, 1, 1, 1, 1.0 + 1e-12, 12}},
         {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1}},
        {"the later record wins",
         {{1, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 12}},
         {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        Store s;
        for (const R& r : c.records) s.add("CHG_BOUN", r);
        I nboun = kStart;
        const I mnpex{10, 12, 14};
        int ierr = 0;
        Pro_ChgBou(s.view(), view_of(nboun), 3, view_of(mnpex), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(nboun, c.want);
        EXPECT_EQ(out.text(), "");
    }
}

TEST(BoundaryChanges, Faults) {
    const std::string head =
        "\n  *** ERROR IN Pro_ChgBou ***\n\n\n   Error during read of *CHG_BOUN*  input: \n";
    struct Case {
        const char* what;
        R values;
        std::string detail;
        I want; // codes after the fault
    } cases[] = {
        {"code 2",
         {1, 2, 1, 0, 0, 0, 0},
         "   Illegal Coundary Code(s)    :        1       2       1       0       0       0",
         kStart},
        {"code -1",
         {1, 1, 1, -1, 0, 0, 0},
         "   Illegal Coundary Code(s)    :        1       1       1      -1       0       0",
         kStart},
        {"too few", {1, 1, 1, 0, 0, 0}, "   Too few parameters given      :          6", kStart},
        {"switch 3", {1, 1, 1, 0, 0, 0, 3, 12}, "   Illegal Node  ID number :          3", kStart},
        {"node 0", {1, 1, 1, 0, 0, 0, 1, 0}, "   Illegal Node  ID number :          0", kStart},
        // node 12 before the unknown 13 keeps its new codes
        // a code or switch with a fraction is refused by value, before any node changes (0.6 was
        // cut to code 0 and rounded to switch 1)
        {"code 0.6",
         {0.6, 1, 1, 0, 0, 0, 0},
         "\n   Error during read of *CHG_BOUN*  record no.     1\n"
         "   Value no  1 = 6.00000000E-01 is not a whole number (an identifier, count or switch)",
         kStart},
        {"switch 0.6",
         {1, 1, 1, 0, 0, 0, 0.6, 12},
         "\n   Error during read of *CHG_BOUN*  record no.     1\n"
         "   Value no  7 = 6.00000000E-01 is not a whole number (an identifier, count or switch)",
         kStart},
        {"unknown node",
         {1, 1, 1, 1, 1, 1, 1, 12, 13, 14},
         "   Nonexisiting  Node ID number :         13",
         {0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        I nboun = kStart;
        const I mnpex{10, 12, 14};
        int ierr = 0;
        Pro_ChgBou(Store().add("CHG_BOUN", c.values).view(), view_of(nboun), 3, view_of(mnpex), Listing::LPU,
                   ierr);
        EXPECT_EQ(ierr, -1);
        // the record cursor's refusal of a value stands alone, without the routine's head
        EXPECT_EQ(out.text(), (c.detail[0] == '\n' ? c.detail : head + c.detail) + "\n");
        EXPECT_EQ(nboun, c.want);
    }
}

TEST(BoundaryChanges, FreeNodesAreFixedPrescribedCodesStay) {
    // node 1: a beam; node 2: no element, dof 3 prescribed; node 3: a type-45 element only;
    // node 4: a type-45 element and the beam
    const I mnelnp{1, 0, 1, 2}, melnp{1, 0, 0, 0, 2, 0, 2, 1}, meltyp{15, 45};
    I nboun(24, 0);
    nboun[6 + 2] = 2;
    FIXFRE(4, view_of(mnelnp), view_of(nboun), view_of(meltyp), 2, view_of(melnp));
    EXPECT_EQ(nboun, (I{0, 0, 0, 0, 0, 0, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(BoundaryChanges, RotationsOfNodesHeldByBeamsOfWordsThreeToFive) {
    struct Element {
        int type, word, passive;
    };
    struct Case {
        const char* what;
        std::vector<Element> elements;
        bool fixed;
    } cases[] = {
        {"active beams of word 3", {{15, 3, 0}, {15, 3, 0}}, true},
        {"words 4 and 5, one passive", {{15, 4, 0}, {15, 5, 1}}, false},        // A 2, B 1
        {"active word 4 and word 1", {{15, 4, 0}, {15, 1, 0}}, false},          // A 1, B 2
        {"passive word-4 beam only", {{15, 4, 1}}, false},                      // A 1, B 0
        {"all passive, none of words 3-5", {{15, 1, 1}, {18, 0, 1}}, true},     // A 0, B 0
        {"non-structural element not counted", {{15, 3, 0}, {45, 0, 0}}, true}, // A 1, B 1
        {"word 6 is not one of them", {{15, 6, 0}}, false},                     // A 0, B 1
        {"other type of word 3", {{18, 3, 0}}, false},                          // A 0, B 1
        {"no element", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int ne = static_cast<int>(c.elements.size());
        I meltyp, melmod, melpas, melnp(4, 0);
        for (int e = 0; e < ne; ++e) {
            meltyp.push_back(c.elements[e].type);
            melmod.push_back(c.elements[e].word);
            melpas.push_back(c.elements[e].passive);
            melnp[e] = e + 1;
        }
        meltyp.push_back(0), melmod.push_back(0), melpas.push_back(0);
        const I mnelnp{ne};
        I nboun{0, 2, 0, 0, 2, 0};
        Fix_NodeRot(1, view_of(mnelnp), view_of(nboun), view_of(meltyp), 4, view_of(melnp), view_of(melmod),
                    view_of(melpas));
        EXPECT_EQ(nboun, c.fixed ? (I{0, 2, 0, 1, 1, 1}) : (I{0, 2, 0, 0, 2, 0}));
    }
}

} // namespace
} // namespace zerin
