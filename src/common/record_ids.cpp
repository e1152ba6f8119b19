#include "common/record_ids.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Slot 160 holds eight zero bytes: it never matches an input word.
constexpr std::string_view kZeroSlot{"\0\0\0\0\0\0\0\0", 8};

// Slot k holds identifier k; blank slots are unused; slot 255 repeats slot 224 and is never found.
// Slot 506 holds CDYNAMIC, the dynamic form of the classic load-control record: the load-control
// reader and the counting pass read it, and without a slot it could not be given at all.
// clang-format off
constexpr std::array<std::string_view, 510> kIds = {
    "CPROPAR", "CZERIN", "CCOMB", "CNODES", "CSAVE", "CRESTART", "CPRINT", "CNOHINX",  // 1-8
    "CELHINX", "PLASTHIN", "GIMPER", "GELIMP", "CPRAVAL", "IDENT", "HEAD", "IEND",  // 9-16
    "MSPUD", "MISOPL", "MISOIEP", "MISOSEL", "MGSPRNG", "MFRACT", "CFRACT", "MREF",  // 17-24
    "GNODE", "GCOORD", "BNTRCOS", "MSHIP", "NO_MNODE", "GELMNT1", "GELREF1", "SHELL",  // 25-32
    "OVERLAP", "CHJOINT", "GPIPE", "GIORH", "GBOX", "GBEAMG", "GBOUND", "GUNIVEC",  // 33-40
    "GECCEN", "NONSTRU", "GELTH", "BEMASS1", "BNBCD", "BNINCO", "BELFIX", "BLINDP2",  // 41-48
    "", "BNLOAD", "BELOAD1", "BGRAV", "BNWALO", "BEWALO1", "BELTEMP", "BEISTE",  // 49-56
    "BEUSLO", "", "BIMPACT", "REFINE", "CUNFAL", "CITER", "DUMPWORK", "TOTL2INC",  // 57-64
    "MPLASMON", "MPLASCYC", "CBIFURC", "CMAXSTEP", "CTFRACT", "TFRACT", "USERFRAC", "EIGENVAL",  // 65-72
    "BNMASS", "CDYNPAR", "", "ACTIVELM", "SURFPLOT", "LCASETIM", "EXTPRES", "SURFLEV",  // 73-80
    "AMATRIX", "AMDSTIFF", "AMDLOAD", "SUBSTRU", "CINIDEF", "UTILFLAG", "DYNAMIC", "STATIC",  // 81-88
    "TMPLOCON", "RAYLDAMP", "LUMPMASS", "CONSIMAS", "PCOR_ON", "PCOR_OFF", "BELPRESS", "COROSPRI",  // 89-96
    "ARC_OFF", "DETEROFF", "SURF2OFF", "DENT_OFF", "DYNIMPCT", "QVISFULL", "GLSEC", "GCHAN",  // 97-104
    "GBARM", "GUSYI", "DETER_ON", "SPARSE", "SKYSOL", "STEELTDE", "ALUMTDEP", "USERTDEP",  // 105-112
    "TEMPDEPY", "WAVEDATA", "WINDDATA", "MGDAMP", "TDEPFUNC", "QUILMORE", "JSURFSIZ", "TIMEHIST",  // 113-120
    "LOADHIST", "POSTCOLL", "JNTPLAS", "POST70", "MESHLSEC", "MESHARBO", "MESHPIPE", "MESHBOX",  // 121-128
    "MESHIPRO", "MESHQUAD", "NODE", "BEAM", "SPRNG2GR", "SUPERELM", "NOADDLOA", "MEMBRANE",  // 129-136
    "TRISHELL", "QUADSHEL", "SOLID8", "PIPE", "BOX", "IHPROFIL", "PLTHICK", "LSECTION",  // 137-144
    "CHANNEL", "BAR", "USYMMI", "GENBEAM", "ARBITOPN", "NODELOAD", "BEAMLOAD", "PRESSURE",  // 145-152
    "GRAVITY", "NODEMASS", "NODTRANS", "UNITVEC", "ECCENT", "DISCRCUR", "STRUTRAN", kZeroSlot,  // 153-160
    "SPRIDIAG", "SPRIFULL", "ELASTIC", "HYPELAST", "ELPLCURV", "ADDMBEAM", "INI_VELO", "SUBSHELL",  // 161-168
    "ELEMTEMP", "BANANA", "BEAMHING", "DENT_TYP", "COROLOAD", "NODEDISP", "NODEVELO", "NODEACC",  // 169-176
    "BNDISPL", "CURRENT", "M_GROWTH", "HYDROPAR", "WAVCASE1", "REL_VELO", "EQ_CORR", "FLUIDINT",  // 177-184
    "WAVE_KRF", "HYDRO_CD", "CABLENET", "TEMPCAP", "LITER", "SURFPIPE", "SURFBOX", "SURFIH",  // 185-192
    "SURFLSEC", "SURFARBI", "PILE", "PILEGEO", "SOILCHAR", "VURERIVA", "PILE_D-T", "ABAQUS",  // 193-200
    "BELLO2", "BSELL", "COMBLOAD", "CONVUNIT", "CSUBSTRU", "MAXWAVE", "DYNOGS", "EXCLUDE",  // 201-208
    "EXTRACT", "FAROW", "FEDAF", "GELMNT2", "FLOODED", "HOTSPOT", "HPARATIO", "ID_ADD",  // 209-216
    "BUOYANCY", "LIMITMOD", "LOADFILE", "LOADTRAN", "MEMBER", "MERGLOAD", "MKPRETUB", "MOVBYU",  // 217-224
    "NIRWANA", "NOBANANA", "OPTION", "PATRAN", "PRINTELM", "MAKEPASS", "RAF", "RM_2D_EL",  // 225-232
    "SACS", "SCANNING", "SELECT", "SESAM", "SHADPLOT", "SHRINK", "SHRIPROP", "SUBBOUND",  // 233-240
    "SUBSMULT", "SUBSTIFF", "SURF2CON", "SVING", "TOLMERGE", "TUBEHAVE", "ZEF", "DLOA2NLO",  // 241-248
    "VIEWTUBE", "VORTEX", "WINDELEM", "WRIJOINT", "SUBTRANS", "QVIS", "MOVBYU", "SUB_STRU",  // 249-256
    "PREFRAME", "IOP_STRU", "INT_ELNO", "ELEMFLUX", "ELMGRAD", "ELMINSID", "ELMINSUL", "ELMTHERM",  // 257-264
    "EXP_BOX", "EXP_IPRO", "EXP_LSEC", "EXP_QUAD", "FIREINT", "GLVIEW", "HCFIRE", "HEATELEM",  // 265-272
    "INITEMP", "INSIDDEP", "INSIDPAR", "INSULDEP", "INSULPAR", "INS_BOX", "INS_IPRO", "INS_PIPE",  // 273-280
    "INS_QUAD", "ISOFIRE", "JNTTRANS", "LIMTFIRE", "LIN_RULE", "MOVFIRE", "MOVIEPRI", "NODETEMP",  // 281-288
    "NOLINEAR", "REMESH_B", "REMESH_I", "SHAPFACT", "SINGFACE", "STAT_INI", "TCONHEAT", "TEMPMESH",  // 289-296
    "TEMPRANG", "TEMPSIM", "THERMDEP", "THERMPAR", "TIMINSUL", "TMPCASE1", "TOTALTMP", "TVOLHEAT",  // 297-304
    "USERFIRE", "USERJET", "USERTEMP", "EXP_ELEM", "WINDFIEL", "WINDPAR", "API_SOIL", "KALD2ZER",  // 305-312
    "HYDRO_CM", "HYD_CDCM", "MT1_ELEM", "MESH_TYP", "JNT_FORM", "SPRI_MOD", "SOILDISP", "SOILACC",  // 313-320
    "SCALELOA", "LOA2MASS", "JNTFRACT", "QAL", "INTGPIPE", "INTGBOX", "INTGIPRO", "DYNRES_N",  // 321-328
    "DYNRES_E", "DYNRES_G", "ID_ADD_N", "ID_ADD_E", "ID_ADD_G", "ID_ADD_M", "ID_ADD_X", "ID_ADD_L",  // 329-336
    "ID_ADD_A", "MK_ADDMA", "MERGSTRU", "WRUPDCOO", "DAMPRATI", "ARBSWITC", "WAVMXSCL", "INT_NPNO",  // 337-344
    "INT_ECNO", "INT_MANO", "INT_GENO", "INT_LCNO", "INVISIBL", "TEMP_PLO", "TIMEUNIT", "INI_TIME",  // 345-352
    "WAVE_INT", "DISCSOIL", "CONV_DEP", "JNTCLASS", "SHIELD", "TRISH6", "INTGARBO", "MSHGLSP",  // 353-360
    "SI", "WET_ELEM", "MERGELEM", "UNPROTEC", "SHELLOAD", "SI_STIFF", "MAXIMPAC", "SPRIDAMP",  // 361-368
    "HOTLIST", "MAXEVENT", "LIN_ELEM", "INTGEBE", "KEEPLOAD", "GIRDER", "PANEL", "STRUCTEL",  // 369-376
    "BUOYELEM", "BUOYGEO", "TIMDEPMA", "GROUPDEF", "GROUPNOD", "DATACHEC", "BUOYHIST", "VTF",  // 377-384
    "VTFPRESS", "CURRHIST", "CODCHECK", "CAFLXELM", "CAFLXDAT", "PIPEPRES", "BEAMTYPE", "CURFIELD",  // 385-392
    "NET_DRAG", "BUOYELM4", "HYDMASS", "PRINTMAS", "MKGROUP", "BEAMBUOY", "BUCKMODE", "CHG2GENB",  // 393-400
    "ITERSKIP", "DRY_ELEM", "SPUDMAT", "INS_GRUP", "EXP_GRUP", "GEN_PILE", "LINESPRI", "LSMAT",  // 401-408
    "LSGEO", "GUIDETUB", "INTERFAC", "COOTRANS", "FATIGUE", "VRK_LOAD", "FIRECHK", "CHG_MAT",  // 409-416
    "CHG_GEO", "SOILUNLO", "GEBE2PIP", "HYDROCOE", "CHG_IDS", "SHELPRES", "KOLVEKEY", "PRESSDAT",  // 417-424
    "SOILDIAM", "RADGROUP", "NOEXPOSU", "MULT_IMP", "TDSETNAM", "GSETMEMB", "JOINTGAP", "COMPOSIT",  // 425-432
    "MESHBAR", "MESHCOMP", "EXP_BAR", "EXP_COMP", "SPRIFORC", "MATERIAL", "CURRBLOC", "MAP_MASS",  // 433-440
    "CURDIROF", "CHG_BOUN", "LSBEAM", "KEEPELAS", "TDLOAD", "CHECKELM", "MGMASS", "KOLVEMOD",  // 441-448
    "GROUTED", "KAMELEXP", "KOLVEDAT", "EIGFORCE", "BIMPDATA", "BUOYFORM", "CFD_SECT", "RISERNOD",  // 449-456
    "USERDELU", "JNTOPTIO", "DISPMODE", "PARTDATA", "MKIPRES", "SYSDAMP", "WINGPROF", "BLADPROP",  // 457-464
    "BLADELEM", "BLADE", "BLADEGEN", "W_COEFFS", "ELMCOEFF", "RMFREENP", "CAP_RED", "WINDHIST",  // 465-472
    "DELUGPAR", "TOWERPAR", "GWF", "ELMTRANS", "PITCHELM", "LOCNMASS", "DAMPDEP", "PILGROUP",  // 473-480
    "ELEMDAMP", "NONHYDRO", "NONAERO", "CONTROL", "INTFLUID", "ICELOAD", "MAXICE", "SPOOLWAV",  // 481-488
    "PARTELEM", "PIPEDATA", "CHGCHILD", "SWITCHES", "MAXWIND", "WINMXSCL", "COOLMEDI", "MAKELOAD",  // 489-496
    "PILEGEN", "PRINTNOD", "WELDLINE", "F2S", "DAMPDATA", "WEIGHT", "MAGNET", "ACCFIELD",  // 497-504
    "OCCURREN", "CDYNAMIC", "", "", "", "",  // 505-510
};
// clang-format on

