// SESAM reader tests: a model written as SESAM records in a small text file, counted by the counting
// pass and read into a work space booked by the catalogue's model stage.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/control_blocks.hpp"
#include "input/counting.hpp"
#include "input/record_ids.hpp"
#include "model/zef_structure.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::sesamtest {

/// Records [id, n, values] from position 1, ended by two zeros, with the per-identifier index.
struct Store {
    std::vector<double> rw = std::vector<double>(2, 0.0);
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(1000, 0), idfrst = idnocc, idlast = idnocc;
    Store& add(const std::string& kw, const std::vector<double>& v) {
        int id = 0, e = 0;
        GTIDEN(kw, id, 0, e);
        EXPECT_GT(id, 0) << kw;
        rw.resize(rw.size() - 2);
        const int p = static_cast<int>(rw.size()) + 1;
        rw.push_back(id);
        rw.push_back(static_cast<double>(v.size()));
        rw.insert(rw.end(), v.begin(), v.end());
        rw.push_back(0.0);
        rw.push_back(0.0);
        if (idfrst[id - 1] == 0) idfrst[id - 1] = p;
        idlast[id - 1] = p;
        ++idnocc[id - 1];
        return *this;
    }
    /// Every line "KEYWORD v1 v2 ..." of a fixture file ('#' starts a comment line).
    Store& load(const std::string& path) {
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            std::string kw;
            ls >> kw;
            std::vector<double> v;
            for (double x; ls >> x;) v.push_back(x);
            add(kw, v);
        }
        return *this;
    }
    RecordStore view() const { return RecordStore{rw.data(), idfrst.data(), idlast.data()}; }
};

/// A work space of 4 million words at the driver's defaults, with the counting pass run on a store
/// and the catalogue's model stage booked.
struct Work {
    std::vector<double> block = std::vector<double>(2000000, 0.0);
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RW() { return block.data(); }
    std::int32_t* mstru = nullptr;
    int ierr = 0;
    Work() {
        int pos = 0, posf = 0;
        DMSOPN(IW(), 4000000, -1000, 0, 0, ierr);
        ARINIT(IW(), ARRAY_NAME_LIST(), 8, 480, 0, 0, ierr);
        ARBOOK(IW(), "MSTRU", pos, 1810, "CTRL", "IN", 0, ierr);
        ARBOOK(IW(), "ICFILE", posf, 3 * 256, "SKIP", "IN", 0, ierr); // three file-name rows
        mstru = IW() + (pos - 1);
        STROPN(mstru, 1810, 1, 1, 0, ierr);
        std::vector<std::int32_t> ix(510);
        std::vector<std::string> ext(kExtensionUnits), hist(128), title(3), files(5);
        std::string runid;
        std::int32_t d[8], t[8];
        CTLDEF(IW(), RW(), 510, 5, 3, 128, ix.data(), ix.data(), ix.data(), ext.data(), hist.data(),
               title.data(), files.data(), runid, d, t);
        LUNITS.LPU = 17;
        LUNITS.LTO = 18;
        PTSTRU(mstru, "LTO", 18, 0, ierr);
    }
    /// The counting pass and the model stage of the catalogue; 0 when both succeed.
    int prepare(Store& s) {
        PROPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), mstru, IW(), s.rw.data(), 1, ierr);
        if (ierr != 0) return ierr;
        NEWMAN(IW(), RW(), s.idnocc.data(), kStageModel, ierr);
        return ierr;
    }
    std::int32_t* ia(const char* name) {
        int e = 0;
        return IW() + ARGTIP(IW(), name, 0, e) - 1;
    }
    double* ra(const char* name) {
        int e = 0;
        return RW() + ARGTIP(IW(), name, 0, e) - 1;
    }
    int named(const char* name) {
        int e = 0;
        mstru = ia("MSTRU");
        return GTSTRU(mstru, name, 0, e);
    }
};

} // namespace zerin::sesamtest
