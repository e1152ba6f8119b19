// Section records: one beam's record and mesh densities for the wave-pressure and impact surfaces,
// and the records of all elements of a model with their node coordinates.
#include "surfmesh/section_records.hpp"

#include <cmath>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Also the stride of the geometry table: cross-section n starts at geo[(n - 1) * kGeo].
constexpr int kGeo = 20; // reals per geometry record

// Cross-sections 1.. with their geometry types and records G1 .. G20 (unset values 0).
struct Sections {
    std::vector<std::int32_t> types;
    std::vector<double> geo;
    // Returns the number of the new cross-section, counted from 1, which is what the element
    // tables refer to. The list is taken by value, so the caller's vector keeps its length.
    int add(int type, std::vector<double> g) {
        types.push_back(type);
        // Padding or cutting to exactly kGeo reals keeps the stride; one shorter record would
        // shift each later cross-section.
        g.resize(kGeo, 0.0);
        geo.insert(geo.end(), g.begin(), g.end());
        return static_cast<int>(types.size());
    }
};

// SI_get_CroPar for one element of type ETYPE on cross-section G; densities start at -7.
struct One {
    // Two words longer than the length given to the routine and filled with 99.0, so a write past
    // the end shows.
    std::vector<double> rec;
    std::vector<std::int32_t> dens = {-7, -7, -7, -7, -7};
    int ierr = 0;
    One(const Sections& s, int etype, int g, int nclear = 25) : rec(nclear + 2, 99.0) {
        // The element under test is the second of two, so its message names element 2. Element 1
        // has type 3 and no cross-section.
        const std::int32_t t[2] = {3, etype}, gg[2] = {0, g};
        SI_get_CroPar(2, kGeo, nclear, t, gg, s.types.data(), dens.data(), s.geo.data(), rec.data(), 17,
                      ierr);
    }
    std::vector<double> words(int n) const { return {rec.begin(), rec.begin() + n}; }
};

// ZETOMO over a model of the element types TYPES on cross-sections GEOS, records of NCROPA words.
struct All {
    std::vector<double> rec, coord;
    int ierr = 0;
    // Runs ZETOMO at once; tests then read the members. Both outputs have one spare word of 99.0
    // behind them as a guard.
    All(const Sections& s, std::vector<std::int32_t> types, std::vector<std::int32_t> geos, int ncropa,
        const std::vector<double>& nodes = {}, int mode = 0)
        : rec(types.size() * ncropa + 1, 99.0), coord(nodes.size() / 3 + 1, 99.0) {
        // Nine reals per node go in and three come out: 18 reals are 2 nodes and 6 coordinates,
        // plus the guard.
        const int nnp = static_cast<int>(nodes.size() / 9);
        ZETOMO(static_cast<int>(types.size()), 0, kGeo, ncropa, types.data(), geos.data(), s.types.data(),
               s.geo.data(), rec.data(), nnp, mode, nodes.data(), coord.data(), 17, ierr);
        n_ = ncropa;
    }
    // First n words of element e, counted from 1. With 25 words per record, element 3 starts at
    // rec[50]; an n above the record length would run into the next element.
    std::vector<double> words(int e, int n) const {
        return {rec.begin() + (e - 1) * n_, rec.begin() + (e - 1) * n_ + n};
    }
    int n_;
};

TEST(SectionRecord, Tube) {
    Sections s;
    const int plain = s.add(1, {0, 2.0, 0.05, 0, 0, 0});
    // A G6 of 1.0e-6 counts as not given: word 3 then repeats the radius from G2, just as for
    // zero.
    const int tiny = s.add(1, {0, 2.0, 0.05, 0, 0, 1.0e-6});
    const int taper = s.add(1, {0, 2.0, 0.05, 0, 0, 1.5});
    for (int g : {plain, tiny}) {
        One o(s, 15, g);
        EXPECT_EQ(o.ierr, 0);
        EXPECT_EQ(o.words(5), (std::vector<double>{1.0, 1.0, 1.0, 0.05, 0.0}));
        // words 1 and 2 written, 3 and 4 as the caller had them
        EXPECT_EQ(o.dens, (std::vector<std::int32_t>{4, 8, -7, -7, -7}));
        // The last of the 25 words held 99.0 before the call, so the routine clears the whole
        // length itself.
        EXPECT_EQ(o.rec[24], 0.0);
        EXPECT_EQ(o.rec[25], 99.0); // nothing beyond the cleared length
    }
    // Word 3 is half of G6, 1.5 / 2 = 0.75, while word 2 stays half of G2.
    EXPECT_EQ(One(s, 15, taper).words(4), (std::vector<double>{1.0, 1.0, 0.75, 0.05}));
}

