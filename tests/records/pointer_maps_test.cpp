// Pointer maps of the element data, history lengths and integration-point items, checked against
// lengths worked out by hand from the node counts, element types and integration words.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../support/vector_views.hpp"
#include "common/text_utils.hpp"
#include "elements/framework/history_sizes.hpp"
#include "records/pointer_maps.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using I = std::vector<std::int32_t>;

const ModelPhaseServices kPointerMapsServices{.EHSIZE = EHSIZE, .EHSECT = EHSECT, .EHIPSZ = EHIPSZ};

TEST(PointerMaps, VectorAndMatrixMapsFollowTheNodeCounts) {
    const I mpmnpc = {1, 3, 7, 7, 10}; // a beam (2 nodes), a shell (4), an element without nodes, 3 nodes
    I mpevec(5, -9), mpesel(5, -9), melnod(4, -9);
    int ierr = 0;
    MKMPEV(view_of(mpmnpc), 4, view_of(mpevec), 6, 0, ierr);
    MKMPES(view_of(mpmnpc), 4, view_of(mpesel), 6, 0, ierr);
    MKMNOD(view_of(mpmnpc), 4, view_of(melnod));
    EXPECT_EQ(mpevec, (I{1, 13, 37, 37, 55}));      // 12, 24, 0, 18
    EXPECT_EQ(mpesel, (I{1, 145, 721, 721, 1045})); // 144, 576, 0, 324
    EXPECT_EQ(melnod, (I{2, 4, 0, 3}));
    EXPECT_EQ(largest_item(view_of(mpesel), 4), 576);
    EXPECT_EQ(ierr, 0);

    I empty = {-9, -9};
    MKMPEV(view_of(mpmnpc), 0, view_of(empty), 6, 0, ierr);
    EXPECT_EQ(empty, (I{1, -9})); // no elements: the end entry alone
    EXPECT_EQ(largest_item(view_of(empty), 0), 0);
}

// One element: its type, model word, material type, section type and integration words.
struct HistoryCase {
    int type, word, mattyp, sectyp;
    I melint;
    int length;
};

