#include "input/counting.hpp"

#include "driver/control_blocks.hpp"
#include "driver/files.hpp"
#include "driver/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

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
    pending::GTIDEN(KEYWORD, id, 0, ierr);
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

int GTNOCC(std::string_view KEYWORD, const std::int32_t* IDNOCC, int LPU, int& IERR) {
    int id = 0, ierr = 0;
    pending::GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) {
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN GTNOCC ***");
        --IERR;
        return ierr;
    }
    return IDNOCC[id - 1];
}

int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU) {
    int id = 0, ierr = 0;
    pending::GTIDEN(KEYWORD, id, LPU, ierr);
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
    pending::DOFDEC(N >= 2 ? knint(REC[1]) : 0, ndig, dig, LPU, ie);
    if (ie != 0) {
        IERR = -1;
        return;
    }
    NCHAN = (N - 3) * ndig - 1;
    NWORDS = 6 * NCHAN;
}

} // namespace zerin

namespace zerin::pending {
namespace {

// Name table of each open store (keyed by the store's first word); value r lives at word r.
std::map<const std::int32_t*, std::map<std::string, int>>& stores() {
    static std::map<const std::int32_t*, std::map<std::string, int>> s;
    return s;
}

std::string store_key(std::string_view name) {
    std::string k(name);
    k.erase(0, std::min(k.find_first_not_of(' '), k.size()));
    k.erase(k.find_last_not_of(' ') + 1);
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

int find_or_add(std::int32_t* S, std::string_view NAME, bool add) {
    auto it = stores().find(S);
    if (it == stores().end()) return 0;
    std::string k = store_key(NAME);
    if (k.empty() || k.size() > 8) return 0;
    auto f = it->second.find(k);
    if (f != it->second.end()) return f->second;
    if (!add) return 0;
    int n = static_cast<int>(it->second.size()) + 1;
    if (n > S[1]) return 0;
    it->second[k] = n;
    return n;
}

void not_found(std::string_view rout, std::string_view name, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(rout) + " ***");
    unit_write(LPU, "      PARAMETER NOT FOUND:" + std::string(name));
    unit_write(LPU, "      LEAVING " + std::string(rout));
    --IERR;
}

const char* const kIds[511] = {
    "",         "CPROPAR",  "CZERIN",   "CCOMB",    "CNODES",   "CSAVE",    "CRESTART", "CPRINT",
    "CNOHINX",  "CELHINX",  "PLASTHIN", "GIMPER",   "GELIMP",   "CPRAVAL",  "IDENT",    "HEAD",
    "IEND",     "MSPUD",    "MISOPL",   "MISOIEP",  "MISOSEL",  "MGSPRNG",  "MFRACT",   "CFRACT",
    "MREF",     "GNODE",    "GCOORD",   "BNTRCOS",  "MSHIP",    "NO_MNODE", "GELMNT1",  "GELREF1",
    "SHELL",    "OVERLAP",  "CHJOINT",  "GPIPE",    "GIORH",    "GBOX",     "GBEAMG",   "GBOUND",
    "GUNIVEC",  "GECCEN",   "NONSTRU",  "GELTH",    "BEMASS1",  "BNBCD",    "BNINCO",   "BELFIX",
    "BLINDP2",  "",         "BNLOAD",   "BELOAD1",  "BGRAV",    "BNWALO",   "BEWALO1",  "BELTEMP",
    "BEISTE",   "BEUSLO",   "",         "BIMPACT",  "REFINE",   "CUNFAL",   "CITER",    "DUMPWORK",
    "TOTL2INC", "MPLASMON", "MPLASCYC", "CBIFURC",  "CMAXSTEP", "CTFRACT",  "TFRACT",   "USERFRAC",
    "EIGENVAL", "BNMASS",   "CDYNPAR",  "",         "ACTIVELM", "SURFPLOT", "LCASETIM", "EXTPRES",
    "SURFLEV",  "AMATRIX",  "AMDSTIFF", "AMDLOAD",  "SUBSTRU",  "CINIDEF",  "UTILFLAG", "DYNAMIC",
    "STATIC",   "TMPLOCON", "RAYLDAMP", "LUMPMASS", "CONSIMAS", "PCOR_ON",  "PCOR_OFF", "BELPRESS",
    "COROSPRI", "ARC_OFF",  "DETEROFF", "SURF2OFF", "DENT_OFF", "DYNIMPCT", "QVISFULL", "GLSEC",
    "GCHAN",    "GBARM",    "GUSYI",    "DETER_ON", "SPARSE",   "SKYSOL",   "STEELTDE", "ALUMTDEP",
    "USERTDEP", "TEMPDEPY", "WAVEDATA", "WINDDATA", "MGDAMP",   "TDEPFUNC", "QUILMORE", "JSURFSIZ",
    "TIMEHIST", "LOADHIST", "POSTCOLL", "JNTPLAS",  "POST70",   "MESHLSEC", "MESHARBO", "MESHPIPE",
    "MESHBOX",  "MESHIPRO", "MESHQUAD", "NODE",     "BEAM",     "SPRNG2GR", "SUPERELM", "NOADDLOA",
    "MEMBRANE", "TRISHELL", "QUADSHEL", "SOLID8",   "PIPE",     "BOX",      "IHPROFIL", "PLTHICK",
    "LSECTION", "CHANNEL",  "BAR",      "USYMMI",   "GENBEAM",  "ARBITOPN", "NODELOAD", "BEAMLOAD",
    "PRESSURE", "GRAVITY",  "NODEMASS", "NODTRANS", "UNITVEC",  "ECCENT",   "DISCRCUR", "STRUTRAN",
    "",         "SPRIDIAG", "SPRIFULL", "ELASTIC",  "HYPELAST", "ELPLCURV", "ADDMBEAM", "INI_VELO",
    "SUBSHELL", "ELEMTEMP", "BANANA",   "BEAMHING", "DENT_TYP", "COROLOAD", "NODEDISP", "NODEVELO",
    "NODEACC",  "BNDISPL",  "CURRENT",  "M_GROWTH", "HYDROPAR", "WAVCASE1", "REL_VELO", "EQ_CORR",
    "FLUIDINT", "WAVE_KRF", "HYDRO_CD", "CABLENET", "TEMPCAP",  "LITER",    "SURFPIPE", "SURFBOX",
    "SURFIH",   "SURFLSEC", "SURFARBI", "PILE",     "PILEGEO",  "SOILCHAR", "VURERIVA", "PILE_D-T",
    "ABAQUS",   "BELLO2",   "BSELL",    "COMBLOAD", "CONVUNIT", "CSUBSTRU", "MAXWAVE",  "DYNOGS",
    "EXCLUDE",  "EXTRACT",  "FAROW",    "FEDAF",    "GELMNT2",  "FLOODED",  "HOTSPOT",  "HPARATIO",
    "ID_ADD",   "BUOYANCY", "LIMITMOD", "LOADFILE", "LOADTRAN", "MEMBER",   "MERGLOAD", "MKPRETUB",
    "MOVBYU",   "NIRWANA",  "NOBANANA", "OPTION",   "PATRAN",   "PRINTELM", "MAKEPASS", "RAF",
    "RM_2D_EL", "SACS",     "SCANNING", "SELECT",   "SESAM",    "SHADPLOT", "SHRINK",   "SHRIPROP",
    "SUBBOUND", "SUBSMULT", "SUBSTIFF", "SURF2CON", "SVING",    "TOLMERGE", "TUBEHAVE", "ZEF",
    "DLOA2NLO", "VIEWTUBE", "VORTEX",   "WINDELEM", "WRIJOINT", "SUBTRANS", "QVIS",     "MOVBYU",
    "SUB_STRU", "PREFRAME", "IOP_STRU", "INT_ELNO", "ELEMFLUX", "ELMGRAD",  "ELMINSID", "ELMINSUL",
    "ELMTHERM", "EXP_BOX",  "EXP_IPRO", "EXP_LSEC", "EXP_QUAD", "FIREINT",  "GLVIEW",   "HCFIRE",
    "HEATELEM", "INITEMP",  "INSIDDEP", "INSIDPAR", "INSULDEP", "INSULPAR", "INS_BOX",  "INS_IPRO",
    "INS_PIPE", "INS_QUAD", "ISOFIRE",  "JNTTRANS", "LIMTFIRE", "LIN_RULE", "MOVFIRE",  "MOVIEPRI",
    "NODETEMP", "NOLINEAR", "REMESH_B", "REMESH_I", "SHAPFACT", "SINGFACE", "STAT_INI", "TCONHEAT",
    "TEMPMESH", "TEMPRANG", "TEMPSIM",  "THERMDEP", "THERMPAR", "TIMINSUL", "TMPCASE1", "TOTALTMP",
    "TVOLHEAT", "USERFIRE", "USERJET",  "USERTEMP", "EXP_ELEM", "WINDFIEL", "WINDPAR",  "API_SOIL",
    "KALD2ZER", "HYDRO_CM", "HYD_CDCM", "MT1_ELEM", "MESH_TYP", "JNT_FORM", "SPRI_MOD", "SOILDISP",
    "SOILACC",  "SCALELOA", "LOA2MASS", "JNTFRACT", "QAL",      "INTGPIPE", "INTGBOX",  "INTGIPRO",
    "DYNRES_N", "DYNRES_E", "DYNRES_G", "ID_ADD_N", "ID_ADD_E", "ID_ADD_G", "ID_ADD_M", "ID_ADD_X",
    "ID_ADD_L", "ID_ADD_A", "MK_ADDMA", "MERGSTRU", "WRUPDCOO", "DAMPRATI", "ARBSWITC", "WAVMXSCL",
    "INT_NPNO", "INT_ECNO", "INT_MANO", "INT_GENO", "INT_LCNO", "INVISIBL", "TEMP_PLO", "TIMEUNIT",
    "INI_TIME", "WAVE_INT", "DISCSOIL", "CONV_DEP", "JNTCLASS", "SHIELD",   "TRISH6",   "INTGARBO",
    "MSHGLSP",  "SI",       "WET_ELEM", "MERGELEM", "UNPROTEC", "SHELLOAD", "SI_STIFF", "MAXIMPAC",
    "SPRIDAMP", "HOTLIST",  "MAXEVENT", "LIN_ELEM", "INTGEBE",  "KEEPLOAD", "GIRDER",   "PANEL",
    "STRUCTEL", "BUOYELEM", "BUOYGEO",  "TIMDEPMA", "GROUPDEF", "GROUPNOD", "DATACHEC", "BUOYHIST",
    "VTF",      "VTFPRESS", "CURRHIST", "CODCHECK", "CAFLXELM", "CAFLXDAT", "PIPEPRES", "BEAMTYPE",
    "CURFIELD", "NET_DRAG", "BUOYELM4", "HYDMASS",  "PRINTMAS", "MKGROUP",  "BEAMBUOY", "BUCKMODE",
    "CHG2GENB", "ITERSKIP", "DRY_ELEM", "SPUDMAT",  "INS_GRUP", "EXP_GRUP", "GEN_PILE", "LINESPRI",
    "LSMAT",    "LSGEO",    "GUIDETUB", "INTERFAC", "COOTRANS", "FATIGUE",  "VRK_LOAD", "FIRECHK",
    "CHG_MAT",  "CHG_GEO",  "SOILUNLO", "GEBE2PIP", "HYDROCOE", "CHG_IDS",  "SHELPRES", "KOLVEKEY",
    "PRESSDAT", "SOILDIAM", "RADGROUP", "NOEXPOSU", "MULT_IMP", "TDSETNAM", "GSETMEMB", "JOINTGAP",
    "COMPOSIT", "MESHBAR",  "MESHCOMP", "EXP_BAR",  "EXP_COMP", "SPRIFORC", "MATERIAL", "CURRBLOC",
    "MAP_MASS", "CURDIROF", "CHG_BOUN", "LSBEAM",   "KEEPELAS", "TDLOAD",   "CHECKELM", "MGMASS",
    "KOLVEMOD", "GROUTED",  "KAMELEXP", "KOLVEDAT", "EIGFORCE", "BIMPDATA", "BUOYFORM", "CFD_SECT",
    "RISERNOD", "USERDELU", "JNTOPTIO", "DISPMODE", "PARTDATA", "MKIPRES",  "SYSDAMP",  "WINGPROF",
    "BLADPROP", "BLADELEM", "BLADE",    "BLADEGEN", "W_COEFFS", "ELMCOEFF", "RMFREENP", "CAP_RED",
    "WINDHIST", "DELUGPAR", "TOWERPAR", "GWF",      "ELMTRANS", "PITCHELM", "LOCNMASS", "DAMPDEP",
    "PILGROUP", "ELEMDAMP", "NONHYDRO", "NONAERO",  "CONTROL",  "INTFLUID", "ICELOAD",  "MAXICE",
    "SPOOLWAV", "PARTELEM", "PIPEDATA", "CHGCHILD", "SWITCHES", "MAXWIND",  "WINMXSCL", "COOLMEDI",
    "MAKELOAD", "PILEGEN",  "PRINTNOD", "WELDLINE", "F2S",      "DAMPDATA", "WEIGHT",   "MAGNET",
    "ACCFIELD", "OCCURREN", "",         "",         "",         "",         "",
};

std::map<std::string, int>& positions() {
    static std::map<std::string, int> p;
    return p;
}
int g_rafini_unit = 0;

} // namespace

void STROPN(std::int32_t* S, int N, int, int, int LPU, int& IERR) {
    int n = (N - 10) / 3;
    if (n <= 1) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN STROPN ***");
        --IERR;
        return;
    }
    std::fill(S, S + N, 0);
    S[0] = -1;
    S[1] = n;
    auto& t = stores()[S];
    t.clear();
    t["ISTTYP"] = 1;
    t["MXSTRU"] = 2;
}