// Header and text records of SESAM files: accepted and skipped with the lines that belong to them.
constexpr std::array<std::string_view, 40> kHeaders = {
    "DATE",     "DATE:",    "PROGRAM:", "COMPUTER", "USER:",   "TDNODE", "TDSCONC",
    "SCONCEPT", "SCONCEPT", "SCONMESH", "TDSECT",   "TDMATER", "NAME",   "FILENAME"};

std::string padded8(std::string_view s) {
    std::string out(s.substr(0, s.size() < 8 ? s.size() : 8));
    out.resize(8, ' ');
    return out;
}

// -- the lookup index: every usable slot and header word once, by its 8-character key --

// The first 8 characters of a word, blank-padded, as one number: two words are equal on their
// padded 8 characters exactly when their keys are equal.
constexpr std::uint64_t key8(std::string_view s) {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little && s.size() >= 8) {
        // a word of 8 characters or more (every word the input reader looks up): its first 8 bytes
        // as one load, most significant first as the loop below takes them
        std::uint64_t w = 0;
        std::memcpy(&w, s.data(), sizeof w);
        return __builtin_bswap64(w);
    }
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        k = (k << 8) | static_cast<unsigned char>(c);
    }
    return k;
}

// Open-addressing hash table over the keys, filled at compile time in the order of the linear
// search: blank slots and slot 160 never match, and of two equal keys the one met first wins
// (slot 224 over slot 255, an identifier over a header word of the same spelling).
struct IndexEntry {
    std::uint64_t key = 0;
    int id = -1; // identifier number, 0 for a header word, -1 for an empty entry
};

