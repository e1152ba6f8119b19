// SESAM structure readers: a portal frame read through the counting pass, the catalogue and REDSES
// into the model arrays, checked against hand values; the record readers one by one with their
// messages, and the mended faults (short records, overruns, lost beam-load words).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/vector_views.hpp"
#include "model/combined_loads.hpp"
#include "model/general_matrix.hpp"
#include "model/load_combinations.hpp"
#include "model/mass_records.hpp"
#include "model/sesam_structure.hpp"
#include "model/spring_rows.hpp"
#include "model/zef_nodes_materials.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "sesam_test_util.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using testing::view_of;

using Store = testing::RecordStoreBuilder;
using sesamtest::Work;
using I = std::vector<std::int32_t>;
using D = std::vector<double>;

// The load tables of CMBLOA: node loads C, element loads E (line) and S (surface), gravity G, types T.
LoadCaseSlices slices(D& C, D& E, D& S, D& G, I& T) {
    return {.CLO = C.data(), .DLO = E.data(), .SLO = S.data(), .GLO = G.data(), .MLOTYP = T.data()};
}

const std::string kFrame = std::string(ZERIN_TEST_DATA) + "/sesam/frame.txt";

// The listing (17) and the screen (18) written to files for one test.
using Units = testing::ListingAndScreen;

// The frame of the fixture file, read by REDSES on a booked work space.
struct SesamReadersFrame {
    Units u;
    Work w;
    Store s;
    int ierr = 0, nmass = 0;
    explicit SesamReadersFrame(const std::vector<std::pair<std::string, D>>& more = {}) {
        s.load(kFrame);
        for (const auto& [kw, v] : more) s.add(kw, v);
    }
    int read() {
        if (w.prepare(s) != 0) return w.ierr;
        REDSES(w.IW(), w.RW(), s.view(), 0, 0, 0, nmass, 17, ierr);
        return ierr;
    }
    double nodal(int lc, int node, int dof) {
        const int nnploa = w.named("NNPLOA");
        return w.ra("CLOADI")[6LL * nnploa * lc + 6 * (node - 1) + dof - 1];
    }
};

TEST(SesamFrame, ArraysMatchTheHandValues) {
    SesamReadersFrame f;
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    ASSERT_EQ(SIZCTL.NNP, 4);
    ASSERT_EQ(SIZCTL.NEL, 4);
    const D xyz = {0, 0, 0, 0, 0, 10, 10, 0, 10, 10, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.w.ra("TCOORD")[i], xyz[i]) << i;
    const I mnpc = {1, 2, 2, 3, 3, 4, 4}, mp = {1, 3, 5, 7, 8};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.w.ia("MNPC")[i], mnpc[i]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.w.ia("MPMNPC")[i], mp[i]) << i;
    const I mnpex = {101, 102, 103, 104};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.w.ia("MNPEX")[i], mnpex[i]);
    // the pipe's dimensions DI, DY, T, SFY, SFZ
    const D pipe = {0, 0.5, 0.02, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.w.ra("TCRGEO")[i], pipe[i]) << i;
    EXPECT_EQ(f.w.ia("MGETYP")[0], 1);
    EXPECT_EQ(f.w.ia("MEXGEO")[0], 7);
    // node 1 fixed, the spring node 4 marked 5 in every place, nodes 2 and 3 free
    const I nboun = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(f.w.ia("NBOUN")[i], nboun[i]) << i;
    const I meltyp = {15, 15, 15, 18}, melmat = {1, 1, 1, 2}, melgeo = {7, 7, 7, 0};
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(f.w.ia("MELTYP")[e], meltyp[e]);
        EXPECT_EQ(f.w.ia("MELMAT")[e], melmat[e]);
        EXPECT_EQ(f.w.ia("MELGEO")[e], melgeo[e]);
        EXPECT_EQ(f.w.ia("MELEX")[e], 11 + e);
    }
    // MISOSEL with the flag: E, nu, yield, density, alpha, flag, yield
    const D mat = {2.1e11, 0.3, 3.55e8, 7850, 0, 1, 3.55e8};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.w.ra("TMAPA")[i], mat[i]) << i;
    EXPECT_EQ(f.w.ia("MATYP")[0], 1);
    // MGSPRNG: the diagonal 1e6 1e6 1e6 1e7 1e7 1e7 of a full 6 x 6 matrix
    const double* k = f.w.ra("TMAPA") + MAXDIM.MXMAPR;
    EXPECT_EQ(f.w.ia("MATYP")[1], 5);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(k[7 * j], j < 3 ? 1e6 : 1e7) << j;
    // the two nodal loads in the rows of their load cases
    EXPECT_EQ(f.nodal(1, 2, 1), 1000.0);
    EXPECT_EQ(f.nodal(2, 3, 3), -2000.0);
    EXPECT_EQ(f.w.ia("MEXLOA")[0], 1);
    EXPECT_EQ(f.w.ia("MEXLOA")[1], 2);
}

TEST(SesamFrame, SuperElementCodeIsFreeWithoutSubstru) {
    SesamReadersFrame f({{"BNBCD", {2, 6, 4, 4, 4, 0, 0, 0}}});
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(f.w.ia("NBOUN")[6 + j], 0) << j;
}

TEST(SesamFrame, BoundaryRecordOverridesTheSpringMarks) {
    SesamReadersFrame f({{"BNBCD", {4, 6, 1, 1, 1, 0, 0, 0}}});
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    const I b = {1, 1, 1, 5, 5, 5};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(f.w.ia("NBOUN")[18 + j], b[j]) << j;
}

