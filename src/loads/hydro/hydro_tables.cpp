/*
 * Resolves what the hydrodynamic records refer to: an element's section, its node coordinates and
 * levels, and the elements an identifier list selects. ElementCoordinates has one buffer that
 * get() fills and x() and level() read, so get() must come first for each element. each_selected
 * turns external identifiers into 1-based indices, scans the element tables for them and calls
 * EACH per match. Its faults go through RecordFault, which only writes to the listing; the caller
 * sets the error code.
 */
#include "loads/hydro/hydro_tables.hpp"

#include <algorithm>

#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kMaxNodes = 999; // nodes of an element the coordinate buffer holds
constexpr int kEccWords = 9;   // words of an eccentricity record

} // namespace

const double* HydroModel::section(int E) const {
    const int g = MELGEO[E - 1];
    if (g < 1 || g > NGE) return nullptr;
    // The offset is formed in 64 bits so that a large section table cannot overflow int.
    return TSUGEO + static_cast<std::int64_t>(g - 1) * MXGEPR;
}

int HydroModel::section_type(int E) const {
    const int g = MELGEO[E - 1];
    return g >= 1 && g <= NGE ? MSUTYP[g - 1] : 0;
}

ElementCoordinates::ElementCoordinates(const HydroModel& M) : m_(M), xyz_(3 * kMaxNodes, 0.0) {}

bool ElementCoordinates::get(int E, int LPU) {
    int e = 0;
    COOELM(E, xyz_.data(), m_.MNPC, m_.MPMNPC, m_.MELECC, m_.TCOORD, m_.ECC, kEccWords, kMaxNodes, LPU, e);
    // Neighbouring starts give the node count: 5 and 9 mean four nodes. It is capped at what the
    // buffer holds and is set even when COOELM reports a fault.
    nodes_ = std::min(m_.MPMNPC[E] - m_.MPMNPC[E - 1], kMaxNodes);
    return e == 0;
}

ElementLevel ElementCoordinates::level(double SURLEV) const {
    ElementLevel L;
    L.Z1 = x(1, 3) - SURLEV;
    // a one-node element lies at its node: the level of a second node that is not there would be the
    // level of the origin
    L.Z2 = nodes_ >= 2 ? x(2, 3) - SURLEV : L.Z1;
    // Negative levels lie below the surface: nodes at z = -4 and -10 with SURLEV = 2 give Z1 = -6,
    // Z2 = -12 and ZM = -9.
    L.ZM = (L.Z1 + L.Z2) / 2.0;
    return L;
}

void RecordFault::error() const {
    unit_write(LPU, "");
    unit_write(LPU, "  " + std::string(ERRLINE));
}

void RecordFault::starred(std::string_view KEYWORD) const {
    std::string key(KEYWORD);
    // Pads a short keyword with blanks and cuts a longer one to 8 characters.
    key.resize(8, ' ');
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "   Error during read of *" + key + "*  input: ");
}

void RecordFault::quoted(std::string_view KEYWORD) const {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "   Error during read of \"" + std::string(KEYWORD) + "\" input ");
}

void RecordFault::line(std::string_view TEXT, long long V) const {
    unit_write(LPU, std::string(TEXT) + ed::I(V, 10));
}

void RecordFault::text(std::string_view TEXT) const {
    unit_write(LPU, TEXT);
}

bool each_selected(IdKind KIND, int KINDVALUE, const std::int32_t* IDS, int N, IdRules RULES,
                   const HydroModel& M, const HydroServices& SV, std::string_view KEYWORD,
                   const RecordFault& ERR, const std::function<void(int)>& EACH) {
    // Returns false so that a check can report its fault and leave in one statement.
    auto fail = [&](std::string_view text, long long v) {
        ERR.error();
        ERR.quoted(KEYWORD);
        ERR.line(text, v);
        return false;
    };
    if (KIND == IdKind::all || (N < 1 && RULES.EMPTY_ALL)) {
        for (int e = 1; e <= M.NEL; ++e) EACH(e);
        return true;
    }
    constexpr std::string_view kTooMany = "   Too many elements specified           : ";
    switch (KIND) {
    case IdKind::elements:
        if (RULES.COUNT_NEL && N > M.NEL) return fail(kTooMany, N);
        break;
    case IdKind::materials:
        if (N > M.NMA) return fail(kTooMany, N);
        break;
    case IdKind::geometries:
        if (N > M.NGE) return fail(kTooMany, N);
        break;
    case IdKind::groups:
        break;
    default:
        return fail("   Illegal Input Format Type             : ", KINDVALUE);
    }
    // every element whose entry of TABLE is the index of ID among the N of MEX
    auto by_index = [&](int id, const std::int32_t* MEX, int N, const std::int32_t* TABLE,
                        std::string_view WHAT) {
        // An identifier below 1 is not looked up; it is reported as illegal, whereas a positive
        // one missing from MEX is reported as nonexistent.
        const int i = id >= 1 ? LOCINT(id, MEX, N) : 0;
        if (i < 1)
            return fail(std::string(id < 1 ? "   Illegal external " : "   Nonexsisting external ") +
                            std::string(WHAT) + (id < 1 ? "          : " : "     : "),
                        id);
        for (int e = 1; e <= M.NEL; ++e)
            if (TABLE[e - 1] == i) EACH(e);
        return true;
    };
    // Nothing removes repeats: an element named twice, or lying in two listed groups, is handed to
    // EACH twice, so EACH must tolerate that.
    for (int k = 0; k < N; ++k) {
        const int id = IDS[k];
        switch (KIND) {
        case IdKind::elements: {
            const int e = id >= 1 ? LOCINT(id, M.MELEX, M.NEL) : 0;
            if (e < 1) return fail("   Illegal external element number       : ", id);
            EACH(e);
            break;
        }
        case IdKind::materials:
            if (!by_index(id, M.MEXMAT, M.NMA, M.MELMAT, "Material ID")) return false;
            break;
        case IdKind::geometries:
            if (!by_index(id, M.MEXGEO, M.NGE, M.MELGEO, "Geometry ID")) return false;
            break;
        default: {
            if (id < 1) return fail("   Illegal external Group    ID          : ", id);
            const int g = M.NELGRP > 0 ? ZERIN_SERVICE(SV, Get_Group02)(id, M.MPMGRP, M.MMGRUP, M.NELGRP) : 0;
            if (g < 1) return fail("   Nonexsisting Group ID                 : ", id);
            // The starts are 1-based and the next group's start ends the list: 4 and 7 give
            // MEGR[3] to MEGR[5], and equal starts select nothing.
            for (int j = M.MPMEGR[g - 1]; j < M.MPMEGR[g]; ++j) EACH(M.MEGR[j - 1]);
            break;
        }
        }
    }
    return true;
}

bool record_ints(RecordCursor& C, int FIRST, std::vector<std::int32_t>& OUT) {
    OUT.clear();
    // The values are all read before the cursor's state is tested, so after a false return OUT
    // must not be used.
    for (int j = FIRST; j <= C.n(); ++j) OUT.push_back(C.integer(j));
    return C.ok();
}

} // namespace zerin
