// A small model held in vectors, seen as the hydrodynamic records see it, with an open named-value
// store and the program's identifier-list services; and the run of the hydrodynamic data records on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/program_services.hpp"
#include "records/hydro_data.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "records/hydro_stage.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "workarray/named_values.hpp"

namespace zerin::testing {

/// Nodes, sections (surface-geometry records of 10 words), materials, elements and groups.
struct SmallModel {
    static constexpr int MXGEPR = 10;
    std::vector<double> tcoord, tsugeo, ecc = std::vector<double>(9, 0.0);
    std::vector<std::int32_t> meltyp, melex, mnpc, mpmnpc{1}, melecc, melgeo, mexgeo, msutyp, melmat;
    std::vector<std::int32_t> mexmat{1}, mpmegr{1}, megr, mpmgrp{1}, mmgrup;

    /// A node at (X, Y, Z); its number.
    int node(double X, double Y, double Z) {
        tcoord.insert(tcoord.end(), {X, Y, Z});
        return static_cast<int>(tcoord.size() / 3);
    }
    /// A section of external number ID and surface type TYPE with the leading words W; its index.
    int section(int ID, int TYPE, std::vector<double> W) {
        W.resize(MXGEPR, 0.0);
        tsugeo.insert(tsugeo.end(), W.begin(), W.end());
        mexgeo.push_back(ID);
        msutyp.push_back(TYPE);
        return static_cast<int>(mexgeo.size());
    }
    /// An element of external number EXT and type TYPE on NODES with section GEO and material MAT.
    int element(int EXT, int TYPE, std::vector<int> NODES, int GEO, int MAT = 1) {
        meltyp.push_back(TYPE);
        melex.push_back(EXT);
        for (int n : NODES) {
            mnpc.push_back(n);
            melecc.push_back(0);
        }
        mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
        melgeo.push_back(GEO);
        melmat.push_back(MAT);
        return static_cast<int>(melex.size());
    }
    /// A group of identifier ID with the internal ELEMENTS.
    void group(int ID, const std::vector<int>& ELEMENTS) {
        megr.insert(megr.end(), ELEMENTS.begin(), ELEMENTS.end());
        mpmegr.push_back(static_cast<int>(megr.size()) + 1);
        mmgrup.insert(mmgrup.end(), {ID, 1});
        mpmgrp.push_back(static_cast<int>(mmgrup.size()) + 1);
    }
    int nel() const { return static_cast<int>(melex.size()); }
    HydroModel view() const {
        HydroModel E;
        E.NEL = nel();
        E.NNP = static_cast<int>(tcoord.size() / 3);
        E.NGE = static_cast<int>(mexgeo.size());
        E.NMA = static_cast<int>(mexmat.size());
        E.NELGRP = static_cast<int>(mpmegr.size()) - 1;
        E.MXGEPR = MXGEPR;
        E.MELTYP = meltyp.data();
        E.MELEX = melex.data();
        E.MNPC = mnpc.data();
        E.MPMNPC = mpmnpc.data();
        E.MELECC = melecc.data();
        E.MELGEO = melgeo.data();
        E.MEXGEO = mexgeo.data();
        E.MSUTYP = msutyp.data();
        E.MELMAT = melmat.data();
        E.MEXMAT = mexmat.data();
        E.MPMEGR = mpmegr.data();
        E.MEGR = megr.data();
        E.MPMGRP = mpmgrp.data();
        E.MMGRUP = mmgrup.data();
        E.TCOORD = tcoord.data();
        E.ECC = ecc.data();
        E.TSUGEO = tsugeo.data();
        return E;
    }
};

/// An open named-value store of the structure record's size; names folded to upper case.
struct Store {
    std::vector<std::int32_t> s = std::vector<std::int32_t>(1810, 0);
    Store() {
        int e = 0;
        STROPN(s.data(), 1810, 1, 1, 0, e);
    }
    std::int32_t* get() { return s.data(); }
    double r(const char* name) {
        int e = 0;
        return GTTSTR(s.data(), name, 0, e);
    }
    int i(const char* name) {
        int e = 0;
        return GTSTRU(s.data(), name, 0, e);
    }
    void put(const char* name, double v) {
        int e = 0;
        PTTSTR(s.data(), name, v, 0, e);
    }
    void puti(const char* name, int v) {
        int e = 0;
        PTSTRU(s.data(), name, v, 0, e);
    }
    /// True when NAME has been stored.
    bool has(const char* name) { return IDXIST(&s[s[1]], name) != 0; }
};

/// The program's identifier-list services.
inline HydroServices hydro_test_services() {
    return hydro_services(program_phase_services());
}

/// The hydrodynamic data records of RECORDS on model M, with still water at SurLev 0, the crest
/// CREST above it and the mud line ZMUD: TWLHYD, the tables and the listing.
struct HydroDataRun {
    SmallModel& M;
    Store st;
    std::vector<double> twl, hycotb;
    std::vector<std::int32_t> mexhyc, mscra;
    int ierr = 0;
    std::string listing;

    explicit HydroDataRun(SmallModel& m, double crest = 10.0, double zmud = -1e20) : M(m) {
        st.put("SurLev", 0.0);
        st.put("CrestMax", crest);
        st.put("Z_Mud", zmud);
    }
    double w(int e, int k) const { return twl[30 * (e - 1) + (k - 1)]; }
    /// Runs Pro_HydroData over RECORDS with the wave-load list WALOPR (NWAVE entries).
    int run(const RecordStoreBuilder& records, std::vector<double> walopr = {}, int nwave = 0, int ntab = 0,
            int nwtab = 0) {
        twl.assign(30 * static_cast<std::size_t>(M.nel()), -7.0);
        hycotb.assign(static_cast<std::size_t>(ntab) * nwtab + 1, -7.0);
        mexhyc.assign(static_cast<std::size_t>(ntab) + 1, -7);
        mscra.assign(static_cast<std::size_t>(M.nel()) + 1, 0);
        Listing out;
        const HydroModel E = M.view();
        Pro_HydroData(records.view(), walopr.empty() ? nullptr : walopr.data(), nwave, st.get(), E,
                      hydro_test_services(), twl.data(), ntab, nwtab, mexhyc.data(), hycotb.data(),
                      mscra.data(), 30, Listing::LPU, ierr);
        listing = out.text();
        return ierr;
    }
};

} // namespace zerin::testing