// The six codes are values 3-8 of a record of six freedoms: another count is refused, naming it.
TEST(SesamFrame, BoundaryRecordOfAnotherFreedomCountIsRefused) {
    SesamReadersFrame f({{"BNBCD", {4, 3, 1, 1, 1, 0, 0, 0}}});
    EXPECT_EQ(f.read(), -1);
    EXPECT_NE(f.u.listing().find(" * ERROR   in routine PROBOU - number of degrees of freedom must be 6 :"
                                 "         3\n"
                                 "   Node    Number (internal)          :          4\n"),
              std::string::npos)
        << f.u.listing();
}

TEST(SesamFrame, CombinationReplacesTheLoadCases) {
    SesamReadersFrame f({{"COMBLOAD", {1, 1, 1.0, 2, 0.5}}});
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    EXPECT_EQ(f.nodal(1, 2, 1), 1000.0);
    EXPECT_EQ(f.nodal(1, 3, 3), -1000.0);
    EXPECT_EQ(f.nodal(2, 3, 3), 0.0);
    EXPECT_EQ(f.w.ia("MEXLOA")[0], 1);
    EXPECT_EQ(f.w.ia("MEXLOA")[1], 0);
}

TEST(SesamFrame, MissingAndRepeatedCasesWarnOnTheScreen) {
    SesamReadersFrame f({{"COMBLOAD", {2, 1, 1.0, 9, 4.0, 1, 0.5}}});
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    const std::string scr = f.u.screen();
    EXPECT_NE(scr.find("  Warning !  Loadcase         9 does not exist"), std::string::npos) << scr;
    EXPECT_NE(scr.find("  Warning !  Loadcase         1 specified more than once "), std::string::npos)
        << scr;
    EXPECT_NE(f.u.listing().find("  Warning !  Loadcase         9 does not exist"), std::string::npos)
        << "a missing case is on the listing too";
    EXPECT_EQ(f.nodal(2, 2, 1), 1500.0); // the factors 1.0 and 0.5 added
    EXPECT_EQ(f.nodal(1, 2, 1), 0.0);
}

TEST(SesamFrame, CombinedCaseWithoutARowIsRejected) {
    // the counting pass gives case 3 a row; with tables of two rows it has none and is rejected
    SesamReadersFrame f({{"COMBLOAD", {3, 1, 1.0}}});
    ASSERT_EQ(f.read(), 0) << f.u.listing();
    EXPECT_EQ(f.nodal(3, 2, 1), 1000.0);
    int nldcs = 2, ierr = 0;
    Pro_CombLoad(f.s.view(), f.w.IW(), f.w.RW(), nldcs, f.w.named("NELLOA"), f.w.named("NNPLOA"), 2, 17,
                 ierr);
    EXPECT_EQ(ierr, -1);
    const std::string l = f.u.listing();
    EXPECT_NE(l.find("  *** ERROR IN Pro_CombLoad ***\n\n\n   Error during read of *COMBLOAD*  input: \n"
                     "   Illegal Loadcase ID number :          3"),
              std::string::npos)
        << l;
    EXPECT_EQ(f.nodal(3, 2, 1), 1000.0); // nothing changed
}

// A missing load table is refused before anything is written: the combination's routines take every
// view first, and a view of an array that is not booked is a fault of the program naming it. The work
// array starts one double into its block, so the double before it is a guard a stray write would hit.
struct MissingTableCase {
    int ipath;           // 0: ReorderCombined, 1 or 2: Pro_CombLoad on that path's tables
    const char* missing; // the array not booked
};

class CombinationWithoutTable : public ::testing::TestWithParam<MissingTableCase> {};

TEST_P(CombinationWithoutTable, IsRefusedBeforeAnythingIsWritten) {
    const MissingTableCase& c = GetParam();
    Units u;
    constexpr int kWords = 100000, nldcs = 2, nnploa = 2, nelloa = 1;
    constexpr double kGuard = 12345.678;
    std::vector<double> block(kWords / 2 + 1, 0.0);
    block[0] = kGuard;
    std::int32_t* IW = reinterpret_cast<std::int32_t*>(block.data() + 1);
    double* RW = block.data() + 1;
    int ierr = 0;
    DMSOPN(IW, kWords, -1000, 0, 17, ierr);
    ARINIT(IW, ARRAY_NAME_LIST(), 8, kArrayListLength, 0, 17, ierr);
    ASSERT_EQ(ierr, 0);
    // the tables of both paths, each filled with its own values (the missing one not booked)
    struct Table {
        const char* name;
        const char* type;
        int len;
    };
    const Table tables[] = {{"MEXLOA", "IN", nldcs},
                            {"MLOTYP", "IN", nelloa * nldcs},
                            {"ICLOTY", "IN", 4 * nldcs},
                            {"CLOADI", "RE", 6 * nnploa * (nldcs + 1)},
                            {"DLOADI", "RE", 6 * nelloa * (nldcs + 1)},
                            {"GLOADI", "RE", 3 * nldcs},
                            {"CONLOA", "RE", 6 * nnploa * nldcs},
                            {"DISLOA", "RE", 6 * nelloa * nldcs},
                            {"SURLOA", "RE", 6 * nelloa * nldcs},
                            {"VOLMLO", "RE", 3 * nldcs}};
    auto value = [](int t, int i) { return 100 * (t + 1) + i; };
    for (int t = 0; t < 10; ++t) {
        if (std::string(tables[t].name) == c.missing) continue;
        int pos = 0;
        ARBOOK(IW, tables[t].name, pos, tables[t].len, "SKIP", tables[t].type, 17, ierr);
        for (int i = 1; i <= tables[t].len; ++i) {
            if (tables[t].type[0] == 'I')
                ar_ref<std::int32_t>(IW, RW, tables[t].name)(i) = value(t, i);
            else
                ar_ref<double>(IW, RW, tables[t].name)(i) = value(t, i);
        }
    }
    ASSERT_EQ(ierr, 0);
    Store s;
    s.add("COMBLOAD", {1, 1, 1.0, 2, 0.5});
    try {
        int n = nldcs;
        if (c.ipath == 0)
            ReorderCombined(IW, RW, nldcs, nelloa, nnploa, 17, ierr);
        else
            Pro_CombLoad(s.view(), IW, RW, n, nelloa, nnploa, c.ipath, 17, ierr);
        ADD_FAILURE() << "no fault for the missing " << c.missing;
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find(c.missing), std::string::npos) << f.what();
    }
    EXPECT_EQ(block[0], kGuard);
    for (int t = 0; t < 10; ++t) {
        if (std::string(tables[t].name) == c.missing) continue;
        for (int i = 1; i <= tables[t].len; ++i) {
            const double v = tables[t].type[0] == 'I' ? ar_ref<std::int32_t>(IW, RW, tables[t].name)(i)
                                                      : ar_ref<double>(IW, RW, tables[t].name)(i);
            ASSERT_EQ(v, value(t, i)) << tables[t].name << " " << i;
        }
    }
}

