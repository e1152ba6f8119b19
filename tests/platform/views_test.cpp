// 1-based views over the work space: formula indexing, and in the checked build the bounds and
// staleness checks that stand guard where the sanitizers cannot see.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

TEST(Views, OneBasedVectorAndColumnMajorMatrix) {
    std::vector<double> w(20);
    for (int i = 0; i < 20; ++i) w[static_cast<std::size_t>(i)] = i + 1; // w holds 1..20
    // A 3 x 2 matrix at position 5 of the array: items 5..10, stored by columns.
    auto a = view2(w.data(), 5, 3, 2, "A");
    EXPECT_EQ(a(1, 1), 5.0);
    EXPECT_EQ(a(3, 1), 7.0);
    EXPECT_EQ(a(1, 2), 8.0);
    EXPECT_EQ(a(3, 2), 10.0);
    EXPECT_EQ(a.at(1, 2), &w[7]);
    auto v = view1(w.data(), 11, 4, "V");
    EXPECT_EQ(v(1), 11.0);
    EXPECT_EQ(v(4), 14.0);
    v(2) = -1.0;
    EXPECT_EQ(w[11], -1.0);
}

// A part of a view reads the same items under its own 1-based numbering, and passes as read only.
TEST(Views, SubViewNumbersItsPartFromOne) {
    std::vector<double> w{1, 2, 3, 4, 5, 6};
    auto v = view1(w.data(), 2, 5, "TDISP"); // items 2..6 of w
    auto part = v.sub(2, 3);                 // items 3..5 of w
    EXPECT_EQ(part(1), 3.0);
    EXPECT_EQ(part(3), 5.0);
    part(2) = -4.0;
    EXPECT_EQ(w[3], -4.0);
    EXPECT_EQ(part.data(), v.at(2));
    const Ref1<const double> seen = part.sub(3, 1);
    EXPECT_EQ(seen(1), 5.0);
    EXPECT_EQ(v.sub(6, 0).data(), w.data() + 6); // an empty part at the end
    auto words = view1(w.data(), 1, 2, "TSCRA").as<std::int32_t>(2);
    words(3) = 0; // the low word of the second real: 2.0 has none set
    EXPECT_EQ(w[1], 2.0);
    EXPECT_EQ(static_cast<const void*>(words.at(3)), static_cast<const void*>(&w[1]));
}

#ifdef ZERIN_CHECKED
// A part (or a span handed to a kernel) whose start or length leaves the view, and a part taken
// across a booking, are faults; so is an item beyond the part even where the whole view still holds it.
TEST(Views, CheckedBuildCatchesPartsOutsideTheView) {
    std::vector<double> w(10);
    auto v = view1(w.data(), 3, 5, "TCOORD"); // 5 items
    struct Case {
        std::int64_t i, n;
        bool ok;
    };
    const Case cases[] = {{1, 5, true},  {5, 1, true},   {6, 0, true},  {1, 0, true},
                          {0, 1, false}, {0, 0, false},  {5, 2, false}, {6, 1, false},
                          {7, 0, false}, {2, -1, false}, {1, 6, false}, {3, std::int64_t{1} << 62, false}};
    // a span handed to a kernel as a pointer is checked as the part of the same items
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_NO_THROW(v.sub(c.i, c.n)) << c.i << " " << c.n;
            EXPECT_EQ(view_span(v, c.i, c.n), w.data() + 2 + (c.i - 1)) << c.i << " " << c.n;
        } else {
            EXPECT_THROW(v.sub(c.i, c.n), InternalFault) << c.i << " " << c.n;
            if (c.n >= 0) {
                EXPECT_THROW(view_span(v, c.i, c.n), InternalFault) << c.i << " " << c.n;
            }
        }
    }
    for (std::int64_t n : {0, 1, 5}) EXPECT_EQ(view_head(v, n), w.data() + 2) << n;
    EXPECT_THROW(view_head(v, 6), InternalFault);
    auto part = v.sub(2, 3);
    EXPECT_NO_THROW(part(3));
    EXPECT_THROW(part(4), InternalFault); // item 5 of the view, not of the part
    EXPECT_THROW(part.sub(2, 3), InternalFault);
    try {
        v.sub(4, 3);
        ADD_FAILURE() << "no fault";
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find("TCOORD: 3 items from 4 outside 1..5"), std::string::npos)
            << f.what();
    }
    ++booking_generation; // a booking since: the view and its part are stale
    EXPECT_THROW(v.sub(1, 1), InternalFault);
    EXPECT_THROW(part(1), InternalFault);
    const Ref1<const double> read_only = v;
    EXPECT_THROW(read_only(1), InternalFault);
}

// Reals read as integer words: the words of the reals asked for, no more, and never beyond the view.
TEST(Views, CheckedBuildCatchesWordsBeyondTheReals) {
    std::vector<double> w(4);
    auto v = view1(w.data(), 2, 3, "TSCRA"); // 3 reals = 6 words
    auto words = v.as<std::int32_t>(2);
    EXPECT_NO_THROW(words(4));
    EXPECT_THROW(words(5), InternalFault);
    EXPECT_NO_THROW(v.as<std::int32_t>(3));
    EXPECT_THROW(v.as<std::int32_t>(4), InternalFault);
}

TEST(Views, CheckedBuildCatchesOutOfRangeAndStalePositions) {
    std::vector<std::int32_t> iw(10);
    auto v = view1(iw.data(), 3, 4, "MNPC");
    EXPECT_NO_THROW(v(4));
    EXPECT_THROW(v(0), InternalFault);
    EXPECT_THROW(v(5), InternalFault);
    auto m = view2(iw.data(), 1, 2, 3, "TTRANS");
    EXPECT_THROW(m(3, 1), InternalFault);
    EXPECT_THROW(m(1, 4), InternalFault);
    ++booking_generation; // an array was booked or released: positions held so far are stale
    EXPECT_THROW(v(1), InternalFault);
    EXPECT_THROW(m(1, 1), InternalFault);
    auto fresh = view1(iw.data(), 3, 4, "MNPC");
    EXPECT_NO_THROW(fresh(1));
}
#endif

} // namespace
} // namespace zerin
