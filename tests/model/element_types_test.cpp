// Element type codes: every code the structure readers accept, and every code the element checks
// take as a structural element, has exactly one name, and no two codes share one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "model/model_checks.hpp"
#include "model/sesam_structure.hpp"
#include "model/zef_elements.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;

TEST(ElementTypes, EveryCodeHasOneNameAndEveryNameOneCode) {
    std::set<int> codes;
    std::set<std::string> names;
    for (const ElementTypeName& t : kElementTypeNames) {
        EXPECT_TRUE(codes.insert(t.code).second) << "code " << t.code << " named twice";
        EXPECT_TRUE(names.insert(t.name).second) << "name " << t.name << " given twice";
    }
    EXPECT_EQ(element_type_name(kBeamSpringType), std::string("beam turned into a spring"));
    EXPECT_EQ(element_type_name(0), nullptr);
}

// The structural types of the element checks (ELTYOK), and the sets the solution phases test.
TEST(ElementTypes, StructuralTypesAndSpringSetsAreNamed) {
    int structural = 0;
    for (int code = -10; code <= 2000; ++code) {
        if (!ELTYOK(code)) continue;
        ++structural;
        EXPECT_NE(element_type_name(code), nullptr) << code;
    }
    EXPECT_EQ(structural, 13);
    // the curve springs are the springs to ground, two-node springs and beams turned springs only
    for (const ElementTypeName& t : kElementTypeNames)
        EXPECT_EQ(is_curve_spring(t.code), t.code == 48 || t.code == 49 || t.code == 491) << t.code;
}

// Every type code a SESAM element record may carry: the reader takes it (no "Incorrect el. type")
// only when it has a name.
TEST(ElementTypes, EveryCodeTheSesamReaderTakesIsNamed) {
    int taken = 0;
    for (int code = 1; code <= 1100; ++code) {
        testing::ListingAndScreen cap;
        Store s;
        s.add("GELMNT1", {5, 1, static_cast<double>(code), 0, 1, 2, 3, 4, 5, 6, 7, 8});
        const int nnp = 8;
        I melex(1), meltyp(1), melmat(1), melgeo(1), melloc(1), mp(2), mnpc(8), melecc(8), nboun(6 * nnp);
        int ierr = 0;
        PROELM(s.view(), 1, nnp, 8, melex.data(), meltyp.data(), melmat.data(), melgeo.data(), melloc.data(),
               mp.data(), mnpc.data(), melecc.data(), nboun.data(), 17, ierr);
        if (cap.listing().find("Incorrect el. type no.") != std::string::npos) continue;
        ++taken;
        EXPECT_NE(element_type_name(code), nullptr) << "SESAM type " << code << " has no name";
        EXPECT_NE(element_type_name(meltyp[0]), nullptr) << "SESAM type " << code << " stored as " << meltyp[0];
    }
    EXPECT_EQ(taken, 16); // 9, 11, 15, 18, 19, 23, 24, 25, 26, 28, 40, 48, 49, 70, 181, 491
}

// Every element record of the ZEF form stores a named type.
TEST(ElementTypes, EveryZefElementRecordStoresANamedType) {
    for (const char* kw : {"BEAM", "SPRNG2GR", "MEMBRANE", "QUADSHEL", "TRISHELL", "TRISH6", "SOLID8", "SUPERELM",
                           "BUOYELEM", "BUOYELM4", "LINESPRI", "BLADE"}) {
        testing::ListingAndScreen cap;
        Store s;
        s.add(kw, {10, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1});
        const I mnpex = {1, 2, 3, 4, 5, 6, 7, 8};
        I meltyp(1), melmat(1), melgeo(1), melecc(8), melloc(1), mnpc(8), mpmnpc(2), melex(1);
        int ierr = 0;
        ZEFELM(s.view(), 1, meltyp.data(), melmat.data(), melgeo.data(), melecc.data(), melloc.data(),
               mnpc.data(), mpmnpc.data(), melex.data(), mnpex.data(), 8, 8, 17, ierr);
        EXPECT_EQ(ierr, 0) << kw << "\n" << cap.listing();
        EXPECT_NE(element_type_name(meltyp[0]), nullptr) << kw << " stored type " << meltyp[0];
    }
}

} // namespace
} // namespace zerin
