// A hand-made line of twelve two-node elements with room for ten groups, for the tests of the
// records that select elements by element, material, geometry and group IDs.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/groups.hpp"

namespace zerin::testing {

using I = std::vector<std::int32_t>;
constexpr int kUnit = 31; // unit on which the input files are read again

// Twelve elements 1..12 in a line; element e joins nodes 100+e and 101+e (13 nodes). Materials 7
// (odd elements) and 8 (even ones); geometry 3 for elements 1-6, 4 for 7-12.
struct Frame {
    I melex, mnpex, mexmat{7, 8}, mexgeo{3, 4}, melmat, melgeo, mnpc, mpmnpc{1};
    ElementTables T;
    // group arrays with room for 10 groups
    I mpmgrp = I(11, 0), mmgrup = I(200, 0), icgrup = I(400, 0), icegr = I(400, 0), mpgnod = I(11, 0),
      mmgnod = I(200, 0), mpmegr = I(11, 0), megr = I(200, 0);
    GroupArrays G;
    I icfile = I(2560, 0);

    Frame() {
        for (int e = 1; e <= 12; ++e) {
            melex.push_back(e);
            melmat.push_back(e % 2 == 1 ? 1 : 2);
            melgeo.push_back(e <= 6 ? 1 : 2);
            mnpc.push_back(e);
            mnpc.push_back(e + 1);
            mpmnpc.push_back(2 * e + 1);
        }
        for (int n = 1; n <= 13; ++n) mnpex.push_back(100 + n);
        T = ElementTables{13,
                          12,
                          2,
                          2,
                          testing::view_of(mnpex),
                          testing::view_of(melex),
                          testing::view_of(mexmat),
                          testing::view_of(mexgeo),
                          testing::view_of(melmat),
                          testing::view_of(melgeo),
                          testing::view_of(mnpc),
                          testing::view_of(mpmnpc)};
        mpmgrp[0] = mpgnod[0] = mpmegr[0] = 1;
        G = GroupArrays{testing::view_of(mpmgrp),
                        testing::view_of(mmgrup),
                        testing::view_of(icgrup),
                        testing::view_of(icegr),
                        testing::view_of(mpgnod),
                        testing::view_of(mmgnod),
                        testing::view_of(mpmegr),
                        testing::view_of(megr),
                        10,
                        200,
                        200,
                        200,
                        40};
    }
    // ICFILE name K := NAME
    void file(int k, const std::string& name) {
        for (std::size_t i = 0; i < name.size(); ++i) icfile[256 * (k - 1) + i] = name[i];
    }
    // External IDs of the elements of group g.
    I elements(int g) const {
        I v;
        for (int j = mpmegr[g - 1]; j < mpmegr[g]; ++j) v.push_back(melex[megr[j - 1] - 1]);
        return v;
    }
    I nodes(int g) const {
        I v;
        for (int j = mpgnod[g - 1]; j < mpgnod[g]; ++j) v.push_back(mnpex[mmgnod[j - 1] - 1]);
        return v;
    }
    std::string name(int g) const { return name_slot(icegr.data(), 40, g); }
    int build(testing::RecordStoreBuilder& s, int& nelgrp, int nsets = 0) {
        int ierr = 0;
        Pro_Grup(s.view(), nsets, icfile.data(), kUnit, G, T, nelgrp, testing::Listing::LPU, ierr);
        return ierr;
    }
};

inline std::string padded(std::string s) {
    s.resize(40, ' ');
    return s;
}

inline void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

} // namespace zerin::testing
