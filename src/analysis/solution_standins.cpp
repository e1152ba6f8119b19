#include "analysis/solution_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zerin::standin {

namespace {

// The record keyword that makes an element of type TYPE, for the refusal line.
std::string element_kind(int TYPE) {
    struct Kind {
        int type;
        const char* keyword;
    };
    static constexpr Kind kKinds[] = {{15, "BEAM"},      {18, "SPRNG2GR"},  {9, "MEMBRANE"},
                                      {24, "QUADSHEL"},  {25, "TRISHELL"},  {21, "SOLID8"},
                                      {70, "SUPERELM"},  {101, "BUOYELEM"}, {104, "BUOYELM4"},
                                      {241, "LINESPRI"}, {202, "BLADE"}};
    for (const Kind& k : kKinds)
        if (k.type == TYPE) return k.keyword;
    return "element type " + std::to_string(TYPE);
}

} // namespace

// Restart element data are not yet in the program: stand-in.
void DTGENR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
// A super-element generation run (SUBSTRU) has the super-element as its only product: refused.
void SUBSTR(std::int32_t*, double*, int& IERR) {
    not_yet_available(LUNITS.LPU, "SUBSTRU", 0, IERR);
}

// The load increment of a step is formed from the load cases over the model's elements, and
// neither the load history nor any element routine is in the program yet: a model with elements
// is refused here, at the first step, instead of running to the completion line without one.
void LDCOMB(std::int32_t* IW, double* RW, int&, int&, int& IERR) {
    const int nel = SIZCTL.NEL;
    if (nel <= 0) {
        RUNSTA.LDACT = 0;
        return;
    }
    std::vector<std::pair<int, int>> kinds; // element type and count, in order of first appearance
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const std::int64_t n = meltyp ? std::min<std::int64_t>(nel, ar_len(IW, "MELTYP")) : 0;
    for (std::int64_t e = 1; e <= n; ++e) {
        const int type = meltyp(e);
        auto k = std::find_if(kinds.begin(), kinds.end(), [type](const auto& p) { return p.first == type; });
        if (k == kinds.end())
            kinds.emplace_back(type, 1);
        else
            ++k->second;
    }
    if (kinds.empty()) {
        not_yet_available(LUNITS.LPU, std::to_string(nel) + " elements", 0, IERR);
        return;
    }
    for (const auto& [type, count] : kinds) {
        std::string line = element_kind(type);
        if (count > 1) line += " (" + std::to_string(count) + " elements)";
        not_yet_available(LUNITS.LPU, line, 0, IERR);
    }
}

// The rest of the nonlinear solution is not yet in the program: stand-ins.
void TimDepMat(std::int32_t*, double*, double, int, int&) {}
void SCyUpd(std::int32_t*, int, int, int&) {}
void IMPIEQ(std::int32_t*, double*, int& IMPEQ, int, int&) {
    IMPEQ = 0;
}
void WAKELM(std::int32_t*, double*, int, int, int, double, int, int&) {}
void BIFTIM(int, double, int&, int&, int&) {}
void EQLMSW(std::int32_t*, int, double, int, int&) {}
void CHKOPT(std::int32_t*, int, int&) {}
void Event_Si(std::int32_t*, double*, int&, double, int, int&) {}
void ItrCtr(std::int32_t*, double*, int, int, int&) {}
void STIFMA(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void LOAD(std::int32_t*, double*, int, int, int&) {}
void FRSING(std::int32_t*, double*, int, int, int&) {}
void Iter_Control(std::string_view, std::int32_t*, double*, int, double, int& ITSTOP, int, int&) {
    ITSTOP = 0;
}
void DFUL(std::int32_t*, double*, int, int, int& IUNLFL, int& IERRPH) {
    IUNLFL = 0;
    IERRPH = 0;
}

// The storing schedule is not yet in the program: a stand-in answering from the two switches.
int SCySto(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR) {
    int e = 0;
    const int newlty = GTSTRU(MSTRU, "NEWLTY", LPU, e);
    const int istfil = GTSTRU(MSTRU, "ISTFIL", LPU, e);
    const int isttrm = GTSTRU(MSTRU, "ISTTRM", LPU, e);
    if (e != 0) {
        IERR -= 1;
        return 0;
    }
    if (newlty == 0) return 1;
    const std::string_view w = WORD.substr(0, WORD.find_last_not_of(' ') + 1);
    if (w == "File") return istfil == 1 ? 1 : 0;
    if (w == "TermPri") return isttrm == 1 ? 1 : 0;
    if (w == "OutFile" || w == "RafFile" || w == "Restart") return istfil == 1 ? 1 : 0;
    unit_write(LPU, "*** Unknown instruction:" + std::string(WORD));
    IERR -= 1;
    return 0;
}
int SCyDue(std::int32_t*, std::string_view, int, int) {
    return 1;
}

void FMINI(std::int32_t*, double*, double, int&, int&, int& IERRPH) {
    IERRPH = 0;
}
void X_ELEM(std::int32_t*, double*, int&, int, int, int&) {}
void UNBAL(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}

// The time update is not yet in the program: a stand-in doing the two cases its callers rely on.
void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int, int, int, int, int&) {
    if (IDYNSW > 0)
        TIME += TDELTA;
    else if (NEWLTY > 0)
        TIME = ALEVEL;
}

void TMPCON(std::int32_t*, double*, int, int&) {}
void ENG000(std::int32_t*, double*, int, int&) {}
void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}

} // namespace zerin::standin
