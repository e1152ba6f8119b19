#include "input/counting.hpp"

#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "common/lists.hpp"
#include "common/record_ids.hpp"
#include "input/control_records.hpp"
#include "input/record_sizing.hpp"
#include "input/record_store.hpp"
#include "input/zef_counting.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zerin {

std::int32_t knint(double X) {
    if (!(X == X)) return 0;
    const double r = std::round(X);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(r);
}
int recid(const double* RW, int IPOS) {
    return knint(RW[IPOS - 1]);
}
int reccnt(const double* RW, int IPOS) {
    return knint(RW[IPOS]);
}
double recval(const double* RW, int IPOS, int K) {
    return K >= 1 && reccnt(RW, IPOS) >= K ? RW[IPOS + K] : 0.0;
}
std::int32_t recint(const double* RW, int IPOS, int K) {
    return knint(recval(RW, IPOS, K));
}

int idnum(std::string_view KEYWORD) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, 0, ierr);
    return ierr == 0 ? id : 0;
}

std::int32_t size32(std::int64_t VALUE, std::string_view NAME, std::string_view ROUTINE, int LPU, int& IERR) {
    if (VALUE <= INT32_MAX && VALUE >= INT32_MIN) return static_cast<std::int32_t>(VALUE);
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(ROUTINE) + " ***");
    unit_write(LPU, "   Size " + std::string(NAME) +
                        " exceeds the largest 32-bit count: " + std::to_string(VALUE));
    --IERR;
    return 0;
}

void next_of_id(int ID, const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int& IPOS) {
    NXIDRC(ID, IDFRST, IDLAST, RW, IPOS);
}

void error_line(int LPU, std::string_view NAME) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(NAME) + " ***");
}

int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) return ierr;
    IDNOCC[id - 1] = 0;
    IDFRST[id - 1] = 0;
    return 0;
}

int ITIM22() {
    int y, mo, d, h, mi, se;
    DATTIM(y, mo, d, h, mi, se);
    if (y < 1000) y += 1900;
    return y * 10000 + mo * 100 + d;
}

void ILLVAL(std::string_view NAME, std::string_view TEXT, int IVALUE, int LPU) {
    unit_write(LPU, "*ERROR* in routine " + std::string(NAME));
    unit_write(LPU, TEXT);
    unit_write(LPU, "Illegal value     =" + ed::I(IVALUE, 10));
}

void DynRes_Mult01(const double* REC, int N, int& NWORDS, int& NCHAN, int LPU, int& IERR) {
    NWORDS = 0;
    NCHAN = 0;
    if (N < 1 || knint(REC[0]) != 12) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN DynRes_Mult01    ***");
        IERR = -1;
        return;
    }
    int ndig = 0, dig[6] = {}, ie = 0;
    DOFDEC(N >= 2 ? knint(REC[1]) : 0, ndig, dig, LPU, ie);
    if (ie != 0) {
        IERR = -1;
        return;
    }
    NCHAN = (N - 3) * ndig - 1;
    NWORDS = 6 * NCHAN;
}

// ---------------------------------------------------------------------------------------------------
// Counting pass
// ---------------------------------------------------------------------------------------------------
namespace {

constexpr int kNodeMap = 200000;  // node map and element count per node
constexpr int kGeoList = 20000;   // distinct SESAM geometry numbers
constexpr int kLoadMarks = 10000; // load case numbers
constexpr int kTempMarks = 5000;  // temperature case numbers
constexpr int kJointList = 1000;  // CHJOINT records
constexpr int kShellList = 100;   // SHELL records

// A failure of the pass: the error line, the message lines, the leaving line and three empty lines.
void propar_fail(int LPU, std::initializer_list<std::string> lines, const char* leaving = "LEAVING PROPAR") {
    error_line(LPU, "PROPAR");
    for (const std::string& l : lines) unit_write(LPU, "      " + l);
    if (!leaving) return;
    unit_write(LPU, std::string("      ") + leaving);
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
}

// A value of a record that names a table entry outside the pass's tables.
void propar_bad_index(int LPU, int id, const char* what, int value) {
    std::string name;
    int e = 0;
    GTCHID(id, name, 0, e);
    name.erase(name.find_last_not_of(' ') + 1);
    propar_fail(LPU, {"Error during read of \"" + name + "\" input", std::string(what) + ed::I(value, 10)});
}

// Index external number -> first internal number of the first N entries of a node map.
std::unordered_map<int, int> first_index(const std::vector<std::int32_t>& map, int N) {
    std::unordered_map<int, int> idx;
    idx.reserve(static_cast<std::size_t>(std::max(N, 0)));
    for (int i = 1; i <= N; ++i) idx.try_emplace(map[i - 1], i);
    return idx;
}

} // namespace