constexpr std::size_t kIndexSize = 1024; // a power of two, about twice the words

constexpr std::size_t home(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 54) & (kIndexSize - 1);
}

using Index = std::array<IndexEntry, kIndexSize>;

constexpr void insert(Index& idx, std::uint64_t key, int id) {
    std::size_t h = home(key);
    while (idx[h].id >= 0) {
        if (idx[h].key == key) return;
        h = (h + 1) & (kIndexSize - 1);
    }
    idx[h] = {key, id};
}

constexpr Index make_index() {
    Index idx{};
    for (std::size_t k = 0; k < kIds.size(); ++k)
        if (!kIds[k].empty() && kIds[k] != kZeroSlot) insert(idx, key8(kIds[k]), static_cast<int>(k) + 1);
    for (std::size_t k = 0; k < kHeaders.size(); ++k)
        if (!kHeaders[k].empty()) insert(idx, key8(kHeaders[k]), 0);
    return idx;
}

constexpr Index kIndex = make_index();

// Identifier number of a word's padded 8 characters, 0 for a header word, -1 when it is neither.
int find(std::string_view name) {
    const std::uint64_t key = key8(name);
    for (std::size_t h = home(key);; h = (h + 1) & (kIndexSize - 1)) {
        if (kIndex[h].id < 0) return -1;
        if (kIndex[h].key == key) return kIndex[h].id;
    }
}