TEST(SectionRecord, ProfilesBoxesAndAngles) {
    Sections s;
    std::vector<double> g(12);
    // With G_i = i each expected word after the kind names its source: a 12 in word 7 of the
    // I-profile was read from G12.
    for (int i = 0; i < 12; ++i) g[i] = i + 1.0; // G_i = i
    const int ip = s.add(2, g), bx = s.add(3, g), an = s.add(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // The records added above hold their own copies, so g can be reused. One vector serves both
    // shapes, as neither expected record uses the other's ratio. Below the threshold word 7
    // becomes 1.
    g[11] = 0.0009, g[9] = 0.0009; // untapered I-profile (G12) and box (G10)
    const int ip0 = s.add(2, g), bx0 = s.add(3, g);
    struct Case {
        int g;
        std::vector<double> words;
        std::vector<std::int32_t> dens;
    } cases[] = {
        {ip, {2, 5, 3, 1, 5, 3, 12, 2, 4, 6}, {4, 4, 4, 4, -7}},
        {ip0, {2, 5, 3, 1, 5, 3, 1, 2, 4, 6}, {4, 4, 4, 4, -7}},
        {bx, {3, 5, 5, 1, 5, 5, 10, 2, 4, 3}, {4, 4, 4, 4, -7}},
        {bx0, {3, 5, 5, 1, 5, 5, 1, 2, 4, 3}, {4, 4, 4, 4, -7}},
        {an, {6, 3, 5, 3, 5, 7, 9, 10, 13, 11}, {4, 4, 4, -7, -7}},
    };
    for (const Case& c : cases) {
        One o(s, 15, c.g);
        EXPECT_EQ(o.ierr, 0);
        EXPECT_EQ(o.words(10), c.words) << c.g;
        EXPECT_EQ(o.dens, c.dens) << c.g;
    }
}

TEST(SectionRecord, GeneralSectionByItsSubType) {
    Sections s;
    std::vector<double> tube(kGeo, 0.0), ipr(kGeo, 0.0), given(kGeo, 0.0);
    // The last real, G20, picks the sub type: 1 a tube, 2 an I-profile, 0 an area given directly
    // in G1.
    tube[1] = 2.0, tube[2] = 0.05, tube[kGeo - 1] = 1.0;
    // I-profile 1 high, web 0.1, flanges 0.5 x 0.1: area 0.8 * 0.1 + 2 * 0.05 = 0.18
    ipr[0] = 1.0, ipr[1] = 0.1, ipr[2] = 0.5, ipr[3] = 0.1, ipr[4] = 0.5, ipr[5] = 0.1, ipr[kGeo - 1] = 2.0;
    given[0] = 0.5, given[kGeo - 1] = 0.0;
    const int gt = s.add(4, tube), gi = s.add(4, ipr), gg = s.add(4, given);
    One t(s, 15, gt);
    EXPECT_EQ(t.words(4), (std::vector<double>{1.0, 1.0, 1.0, 0.05}));
    EXPECT_EQ(t.dens[1], 8);
    // an equivalent tube of the same area: r = sqrt(A / 3.14 in single precision), wall r/10
    const double pi_sp = static_cast<double>(3.14f);
    // For the given area 0.5 the radius is about 0.399 and the wall about 0.0399.
    for (auto [g, A] : {std::pair{gi, 0.18}, std::pair{gg, 0.5}}) {
        One o(s, 15, g);
        EXPECT_EQ(o.ierr, 0);
        const double r = std::sqrt(A / pi_sp);
        EXPECT_NEAR(o.rec[1], r, 1e-14);
        EXPECT_NEAR(o.rec[2], r, 1e-14);
        EXPECT_NEAR(o.rec[3], r / 10.0, 1e-15);
        EXPECT_EQ(o.dens, (std::vector<std::int32_t>{4, 4, -7, -7, -7}));
    }
}

TEST(SectionRecord, FailingSectionRoutine) {
    // an I-profile without a web: the section routine refuses it
    Sections s;
    std::vector<double> bad(kGeo, 0.0);
    bad[0] = 1.0, bad[kGeo - 1] = 2.0;
    const int g = s.add(4, bad);
    {
        Listing lis;
        One o(s, 15, g);
        EXPECT_EQ(o.ierr, -1);
        // The beam kind is already in word 1 when the section routine fails, and it stays there.
        EXPECT_EQ(o.rec[0], 15.0);
        EXPECT_TRUE(lis.has("  *** ERROR IN GEO2CR ***"));
        EXPECT_EQ(lis.lines().back(), "*** ERROR IN SI_get_CroPar ***");
    }
    Listing lis;
    // The same failure through ZETOMO: the error is passed up and its own line ends the listing.
    All a(s, {15, 15}, {g, g}, 25);
    EXPECT_EQ(a.ierr, -1);
    EXPECT_EQ(lis.lines().back(), " ***  ERROR IN ZETOMO      **");
}

TEST(SectionRecord, ElementTypes) {
    Sections s;
    const int g = s.add(1, {0, 2.0, 0.05});
    const int other = s.add(7, {1, 2, 3});
    for (int beam : {15, 1015, 492})
        EXPECT_EQ(One(s, beam, g).words(2), (std::vector<double>{1.0, 1.0})) << beam;
    // a cross-section type without a rule stays a beam kind (15)
    One o(s, 15, other);
    EXPECT_EQ(o.ierr, 0);
    EXPECT_EQ(o.words(3), (std::vector<double>{15.0, 0.0, 0.0}));
    EXPECT_EQ(o.dens[0], -7);
    // no beam: the kind of its type, the message, the counter down
    struct Case {
        int type;
        double kind;
    } cases[] = {{491, 10.0}, {24, 20.0}, {1009, 20.0}, {25, 25.0}, {181, 181.0}};
    for (const Case& c : cases) {
        Listing lis;
        // Even with a valid tube as cross-section the type decides: word 1 still gets a kind, word
        // 2 stays 0 and the call fails.
        One n(s, c.type, g);
        EXPECT_EQ(n.ierr, -1);
        EXPECT_EQ(n.words(2), (std::vector<double>{c.kind, 0.0}));
        EXPECT_EQ(lis.lines(), std::vector<std::string>{"*** ERROR IN SI_get_CroPar ***"});
    }
}

TEST(SectionRecord, ArbitrarySectionMustFitTheRecord) {
    Sections s;
    std::vector<double> g(kGeo);
    for (int i = 0; i < kGeo; ++i) g[i] = 0.5 * (i + 1);
    const int arb = s.add(9, g);
    {
        // 4 + 20 words fit in 25
        One o(s, 15, arb);
        EXPECT_EQ(o.ierr, 0);
        EXPECT_EQ(o.rec[0], 4.0);
        // G1 .. G20 land in words 5 to 24; the last one, 10.0, is at rec[23].
        for (int i = 1; i <= kGeo; ++i) EXPECT_EQ(o.rec[3 + i], 0.5 * i);
    }
    Listing lis;
    // One word short of the 24 needed, so rec[23] is the first guard word.
    One o(s, 15, arb, 23);
    EXPECT_EQ(o.ierr, -1);
    EXPECT_EQ(o.rec[23], 99.0); // nothing written past the record
    EXPECT_EQ(lis.lines().back(), "*** ERROR IN SI_get_CroPar ***");
    EXPECT_TRUE(lis.has(" Section record too short for element       2:    23 words, needed    24"));
}

TEST(SectionRecords, NodeCoordinatesByMode) {
    Sections s;
    std::vector<double> nodes(18);
    for (int i = 0; i < 18; ++i) nodes[i] = i + 1.0;
    All a(s, {}, {}, 25, nodes, 1);
    // Mode 1 picks reals 8, 3 and 4 of each node's nine. Node 2 holds 10 to 18 and so gives 17, 12
    // and 13; the 99 is the guard.
    EXPECT_EQ(std::vector<double>(a.coord.begin(), a.coord.begin() + 7),
              (std::vector<double>{8, 3, 4, 17, 12, 13, 99}));
    All b(s, {}, {}, 25, nodes, 0);
    EXPECT_EQ(std::vector<double>(b.coord.begin(), b.coord.begin() + 6),
              (std::vector<double>{1, 2, 3, 10, 11, 12}));
}

TEST(SectionRecords, EveryElementType) {
    Sections s;
    const int tube = s.add(1, {0, 2.0, 0.05, 0, 0, 0, 90, 0.5, 0, 4});
    const int shell = s.add(10, {0.1, 1.0});
    const int stiff = s.add(10, {0.1, 1.5, 3.0});
    const int sph = s.add(1, {1.0, 3.0});
    const int sph2 = s.add(1, {2.0, 3.0});
    const int pont = s.add(1, {4.0, 7.0});
    const int ice = s.add(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const int wing = s.add(6, {5, 6});
    const int bar = s.add(13, {1, 2, 3, 4});
    const int comp = s.add(14, {8, 9});
    const int odd = s.add(7, {1});
    // Elements 8 to 11 have cross-section 0, so their kind comes from the element type alone.
    All a(s, {15, 9, 9, 101, 101, 104, 301, 491, 25, 28, 181, 15, 15, 15, 15},
          {tube, shell, stiff, sph, sph2, pont, ice, 0, 0, 0, 0, wing, bar, comp, odd}, 25);
    // Unlike SI_get_CroPar, which refuses types 491, 25 and 181, the model routine accepts them
    // without an error.
    EXPECT_EQ(a.ierr, 0);
    EXPECT_EQ(a.words(1, 4), (std::vector<double>{1.0, 1.0, 1.0, 0.05}));
    // the zone-mesh words of the tube
    EXPECT_EQ(a.words(1, 20)[16], 90.0);
    EXPECT_EQ(a.words(1, 20)[17], 0.5);
    EXPECT_EQ(a.words(1, 20)[19], 4.0);
    EXPECT_EQ(a.words(2, 2), (std::vector<double>{20.0, 0.0})); // G2 = 1.0 exactly stays a membrane
    EXPECT_EQ(a.words(3, 7), (std::vector<double>{21.0, 0, 0, 0, 0.1, 1.5, 3.0}));
    EXPECT_EQ(a.words(4, 3), (std::vector<double>{11.0, 1.5, 0.0}));
    // Type 101 gives a sphere for G1 = 1 but an empty record for G1 = 2, still without an error.
    EXPECT_EQ(a.words(5, 3), (std::vector<double>{0.0, 0.0, 0.0})); // not a sphere: empty
    EXPECT_EQ(a.words(6, 2), (std::vector<double>{12.0, 7.0}));
    // G1 .. G10 follow the kind directly; G11 is set to 11 in the section but word 12 stays 0.
    EXPECT_EQ(a.words(7, 12), (std::vector<double>{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    EXPECT_EQ(a.words(8, 1)[0], 10.0);
    EXPECT_EQ(a.words(9, 1)[0], 25.0);
    EXPECT_EQ(a.words(10, 1)[0], 28.0);
    EXPECT_EQ(a.words(11, 1)[0], 181.0);
    EXPECT_EQ(a.words(12, 4), (std::vector<double>{9.0, 5.0, 6.0, 0.0}));
    // The reals start at word 5 and stop after G3: G4 = 4 is not copied.
    EXPECT_EQ(a.words(13, 8), (std::vector<double>{13.0, 0, 0, 0, 1, 2, 3, 0}));
    EXPECT_EQ(a.words(14, 7), (std::vector<double>{14.0, 0, 0, 0, 8, 9, 0}));
    EXPECT_EQ(a.words(15, 2), (std::vector<double>{15.0, 0.0}));
}

TEST(SectionRecords, ShortRecords) {
    Sections s;
    const int tube = s.add(1, {0, 2.0, 0.05, 0, 0, 0, 90, 0.5, 0, 4});
    const int stiff = s.add(10, {0.1, 1.5});
    // 19 words: no zone-mesh words; 20: all four
    All a(s, {15}, {tube}, 19);
    EXPECT_EQ(a.rec[19], 99.0);
    // Words 17 to 19 would fit, but the four zone-mesh words are written together or not at all.
    EXPECT_EQ(a.words(1, 19)[16], 0.0);
    All b(s, {15}, {tube}, 20);
    EXPECT_EQ(b.words(1, 20)[19], 4.0);
    // a stiffened panel needs 4 + 20 words: the loop stops there, later records stay cleared
    Listing lis;
    All c(s, {15, 9, 15}, {tube, stiff, tube}, 20);
    EXPECT_EQ(c.ierr, -1);
    EXPECT_EQ(c.words(1, 1)[0], 1.0);
    // The refused element does not even keep its kind. Record 3 holds zeros instead of 99.0
    // although the loop did not reach it, so the clearing comes before the loop.
    EXPECT_EQ(c.words(2, 20), std::vector<double>(20, 0.0));
    EXPECT_EQ(c.words(3, 20), std::vector<double>(20, 0.0));
    EXPECT_EQ(c.rec[60], 99.0);
    EXPECT_EQ(lis.lines().back(), " ***  ERROR IN ZETOMO      **");
}

} // namespace
} // namespace zerin