// MLOTYP missing used to write its rows from the word before the work array; CLOADI missing, into the
// work array's own book-keeping.
INSTANTIATE_TEST_SUITE_P(Tables, CombinationWithoutTable,
                         ::testing::Values(MissingTableCase{0, "MLOTYP"}, MissingTableCase{0, "CLOADI"},
                                           MissingTableCase{0, "ICLOTY"}, MissingTableCase{1, "CONLOA"},
                                           MissingTableCase{1, "MEXLOA"}, MissingTableCase{2, "GLOADI"}),
                         [](const ::testing::TestParamInfo<MissingTableCase>& i) {
                             const std::string what = i.param.ipath == 0 ? "Reorder" : "Combine";
                             return what + std::to_string(i.param.ipath) + "Without" + i.param.missing;
                         });

TEST(SesamFrame, TwoCombinationsOfOneNumberAreRejected) {
    // both would move to the row of their number, the second overwriting the first
    SesamReadersFrame f({{"COMBLOAD", {1, 1, 1.0}}, {"COMBLOAD", {1, 2, 1.0}}});
    EXPECT_EQ(f.read(), -1);
    const std::string l = f.u.listing();
    EXPECT_NE(l.find("   Loadcase defined more than once :          1"), std::string::npos) << l;
    EXPECT_NE(l.find(" * ERROR   IN ROUTINE REDSES -  "), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------
// Record readers on their own

struct Mats {
    Units u;
    Store s;
    I mex = I(6), typ = I(6);
    D tmapa = D(6 * 83);
    int nfound = 0, ierr = 0;
    int run(int nma = 6) {
        SESMAT(s.view(), nma, 83, mex.data(), typ.data(), tmapa.data(), nfound, 17, ierr);
        return ierr;
    }
};

TEST(SesamMaterials, ElasticWithoutFlagIsType10) {
    Mats m;
    m.s.add("MISOSEL", {3, 2e11, 0.3, 7800, 0, 1.2e-5, 0, 3e8});
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.typ[0], 10);
    const D want = {2e11, 0.3, 0, 7800, 1.2e-5, 0, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m.tmapa[i], want[i]) << i;
}

TEST(SesamMaterials, SpringMatrixNeedsAllTwentyOneTerms) {
    // 21 or 22 values leave terms missing; the next record's words would become stiffness terms
    for (int n : {21, 22}) {
        Mats m;
        D v(static_cast<std::size_t>(n), 1.0);
        v[0] = 4;
        m.s.add("MGSPRNG", v);
        EXPECT_EQ(m.run(), -1) << n;
        const std::string l = m.u.listing();
        EXPECT_NE(
            l.find("  ******** Error in *SESMAT*   ********\n   Error during read of *MGSPRNG *  input: \n"
                   "   Too few parameters given      : " +
                   ed::I(n, 10)),
            std::string::npos)
            << l;
    }
}

TEST(SesamMaterials, DoubleNumberAndFullTable) {
    Mats m;
    m.s.add("MISOSEL", {3, 1, 0}).add("MISOPL", {3, 1, 2});
    EXPECT_EQ(m.run(), -1);
    EXPECT_NE(m.u.listing().find("   Material number doubly defined       :          3"), std::string::npos);
    Mats f;
    f.s.add("MISOSEL", {1, 1, 0}).add("MISOSEL", {2, 1, 0});
    EXPECT_EQ(f.run(1), -1);
    EXPECT_NE(f.u.listing().find("   Too many materials, the table holds :          1"), std::string::npos);
}

TEST(SesamMaterials, ShimMaterialIsSplitIntoCurves) {
    Mats m;
    D v(82, 0.0);
    v[0] = 5, v[2] = 6, v[3] = 6, v[4] = 5.0, v[16] = 0.0, v[27] = 7.0; // values 5, 17, 28
    m.s.add("MSHGLSP", v);
    ASSERT_EQ(m.run(), 0) << m.u.listing();
    EXPECT_EQ(m.nfound, 3);
    EXPECT_EQ(m.typ[0], 3);
    EXPECT_EQ(m.mex[1], 501);
    EXPECT_EQ(m.mex[2], 503);
    const D row0 = {2, 0, 3, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.tmapa[i], row0[i]) << i;
    const D curve = {2, 0, 0, 0, 0, 0, 0, 2, -7, -1, 7, 1};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.tmapa[2 * 83 + i], curve[i]) << i;
}