int GTSTRU(std::int32_t* S, std::string_view NAME, int, int&) {
    int r = find_or_add(S, NAME, false);
    return r > 0 ? S[r - 1] : 0;
}

void PTSTRU(std::int32_t* S, std::string_view NAME, int IVALUE, int LPU, int& IERR) {
    int r = find_or_add(S, NAME, true);
    if (r <= 0) return not_found("PTSTRU", NAME, LPU, IERR);
    S[r - 1] = IVALUE;
}

double GTTSTR(std::int32_t* S, std::string_view NAME, int, int&) {
    int r = find_or_add(S, NAME, false);
    if (r <= 0) return 0.0;
    float f;
    std::memcpy(&f, &S[r - 1], 4);
    if (f == 0.0f) return 0.0;
    // six significant digits
    double v = f;
    double e = std::floor(std::log10(std::fabs(v)));
    double sc = std::pow(10.0, 5 - e);
    return std::round(v * sc) / sc;
}

void PTTSTR(std::int32_t* S, std::string_view NAME, double RVALUE, int LPU, int& IERR) {
    int r = find_or_add(S, NAME, true);
    if (r <= 0) return not_found("PTTSTR", NAME, LPU, IERR);
    float f = static_cast<float>(std::clamp(RVALUE, -1.0e38, 1.0e38));
    std::memcpy(&S[r - 1], &f, 4);
}