void message(int lpu, std::string_view text) {
    if (lpu > 0) unit_write(lpu, text);
}

} // namespace

int NUMIDS() {
    return static_cast<int>(kIds.size());
}

void GTIDEN(std::string_view NAME, int& ID, int LPU, int& IERR) {
    ID = 0;
    IERR = 0;
    if (const int id = find(NAME); id >= 0) {
        ID = id;
        return;
    }
    IERR = -1;
    if (LPU <= 0) return; // no message unit: the message is not built
    message(LPU, "");
    message(LPU, "  *** ERROR IN GTIDEN ***");
    message(LPU, "      PARAMETER NOT FOUND:" + padded8(NAME));
    message(LPU, "      LEAVING GTIDEN");
    message(LPU, "");
    message(LPU, "");
    message(LPU, "");
}

void GTCHID(int ID, std::string& NAME, int LPU, int& IERR) {
    NAME.assign(8, ' ');
    if (ID <= 0) return;
    if (ID > NUMIDS()) {
        message(LPU, "");
        message(LPU, "  *** ERROR IN GTCHID ***");
        message(LPU, "      Too high id-number :" + ed::I(ID, 10));
        message(LPU, "      Leaving GTCHID");
        message(LPU, "");
        message(LPU, "");
        message(LPU, "");
        IERR -= 1;
        return;
    }
    const std::string_view slot = kIds[static_cast<std::size_t>(ID - 1)];
    NAME = slot == kZeroSlot ? std::string(slot) : padded8(slot);
}

int GTNOCC(std::string_view KEYWORD, const std::int32_t* IDNOCC, int LPU, int& IERR) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) {
        unit_write(LPU, "");
        unit_write(LPU, "*** ERROR IN GTNOCC ***");
        --IERR;
        return ierr;
    }
    return IDNOCC[id - 1];
}

} // namespace zerin