// A split number that a material read before already uses would make the search by external
// number find the wrong material: the split is refused, nothing is made. A material read after
// the split with such a number is the reader's doubly-defined fault.
TEST(SesamMaterials, SplitNumberTakenByAnotherMaterialIsRefused) {
    D v(82, 0.0);
    v[0] = 5, v[2] = 6, v[3] = 6, v[4] = 5.0, v[27] = 7.0; // splits into 501 and 503
    Mats before;
    before.s.add("MISOSEL", {503, 1, 0}).add("MSHGLSP", v);
    EXPECT_EQ(before.run(), -1);
    EXPECT_NE(before.u.listing().find(
                  "  *** ERROR IN SPRSPL ***\n   Split material number already used    :        503\n"),
              std::string::npos)
        << before.u.listing();
    Mats after;
    after.s.add("MSHGLSP", v).add("MATERIAL", {501, 1, 0});
    EXPECT_EQ(after.run(), -1);
    EXPECT_NE(after.u.listing().find("   Material number doubly defined       :        501"),
              std::string::npos);
    // directly: nothing split, the count and the types unchanged
    I mex = {503, 5, 0, 0}, typ = {1, 0, 0, 0};
    D t(4 * 12, 0.0), s(24, 0.0);
    s[0] = 5.0, s[23] = 7.0;
    int nma = 2, ierr = 0;
    SPRSPL(nma, mex.data(), typ.data(), 12, t.data(), s.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(nma, 2);
    EXPECT_EQ(typ[1], 0);
    EXPECT_EQ(mex[2], 0);
}

TEST(SpringRows, SymmetricBlockAndNoSplitBelowTolerance) {
    D v(21, 0.0), dest(72, -1.0);
    v[1] = 4;  // row 2 column 1
    v[20] = 9; // the last diagonal term
    SYMBLK(dest.data(), v.data(), 2);
    EXPECT_EQ(dest[0], -1.0);
    EXPECT_EQ(dest[36 + 1], 4.0);
    EXPECT_EQ(dest[36 + 6], 4.0);
    EXPECT_EQ(dest[36 + 35], 9.0);
    I mex = {8, 0}, typ = {0, 0};
    D t(2 * 12, 1.0), s(24, 1e-11);
    int nma = 1, ierr = 0;
    SPRSPL(nma, mex.data(), typ.data(), 12, t.data(), s.data(), 17, ierr);
    EXPECT_EQ(nma, 1);
    EXPECT_EQ(typ[0], 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t[i], 0.0);
}

TEST(SesamSections, GeneralBeamReusingANumberIsIgnored) {
    Units u;
    Store s;
    s.add("GPIPE", {7, 0, 0.5, 0.02})
        .add("GBEAMG", {7, 0, 9, 9})
        .add("GBEAMG", {8, 0, 0.1, 2, 3, 4, 0, 5, 6, 7, 8, 9});
    int nge = 3, ierr = 0;
    I mex(3), typ(3);
    D g(3 * 20);
    PROGE1(s.view(), nge, 20, mex.data(), typ.data(), g.data(), 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nge, 2);
    EXPECT_EQ(typ[0], 1);
    EXPECT_EQ(typ[1], 4);
    EXPECT_EQ(mex[1], 8);
    const D want = {0.1, 2, 3, 4, 0, 5, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g[20 + i], want[i]) << i;
}

struct Elems {
    Units u;
    Store s;
    int nel, nnp;
    I melex, meltyp, melmat, melgeo, melloc, mp, mnpc, melecc, nboun;
    int ierr = 0;
    Elems(int ne, int nn) : nel(ne), nnp(nn) {
        melex = meltyp = melmat = melgeo = melloc = I(ne);
        mp = I(ne + 1);
        mnpc = melecc = I(8 * ne);
        nboun = I(6 * nn);
    }
    int run() {
        PROELM(s.view(), nel, nnp, 8 * nel, melex.data(), meltyp.data(), melmat.data(), melgeo.data(),
               melloc.data(), mp.data(), mnpc.data(), melecc.data(), nboun.data(), 17, ierr);
        return ierr;
    }
};

TEST(SesamElements, CurvedBeamIsABeamOfItsEndNodes) {
    Elems el(1, 3);
    el.s.add("GELMNT1", {5, 1, 23, 0, 1, 2, 3});
    el.s.add("GELREF1", {1, 1, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0, 4, 4, 2, 3});
    ASSERT_EQ(el.run(), 0) << el.u.listing();
    EXPECT_EQ(el.meltyp[0], 15);
    EXPECT_EQ(el.mnpc[0], 1);
    EXPECT_EQ(el.mnpc[1], 3);
    EXPECT_EQ(el.melgeo[0], 4); // the section of the list, one for the member
    EXPECT_EQ(el.melecc[0], 2);
    EXPECT_EQ(el.melecc[1], 3);
}

// A section list that gives the nodes of one member different sections would describe a tapered
// member: refused with the element and both sections (one of them was taken for the whole member).
TEST(SesamElements, DifferentSectionsPerNodeAreRefused) {
    Elems el(1, 3);
    el.s.add("GELMNT1", {5, 1, 23, 0, 1, 2, 3});
    el.s.add("GELREF1", {1, 1, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0, 9, 4, 2, 3});
    EXPECT_EQ(el.run(), -1);
    const std::string l = el.u.listing();
    EXPECT_NE(l.find("   Element         5 gives the sections         9 and         4 at its nodes:"),
              std::string::npos)
        << l;
}

TEST(SesamElements, ShortReferenceListsAreRejected) {
    // an eccentricity list of two nodes needs 14 values; with 13 the next record would be read
    Elems el(1, 2);
    el.s.add("GELMNT1", {5, 1, 15, 0, 1, 2});
    el.s.add("GELREF1", {1, 1, 0, 0, 0, 0, 0, 0, 3, 0, -1, 0, 2});
    EXPECT_EQ(el.run(), -1);
    const std::string l = el.u.listing();
    EXPECT_NE(l.find("   Too few parameters given      :         13"), std::string::npos) << l;
    EXPECT_NE(l.find("  *** ERROR IN PROELM ***"), std::string::npos) << l;
}

// GELREF1 holds twelve values and then its lists, filled with zeros to lines of four: a record of
// another length cannot be read as meant (ten values: four unused instead of six put the section
// where the fixation is read) and is refused with the element and the count; the lengths a record
// of whole lines may take are read.
TEST(SesamElements, ReferenceCountsThatCannotBeMeantAreRefused) {
    struct Case {
        std::vector<double> values;
        const char* line; // nullptr: read
    };
    const Case cases[] = {
        {{1, 1, 0, 0, 0, 0, 2, 0, 0, 0},
         "   Element (internal)         1 gives  10 values: GELREF1 takes 12"},
        {{1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 7},
         "   Element (internal)         1 gives  17 values where"},
        {{1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}, nullptr},
        {{1, 1, 0, 0, 0, 0, 0, 0, 2, 0, -1, 0, 3, 4, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        Elems el(1, 2);
        el.s.add("GELMNT1", {5, 1, 15, 0, 1, 2});
        el.s.add("GELREF1", c.values);
        const int e = el.run();
        const std::string l = el.u.listing();
        if (c.line == nullptr) {
            EXPECT_EQ(e, 0) << l;
            EXPECT_EQ(el.melgeo[0], 2);
        } else {
            EXPECT_EQ(e, -1);
            EXPECT_NE(l.find(c.line), std::string::npos) << l;
            EXPECT_NE(l.find(" Error during read of GELREF1  "), std::string::npos) << l;
        }
    }
}

TEST(SesamElements, UnknownTypeAndNodeOutOfRange) {
    Elems a(1, 2);
    a.s.add("GELMNT1", {5, 1, 77, 0, 1, 2});
    EXPECT_EQ(a.run(), -1);
    EXPECT_NE(a.u.listing().find(" * ERROR   in routine PROELM - Incorrect el. type no."), std::string::npos);
    Elems b(1, 2);
    b.s.add("GELMNT1", {5, 1, 15, 0, 1, 3});
    EXPECT_EQ(b.run(), -1);
    EXPECT_NE(b.u.listing().find("   Illegal element node number         1         3"), std::string::npos);
}

// The SESAM records keep the user's external numbers: the same limits as the ZEF records.
TEST(SesamIdentifiers, WiderThanTheListingColumnsAreRefused) {
    Units u;
    Store s;
    s.add("GNODE", {9999999, 1}).add("GNODE", {10000000, 2});
    I mnpex(2);
    D c(6);
    int ierr = 0;
    PRONOD(s.view(), 2, mnpex.data(), c.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(mnpex[0], 9999999);
    EXPECT_NE(u.listing().find("   Error during read of *GNODE   *  input: \n"
                               "   Node number wider than the listing's columns :   10000000\n"),
              std::string::npos)
        << u.listing();
    Elems el(1, 2);
    el.s.add("GELMNT1", {10000000, 1, 15, 0, 1, 2});
    EXPECT_EQ(el.run(), -1);
    EXPECT_NE(el.u.listing().find("   Error during read of *GELMNT1 *  input: \n"
                                  "   Element number wider than the listing's columns :   10000000\n"),
              std::string::npos)
        << el.u.listing();
    Mats m;
    m.s.add("MISOSEL", {10000000, 2e11, 0.3, 7800, 0, 1.2e-5, 0, 3e8});
    EXPECT_EQ(m.run(), -1);
    EXPECT_NE(m.u.listing().find("*MISOSEL *  input: \n"
                                 "   Material number wider than the listing's columns :   10000000\n"
                                 "   Largest material number allowed                  :    9999999"),
              std::string::npos)
        << m.u.listing();
}

// External numbers below 1 stand for "none" (0) and for a duplicate node's own place (negative)
// in the model's arrays: a SESAM record giving one is refused, as a ZEF record is.
TEST(SesamIdentifiers, BelowOneAreRefused) {
    for (const int number : {0, -2}) {
        Units u;
        Store s;
        s.add("GNODE", {10, 1}).add("GNODE", {static_cast<double>(number), 2});
        I mnpex(2);
        D c(6);
        int ierr = 0;
        PRONOD(s.view(), 2, mnpex.data(), c.data(), 17, ierr);
        EXPECT_EQ(ierr, -1) << number;
        EXPECT_NE(u.listing().find("   Error during read of *GNODE   *  input: \n"
                                   "   Illegal external node number: " +
                                   ed::I(number, 10) + "\n   for node with internal number :          2\n"),
                  std::string::npos)
            << u.listing();
        Elems el(1, 2);
        el.s.add("GELMNT1", {static_cast<double>(number), 1, 15, 0, 1, 2});
        EXPECT_EQ(el.run(), -1) << number;
        EXPECT_NE(el.u.listing().find("   Error during read of *GELMNT1 *  input: \n"
                                      "   Illegal element ID number    : " +
                                      ed::I(number, 10) + "\n   Element number (internal)    :          1\n"),
                  std::string::npos)
            << el.u.listing();
    }
}

TEST(SesamNodes, DoubleCoordinatesAndNeverGiven) {
    Units u;
    Store s;
    s.add("GNODE", {10, 1}).add("GNODE", {20, 2}).add("GCOORD", {1, 1, 2, 3}).add("GCOORD", {1, 1, 2, 3});
    I mnpex(2);
    D c(6);
    int ierr = 0;
    PRONOD(s.view(), 2, mnpex.data(), c.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(
        u.listing().find(
            "   Doubly defined coordinate for node :         10         1\n\n  *** ERROR IN PRONOD ***"),
        std::string::npos)
        << u.listing();
    EXPECT_EQ(c[3], 9.99e20);
}

// A GCOORD record is a node and its three coordinates: one without them all is refused (a missing
// coordinate was taken as 0).
TEST(SesamNodes, CoordinatesRecordOfFewerThanFourValuesIsRefused) {
    for (const D& values : {D{1, 1, 2}, D{1}}) {
        Units u;
        Store s;
        s.add("GNODE", {10, 1}).add("GCOORD", values);
        I mnpex(1);
        D c(3);
        int ierr = 0;
        PRONOD(s.view(), 1, mnpex.data(), c.data(), 17, ierr);
        EXPECT_EQ(ierr, -1) << values.size();
        EXPECT_NE(u.listing().find("   Error during read of *GCOORD  *  input: \n"
                                   "   Too few parameters given      : " +
                                   ed::I(static_cast<int>(values.size()), 10) + "\n"),
                  std::string::npos)
            << u.listing();
    }
}

// ---------------------------------------------------------------------------------------------------
// Masses

struct Masses {
    Units u;
    Store s;
    I mpmass = I(3), meladd = I(2);
    D tnmass = D(18), adma = D(6);
    int count = 0, ierr = 0;
    int run() {
        PROMAS(s.view(), mpmass.data(), tnmass.data(), 3, adma.data(), nullptr, count, meladd.data(), 2, 3,
               nullptr, nullptr, 17, ierr);
        return ierr;
    }
};

TEST(SesamMasses, TrapezoidAlongTheElementAndTheOldLayout) {
    Masses m;
    m.s.add("BEMASS1", {1, 2, 0, 2, 0, 2, 1, 1, 1, 1, 1, 1});
    m.s.add("BEMASS1", {1, 1, 0, 2, 10, 0, 4, 2, 2, 2, 4, 4, 4});
    ASSERT_EQ(m.run(), 0) << m.u.listing();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.adma[3 + j], 2.0) << j;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.adma[j], 12.0) << j; // (4 - 0) * (2 + 4) / 2
    EXPECT_EQ(m.meladd[1], 1);
    const std::string w = "*Warning! Assuming old BEMASS1 format for element:         1";
    EXPECT_NE(m.u.listing().find(w), std::string::npos);
    EXPECT_NE(m.u.screen().find(w), std::string::npos);
}

TEST(SesamMasses, BadRecordsAreRejected) {
    const std::vector<std::pair<std::string, D>> cases = {
        {"BNMASS", {1, 6, 1, 1, 1, 0, 0}},              // seven values
        {"BNMASS", {4, 6, 1, 1, 1, 0, 0, 0}},           // node beyond the model
        {"BNMASS", {1, 3, 1, 1, 1}},                    // three freedoms: its values are no six masses
        {"BNMASS", {1, 7, 1, 1, 1, 0, 0, 0}},           // eight values, but seven freedoms
        {"BEMASS1", {1, 3, 0, 2, 0, 2, 1, 1, 1, 1, 1}}, // element beyond the model
        {"BEMASS1", {1, 1, 0, 3, 0, 1, 2, 1, 1, 1, 1}}, // three points, too few values for them
    };
    const char* text[] = {
        " * ERROR   IN ROUTINE PROMAS - INCORRECT \"BNMASS\" CARD",
        " * ERROR   IN ROUTINE PROMAS - INCORRECT NP NO.         4",
        "\"BNMASS\" CARD\n   Number of degrees of freedom must be 6 :          3",
        "\"BNMASS\" CARD\n   Number of degrees of freedom must be 6 :          7",
        " * ERROR   IN ROUTINE PROMAS - ERROR IN BEMASS1 INPUT\n         3 IS OUTSIDE LIMIT         2",
        "   Too few parameters given      :         11"};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        Masses m;
        m.s.add(cases[c].first, cases[c].second);
        EXPECT_EQ(m.run(), -1) << c;
        EXPECT_NE(m.u.listing().find(text[c]), std::string::npos) << c << m.u.listing();
    }
}

TEST(SesamMasses, RepeatedNodeIsSummedAndListedOnce) {
    // one list entry per record would run past the three entries of the node list
    Masses m;
    for (int k = 0; k < 4; ++k) m.s.add("BNMASS", {2, 6, 1, 1, 1, 0, 0, 0});
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.count, 1);
    EXPECT_EQ(m.tnmass[6], 4.0);
    D t(18, 0.0);
    t[6] = 1, t[7] = -1; // sums to zero: not a mass node
    t[12] = 1;
    I list(3);
    int n = 0;
    MKNMAS(view_of(t), 3, view_of(list), n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(list[0], 3);
}

// ---------------------------------------------------------------------------------------------------
// Unit vectors and node transformations

TEST(SesamTransforms, NumbersInAnyOrderAndTheSecondOfOneNumberRefused) {
    I mexloc(3), mextra(1);
    D zloc(9), rntran(9);
    {
        // three unit vectors numbered out of order, then a node transformation; the numbers are
        // kept in record order and each row holds its own record's values
        Units u;
        Store s;
        s.add("GUNIVEC", {9, 0, 0, 1});
        s.add("GUNIVEC", {2, 0, 1, 0});
        s.add("GUNIVEC", {5, 1, 0, 0});
        s.add("BNTRCOS", {4, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        int ierr = 0;
        PROTRA(s.view(), 3, mexloc.data(), zloc.data(), 1, mextra.data(), rntran.data(), 17, ierr);
        ASSERT_EQ(ierr, 0) << u.listing();
        EXPECT_EQ(mexloc, (I{9, 2, 5}));
        EXPECT_EQ(zloc, (D{0, 0, 1, 0, 1, 0, 1, 0, 0}));
        EXPECT_EQ(mextra, (I{4}));
        EXPECT_EQ(rntran, (D{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    }
    Units u;
    Store s;
    s.add("GUNIVEC", {9, 0, 0, 1});
    s.add("GUNIVEC", {2, 0, 1, 0});
    s.add("GUNIVEC", {9, 1, 0, 0});
    int ierr = 0;
    PROTRA(s.view(), 3, mexloc.data(), zloc.data(), 1, mextra.data(), rntran.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(u.listing().find("   Unit-Vector is doubly defined    :          9"), std::string::npos)
        << u.listing();
}

// ---------------------------------------------------------------------------------------------------
// General matrix data

struct Amd {
    Units u;
    Store s;
    int namd, nel70, ltamd = 50;
    I mex = {40}, typ = {7}, mptamd;
    D tmapa = D(83), tamd;
    int ierr = 0;
    Amd(int n, int ne, int nodes, std::initializer_list<std::pair<int, int>> parts) : namd(n), nel70(ne) {
        mptamd = I(static_cast<std::size_t>(n * ne) + 1, -7); // one guard word after the list
        tamd = D(static_cast<std::size_t>(ltamd * n));
        tmapa[0] = nodes;
        tmapa[2] = static_cast<double>(parts.size());
        int j = 0;
        for (auto [t, r] : parts) tmapa[11 + 4 * j] = t, tmapa[12 + 4 * j] = r, ++j;
    }
    void stiff(int ref, int ni, int nj, int dim = 6006) {
        D v(41, 0.5);
        v[0] = 1, v[1] = ref, v[2] = ni, v[3] = nj, v[4] = dim;
        s.add("AMDSTIFF", v);
    }
    int run() {
        PROAMD(namd, s.view(), nel70, 1, view_of(mex), view_of(typ), ltamd, 83, view_of(mptamd),
               view_of(tmapa), view_of(tamd), 17, ierr);
        return ierr;
    }
};

TEST(GeneralMatrix, RowsAndPartListsOfASuperElement) {
    Amd a(4, 1, 2, {{1, 3}, {4, 9}});
    a.stiff(3, 1, 1);
    a.stiff(3, 1, 2);
    a.stiff(3, 2, 2);
    a.s.add("AMDLOAD", {1, 9, 2, 1, 1, 3, 7, 8, 9});
    ASSERT_EQ(a.run(), 0) << a.u.listing();
    EXPECT_EQ(a.tamd[0], 1.0);
    EXPECT_EQ(a.tamd[4], 6006.0);
    const D load = {4, 9, 2, 1, 3, 7, 8, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.tamd[150 + i], load[i]) << i;
    const I list = {1, 2, 3, 4, -7};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.mptamd[i], list[i]) << i;
    EXPECT_EQ(a.tmapa[3], 1.0);
    EXPECT_EQ(a.tmapa[4], 4.0);
    EXPECT_EQ(a.tmapa[5], 5.0);
}

TEST(GeneralMatrix, FourthStiffnessOfTwoNodesIsTooMany) {
    Amd a(4, 2, 2, {{1, 3}});
    for (int k = 0; k < 4; ++k) a.stiff(3, 1, 1 + k % 2);
    EXPECT_EQ(a.run(), -1);
    EXPECT_NE(a.u.listing().find(
                  " *** ERROR DETECTED IN ROUTINE PROAMD ***\n   Error during processing of AMDSTIFF data\n"
                  "    - Reference number          :          3\n"
                  "    - No. super element nodes   :         2\n"
                  "      Too many AMDSTIFF cards   :         4"),
              std::string::npos)
        << a.u.listing();
}

TEST(GeneralMatrix, WrongDimensionCodeIsPrintedWithItsNumbers) {
    Amd a(1, 1, 2, {{1, 3}});
    a.stiff(3, 1, 2, 6005);
    EXPECT_EQ(a.run(), -1);
    EXPECT_NE(a.u.listing().find(
                  " *** ERROR DETECTED IN ROUTINE PROAMD ***\n   Error during read of  AMDSTIFF - input: \n"
                  "    - Reference number          :          3\n"
                  "    - Internal node no. I       :          1\n"
                  "    - Internal node no. J       :          2\n"
                  "    - Submatr. dimension        :       6005"),
              std::string::npos)
        << a.u.listing();
    // the pointer list is zeroed over its booked length only (NAMD * NEL70 = 1 word)
    EXPECT_EQ(a.mptamd[0], 0);
    EXPECT_EQ(a.mptamd[1], -7);
}

TEST(GeneralMatrix, RecordsLongerThanARowAreRejected) {
    Amd a(1, 1, 1, {{4, 9}});
    D v = {1, 9, 1, 1, 50};
    v.resize(55, 1.0); // 50 load values do not fit a row of 50 after its five words
    a.s.add("AMDLOAD", v);
    EXPECT_EQ(a.run(), -1);
    EXPECT_NE(a.u.listing().find("   Too many parameters given      :         50"), std::string::npos);
    Amd b(1, 1, 1, {{1, 3}});
    D w(51, 0.0); // the kind word and 50 values do not fit a row of 50
    w[1] = 3, w[2] = 1, w[3] = 1, w[4] = 6006;
    b.s.add("AMDSTIFF", w);
    EXPECT_EQ(b.run(), -1);
}

// ---------------------------------------------------------------------------------------------------
// Load combinations on small tables: two nodes, one element, two input cases

struct Comb {
    Units u;
    Store s;
    int nldcs = 2;
    I mex = {1, 2}, irec = I(1000), mexc = I(2), mlotyp = {2, 0}, mlotypc = I(2);
    D clo = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* case 2 */ 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    D dlo = {1, 2, 3, 4, 5, 6, /* case 2 */ 10, 20, 30, 40, 50, 60};
    D glo = {0, 0, -9.81, 0, 0, 0}, fac = D(1000), cloc = D(24), dloc = D(12), sloc = D(12), gloc = D(6);
    int ierr = 0;
    int run(bool shared) {
        D slo = dlo;
        CMBLOA(s.view(), nldcs, mex.data(), irec.data(), fac.data(), 1000,
               slices(clo, dlo, shared ? dlo : slo, glo, mlotyp), slices(cloc, dloc, sloc, gloc, mlotypc),
               mexc.data(), 2, 1, 17, ierr);
        return ierr;
    }
};

TEST(LoadCombinations, FactoredSumWithTheElementTableInBothRoles) {
    Comb c;
    c.s.add("COMBLOAD", {100, 1, 1.0, 2, 0.5});
    ASSERT_EQ(c.run(true), 0) << c.u.listing();
    EXPECT_EQ(c.nldcs, 1);
    EXPECT_EQ(c.mex[0], 100);
    EXPECT_EQ(c.mex[1], 0);
    EXPECT_EQ(c.clo[0], 1.0);
    EXPECT_EQ(c.clo[8], 2.0);
    EXPECT_EQ(c.glo[2], -9.81);
    // all six words of the beam load: the surface copy of four words must not overwrite 5 and 6
    const D want = {6, 12, 18, 24, 30, 36};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.dlo[i], want[i]) << i;
    EXPECT_EQ(c.mlotyp[0], 0); // the last loading component (case 2) had load type 0
    for (int i = 12; i < 24; ++i) EXPECT_EQ(c.clo[i], 0.0);
}

TEST(LoadCombinations, RecordFaults) {
    const std::vector<std::pair<D, std::string>> cases = {
        {{1, 1}, "   Too few parameters given      :          2"},
        {{0, 1, 1.0}, "   Illegal Loadcase ID number :          0"},
        {{1, -2, 1.0}, "   Illegal Loadcase ID number :         -2"},
    };
    for (const auto& [v, text] : cases) {
        Comb c;
        c.s.add("COMBLOAD", v);
        EXPECT_EQ(c.run(false), -1);
        EXPECT_NE(c.u.listing().find(
                      "  *** ERROR IN CMBLOA ***\n\n\n   Error during read of *COMBLOAD*  input: \n" + text),
                  std::string::npos)
            << c.u.listing();
    }
    Comb c;
    c.s.add("COMBLOAD", {1, 1, 1.0}).add("COMBLOAD", {2, 1, 1.0}).add("COMBLOAD", {3, 2, 1.0});
    EXPECT_EQ(c.run(false), -1);
    EXPECT_NE(
        c.u.listing().find(
            "   Number of Combinations Exceeds maximum  \n   Max Comb is Number of loadcases :          2"),
        std::string::npos);
}

// A stored value used as an integer that is NaN or beyond 32 bits is an input error naming the record
// kind and its number among its kind, in the ZEF readers, the SESAM element reader and the
// combinations alike; the reader then goes on with 0 and reports what 0 means to it.
TEST(StoredIntegers, ValueThatIsNoIntegerNamesItsRecord) {
    struct Case {
        const char* keyword;
        std::vector<D> records;
        std::function<int(const RecordStore&)> read; // the reader's error counter
        std::string text;
    };
    const std::vector<Case> cases = {
        {"NODE",
         {{1, 0, 0, 0}, {3e9, 1, 2, 3}},
         [](const RecordStore& S) {
             I mnpex(2), nboun(12);
             D xyz(6);
             int ierr = 0;
             ZEFNOD(S, 2, mnpex.data(), xyz.data(), nboun.data(), 1, 17, ierr);
             return ierr;
         },
         "\n   Error during read of *NODE*  record no.     2\n"
         "   Value no  1 = 3.00000000E+09 is not an integer of 32 bits\n"},
        {"GELMNT1",
         {{5, 1, 15, 0, 1, std::nan("")}},
         [](const RecordStore& S) {
             I melex(1), meltyp(1), melmat(1), melgeo(1), melloc(1), mp(2), mnpc(8), melecc(8), nboun(12);
             int ierr = 0;
             PROELM(S, 1, 2, 8, melex.data(), meltyp.data(), melmat.data(), melgeo.data(), melloc.data(),
                    mp.data(), mnpc.data(), melecc.data(), nboun.data(), 17, ierr);
             return ierr;
         },
         "\n   Error during read of *GELMNT1*  record no.     1\n"
         "   Value no  6 = NAN is not an integer of 32 bits\n"},
        {"COMBLOAD",
         {{1, 1, 1.0}, {2, -4e9, 1.0}},
         [](const RecordStore& S) {
             int nldcs = 2, ierr = 0;
             I mex = {1, 2}, irec(1000), mexc(2), mlotyp(2), mlotypc(2);
             D fac(1000), clo(24), dlo(12), glo(6), cloc(24), dloc(12), sloc(12), gloc(6);
             CMBLOA(S, nldcs, mex.data(), irec.data(), fac.data(), 1000, slices(clo, dlo, dlo, glo, mlotyp),
                    slices(cloc, dloc, sloc, gloc, mlotypc), mexc.data(), 2, 1, 17, ierr);
             return ierr;
         },
         "\n   Error during read of *COMBLOAD*  record no.     2\n"
         "   Value no  2 = -4.00000000E+09 is not an integer of 32 bits\n"},
    };
    for (const Case& c : cases) {
        Units u;
        Store s;
        for (const D& v : c.records) s.add(c.keyword, v);
        EXPECT_LT(c.read(s.view()), 0) << c.keyword;
        EXPECT_NE(u.listing().find(c.text), std::string::npos) << c.keyword << "\n" << u.listing();
    }
}

TEST(LoadCombinations, RowsMoveToTheirNumbers) {
    D a = {1, 1, 2, 2, 3, 3}, w(6);
    const I map = {3, 0, 1};
    LDREOR(view_of(a), 2, 3, view_of(map), view_of(w));
    const D want = {3, 3, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a[i], want[i]) << i;
    I ia = {7, 8, 9}, iw(3);
    LDREOI(view_of(ia), 1, 3, view_of(map), view_of(iw));
    EXPECT_EQ(ia, (I{9, 0, 7}));
}

} // namespace
} // namespace zerin
