#include "records/record_standins.hpp"

#include "common/not_available.hpp"

#include <array>
#include <string>

namespace zerin::standin {
namespace {

// -- records of which the program reads a part: what is left is the missing routine's --

// Routine by routine in the order of the phase: the record kinds that the routine reads and that
// nothing in the program consumes without it. Keywords that only switch a kind read here (NOADDLOA,
// ARC_OFF) and records that other readers take whole (the structure records, the sizes and switches
// of the control-record reader) are not listed.
// Every routine of the phase now reads its own records: the table is empty.
constexpr std::array<RefusedRecord, 0> kRefused{};

// Records asking for work this program does not do: refused at the start of the input processing,
// before anything is set up. Each row names what the record asks for; the comment above it says what
// of the record the program reads and what it lacks.
struct UnavailableRecord {
    std::string_view keyword;
    std::string_view what; // what the record asks for
};
constexpr UnavailableRecord kUnavailable[] = {
    // only its switch is read: the program has no code checks
    {"CODCHECK", "code checks"},
    // the element type 202 is read and counted, and BLADEGEN only counted, but the program has no
    // element routine of type 202 and no generator of blade elements (type 202 is not a structural
    // element type, so every phase would pass it over); rotor blades are beams with BLADELEM,
    // TOWERPAR and PITCHELM records
    {"BLADE", "the blade element type: blades are beams with BLADELEM records"},
    {"BLADEGEN", "generated blade elements: blades are beams with BLADELEM records"},
    // read as element type 21, but the program has no element routine for it (not a structural type)
    {"SOLID8", "solid elements"},
    // counted as SESAM sections, but neither read nor given section constants
    {"GCHAN", "channel sections"},
    {"GUSYI", "unsymmetric I sections"},
    // thermal parameter numbers take the materials' place; the program has no thermal analysis
    {"THERMPAR", "thermal analysis"},
    {"ELMTHERM", "thermal analysis"},
    // clears the named values for results of another program
    {"POST70", "results of another program"},
    // read into the switch IBEABUOY, which no routine of the program reads
    {"BEAMBUOY", "a buoyancy switch that no analysis of this program uses"},
    // read into two riser tensions and a strake switch, which no load routine reads
    {"KOLVEDAT", "riser tensions and strakes: no load routine of this program uses them"},
    // read into a pressure-field selection per element, which no load routine reads (pressure-file
    // loads act on every shell)
    {"VTFPRESS", "pressure fields selected by element: pressure-file loads act on every shell"},
};

// Keywords of the identifier table that no routine of this program reads: the input vocabulary of
// programs that share the input files (converters, viewers, thermal analyses). Given to this
// program they would be skipped without a word, as if their work had been done.
constexpr std::string_view kUnread[] = {
    "USYMMI",   "DISCRCUR", "STRUTRAN", "ELEMTEMP", "CABLENET", "VURERIVA", "ABAQUS",   "BELLO2",
    "BSELL",    "CONVUNIT", "CSUBSTRU", "DYNOGS",   "EXCLUDE",  "EXTRACT",  "FAROW",    "FEDAF",
    "GELMNT2",  "HOTSPOT",  "HPARATIO", "LIMITMOD", "LOADFILE", "LOADTRAN", "MERGLOAD", "MKPRETUB",
    "MOVBYU",   "NIRWANA",  "NOBANANA", "PATRAN",   "PRINTELM", "RM_2D_EL", "SACS",     "SCANNING",
    "SELECT",   "SHADPLOT", "SHRINK",   "SHRIPROP", "SUBBOUND", "SUBSMULT", "SUBSTIFF", "SURF2CON",
    "SVING",    "TOLMERGE", "TUBEHAVE", "VIEWTUBE", "VORTEX",   "WINDELEM", "WRIJOINT", "SUBTRANS",
    "QVIS",     "SUB_STRU", "PREFRAME", "IOP_STRU", "INT_ELNO", "ELEMFLUX", "ELMGRAD",  "ELMINSID",
    "ELMINSUL", "EXP_BOX",  "EXP_IPRO", "EXP_LSEC", "EXP_QUAD", "FIREINT",  "HCFIRE",   "HEATELEM",
    "INSIDDEP", "INSIDPAR", "INSULDEP", "INSULPAR", "INS_BOX",  "INS_IPRO", "INS_PIPE", "INS_QUAD",
    "ISOFIRE",  "JNTTRANS", "LIMTFIRE", "LIN_RULE", "MOVFIRE",  "MOVIEPRI", "NODETEMP", "NOLINEAR",
    "REMESH_B", "REMESH_I", "SHAPFACT", "SINGFACE", "STAT_INI", "TCONHEAT", "TEMPMESH", "TEMPRANG",
    "TEMPSIM",  "THERMDEP", "TIMINSUL", "TMPCASE1", "TOTALTMP", "TVOLHEAT", "USERFIRE", "USERJET",
    "USERTEMP", "EXP_ELEM", "KALD2ZER", "MT1_ELEM", "MESH_TYP", "SCALELOA", "LOA2MASS", "ID_ADD_N",
    "ID_ADD_E", "ID_ADD_G", "ID_ADD_M", "ID_ADD_X", "ID_ADD_L", "ID_ADD_A", "MK_ADDMA", "MERGSTRU",
    "ARBSWITC", "INT_NPNO", "INT_ECNO", "INT_MANO", "INT_GENO", "INT_LCNO", "TEMP_PLO", "TIMEUNIT",
    "CONV_DEP", "SHIELD",   "MERGELEM", "UNPROTEC", "HOTLIST",  "KEEPLOAD", "GIRDER",   "PANEL",
    "DATACHEC", "CAFLXELM", "CAFLXDAT", "PIPEPRES", "PRINTMAS", "MKGROUP",  "CHG2GENB", "INS_GRUP",
    "EXP_GRUP", "GEN_PILE", "GUIDETUB", "INTERFAC", "COOTRANS", "GEBE2PIP", "CHG_IDS",  "RADGROUP",
    "NOEXPOSU", "EXP_BAR",  "EXP_COMP", "MAP_MASS", "CHECKELM", "KAMELEXP", "USERDELU", "BLADPROP",
    "RMFREENP", "CAP_RED",  "DELUGPAR", "NONAERO",  "PIPEDATA", "COOLMEDI", "MAKELOAD", "PILEGEN",
    "PRINTNOD", "CHANNEL",  "MEMBER",   "OPTION",   "RAF",      "SESAM",    "ZEF",      "GLVIEW",
    "VTF",      "GWF",
};

} // namespace

void refuse_unavailable(ModelPhase& M) {
    const RecordStore S = M.store();
    for (const UnavailableRecord& r : kUnavailable) {
        const int count = RecordCursor::count(S, r.keyword);
        if (count > 0)
            not_yet_available(M.LPU, std::string(r.keyword) + " (" + std::string(r.what) + ")", count,
                              M.IERR);
    }
    for (std::string_view keyword : kUnread) {
        const int count = RecordCursor::count(S, keyword);
        if (count > 0)
            not_yet_available(M.LPU, std::string(keyword) + " (not read by this program)", count, M.IERR);
    }
}

std::vector<InpproService> standin_routines() {
    return {}; // every routine of the model phase is in the program: none is missing
}

void refuse_records(ModelPhase& M, std::string_view NAME) {
    for (const RefusedRecord& r : kRefused) {
        if (r.routine != NAME) continue;
        int count = M.nocc(r.keyword);
        if (count > 0 && r.carries != nullptr) {
            int ierr = 0; // the predicates read no integer field: no message can arise
            RecordCursor c(M.store(), r.keyword, 0, ierr);
            count = 0;
            while (c.next())
                if (r.carries(M, c)) ++count;
        }
        if (count > 0) not_yet_available(M.LPU, r.keyword, count, M.IERR);
    }
}

std::span<const RefusedRecord> refused_records() {
    return kRefused;
}

} // namespace zerin::standin