class HistoryLength : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryLength, ByTypeAndModelWord) {
    const HistoryCase& c = GetParam();
    const I meltyp = {c.type}, melmat = {1}, melgeo = {1}, mgetyp = {c.sectyp}, melmod = {c.word},
            matyp = {c.mattyp};
    I mpelhi = {-9, -9};
    int ierr = 0;
    Listing out;
    MKMPEH(1, view_of(mpelhi), view_of(meltyp), view_of(melmat), view_of(melgeo), view_of(mgetyp),
           view_of(c.melint), view_of(melmod), view_of(matyp), Ref1<const double>(), 0, kPointerMapsServices,
           Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mpelhi, (I{1, 1 + c.length}));
    EXPECT_TRUE(out.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryLength,
    ::testing::Values(
        // integrated beams: 52 + 34 nS + nP (2 a nS + 3)
        HistoryCase{15, 1, 1, 1, {-3, 8, 0}, 1138}, // tube, nP 8: 52 + 102 + 8 x 123
        HistoryCase{15, 1, 1, 1, {0, 0, 0}, 1138},  // defaults: nS 3, tube nP 8
        HistoryCase{15, 1, 10, 2, {4, 0, 0}, 359},  // I-section nP 3 + 2 x 3, a 2: 52 + 136 + 9 x 19
        HistoryCase{15, 1, 12, 3, {3, 2, 4}, 334},  // box nP 2 x (2 + 4), a 2: 52 + 102 + 12 x 15
        HistoryCase{15, 1, 1, 4, {3, 0, 0}, 769},   // section type 4: nP 5
        HistoryCase{15, 1, 1, 9, {3, 0, 0}, 11224}, // section type 9: nP 3 x 30
        HistoryCase{15, 3, 1, 7, {5, 0, 0}, 425},   // model word 3: nP 1, any section: 52 + 170 + 203
        HistoryCase{15, 2, 5, 7, {3, 0, 0}, 100},   // model word 2: fixed, whatever the material
        HistoryCase{15, 0, 5, 7, {3, 0, 0}, 0}, HistoryCase{15, -1, 1, 1, {3, 0, 0}, 0},
        // springs made from beams and nonlinear springs
        HistoryCase{491, 2, 3, 0, {0, 0, 0}, 80}, HistoryCase{48, 2, 3, 0, {0, 0, 0}, 80},
        HistoryCase{49, 2, 3, 0, {0, 0, 0}, 80}, HistoryCase{491, 0, 3, 0, {0, 0, 0}, 24},
        HistoryCase{49, 1, 3, 0, {0, 0, 0}, 24},
        // plates and shells
        HistoryCase{9, 0, 1, 0, {0, 0, 0}, 5}, HistoryCase{16, 7, 1, 0, {0, 0, 0}, 145},
        HistoryCase{24, 0, 5, 0, {0, 0, 0}, 48}, HistoryCase{24, 1, 1, 0, {0, 0, 0}, 850},
        HistoryCase{24, 1, 10, 0, {0, 0, 0}, 850}, HistoryCase{25, 0, 5, 0, {0, 0, 0}, 166},
        HistoryCase{25, 1, 10, 0, {0, 0, 0}, 544}, HistoryCase{25, 2, 5, 0, {0, 0, 0}, 1367},
        HistoryCase{25, 3, 5, 0, {0, 0, 0}, 191},
        // line spring, spudcan-type spring, and types without a history
        HistoryCase{241, 3, 1, 0, {0, 0, 0}, 154}, HistoryCase{494, 4, 15, 0, {0, 0, 0}, 60},
        HistoryCase{18, 1, 1, 0, {0, 0, 0}, 0}, HistoryCase{181, 2, 9, 0, {0, 0, 0}, 0},
        HistoryCase{70, 1, 1, 0, {0, 0, 0}, 0}, HistoryCase{20, 1, 1, 0, {0, 0, 0}, 0}));

// A segmented section (type 9) sizes its beams' histories by its own segments (the count packed in its
// first dimension word), the points per segment of integration word 2 on each, whatever integration
// word 3 says: the fibre beam lays out exactly those points. 6 points of 3 or 5 segments, 2 points per
// segment, 3 stations, material type 1: 52 + 34 x 3 + (2 x nseg) x (2 x 20 x 3 + 3).
TEST(HistoryLength, SegmentedSectionCountsItsOwnSegments) {
    for (const auto& [nseg, word3, length] :
         {std::tuple{3, 4, 892}, std::tuple{5, 4, 1384}, std::tuple{5, 0, 1384}, std::tuple{1, 30, 400}}) {
        SCOPED_TRACE("segments " + std::to_string(nseg) + ", word 3 " + std::to_string(word3));
        const I meltyp = {15}, melmat = {1}, melgeo = {2}, mgetyp = {1, 9}, melmod = {1}, matyp = {1},
                melint = {-3, 2, word3};
        constexpr int kMxgepr = 4;
        std::vector<double> tcrgeo(2 * kMxgepr, 0.0);
        double npt = 6.0, segments = nseg;
        PK2REA(tcrgeo[kMxgepr], npt, segments, 1);
        I mpelhi = {-9, -9};
        int ierr = 0;
        Listing out;
        MKMPEH(1, view_of(mpelhi), view_of(meltyp), view_of(melmat), view_of(melgeo), view_of(mgetyp),
               view_of(melint), view_of(melmod), view_of(matyp), view_of(tcrgeo), kMxgepr,
               kPointerMapsServices, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(mpelhi, (I{1, 1 + length}));
    }
}

// An element with no history form ends the map at the element before it: a beam of material type 5,
// a beam of section type 5, a triangular shell of an unknown section form, and shells of material type 5
// (which would otherwise give a negative length, so that the map would run backwards and the histories
// overlap).
TEST(MkmpehErrors, NoHistoryFormStopsTheMap) {
    struct Bad {
        int type, word, mattyp, sectyp;
    };
    // material type 0 and section type 0 stand for an element without a material or a section
    for (const Bad b : {Bad{15, 1, 5, 1}, Bad{15, 1, 1, 5}, Bad{24, 1, 5, 0}, Bad{25, 1, 5, 0},
                        Bad{15, 3, 0, 1}, Bad{15, 1, 1, 0}, Bad{25, 4, 1, 0}}) {
        SCOPED_TRACE(std::to_string(b.type) + " material type " + std::to_string(b.mattyp));
        const I meltyp = {15, b.type, 15}, melmat = {1, b.mattyp == 0 ? 0 : 2, 1},
                melgeo = {1, b.sectyp == 0 ? 0 : 2, 1}, mgetyp = {1, b.sectyp}, melmod = {2, b.word, 2},
                matyp = {1, b.mattyp}, melint(9, 0);
        I mpelhi(4, -9);
        int ierr = 0;
        Listing out;
        MKMPEH(3, view_of(mpelhi), view_of(meltyp), view_of(melmat), view_of(melgeo), view_of(mgetyp),
               view_of(melint), view_of(melmod), view_of(matyp), Ref1<const double>(), 0,
               kPointerMapsServices, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(mpelhi, (I{1, 101, -9, -9}));
        EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN MKMPEH ***"}));
    }
}

TEST(PointerMaps, StrainMapGivesBeamsTwelveWords) {
    const I meltyp = {15, 24, 18, 15}, melmod(4, 0);
    I mpstra(5, -9);
    int ierr = 0;
    MkMpStra(4, view_of(mpstra), view_of(meltyp), view_of(melmod), 0, ierr);
    EXPECT_EQ(mpstra, (I{1, 13, 14, 15, 27}));
}

TEST(PointerMaps, IntegrationPointItemsAndResultRecords) {
    // beam word 1 (3 stations, 8 points), beam word 3 (7 stations, 16 points ignored), beam word 2,
    // quadrilateral shell, triangular shell, spring
    const I meltyp = {15, 15, 15, 24, 25, 18}, melmod = {1, 3, 2, 1, 2, 1};
    const I melint = {-3, 8, 0, 7, -16, 0, 3, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    I mpmippar(7, -9), mptipres(7, -9);
    int ierr = 0;
    MkMpIpPar(6, view_of(mpmippar), view_of(meltyp), view_of(melmod), view_of(melint), view_of(mptipres),
              Ref1<std::int32_t>(), 1, 0, ierr);
    EXPECT_EQ(mpmippar, (I{1, 6, 15, 15, 17, 19, 19}));  // 3 + 2, 7 + 2, 0, 2, 2, 0
    EXPECT_EQ(mptipres, (I{1, 25, 32, 32, 36, 39, 39})); // 8 x 3, 7, 0, 4, 3, 0
    I mippar(18, -9);
    MkMpIpPar(6, view_of(mpmippar), view_of(meltyp), view_of(melmod), view_of(melint), view_of(mptipres),
              view_of(mippar), 2, 0, ierr);
    EXPECT_EQ(mippar, (I{8, 3, 0, 500, 1000, 1, 7, 0, 166, 333, 500, 666, 833, 1000, 0, 0, 0, 0}));
    EXPECT_EQ(ierr, 0);
}

TEST(PointerMaps, DefaultModelWordsOfShellsAndLineSprings) {
    struct Case {
        int type, nodes, word, expected;
    };
    const Case cases[] = {{25, 6, 0, 2},  {24, 6, 0, 1},  {25, 3, 0, 1}, {24, 4, 0, 1}, {25, 6, 4, 4},
                          {241, 2, 0, 3}, {241, 2, 5, 3}, {15, 2, 0, 0}, {15, 2, 2, 2}};
    I meltyp, mpmnpc = {1}, melmod;
    for (const Case& c : cases) {
        meltyp.push_back(c.type);
        mpmnpc.push_back(mpmnpc.back() + c.nodes);
        melmod.push_back(c.word);
    }
    shell_model_words(static_cast<int>(meltyp.size()), view_of(meltyp), view_of(mpmnpc), view_of(melmod));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(melmod[i], cases[i].expected) << i;
}

} // namespace
} // namespace zerin
