#include "records/idle_records.hpp"

#include "common/error_report.hpp"

namespace zerin {
namespace {

// A record and the records that make it act: it acts when the model has at least one of them.
struct IdleRule {
    const char* keyword;
    const char* partners[6]; // nullptr ends the list
    const char* acts;        // the kind of run or model it acts in, as the warning says it
};

constexpr const char* kSea =
    "models with sea records (WAVEDATA, CURRENT, FLUIDINT, BUOYANCY or SURFLEV)";

constexpr IdleRule kRules[] = {
    // the time integration of a dynamic run: a static run has no velocities, accelerations or damping
    {"CDYNPAR", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"RAYLDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DAMPRATI", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"SPRIDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"INI_VELO", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // the system damping matrix joins the equations of motion only
    {"SYSDAMP", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // the channels of the .dyn file are written at the steps of a dynamic run
    {"DYNRES_N", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DYNRES_E", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    {"DYNRES_G", {"DYNAMIC", "CDYNAMIC", nullptr}, "dynamic runs only (DYNAMIC or CDYNAMIC records)"},
    // records that act through another record
    {"DAMPDATA", {"ELEMDAMP", nullptr, nullptr}, "models whose ELEMDAMP records name its sets"},
    {"JNTCLASS", {"CHJOINT", nullptr, nullptr}, "models with joints (CHJOINT records)"},
    // the factor on the forces of an eigenvalue solution: a run that solves none writes none
    {"EIGFORCE", {"CBIFURC", "EIGENVAL", "BUCKMODE", nullptr},
     "runs with eigenvalue solutions (CBIFURC, EIGENVAL or BUCKMODE records)"},
    // the hydrodynamic data of the members: read by the sea loads only (waves, currents, the fluid
    // coupling, buoyancy, surface levels); wind and ice loads take coefficients of their own
    {"HYDROPAR", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"M_GROWTH", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"WAVE_INT", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
    {"CURRBLOC", {"WAVEDATA", "CURRENT", "FLUIDINT", "BUOYANCY", "SURFLEV", nullptr}, kSea},
};

} // namespace

std::vector<std::string> idle_record_lines(const RecordStore& S) {
    std::vector<std::string> lines;
    if (RecordCursor::count(S, "CRESTART") > 0) return lines;
    for (const IdleRule& r : kRules) {
        if (RecordCursor::count(S, r.keyword) == 0) continue;
        bool acts = false;
        for (const char* p : r.partners)
            if (p != nullptr && RecordCursor::count(S, p) > 0) acts = true;
        if (acts) continue;
        const std::string_view first = r.partners[0];
        const bool by_kind = first == "DYNAMIC";
        lines.push_back(std::string(" *** WARNING: ") + r.keyword + " acts in " + r.acts + ":");
        lines.push_back(by_kind ? "     this is a static run, which does not use it"
                                : "     this model has none, and does not use it");
    }
    if (!lines.empty()) lines.insert(lines.begin(), "");
    return lines;
}

void Chk_IdleRecords(const RecordStore& S, int LPU) {
    const std::vector<std::string> lines = idle_record_lines(S);
    if (!lines.empty()) listing_and_screen(LPU, lines);
}

namespace {

void a_Chk_IdleRecords(ModelPhase& M) {
    Chk_IdleRecords(M.store(), M.LPU);
}

} // namespace

std::vector<InpproService> idle_record_routines() {
    return {{"Chk_IdleRecords", a_Chk_IdleRecords}};
}

} // namespace zerin
