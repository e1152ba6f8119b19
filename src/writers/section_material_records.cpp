/*
 * Writes the cross-section and material tables of the model as ZEF text records on unit LU. ZWRGEO
 * and ZWRMAT take the same path: count the entries whose type they can write, warn when some are
 * left over, then go through a fixed list of types. For each type, family() gives the 1-based
 * table positions sorted by external ID, and each position selects one table row to format. A
 * refused ID ends the writer through fail_in, after the records of earlier types have gone out.
 * The type lists therefore set both what is written and the order of the blocks.
 */
#include "writers/section_material_records.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "model/surface_geometry.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "writers/record_lines.hpp"

namespace zerin {

using zef::fixed;
using zef::sci;

// The tests run left to right, so G is read only for a general section whose row has at least 11
// words. For shorter rows the answer is false whatever their last word holds.
bool joint_section(int ITYPE, const double* G, int MXGEPR) {
    return ITYPE == 4 && MXGEPR >= 11 && G[MXGEPR - 1] != 0.0;
}

namespace {

// The members of one family (positions with type TYPE) in ascending ID; false when an ID is not
// positive.
bool family(int N, const std::int32_t* TYPES, int TYPE, const std::int32_t* MEX, std::vector<int>& members) {
    members.clear();
    // Positions are collected in table order and sorted afterwards by the ID they point to. With
    // IDs 30, 10, 20, all of the wanted type, the result is 2, 3, 1: positions, not IDs.
    for (int i = 1; i <= N; ++i)
        if (TYPES[i - 1] == TYPE) members.push_back(i);
    return zef::order_positive(members, MEX);
}

// Shear factors are written unless both are unset or both are exactly 1.
bool shear_given(double A, double B) {
    // One set factor is enough: 1.0 with 0.0 returns true, while 1.0 with 1.0 and 0.0 with 0.0
    // return false. Values up to 1.0e-6, negative ones included, count as unset.
    return (A > 1.0e-6 || B > 1.0e-6) && !(A == 1.0 && B == 1.0);
}

// A general section as the GENBEAM record that gives its constants W (the layout of TGEPA, which
// the section row of a general section has after reading) when it is read again.
std::string general_beam(int ID, const double* w) {
    double v[9];
    general_section_record(w, v);
    // The name and ID fill 10 + 9 = 19 columns, so the 19 blanks on the next two lines put their
    // values under the first one. The nine values are split 4, 4 and 1.
    std::string s = " GENBEAM  " + ed::I(ID, 9);
    for (int i = 0; i < 4; ++i) s += sci(v[i], 15, 5);
    s += "\n" + ed::X(19);
    for (int i = 4; i < 8; ++i) s += sci(v[i], 15, 5);
    s += "\n" + ed::X(19) + sci(v[8], 15, 5);
    return s;
}

// Sends each piece between line breaks to the unit as its own line. In the loop step, a must move
// past the break before the next search starts from it. The piece after the last break is written
// below the loop, so a text without breaks still gives one line.
void write_lines(int LU, const std::string& text) {
    std::size_t a = 0;
    for (std::size_t b = text.find('\n'); b != std::string::npos; a = b + 1, b = text.find('\n', a))
        unit_write(LU, text.substr(a, b - a));
    unit_write(LU, text.substr(a));
}

} // namespace

void ZWRGEO(int NGE, int MXGEPR, const std::int32_t* MEXGEO, const std::int32_t* MGETYP, const double* TCRGEO,
            const double* TGEPA, std::int32_t* SCR1, std::int32_t* SCR2, int LU, int& IERR) {
    const int iGeoForm = SCR1[0]; // taken before the scratch is used
    const bool fine_all = iGeoForm == 5;
    // The order here is the order of the blocks in the output. A section whose code is not listed
    // gets no record.
    static constexpr int kWritten[] = {1, 2, 3, 4, 10, 5, 11, 6};
    int counted = 0;
    // The codes in the list are distinct, so a section adds at most 1 and the count equals NGE
    // only when each section has a listed type. A shortfall gives a warning, and the listed types
    // are still written.
    for (int g = 1; g <= NGE; ++g)
        for (const int t : kWritten) counted += MGETYP[g - 1] == t;
    if (counted != NGE) unit_write(LU, " WARNING from ZWRGEO: Geometries missing ! ");
    std::vector<int> members;
    for (const int type : kWritten) {
        if (!family(NGE, MGETYP, type, MEXGEO, members)) return fail_in(LU, "ZWRGEO", IERR);
        if (members.empty()) continue;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // Each family fills the scratch from index 0 again, which overwrites the layout switch
            // that came in through SCR1[0]. The records below are made from members, not from the
            // scratch.
            SCR1[i] = MEXGEO[members[i] - 1];
            SCR2[i] = members[i];
        }
        // Indexed directly by type code. The empty entries keep the places of codes without a
        // common header, so that 10 and 11 reach their own text.
        static const char* const kHeader[] = {
            "",
            "'            Geom ID       Do         Thick   (Shear_y   Shear_z      Diam2 )",
            "'            Geom ID     H     T-web    W-top   T-top    W-bot   T-bot Sh_y Sh_z ",
            "'            Geom ID     H     T-sid   T-bot   T-top   Width   Sh_y Sh_z ",
            "'            Geom ID     ",
            "'            Geom ID     H     T-sid   Width   T-bot   Isymm",
            "",
            "",
            "",
            "",
            "'            Geom ID     Thick",
            "'            Geom ID     Type      Diam or Depth  Model "};
        // Wing profiles write their header per section further down, because its columns depend on
        // the kind of profile.
        if (type != 6) {
            unit_write(LU, "'");
            unit_write(LU, kHeader[type]);
        }
        for (const int g : members) {
            // The 64-bit factor keeps the row offset from overflowing an int in a large table.
            const double* w = TCRGEO + static_cast<std::int64_t>(g - 1) * MXGEPR; // w[k-1] = word k
            const int id = MEXGEO[g - 1];
            const std::string key = ed::I(id, 9);
            switch (type) {
            case 1: {
                // Three decimals lose too much of a small dimension: 0.0046 would come out as
                // 0.005, but as 0.00460 in the fine layout. One small value switches the whole
                // record.
                const bool fine = fine_all || w[1] < 0.01 || w[2] < 0.01;
                // The number of values in the record, which are told apart by position. A second
                // diameter therefore brings the shear factors along even when they are unset: w[5]
                // = 0.4 with both factors 0 gives six values.
                const int nv = w[5] > 1.0e-8 ? 6 : shear_given(w[3], w[4]) ? 5 : 3;
                std::string s = " PIPE     " + key;
                s += fine ? fixed(w[1], 14, 5) + fixed(w[2], 12, 5) : fixed(w[1], 12, 3) + fixed(w[2], 12, 3);
                // Both layouts use 34 columns up to the first shear factor, 14 + 12 + 8 or 12 + 12
                // + 10, so the second one starts in the same column.
                if (nv >= 5) s += (fine ? fixed(w[3], 8, 2) : fixed(w[3], 10, 2)) + fixed(w[4], 10, 2);
                if (nv == 6) s += fine ? fixed(w[5], 12, 5) : fixed(w[5], 12, 3);
                unit_write(LU, s);
                break;
            }
            case 2:
            case 3: {
                const int d = fine_all ? 5 : 3;
                static constexpr int kWidthI[] = {9, 8, 9, 8, 9, 8}, kWidthBox[] = {9, 8, 8, 8, 9};
                // The shear factors follow the dimensions directly, so nd is also their index:
                // words 7 and 8 for an I-profile, 6 and 7 for a box.
                const int nd = type == 2 ? 6 : 5;
                std::string s = (type == 2 ? " IHPROFIL " : " BOX      ") + key;
                for (int i = 0; i < nd; ++i) s += fixed(w[i], type == 2 ? kWidthI[i] : kWidthBox[i], d);
                if (shear_given(w[nd], w[nd + 1])) s += fixed(w[nd], 5, 1) + fixed(w[nd + 1], 5, 1);
                unit_write(LU, s);
                break;
            }
            case 4:
                // Without TGEPA, a joint section is written from its own row like other general
                // sections.
                if (TGEPA != nullptr && joint_section(type, w, MXGEPR)) {
                    // the elastic constants of the joint element; its capacities have no field
                    unit_write(
                        LU, "' Joint section: constants only, the joint capacity rule is not carried over");
                    write_lines(LU, general_beam(id, TGEPA + static_cast<std::int64_t>(g - 1) * MXGEPR));
                } else {
                    write_lines(LU, general_beam(id, w));
                }
                break;
            case 10:
                unit_write(LU, " PLTHICK  " + key + fixed(w[0], 10, 3));
                break;
            case 5: {
                // The width is stored in two parts and written as their sum, so the trailing 1
                // tells which part is smaller. Parts 0.02 and 0.08 give 0.100 with the flag; 0.08
                // and 0.02 give 0.100 without it.
                std::string s = " LSECTION " + key + fixed(w[4], 9, 2) + fixed(w[6], 8, 3) +
                                fixed(w[0] + w[1], 8, 3) + fixed(w[5], 8, 3);
                if (w[0] < w[1]) s += ed::I(1, 6);
                unit_write(LU, s);
                break;
            }
            case 11: {
                // Codes and counts are stored as reals in the row and are rounded to integers
                // before they are compared or printed.
                const int kind = nint_code(w[0]);
                if (kind != 1 && kind != 4) break; // counted, but no record
                unit_write(LU, " BUOYGEO  " + key + (kind == 1 ? "     Sphere   " : "     Pontoon  ") +
                                   fixed(w[1], 10, 3) + ed::I(nint_code(w[2]), 10));
                break;
            }
            case 6: {
                const int n = nint_code(w[0]), kind = nint_code(w[1]);
                // the straight and the shaped profile differ in header, kind text and last word
                struct Wing {
                    const char* header;
                    const char* kind;
                    int last;
                };
                static const Wing kWings[2] = {{"'            Geom ID    Type     B      HoB     Thick "
                                                "AeroOffs YDisNose                       ",
                                                " Straight ", 7},
                                               {"'            Geom ID     Type    B1     dBdL    HoB    "
                                                "Thick    Twist  AeroOffs YDisNose",
                                                " Shaped   ", 9}};
                if (kind == 1 || kind == 2) {
                    // Kind 1 writes words 3 to 7 and kind 2 words 3 to 9, matching the five and
                    // seven value columns of their headers.
                    const Wing& p = kWings[kind - 1];
                    unit_write(LU, "'");
                    unit_write(LU, p.header);
                    std::string s = " WINGPROF " + key + p.kind;
                    for (int k = 3; k <= p.last; ++k) s += fixed(w[k - 1], 8, 3);
                    unit_write(LU, s);
                }
                std::string s = ed::X(9);
                // Word 1 of the row tells where the nine constants begin, and the fifth word from
                // there is left out: a start of 10 takes words 10 to 13 and 15 to 19. A word
                // outside the row is written as 0.0 instead of being read.
                for (const int k : {0, 1, 2, 3, 5, 6, 7, 8, 9}) {
                    const int word = n + k;
                    s += sci(word >= 1 && word <= MXGEPR ? w[word - 1] : 0.0, 10, 3);
                }
                unit_write(LU, s);
                break;
            }
            default:
                break;
            }
        }
    }
}