void CH2INT(const std::string* TEXTS, std::int32_t* IA, int NCHAR, int NROW, int, int& IERR) {
    std::fill(IA, IA + static_cast<std::size_t>(NCHAR) * NROW, 0);
    for (int r = 0; r < NROW; ++r) {
        std::string t = TEXTS[r];
        t.erase(t.find_last_not_of(' ') + 1);
        if (static_cast<int>(t.size()) > NCHAR) {
            --IERR;
            return;
        }
        for (std::size_t i = 0; i < t.size(); ++i)
            IA[static_cast<std::size_t>(r) * NCHAR + i] = static_cast<unsigned char>(t[i]);
    }
}

int ARGTIP(std::int32_t*, std::string_view NAME, int LPU, int& IERR) {
    auto it = positions().find(store_key(NAME));
    if (it != positions().end()) return it->second;
    not_found("ARGTIP", NAME, LPU, IERR);
    return 0;
}

void ARSETP(std::string_view NAME, int POS) {
    positions()[store_key(NAME)] = POS;
}

void GTIDEN(std::string_view NAME, int& ID, int LPU, int& IERR) {
    std::string k(NAME.substr(0, std::min<std::size_t>(NAME.size(), 8)));
    k.erase(k.find_last_not_of(' ') + 1);
    IERR = 0;
    for (int i = 1; i <= 510; ++i)
        if (!k.empty() && k == kIds[i]) {
            ID = i;
            return;
        }
    ID = 0;
    IERR = -1;
    if (LPU > 0) not_found("GTIDEN", NAME, LPU, IERR), IERR = -1;
}

