// Coefficient tables for the joint flexibility tests: the telling values of tables 1, 2 and 5 (zeros
// elsewhere), and smooth synthetic tables with a dominant self-influence so that every point
// flexibility matrix is well conditioned. Neither is the program's coefficient data.
#pragma once

#include <cmath>
#include <vector>

#include "elements/joint/flex_tables.hpp"

namespace zerin::testing {

/// A coefficient block owned by the test; installed with `use()` until the run state is reset.
struct TestFlexTables {
    std::vector<std::vector<float>> data =
        std::vector<std::vector<float>>(10, std::vector<float>(kFlexTableSize));
    FlexTables block;

    /// The block over this object's own values (set afresh: a copied object owns new vectors).
    const FlexTables& blk() {
        block.AXIS = kFlexAxis;
        for (int t = 0; t < 10; ++t) block.TABLE[t] = data[t].data();
        return block;
    }
    float& at(int TABLE, int I, int J, int K) {
        return data[TABLE - 1][(I - 1) + kFlexNDT * ((J - 1) + kFlexNX * (K - 1))];
    }
    void use() { set_flex_tables(&blk()); }
};

/// The telling values: D/T row of tables 1 and 5 at X = 0, Phi = 0; X and Phi rows of table 1 and the
/// Phi row of table 2 at D/T 10; plus markers 3.3 and 5.5 at X points 19 and 20 of table 1.
inline TestFlexTables telling_tables() {
    TestFlexTables t;
    const float dt1[8] = {28.656715f, 197.25143f, 639.92474f, 1618.4583f,
                          3533.828f,  6960.6284f, 12738.424f, 22163.752f};
    const float dt5[8] = {33.30744f,  118.1162f,  251.50952f, 468.41016f,
                          819.14624f, 1360.6082f, 2154.8857f, 3280.2568f};
    const float x1[5] = {28.656715f, 27.816904f, 25.846079f, 23.474077f, 21.123451f};
    const float f1[5] = {28.656715f, 26.995451f, 23.28746f, 18.449282f, 13.058467f};
    const float f2[5] = {0.0f, -2.5995286f, -5.227726f, -7.6184607f, -9.567973f};
    for (int i = 1; i <= 8; ++i) {
        t.at(1, i, 1, 1) = dt1[i - 1];
        t.at(5, i, 1, 1) = dt5[i - 1];
    }
    for (int j = 1; j <= 5; ++j) t.at(1, 1, j, 1) = x1[j - 1];
    for (int k = 1; k <= 5; ++k) {
        t.at(1, 1, 1, k) = f1[k - 1];
        t.at(2, 1, 1, k) = f2[k - 1];
    }
    t.at(1, 1, 19, 1) = 3.3f;
    t.at(1, 1, 20, 1) = 5.5f;
    return t;
}

/// Smooth tables: a self-influence of 10 (table 1) and 8 (table 5) at X = Phi = 0 over a small smooth
/// field, and a small odd coupling in table 2; the other tables zero.
inline TestFlexTables smooth_tables() {
    TestFlexTables t;
    const double rx = 0.09773434 / 0.1, rf = 0.11224314 / 0.1;
    for (int k = 1; k <= kFlexNFI; ++k) {
        const double phi = rf * (std::pow(1.1, k - 1) - 1.0);
        for (int j = 1; j <= kFlexNX; ++j) {
            const double x = rx * (std::pow(1.1, j - 1) - 1.0);
            for (int i = 1; i <= kFlexNDT; ++i) {
                const double s = 1.0 + 0.01 * i, origin = (j == 1 && k == 1) ? 1.0 : 0.0;
                t.at(1, i, j, k) = static_cast<float>(10.0 * origin + 0.2 * s / (1.0 + x + phi));
                t.at(2, i, j, k) = static_cast<float>(0.05 * s * std::sin(phi) / (1.0 + x));
                t.at(5, i, j, k) = static_cast<float>(8.0 * origin + 0.1 * s / (1.0 + x + phi));
            }
        }
    }
    return t;
}

} // namespace zerin::testing