void ZWRMAT(int NMA, int MXMAPR, const std::int32_t* MEXMAT, const std::int32_t* MATYP, const double* TMAPA,
            std::int32_t* SCR, int LU, int& IERR) {
    static constexpr int kWritten[] = {10, 1, 5, 2, 3, 12};
    int counted = 0;
    // Works as in ZWRGEO: the listed codes are distinct, so the count falls below NMA as soon as
    // one material has another type.
    for (int m = 1; m <= NMA; ++m)
        for (const int t : kWritten) counted += MATYP[m - 1] == t;
    if (counted < NMA) unit_write(LU, " WARNING from ZWRMAT: Materials missing ! ");
    std::vector<int> members;
    for (const int type : kWritten) {
        if (!family(NMA, MATYP, type, MEXMAT, members)) return fail_in(LU, "ZWRMAT", IERR);
        if (members.empty()) continue;
        for (std::size_t i = 0; i < members.size(); ++i) SCR[i] = members[i];
        const char* header =
            type == 10  ? "'            Mat  ID  MaTyp    E-mod       Poiss     Dummy      Density   ThermX  "
            : type == 1 ? "'            Mat  ID     E-mod       Poiss     Yield      Density     ThermX  "
            : type == 5 ? "'            Mat  ID          S P R I N G    C H A R."
            : type == 2 ? "'            Mat  ID               P           Delta "
            : type == 3 ? "'            Mat  ID          S P R I N G    R E F S."
                        : "'            Mat  ID  MaTyp    { Data ............ }";
        unit_write(LU, "'");
        unit_write(LU, header);
        for (const int m : members) {
            const double* w = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR; // w[k-1] = word k
            const std::string key = ed::I(MEXMAT[m - 1], 9);
            switch (type) {
            // Both types share the MATERIAL record and are told apart by the text after the ID,
            // which is followed by five words for type 10 and seven for type 12.
            case 10:
            case 12: {
                std::string s = " MATERIAL " + key + (type == 10 ? "  Elastic" : "  CompS  ");
                for (int k = 0; k < (type == 10 ? 5 : 7); ++k) s += sci(w[k], 11, 3);
                unit_write(LU, s);
                break;
            }
            case 1: {
                std::string s = " MISOIEP  " + key;
                for (int k = 0; k < 5; ++k) s += sci(w[k], 12, 3);
                unit_write(LU, s);
                break;
            }
            case 5: {
                // the full matrix whenever any coupling term is set: the diagonal record would drop it
                bool coupled = false;
                // The 6 by 6 matrix is stored column by column, so w[6 * c + r] is row r of column
                // c. The comparison with zero is exact: even a tiny off-diagonal term selects the
                // full record.
                for (int c = 0; c < 6; ++c)
                    for (int r = 0; r < 6; ++r) coupled = coupled || (r != c && w[6 * c + r] != 0.0);
                if (coupled) {
                    unit_write(LU, " SPRIFULL " + key);
                    for (int c = 0; c < 6; ++c) {
                        std::string s = ed::X(8);
                        for (int r = 0; r < 6; ++r) s += ed::E_read(w[6 * c + r], 13, 5);
                        unit_write(LU, s);
                    }
                } else {
                    // Diagonal terms lie 7 words apart in the stored matrix: 0, 7, 14, 21, 28 and
                    // 35.
                    unit_write(LU,
                               " SPRIDIAG " + key + sci(w[0], 15, 5) + sci(w[7], 15, 5) + sci(w[14], 15, 5));
                    unit_write(LU, ed::X(19) + sci(w[21], 15, 5) + sci(w[28], 15, 5) + sci(w[35], 15, 5));
                }
                break;
            }
            case 2: {
                // Word 8 holds the number of points and the pairs start at word 9, so the row must
                // have 8 + 2 * np words. Three points end at word 14; a count of zero leaves only
                // the key line.
                const int np = nint_code(w[7]);
                unit_write(LU, (nint_code(w[0]) == 4 ? " ELPLCURV " : " HYPELAST ") + key);
                for (int k = 1; k <= np; ++k)
                    unit_write(LU,
                               ed::X(25) + sci(w[8 + 2 * (k - 1)], 15, 5) + sci(w[9 + 2 * (k - 1)], 15, 5));
                break;
            }
            case 3: {
                std::string s = " MREF     " + key;
                for (int k = 0; k < 6; ++k) {
                    // References are stored as internal material numbers and written as external
                    // IDs. A number outside 1..NMA has no ID to look up and is written unchanged,
                    // so 0 stays 0.
                    const int r = nint_code(w[k]);
                    s += ed::I(r >= 1 && r <= NMA ? MEXMAT[r - 1] : r, 9);
                }
                unit_write(LU, s);
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace zerin