void GTCHID(int ID, std::string& NAME, int LPU, int& IERR) {
    NAME.assign(8, ' ');
    if (ID <= 0) return;
    if (ID > 510) {
        not_found("GTCHID", "", LPU, IERR);
        return;
    }
    std::string s = kIds[ID];
    NAME.replace(0, s.size(), s);
}

void NXIDRC(int ID, const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RV, int& IPOS) {
    if (IPOS == 0) {
        IPOS = IDFRST[ID - 1];
        return;
    }
    if (IPOS >= IDLAST[ID - 1]) {
        IPOS = 0;
        return;
    }
    int p = IPOS;
    while (true) {
        p += static_cast<int>(std::lround(RV[p])) + 2;
        int id = static_cast<int>(std::lround(RV[p - 1]));
        if (id == 0 || p > IDLAST[ID - 1]) {
            IPOS = 0;
            return;
        }
        if (id == ID) {
            IPOS = p;
            return;
        }
    }
}

void DOFDEC(int ICODE, int& N, int* LIST, int, int&) {
    N = 0;
    for (int d = 100000; d >= 1; d /= 10) {
        const int v = (ICODE / d) % 10;
        if (v != 0) LIST[N++] = v;
    }
}

void RAFINI(int LPU) {
    g_rafini_unit = LPU;
}
int rafini_unit() {
    return g_rafini_unit;
}

void CPULIN(int ISWTCH) {
    if (ISWTCH == 0) TIMACC.TSTART = TIMACC.TLAST = CPUDIF(0.0f);
}

void TRCSTR(std::int32_t* IUNIT, int, std::string_view TEXT, std::string_view) {
    if (IUNIT[0] > 0) unit_write(IUNIT[0], TEXT);
}

} // namespace zerin::pending