void PROPAR(std::int32_t* IDNOCC, std::int32_t* IDFRST, const std::int32_t* IDLAST, std::int32_t* MSTRU,
            std::int32_t* IW, double* RW, int ISTART, int& IERR, const CountingServices& SERVICES) {
    SizCtl& s = SIZCTL;
    MaxDim& m = MAXDIM;
    const int LPU = LUNITS.LPU;
    int ierr = 0; // failed named-value operations and count lookups
    auto fail_alone = [&] {
        error_line(LPU, "PROPAR");
        IERR = -1;
    };

    // -- units, work-space size, ICFILE; counters to 0 --
    const int lto = GTSTRU(MSTRU, "LTO", LPU, ierr);
    const int niwork = GTSTRU(MSTRU, "NIWORK", LPU, ierr);
    const int icfile = ARGTIP(IW, "ICFILE", LPU, ierr);
    if (ierr != 0 || icfile <= 0) return fail_alone();
    s.NLC = s.NNOD70 = s.LENS70 = s.NMA = 0;

    // -- record counts kept for later --
    auto cnt = [&](std::initializer_list<const char*> kws) {
        int n = 0;
        for (const char* kw : kws) n += GTNOCC(kw, IDNOCC, LPU, ierr);
        return n;
    };
    const int nbehin = cnt({"BEAMHING"}), nfluint = cnt({"FLUIDINT"}), nbelpr = cnt({"BELPRESS"});
    const int nnetdr = cnt({"NET_DRAG"}), ntdset = cnt({"TDSETNAM"}), igrosw = cnt({"GROUTED", "JNTOPTIO"});
    const int nriser = cnt({"RISERNOD"}), ncfd = cnt({"CFD_SECT"}), npart = cnt({"PARTDATA"});
    const int nipres = cnt({"MKIPRES"}), ncoeff = cnt({"W_COEFFS"}), nbladelm = cnt({"BLADELEM"});
    const int ndampdep = cnt({"DAMPDEP"}), ncontrol = cnt({"CONTROL"}), nice = cnt({"ICELOAD"});
    const int nweld = cnt({"WELDLINE"}), nf2s = cnt({"F2S"}), nbimp = cnt({"BIMPACT"});
    const int naccfld = cnt({"ACCFIELD"}), noccur = cnt({"OCCURREN"});
    const int itim22 = ITIM22();
    if (ierr != 0) return fail_alone();

    // -- work tables --
    std::vector<std::int32_t> nodemap(kNodeMap, 0), melcnt(kNodeMap, 0);
    std::vector<std::int32_t> geolist;
    std::unordered_map<int, char> geoseen;
    std::vector<char> ldmark(kLoadMarks + 1, 0), tpmark(kTempMarks + 1, 0);
    std::vector<std::int32_t> jntnod, jntcod, shlnod;

    // -- ELASTIC records are hidden from every later reader --
    if (DELIDX("ELASTIC", IDNOCC, IDFRST, LPU) != 0) return fail_alone();

    // -- format decision --
    const bool zef = cnt({"NODE"}) > 0;
    const int ngnode = cnt({"GNODE"});
    int mxld = 0;   // largest load case number
    int ndist = 0;  // distinct load cases
    int ntdist = 0; // distinct temperature cases
    std::int64_t ntype11 = 0, nbeam = 0, nsprng = 0, nquad = 0, nel70 = 0, nshl3 = 0, nshl4 = 0;
    std::int64_t ngeo = 0, nlc = 0, ntrans = 0;
    int mxmada = 0, nblfix = 0;
    bool failed = false;
    // a load case met: the largest number raised and the mark set once (load case 0 has no mark)
    auto meet = [&](int id, int k, std::vector<char>& marks, int limit, int& distinct, const char* what) {
        mxld = std::max(mxld, k);
        if (k < 1) return;
        // the marks cover load cases 1..limit: a larger number is refused, not marked past the table
        if (k > limit) {
            propar_bad_index(LPU, id, what, k);
            failed = true;
            return;
        }
        if (!marks[k]) marks[k] = 1, ++distinct;
    };
    if (zef) {
        if (ngnode > 0) {
            propar_fail(LPU, {"*SESAM* format and *ZEF* format are mixed! "}, nullptr);
            IERR = -1;
            return;
        }
        PTSTRU(MSTRU, "INPZEF", 1, LPU, ierr);
        int ie = 0;
        ZEFKEY(MSTRU, IDNOCC, RW, IDFRST, IDLAST, ISTART, LPU, ie);
        if (ie != 0 || ierr != 0) return fail_alone();
        // the load-case marks start empty here, so the common walk counts the ZEF load cases again
        mxld = GTSTRU(MSTRU, "MXLDCX", LPU, ierr);
        ndist = GTSTRU(MSTRU, "NLDCS", LPU, ierr);
        s.NMA = GTSTRU(MSTRU, "NMA", LPU, ierr);
    } else {
        // -- SESAM path --
        int ie = 0;
        std::vector<std::int32_t> ldlist(kZefLoadCases, 0);
        PDISIZ(MSTRU, IDNOCC, RW, ISTART, ldlist.data(), kZefLoadCases - 1, LPU, ie);
        if (ie != 0) return fail_alone();
        mxld = GTSTRU(MSTRU, "MXLDCX", LPU, ierr);
        SESMIX(IDNOCC, lto, LPU, ie);
        if (ie != 0) return fail_alone();
        s.NIMPG = cnt({"GIMPER", "BANANA"});
        nblfix = cnt({"BELFIX"});
        // every SESAM record kind that the material reader turns into a row: damping matrices and shim
        // materials were missing, so a model with them was refused for want of rows; the curve
        // materials split off the shims are added by the walk below
        s.NMA = cnt({"MGSPRNG", "MISOPL", "MISOSEL", "MGMASS", "MGDAMP", "MSHGLSP"});
        s.NNP = ngnode;
        s.NAMD = cnt({"AMDSTIFF", "AMDLOAD"});
        ntrans = cnt({"BNTRCOS"});
        nlc = cnt({"GUNIVEC"});
        s.NECC = cnt({"GECCEN"});
        if (ierr != 0) return fail_alone();

        const int idgn = idnum("GNODE"), idel = idnum("GELMNT1"), idun = idnum("GUNIVEC"),
                  idte = idnum("BEISTE");
        const int idmi = idnum("MISOPL"), idsh = idnum("MSHGLSP");
        std::vector<char> geo(NUMIDS() + 1, 0), load(NUMIDS() + 1, 0);
        for (const char* kw :
             {"GELTH", "GLSEC", "GCHAN", "GBARM", "GUSYI", "GPIPE", "GIORH", "GBOX", "GBEAMG"})
            geo[idnum(kw)] = 1;
        for (const char* kw : {"BNLOAD", "BELOAD1", "BGRAV", "BNWALO", "BEWALO1", "BEUSLO"})
            load[idnum(kw)] = 1;
        walk_all(RW, ISTART, [&](int p, int id, int n) {
            if (failed) return;
            if (id == idgn) {
                const int i = recint(RW, p, 2);
                if (i > kNodeMap) {
                    propar_fail(LPU, {"More than " + ed::I(kNodeMap, 6) + " nodes defined"});
                    failed = true;
                } else if (i < 1) { // an internal number below 1 would be written before the map
                    propar_bad_index(LPU, id, "Illegal internal node number: ", i);
                    failed = true;
                } else {
                    nodemap[i - 1] = recint(RW, p, 1);
                }
            } else if (id == idel) {
                const int t = n >= 3 ? recint(RW, p, 3) : 0;
                if (t == 70) {
                    int e = 0;
                    GEKEY1(RW + p + 5, n, melcnt.data(), kNodeMap, LPU, e);
                    if (e != 0) {
                        error_line(LPU, "PROPAR");
                        failed = true;
                        return;
                    }
                } else {
                    for (int k = 5; k <= std::min(n, 8); ++k) {
                        const int node = recint(RW, p, k);
                        if (node <= 0) continue;
                        // the element count per node covers kNodeMap nodes: a larger one is refused
                        if (node > kNodeMap) {
                            propar_bad_index(LPU, id, "Illegal internal node number: ", node);
                            failed = true;
                            return;
                        }
                        ++melcnt[node - 1];
                    }
                }
                switch (t) {
                case 15:
                case 49:
                    ++nbeam;
                    break;
                case 18:
                case 48:
                    ++nsprng;
                    break;
                case 9:
                    ++nquad;
                    break;
                case 70:
                    ++nel70;
                    break;
                case 24:
                    ++nshl4;
                    break;
                case 25:
                    ++nshl3;
                    break;
                case 11:
                    ++ntype11;
                    break;
                default:
                    ILLVAL("PROPAR", "Illegal ELEM.-type value ", t, LPU);
                }
            } else if (id > 0 && id <= NUMIDS() && geo[id]) {
                const int g = recint(RW, p, 1);
                if (geoseen.count(g)) return;
                // the geometry list holds kGeoList numbers: one more is refused, not written past it
                if (static_cast<int>(geolist.size()) >= kGeoList) {
                    propar_fail(LPU, {"More than " + ed::I(kGeoList, 6) + " geometries defined"});
                    failed = true;
                    return;
                }
                geoseen[g] = 1;
                geolist.push_back(g);
            } else if (id == idun) {
                nlc = std::max<std::int64_t>(nlc, recint(RW, p, 1));
            } else if (id > 0 && id <= NUMIDS() && load[id]) {
                meet(id, recint(RW, p, 1), ldmark, kLoadMarks, ndist, "Load case number above 10000 : ");
            } else if (id == idte) {
                meet(id, recint(RW, p, 1), tpmark, kTempMarks, ntdist, "Temp. case number above 5000: ");
            } else if (id == idmi) {
                mxmada = std::max(mxmada, n);
            } else if (id == idsh) {
                // one curve material per translational stiffness (values 5, 17, 28) the split keeps
                for (int k : {5, 17, 28})
                    if (k <= n && std::fabs(recval(RW, p, k)) > 1e-10) ++s.NMA;
            }
        });
        if (failed) {
            IERR = -1;
            return;
        }
        ngeo = static_cast<std::int64_t>(geolist.size());
    }

    // -- model counts common to both formats --
    s.NMA += cnt({"MSPUD", "MISOIEP", "MREF", "AMATRIX", "SPUDMAT"});
    if (!zef) s.NMA += cnt({"MATERIAL"});
    s.NSHELL = cnt({"SHELL"});
    s.NOLGRP = cnt({"OVERLAP"});
    s.NJOINT = cnt({"CHJOINT"});
    s.NDAMEL = cnt({"GELIMP"});
    s.NLDP = cnt({"BLINDP2"});
    s.NUFRAC = cnt({"USERFRAC"});
    s.NDEPCY = cnt({"TEMPDEPY", "TDEPFUNC"});
    s.NSHPCH = cnt({"MSHIP"});
    s.NSHIP = cnt({"BIMPACT"});
    m.NTHIST = cnt({"TIMEHIST"}) + GTSTRU(MSTRU, "NTHINT", LPU, ierr);
    m.NLOHST = cnt({"LOADHIST"});
    const int nsubsh = cnt({"SUBSHELL"});
    const int nwmpwl = cnt({"WAVEDATA", "CURRENT", "FLUIDINT", "WINDFIEL", "WINDDATA"}) + 1;
    const int nwmpwilo = cnt({"WINDDATA", "WINDFIEL"}) + 1;
    std::int64_t ndynres = cnt({"DYNRES_N", "DYNRES_E", "DYNRES_G"});
    const int nsi = cnt({"SI"});
    const int nsprdamp = cnt({"SPRIDAMP", "ELEMDAMP"}), nsprforc = cnt({"SPRIFORC"});
    const int ngroupdef = cnt({"GROUPDEF"});
    const int nvrk = cnt({"VRK_LOAD"}), nhydcof = cnt({"HYDROCOE"}), ndmpdata = cnt({"DAMPDATA"});
    if (ierr != 0) return fail_alone();

    // -- common record walk --
    struct Walk {
        std::int64_t overlap = 0, blindp = 0, dynwords = 0, groupsum = 0, nfatnp = 0, ngap = 0, nwboimp = 1,
                     nwf2s = 0, nwgh = 0;
        int irrwsw = 0, mxvrk = 0, mxwipr = 0, lowlen = 0, highlen = 0, istobsh = 0, nwhydcof = 0, nblade = 0,
            ndynrmlt = 0, nmag = 0, lastjcode = 0;
    } w;
    {
        auto ids = [](std::initializer_list<const char*> kws) {
            std::vector<char> v(NUMIDS() + 1, 0);
            for (const char* kw : kws) v[idnum(kw)] = 1;
            return v;
        };
        const std::vector<char> loadx1 =
            ids({"WINDDATA", "ACCFIELD", "COMBLOAD", "ICELOAD",  "WINDFIEL", "NODEACC",  "NODEVELO",
                 "NODEDISP", "VRK_LOAD", "GRAVITY",  "SHELPRES", "SHELLOAD", "PRESSURE", "BEAMLOAD",
                 "NODELOAD", "FLUIDINT", "WAVEDATA", "CURRENT",  "BIMPACT",  "BELPRESS", "DYNIMPCT"});
        const int idshell = idnum("SHELL"), idovl = idnum("OVERLAP"), idchj = idnum("CHJOINT"),
                  idbl = idnum("BLINDP2"), idbt = idnum("BELTEMP"), idamdl = idnum("AMDLOAD"),
                  idwave = idnum("WAVEDATA"), idvrk = idnum("VRK_LOAD"), idbuoy = idnum("BUOYANCY"),
                  idwp = idnum("WINDPAR"), idwc = idnum("W_COEFFS"), idth = idnum("TIMEHIST"),
                  iddn = idnum("DYNRES_N"), idde = idnum("DYNRES_E"), iddg = idnum("DYNRES_G"),
                  idgd = idnum("GROUPDEF"), idfat = idnum("FATIGUE"), idhc = idnum("HYDROCOE"),
                  idgap = idnum("JOINTGAP"), idbid = idnum("BIMPDATA"), idble = idnum("BLADELEM"),
                  ideig = idnum("EIGENVAL"), idf2s = idnum("F2S"), idwgh = idnum("WEIGHT"),
                  idmag = idnum("MAGNET");
        walk_all(RW, ISTART, [&](int p, int id, int n) {
            if (failed) return;
            if (id == idshell) {
                if (static_cast<int>(shlnod.size()) >= kShellList) {
                    propar_fail(LPU, {"More than 100 shell definitions"});
                    failed = true;
                    return;
                }
                shlnod.push_back(recint(RW, p, 1));
            } else if (id == idovl) {
                w.overlap += n - 1;
            } else if (id == idchj) {
                if (static_cast<int>(jntnod.size()) >= kJointList) {
                    propar_fail(LPU, {"More than 1000 joint definitions"});
                    failed = true;
                    return;
                }
                if (n >= 5) {
                    const int x5 = recint(RW, p, 5);
                    w.lastjcode = (x5 == -4 || x5 == -5 || x5 == -6) ? 3 : (x5 == -101 ? 1 : 0);
                }
                jntnod.push_back(recint(RW, p, 1));
                jntcod.push_back(w.lastjcode);
            } else if (id == idbl) {
                for (int k = 3; k <= std::min(n, 8); ++k) w.blindp += recval(RW, p, k) != 0.0 ? 1 : 0;
            } else if (id == idbt) {
                meet(id, recint(RW, p, 1), tpmark, kTempMarks, ntdist, "Temp. case number above 5000: ");
            } else if (id == idamdl) {
                meet(id, recint(RW, p, 4), ldmark, kLoadMarks, ndist, "Load case number above 10000 : ");
            } else if (id > 0 && id <= NUMIDS() && loadx1[id]) {
                meet(id, recint(RW, p, 1), ldmark, kLoadMarks, ndist, "Load case number above 10000 : ");
                if (id == idwave && recint(RW, p, 2) == 7) w.irrwsw = 1;
                if (id == idvrk && n - 1 > w.mxvrk) w.mxvrk = n + 2;
            } else if (id == idbuoy) {
                if (n >= 1)
                    meet(id, recint(RW, p, 1), ldmark, kLoadMarks, ndist, "Load case number above 10000 : ");
            } else if (id == idwp) {
                w.mxwipr = std::max(w.mxwipr, n - 1);
            } else if (id == idwc) {
                if (recint(RW, p, 2) <= 6) {
                    if (n - 1 > w.lowlen) w.lowlen = n + 1;
                } else if (n - 1 > w.highlen) {
                    w.highlen = n + 5;
                }
            } else if (id == idth) {
                m.MXTHST = std::max(m.MXTHST, n + 2);
            } else if (id == iddn || id == idde || id == iddg) {
                w.dynwords += n + 3;
                if (id == idde && recint(RW, p, 1) == 12) {
                    int words = 0, chans = 0, e = 0;
                    DynRes_Mult01(RW + p + 1, n, words, chans, LPU, e);
                    if (e != 0) {
                        error_line(LPU, "PROPAR");
                        failed = true;
                        return;
                    }
                    w.dynwords += words;
                    ndynres += chans;
                    ++w.ndynrmlt;
                }
                const int k1 = recint(RW, p, 1);
                if (id == iddg && (k1 == 7 || k1 == 8 || k1 == 11)) w.istobsh = 1;
            } else if (id == idgd) {
                w.groupsum += n;
            } else if (id == idfat) {
                w.nfatnp += n - 2;
            } else if (id == idhc) {
                const int k2 = recint(RW, p, 2);
                if (k2 == 2 || k2 == 3) w.nwhydcof = n + 1;
            } else if (id == idgap) {
                w.ngap += n < 3 ? 1 : n - 2;
            } else if (id == idbid) {
                w.nwboimp += n + 1;
            } else if (id == idble) {
                w.nblade = std::max(w.nblade, recint(RW, p, 2));
            } else if (id == ideig) {
                if (recint(RW, p, 1) == -2) m.MXEIG = 2 * recint(RW, p, 2);
            } else if (id == idf2s) {
                w.nwf2s += n + 1;
            } else if (id == idwgh) {
                if (recint(RW, p, 1) < 30) w.nwgh += n - 3;
            } else if (id == idmag) {
                if (recint(RW, p, 2) == 1) ++w.nmag;
            }
        });
        if (failed) {
            IERR = -1;
            return;
        }
    }

    // -- ZEF path: the counts of the ZEF counting, node map and element count per node --
    std::int64_t ntri6 = 0, nbuoy = 0, nbuoy4 = 0, nlinsp = 0, nelzon = 0, nnpzon = 0;
    if (zef) {
        s.NIMPG = GTSTRU(MSTRU, "NIMPG", LPU, ierr);
        s.NAMD = GTSTRU(MSTRU, "NAMD", LPU, ierr);
        s.NNP = GTSTRU(MSTRU, "NNP", LPU, ierr);
        ntrans = GTSTRU(MSTRU, "NTRANS", LPU, ierr);
        nlc = GTSTRU(MSTRU, "NLC", LPU, ierr);
        s.NECC = GTSTRU(MSTRU, "NECC", LPU, ierr);
        mxmada = GTSTRU(MSTRU, "MXMADA", LPU, ierr);
        nbeam = GTSTRU(MSTRU, "NBEAM", LPU, ierr);
        nsprng = GTSTRU(MSTRU, "NSPRNG", LPU, ierr);
        nquad = GTSTRU(MSTRU, "NQUAD", LPU, ierr);
        nel70 = GTSTRU(MSTRU, "NEL70", LPU, ierr);
        s.NNOD70 = GTSTRU(MSTRU, "NNOD70", LPU, ierr);
        s.LENS70 = GTSTRU(MSTRU, "LENS70", LPU, ierr);
        nshl3 = GTSTRU(MSTRU, "NSHL3", LPU, ierr);
        nshl4 = GTSTRU(MSTRU, "NSHL4", LPU, ierr);
        ntri6 = GTSTRU(MSTRU, "NTRI6", LPU, ierr);
        nbuoy = GTSTRU(MSTRU, "NBUOY", LPU, ierr);
        nbuoy4 = GTSTRU(MSTRU, "NBUOY4", LPU, ierr);
        nlinsp = GTSTRU(MSTRU, "NLINSP", LPU, ierr);
        ngeo = GTSTRU(MSTRU, "NGE", LPU, ierr);
        nelzon = GTSTRU(MSTRU, "NELZON", LPU, ierr);
        nnpzon = GTSTRU(MSTRU, "NNPZON", LPU, ierr);
        const int idoub = GTSTRU(MSTRU, "iDoubNod", LPU, ierr);
        if (ierr != 0) return fail_alone();
        int ie = 0;
        ZEFMXX("UNITVEC", RW, IDFRST, IDLAST, LPU, ie);
        if (ie == 0) ZEFMXX("NODTRANS", RW, IDFRST, IDLAST, LPU, ie);
        if (ie != 0) return fail_alone();
        // ZEFKEY has refused more nodes than the map holds
        ZEFNPX(RW, IDFRST, IDLAST, std::min(s.NNP, kNodeMap), nodemap.data(), idoub, LPU, ie);
        if (ie == 0) ZEFMEL(melcnt.data(), IDNOCC, RW, IDFRST, IDLAST, ISTART, kNodeMap, idoub, LPU, ie);
        if (ie != 0) return fail_alone();
    }

    // -- sizes --
    auto to32 = [&](std::int64_t v, const char* name) { return size32(v, name, "PROPAR", LPU, ierr); };
    s.NBEAM = to32(nbeam, "NBEAM");
    s.NSPRNG = to32(nsprng, "NSPRNG");
    s.NQUAD = to32(nquad, "NQUAD");
    s.NEL70 = to32(nel70, "NEL70");
    s.NSHL3 = to32(nshl3, "NSHL3");
    s.NSHL4 = to32(nshl4, "NSHL4");
    s.NGE = to32(ngeo, "NGE");
    s.NLC = to32(nlc, "NLC");
    s.NTRANS = to32(ntrans, "NTRANS");
    const int npdof = GTSTRU(MSTRU, "NPDOF", LPU, ierr);
    s.NCEQ = to32(npdof + w.blindp, "NCEQ");
    s.NMMCEQ = to32(npdof + 13 * w.blindp, "NMMCEQ");
    if (ierr != 0) return fail_alone();
    if (mxld < 1) {
        propar_fail(LPU, {"No loadcases defined"}, "leaving PROPAR");
        IERR = -1;
        return;
    }
    s.MXLDCS = s.NLDCS = s.NLCOMB = mxld;
    m.MXLCMB = to32(std::int64_t{mxld} + 32, "MXLCMB");
    s.NOLBRA = to32(w.overlap, "NOLBRA");
    s.NTRAN1 = s.NTRANS;
    s.NEL = to32(nbeam + nsprng + s.NSHELL + nquad + nel70 + nshl3 + nshl4 + ntri6 + nbuoy + nbuoy4 + nlinsp +
                     ntype11 + nice,
                 "NEL");
    s.NNP = to32(std::int64_t{s.NNP} + nice, "NNP");
    s.NGE = to32(std::int64_t{s.NGE} + nice, "NGE");
    s.NLDCS1 = ndist;
    s.NTEMP1 = ntdist;
    s.NLC1 = s.NLC;
    if (ierr != 0) return fail_alone();

    // -- forbidden commands --
    {
        int ie = 0;
        Chk_MixCmd(IDNOCC, lto, LPU, ie);
        if (ie != 0) return fail_alone();
    }

    // -- elements per node --
    if (zef) {
        s.MXELNP = GTSTRU(MSTRU, "MXELNP", LPU, ierr);
    } else {
        int mx = 0;
        for (int i = 0; i < std::min(s.NNP, kNodeMap); ++i) mx = std::max(mx, melcnt[i]);
        s.MXELNP = mx;
    }
    if (cnt({"DYNIMPCT"}) > 0) {
        ++s.MXELNP;
        int ie = 0;
        DSHKEY(IDFRST, IDLAST, RW, LPU, ie);
        if (ie != 0) return fail_alone();
    }
    if (ierr != 0) return fail_alone();

    // -- joints and shells: nodes to internal numbers, then their brace sizing --
    const int nmapped = std::min(zef ? GTSTRU(MSTRU, "NNP", LPU, ierr) : ngnode, kNodeMap);
    std::int32_t nmaprjnt = 0;
    int ijform = 0;
    if (s.NJOINT > 0 || s.NSHELL > 0) {
        const std::unordered_map<int, int> idx = first_index(nodemap, nmapped);
        auto internal = [&](std::vector<std::int32_t>& nodes, const char* msg) {
            for (std::int32_t& nd : nodes) {
                const auto f = idx.find(nd);
                if (f == idx.end()) {
                    propar_fail(LPU, {msg});
                    return false;
                }
                nd = f->second;
            }
            return true;
        };
        if (s.NJOINT > 0) {
            if (!internal(jntnod, "Nonexistent joint capacity check node  ")) {
                IERR = -1;
                return;
            }
            int jcode = 0;
            for (int c : jntcod)
                if (c > 0) jcode = c;
            const int jntform = GTSTRU(MSTRU, "JNTFORM", LPU, ierr);
            ijform = igrosw > 0 ? 1 : (jntform > 0 ? jntform : jcode);
            int ie = 0;
            JNTKEY(jntnod.data(), melcnt.data(), ijform, nmaprjnt, LPU, ie);
            if (ie != 0) {
                propar_fail(LPU, {"Error return from JNTKEY"});
                IERR = -1;
                return;
            }
        }
        if (s.NSHELL > 0) {
            if (!internal(shlnod, "Nonexistent shell node  ")) {
                IERR = -1;
                return;
            }
            int ie = 0;
            UPKEY1(shlnod.data(), melcnt.data(), LPU, ie);
            if (ie != 0) {
                propar_fail(LPU, {"Error return from UPKEY1"});
                IERR = -1;
                return;
            }
        }
    }

    // -- element-node connection words and rotations --
    s.NWMNPC = to32(2 * nbeam + nsprng + s.NSHELL + s.NSURNP + 4 * nquad + s.NNOD70 + 3 * nshl3 + 4 * nshl4 +
                        2 * nelzon + 6 * ntri6 + nbuoy + 4 * nbuoy4 + 4 * nlinsp + ntype11 + nice,
                    "NWMNPC");
    s.NROT = to32(std::int64_t{s.NEL} - s.NSHELL + s.NSURNP + nelzon, "NROT");
    if (ierr != 0) return fail_alone();

    // -- load special data --
    std::int32_t loaunt[8] = {GTSTRU(MSTRU, "LTI", LPU, ierr),    lto,
                              GTSTRU(MSTRU, "LWAVE1", LPU, ierr), GTSTRU(MSTRU, "LWAVE2", LPU, ierr),
                              GTSTRU(MSTRU, "LWAVE3", LPU, ierr), to32(nelzon + s.NEL, "NELLOA"),
                              to32(nelzon + s.NNP, "NNPLOA"),     niwork};
    int ie = 0;
    const int nwloa = ZERIN_SERVICE(SERVICES, LOASIZ)(RW, ISTART, LPU, loaunt, ie);
    const int nwwind = ZERIN_SERVICE(SERVICES, LoaSiz_Wind)(RW, IW + (icfile - 1), ISTART, LPU, loaunt, ie);
    const int nwice = ZERIN_SERVICE(SERVICES, LoaSiz_Ice)(RW, ISTART, LPU, ie);
    if (ie != 0 || ierr != 0) return fail_alone();
    const std::int32_t nwwalo = to32(std::int64_t{nwloa} + 10LL * nwmpwl + nwwind, "NWWALO");

    // -- geometry and element parameter capacities --
    if (cnt({"SURFARBI", "ARBITOPN"}) > 0) {
        m.MXGEPR = 1000;
        PTSTRU(MSTRU, "MXGEPR", m.MXGEPR, LPU, ierr);
    }
    if (cnt({"COMPOSIT"}) > 0 && m.MXGEPR < 50) {
        m.MXGEPR = 50;
        PTSTRU(MSTRU, "MXGEPR", m.MXGEPR, LPU, ierr);
    }
    if (cnt({"WINGPROF"}) > 0 && m.MXGEPR < 25) {
        m.MXGEPR = 25;
        PTSTRU(MSTRU, "MXGEPR", m.MXGEPR, LPU, ierr);
    }
    int nxrelp = 0;
    if (GTSTRU(MSTRU, "ITPCAP", LPU, ierr) > 0) nxrelp = 2 * m.MXGEPR + 1;
    if (s.IBPRES > 0) nxrelp = std::max(nxrelp, 7);
    if (igrosw > 0) nxrelp = std::max(nxrelp, 30);
    m.MXELRE += nxrelp;
    if (cnt({"DISCSOIL"}) > 0) m.MXMAPR = std::max(m.MXMAPR, 100);
    m.MXMAPR = std::max(m.MXMAPR, 3 * mxmada / 2);

    // -- dynamic-result storage --
    const std::int64_t z = ndynres + 3LL * w.nfatnp * s.MXELNP;
    const std::int64_t wds = w.dynwords + 21LL * w.nfatnp * s.MXELNP;
    const std::int64_t mxdrpack = GTSTRU(MSTRU, "MXDRPACK", LPU, ierr);
    // 64 bits: the product of the pack size, the channels and the model size overflows 32 bits
    const std::int64_t nwrwdynr = ((z + 1) * mxdrpack + 81 * z + wds + 9001) / 2 + 2LL * m.MXGEPR * s.NGE +
                                  3LL * s.NNP + 2LL * s.NEL + s.NWMNPC + 100000;

    // -- element result channels --
    const int nereshl = (nsubsh == 0 && nshl3 + nshl4 == 0) ? 0 : (nweld > 0 ? 23 : 5);
    int nereswin = 0, neresdmp = 0, nerescte = 0, neresice = 0, nereszer = 0;
    if (nbladelm > 0) ZERIN_SERVICE(SERVICES, LOA_2001)(nullptr, nullptr, "SIZE", nereswin, LPU, ie);
    if (nsprdamp > 0) ZERIN_SERVICE(SERVICES, DMP_2001)(nullptr, nullptr, "SIZE", neresdmp, LPU, ie);
    if (nsprforc > 0 || ncontrol > 0)
        ZERIN_SERVICE(SERVICES, CTR_2001)(nullptr, nullptr, "SIZE", nerescte, LPU, ie);
    if (nice > 0) ZERIN_SERVICE(SERVICES, LOA_3002)(nullptr, nullptr, "SIZE", neresice, LPU, ie);
    if (GTSTRU(MSTRU, "iEresUSW", LPU, ierr) >= 1)
        ZERIN_SERVICE(SERVICES, ICEres_Zer)(nullptr, nullptr, "SIZE", nereszer, LPU, ie);
    if (ie != 0 || ierr != 0) return fail_alone();
    const int nelres = nereshl + nereswin + neresdmp + nerescte + neresice + nereszer;
    const std::int64_t nwmwlelm =
        std::int64_t{nweld} * GTSTRU(MSTRU, "MaxElLin", LPU, ierr) * GTSTRU(MSTRU, "MxWLELM", LPU, ierr);

    // -- named values, first group --
    auto put = [&](const char* name, std::int64_t v) { PTSTRU(MSTRU, name, to32(v, name), LPU, ierr); };
    const std::pair<const char*, std::int64_t> group_a[] = {
        {"NELLOA", nelzon + s.NEL},
        {"NNPLOA", nnpzon + s.NNP},
        {"NELSUB", nsubsh},
        {"NBLFIX", nblfix},
        {"NWMPWL", nwmpwl},
        {"NWWALO", nwwalo},
        {"NLOHST", m.NLOHST},
        {"MXWIPR", w.mxwipr},
        {"NXRELP", nxrelp},
        {"NEL70", s.NEL70},
        {"NNOD70", s.NNOD70},
        {"NAMD", s.NAMD},
        {"MXELNP", s.MXELNP},
        {"MXMAPR", m.MXMAPR},
        {"MXELRE", m.MXELRE},
        {"NBEHIN", nbehin},
        {"NMAPRJNT", 0}, // put as 0 here; the joint sizing returns its own value in nmaprjnt
        {"NDYNRES", z},
        {"NWMDYNR", wds},
        {"NWRWDYNR", nwrwdynr},
        {"MXLDCS", mxld},
    };
    for (const auto& [name, value] : group_a) put(name, value);
    if (ierr != 0) return fail_alone();
    Chk_WaLo(RW, ISTART, LPU, ie);
    if (ie == 0) PILSIZ(MSTRU, IDNOCC, RW, ISTART, LPU, ie);
    if (ie != 0) return fail_alone();

    // -- capacities including piles --
    const std::int64_t nelpil = GTSTRU(MSTRU, "NELPIL", LPU, ierr),
                       nnppil = GTSTRU(MSTRU, "NNPPIL", LPU, ierr),
                       ngepil = GTSTRU(MSTRU, "NGEPIL", LPU, ierr),
                       nmapil = GTSTRU(MSTRU, "NMAPIL", LPU, ierr),
                       necpil = GTSTRU(MSTRU, "NECPIL", LPU, ierr),
                       ntrpil = GTSTRU(MSTRU, "NTRPIL", LPU, ierr);
    s.MXELNP = GTSTRU(MSTRU, "MXELNP", LPU, ierr);
    const std::int64_t nelsiz = s.NEL + nelzon + nelpil, nnpsiz = s.NNP + nnpzon + nnppil;
    const std::int64_t mxgrup = 2 * necpil + ngroupdef + ntdset;
    s.NWMNPC = to32(s.NWMNPC + 2 * nelpil, "NWMNPC");
    s.NROT = to32(s.NROT + nelpil, "NROT");
    const std::int64_t mxcoefpr = std::max<std::int64_t>(w.highlen, 7LL * std::max(w.lowlen, w.mxwipr));
    const std::int64_t mxdmpdep = std::max(m.MXMAPR, m.MXTHST) + 2;
    m.MXLDS = std::max(m.MXLDS, m.NLOHST);

    // -- named values, second group --
    const std::pair<const char*, std::int64_t> group_b[] = {
        {"NEL", s.NEL},
        {"NNP", s.NNP},
        {"NMA", s.NMA},
        {"NGE", s.NGE},
        {"NECC", s.NECC},
        {"NWMNPC", s.NWMNPC},
        {"NTRANS", s.NTRANS},
        {"NELSIZ", nelsiz},
        {"NNPSIZ", nnpsiz},
        {"NGESIZ", s.NGE + ngepil},
        {"NMASIZ", s.NMA + nmapil},
        {"NECSIZ", s.NECC + necpil},
        {"NTRSIZ", s.NTRANS + ntrpil},
        {"NGPSIZ", ngepil},
        {"NSI", nsi},
        {"NELRES", nelres},
        {"NNPRES", nereshl},
        {"NSPRDAMP", nsprdamp},
        {"NSPRFORC", nsprforc},
        {"MXGRUP", mxgrup},
        {"NwMMGNOD", mxgrup * nnpsiz},
        {"NwMMGRUP", w.groupsum + ntdset},
        // 64 bits: groups times elements overflows 32 bits on large models
        {"NwMEGR", mxgrup * nelsiz},
        {"iFLUINT", nfluint},
        {"IFPIPE", nbelpr},
        {"iNetDrag", nnetdr},
        {"IRRWSW", w.irrwsw},
        {"NFATNP", w.nfatnp},
        {"iStoBsh", w.istobsh},
        {"nVRKLoa", nvrk},
        {"MxVRKLoa", w.mxvrk},
        {"NwHydCof", w.nwhydcof},
        {"nHydCof", nhydcof},
        {"ITIM22", itim22},
        {"nSesSet", ntdset},
        {"nGapSpec", w.ngap},
        {"NTHIST", m.NTHIST},
        {"MXTHST", m.MXTHST},
        {"NSHL3", s.NSHL3},
        {"NSHL4", s.NSHL4},
        {"IGROSW", igrosw},
        {"NIMPG", s.NIMPG},
        {"NLDCS", s.NLDCS},
        {"JNTFORM", ijform},
        {"NwBoImpD", w.nwboimp},
        {"nRiser", nriser},
        {"nCFDSect", ncfd},
        {"nUsrPart", npart},
        {"NIPRES", nipres},
        {"nCoeff", ncoeff},
        {"MxCoefPr", mxcoefpr},
        {"NwMpWiLo", nwmpwilo},
        {"NwWILO", nwwind},
        {"nBlade", w.nblade},
        {"nBladElm", nbladelm},
        {"nEResShl", nereshl},
        {"nEResWin", nereswin},
        {"nEResDmp", neresdmp},
        {"nEResCtr", nerescte},
        {"nEResZer", nereszer},
        {"nDampDep", ndampdep},
        {"MxDmpDep", mxdmpdep},
        {"nControl", ncontrol},
        {"nIceLoad", nice},
        {"NwIceLoa", nwice},
        {"nEResIce", neresice},
        {"MXEIG", m.MXEIG},
        {"nWeldLin", nweld},
        {"nF2Sdata", nf2s},
        {"NwF2Sdat", w.nwf2s},
        {"nDynrMlt", w.ndynrmlt},
        {"nBoatImp", nbimp},
        {"nDmpData", ndmpdata},
        {"NwMWLELM", nwmwlelm},
        {"nWghPack", w.nwgh},
        {"nMag", w.nmag},
        {"NwMagDat", (8LL * s.NNP + 100) * w.nmag},
        {"nAccFld", naccfld},
        {"nOccurs", noccur},
    };
    for (const auto& [name, value] : group_b) put(name, value);
    if (ierr != 0) return fail_alone();
}

void ITSKDF(std::int32_t* MSTRU, int LPU, int& IERR) {
    int ierr = 0;
    if (GTSTRU(MSTRU, "ITERSKIP", LPU, ierr) != 0) return;
    const bool shells = SIZCTL.NSHL3 + SIZCTL.NSHL4 > 0;
    const bool piles = GTSTRU(MSTRU, "ISPRMOD", LPU, ierr) > 0 && GTSTRU(MSTRU, "NPILE", LPU, ierr) > 0;
    const bool springs = GTSTRU(MSTRU, "NLINSP", LPU, ierr) > 0;
    PTSTRU(MSTRU, "ITERSKIP", shells || piles || springs ? 9 : 0, LPU, ierr);
    if (ierr != 0) IERR = -1;
}

} // namespace zerin
