// The reading pattern shared by every ZEF record reader, and the reference conversions.
#include <cmath>
#include <string>

#include "input/record_ids.hpp"
#include "input/record_store.hpp"
#include "model/sesam_common.hpp"
#include "model/zef_structure.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

ZefRecords::ZefRecords(const RecordStore& S, std::string_view reader, int LPU, int& IERR)
    : s_(S), reader_(reader), lpu_(LPU), ierr_(IERR) {}

bool ZefRecords::kind(std::string_view IDENT) {
    ident8_ = std::string(IDENT.substr(0, 8));
    ident8_.resize(8, ' ');
    pos_ = 0;
    n_ = 0;
    int e = 0;
    GTIDEN(ident8_, id_, 0, e);
    if (id_ <= 0) return fail_line();
    return true;
}

bool ZefRecords::next() {
    if (id_ <= 0) return false;
    NXIDRC(id_, s_.IDFRST, s_.IDLAST, s_.RW, pos_);
    if (pos_ == 0) return false;
    std::int32_t n = 0;
    n_ = nint_checked(s_.RW[pos_], n) && n > 0 ? n : 0;
    return true;
}

double ZefRecords::v(int K) const {
    return K >= 1 && K <= n_ ? s_.RW[pos_ + K] : 0.0;
}

int ZefRecords::iv(int K) {
    return K >= 1 && K <= n_ ? stored_int(s_.RW[pos_ + K], id_, K, lpu_, ierr_) : 0;
}

std::string ZefRecords::num(std::int64_t v) {
    return ed::I(v, 10);
}

bool ZefRecords::fail_line() {
    unit_write(lpu_, "");
    unit_write(lpu_, "  *** ERROR IN " + reader_ + " ***");
    ierr_ = -1;
    return false;
}

bool ZefRecords::fail_plain(std::initializer_list<std::string> lines, bool DECREMENT) {
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    for (const auto& l : lines) unit_write(lpu_, l);
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

bool ZefRecords::fail(std::initializer_list<std::string> lines, bool DECREMENT) {
    const int before = ierr_;
    fail_line();
    unit_write(lpu_, "");
    unit_write(lpu_, "");
    unit_write(lpu_, "   Error during read of *" + ident8_ + "*  input: ");
    for (const auto& l : lines) unit_write(lpu_, l);
    ierr_ = DECREMENT ? before - 1 : -1;
    return false;
}

void ELMX2I(std::int32_t* MELMAT, const std::int32_t* MEXMAT, std::int32_t* MELGEO,
            const std::int32_t* MEXGEO, std::int32_t* MELECC, const std::int32_t* MEXECC,
            const std::int32_t* MELEX, const std::int32_t* MPMNPC, int NWMNPC, int NMA, int NGE, int NECC,
            int NEL, int LPU, int& IERR) {
    struct Step {
        std::int32_t* list;
        const std::int32_t* mex;
        int n, m;
        const char* what;
        const char* number;
    };
    const Step steps[3] = {{MELMAT, MEXMAT, NEL, NMA, "   Incorrect material number for element       : ",
                            "   Material number                             : "},
                           {MELGEO, MEXGEO, NEL, NGE, "   Incorrect geometry number for element       : ",
                            "   Geometry number                             : "},
                           {MELECC, MEXECC, NWMNPC, NECC, "   Incorrect eccentricity number for element   : ",
                            "   Eccentricity number                         : "}};
    for (int k = 0; k < 3; ++k) {
        const Step& s = steps[k];
        int ipos = 0, ierr = 0;
        EXTINT(s.n, s.list, s.mex, s.m, ipos, LPU, ierr);
        if (ierr == 0) continue;
        int elem = ipos;
        if (k == 2) { // the element whose node positions hold the failing entry
            elem = 0;
            for (int e = 1; e <= NEL && elem == 0; ++e)
                if (ipos >= MPMNPC[e - 1] && ipos < MPMNPC[e]) elem = e;
        }
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error return from  *EXTINT*         ");
        unit_write(LPU, s.what + ed::I(elem >= 1 ? MELEX[elem - 1] : 0, 10));
        unit_write(LPU, s.number + ed::I(s.list[ipos - 1], 10));
        IERR = ierr;
        return;
    }
}

void SPGBOU(int NEL, const std::int32_t* MELTYP, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            std::int32_t* NBOUN) {
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != 18) continue;
        const int node = MNPC[MPMNPC[e - 1] - 1];
        for (int j = 0; j < 6; ++j)
            if (NBOUN[6 * (node - 1) + j] == 0) NBOUN[6 * (node - 1) + j] = 5;
    }
}

} // namespace zerin
