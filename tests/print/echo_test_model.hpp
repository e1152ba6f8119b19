// A small hand-made model for the tests of the echo pages: nodes and elements added one by one,
// the other arrays filled by the test, and the EchoModel view of it all; and the line helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/echo_model.hpp"
#include "support/listing.hpp"

namespace zerin::echo_test {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using zerin::testing::Listing;

// The lines that FN writes on the listing unit.
template <class F> std::vector<std::string> lines_of(F&& FN) {
    // FN has to print on Listing::LPU, the one unit captured here.
    return zerin::testing::capture_unit(Listing::LPU, FN);
}
// Puts a newline after each line, the last one included; has_block relies on this to find a block
// at the very end.
inline std::string text_of(const std::vector<std::string>& L) {
    std::string s;
    for (const auto& l : L) s += l + "\n";
    return s;
}
// True when the lines hold BLOCK (several lines joined by '\n') as consecutive lines.
inline bool has_block(const std::vector<std::string>& L, const std::string& BLOCK) {
    // The newlines on both sides make the block match whole lines only, also at the first and last
    // line. A block that itself ends with a newline therefore asks for an empty line after it.
    return ("\n" + text_of(L)).find("\n" + BLOCK + "\n") != std::string::npos;
}

// A small model: NNP nodes and NEL elements given by their node lists, everything else empty.
struct Model {
    // mpmnpc starts with 1 because it holds starts counted from 1, and the first element's nodes
    // begin at word 1.
    I npso, mnpex, nboun, melso, melex, meltyp, melmat, melgeo, melloc, melpas, melmod, mpmnpc{1}, mnpc,
        melecc;
    // The single material, external number 1, is what element() refers to.
    I mexmat{1}, mexgeo, mexloc{0}, mextra{0}, mexecc;
    R tcoord, ecc, tgepa, tzyb, cloadi, dloadi, gloadi, tempi;
    I mgesor, mgetyp, mimpct;
    R timpct;
    I mexshp{0};
    // connectivity, hinges, imperfections, dependencies, equations
    I mnelnp, melnp, mxafnp, meqn, melhin, melimp, meximp, mimpty, mtceq, mpmceq, mmceq;
    R timper;
    // materials and ship curves
    I masort, matyp, mshpso;
    R tmapa, thapa, fracpa, tshpch;
    // Holds plain pointers into the vectors above, so it is valid only until one of them grows or
    // the model goes away.
    EchoModel m;

    // The internal number is the order of the calls, and npso keeps that same order. The list of
    // codes must have six words, or the codes of later nodes shift.
    void node(int ext, double x, double y, double z, I codes = I(6, 0)) {
        mnpex.push_back(ext);
        npso.push_back(static_cast<int>(mnpex.size()));
        tcoord.insert(tcoord.end(), {x, y, z});
        nboun.insert(nboun.end(), codes.begin(), codes.end());
    }
    // Takes internal node numbers, counted from 1, and not the external ones given to node().
    void element(int ext, int type, const I& nodes, int mod = 0, int passive = 0, const I& eccs = {}) {
        melex.push_back(ext);
        melso.push_back(static_cast<int>(melex.size()));
        meltyp.push_back(type);
        melmat.push_back(1);
        // Looks at mgesor at the time of the call, so a test that wants geometry 1 must fill
        // mgesor before it adds elements.
        melgeo.push_back(mgesor.empty() ? 0 : 1);
        melloc.push_back(0);
        melpas.push_back(passive);
        melmod.push_back(mod);
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            mnpc.push_back(nodes[j]);
            // A list of eccentricities that is short or left out is filled up with zeros, one word
            // per element node.
            melecc.push_back(j < eccs.size() ? eccs[j] : 0);
        }
        // Adds the start of the next element. A beam with two nodes followed by a spring with one
        // gives 1, 3, 4.
        mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
    }
    // Call it after all arrays are filled: it takes the sizes and addresses as they are now. Tests
    // that override a field do so afterwards, mostly in a copy.
    const EchoModel& view(int nldcs = 0) {
        m.NNP = static_cast<int>(mnpex.size());
        m.NEL = static_cast<int>(melex.size());
        // Counts all elements among the first families unless the test lowers it.
        m.NBEAM = m.NEL;
        m.NLDCS = nldcs;
        m.NGE = static_cast<int>(mgesor.size());
        m.NECC = static_cast<int>(mexecc.size());
        // Fixed row lengths that the test's arrays must follow. MXMAPR, MXHAPR and MXELNP are not
        // set here, so a test whose page needs them sets them itself.
        m.MXGEPR = 20;
        m.MXZYB = 6;
        m.MXTPEL = 3;
        m.NPSO = npso.data();
        m.MNPEX = mnpex.data();
        m.TCOORD = tcoord.data();
        m.NBOUN = nboun.data();
        m.MELSO = melso.data();
        m.MELEX = melex.data();
        m.MELTYP = meltyp.data();
        m.MELMAT = melmat.data();
        m.MELGEO = melgeo.data();
        m.MELLOC = melloc.data();
        m.MELPAS = melpas.data();
        m.MELMOD = melmod.data();
        m.MPMNPC = mpmnpc.data();
        m.MNPC = mnpc.data();
        m.MELECC = melecc.data();
        m.MEXMAT = mexmat.data();
        m.MEXGEO = mexgeo.data();
        m.MEXLOC = mexloc.data();
        m.MEXTRA = mextra.data();
        m.MEXECC = mexecc.data();
        m.ECC = ecc.data();
        m.MGESOR = mgesor.data();
        m.MGETYP = mgetyp.data();
        m.TGEPA = tgepa.data();
        m.TZYB = tzyb.data();
        m.CLOADI = cloadi.data();
        m.DLOADI = dloadi.data();
        m.GLOADI = gloadi.data();
        m.TEMPI = tempi.data();
        m.MIMPCT = mimpct.data();
        m.TIMPCT = timpct.data();
        m.MEXSHP = mexshp.data();
        m.MNELNP = mnelnp.data();
        m.MELNP = melnp.data();
        m.MXAFNP = mxafnp.data();
        m.MEQN = meqn.data();
        m.MELHIN = melhin.data();
        m.MELIMP = melimp.data();
        m.MEXIMP = meximp.data();
        m.MIMPTY = mimpty.data();
        m.TIMPER = timper.data();
        m.MTCEQ = mtceq.data();
        m.MPMCEQ = mpmceq.data();
        m.MMCEQ = mmceq.data();
        m.MASORT = masort.data();
        m.MATYP = matyp.data();
        m.TMAPA = tmapa.data();
        m.THAPA = thapa.data();
        m.FRACPA = fracpa.data();
        m.MSHPSO = mshpso.data();
        m.TSHPCH = tshpch.data();
        m.NMA = static_cast<int>(matyp.size());
        m.NIMPG = static_cast<int>(meximp.size());
        // Eight words per dependency; an incomplete last one is cut off by the integer division.
        m.NLDP = static_cast<int>(mtceq.size() / 8);
        m.NSHPCH = static_cast<int>(mshpso.size());
        return m;
    }
};

} // namespace zerin::echo_test
