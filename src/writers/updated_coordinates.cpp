#include "writers/updated_coordinates.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "foundation/pile_model.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "writers/node_element_records.hpp"
#include "writers/record_lines.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {

namespace {

// The error block of a file the routine could not open or write, with the system's reason.
void file_failed(int LPU, std::string_view what, const std::string& NAME, int IOS) {
    error_in(LPU, "WriUpdCoo");
    unit_write(LPU, "   The updated coordinates file cannot be " + std::string(what) + ": " + NAME);
    if (IOS > 0) unit_write(LPU, "   Reason: " + std::string(std::strerror(IOS)));
}

// The boundary codes the file writes: those of the model, with the nodes the pile generation made
// (the stations along a pile and the soil nodes of its springs) marked 9 on every degree of freedom,
// which the node writer leaves out. Read back with the PILE records, the generator makes them again
// from the head and tip nodes the file holds; written as NODE records they stood unconnected beside
// the new ones. A generated node is one whose elements are all pile elements and that does not end
// a pile's beams (the head and the tip, given as NODE records, end them).
std::vector<std::int32_t> written_codes(std::int32_t* IW, double* RW, int NNP) {
    const Ref1<const std::int32_t> nboun = ar_ref<const std::int32_t>(IW, RW, "NBOUN");
    std::vector<std::int32_t> codes(nboun.data(), nboun.data() + 6LL * NNP);
    const Ref1<const std::int32_t> mel2pi = ar_opt<const std::int32_t>(IW, RW, "MEL2PI");
    int e = 0;
    const int NEL = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NEL, 0, e);
    if (!mel2pi || e != 0 || NEL < 1 || ar_len(IW, "MEL2PI") < 2LL * NEL) return codes;
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    std::vector<char> other(static_cast<std::size_t>(NNP) + 1, 0), pile(other);
    std::vector<int> beams(static_cast<std::size_t>(NNP) + 1, 0);
    for (int el = 1; el <= NEL; ++el) {
        const bool in_pile = mel2pi(2 * el - 1) != 0;
        const int first = mpmnpc(el), nn = mpmnpc(el + 1) - first;
        for (int k = 0; k < nn; ++k) {
            const int n = mnpc(first + k);
            if (n < 1 || n > NNP) continue;
            (in_pile ? pile : other)[static_cast<std::size_t>(n)] = 1;
            if (in_pile && nn == 2 && meltyp(el) == kPileBeam) ++beams[static_cast<std::size_t>(n)];
        }
    }
    for (int n = 1; n <= NNP; ++n) {
        const std::size_t u = static_cast<std::size_t>(n);
        if (pile[u] && !other[u] && beams[u] != 1) std::fill_n(codes.begin() + 6LL * (n - 1), 6, 9);
    }
    return codes;
}

} // namespace

void WriUpdCoo(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int INPZEF = GTSTRU(mstru, key::INPZEF, LPU, e);
    const int LPUUPD = GTSTRU(mstru, key::LPUUPD, LPU, e);
    const int LTO = GTSTRU(mstru, key::LTO, LPU, e);
    if (e != 0) {
        --IERR;
        return;
    }
    // The file holds ZEF NODE records, which a structure given in SESAM records cannot read: no
    // empty file that the screen would announce as written.
    if (INPZEF != 1) {
        for (int lun : {LTO, LPU}) {
            unit_write(lun, "");
            unit_write(lun, " Updated coordinates are written for structures given in ZEF records only: no file written");
        }
        return;
    }
    // -- scratch: a copy of the coordinates and the node ordering --
    int pos = 0;
    ARBOOK(IW, "TSCRA", pos, std::max(3 * NNP, 1), "SKIP", "RE", LPU, e);
    if (e == 0) ARBOOK(IW, "MSCRA", pos, std::max(NNP, 1), "SKIP", "IN", LPU, e);
    std::string name;
    if (e != 0 || !prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"),
                               "_Updated_Coords.fem", LPU, name)) {
        --IERR;
        return;
    }
    UnitOpen spec;
    spec.file = name;
    spec.status = UnitStatus::Replace;
    if (const int ios = unit_open(LPUUPD, spec); ios != 0) {
        file_failed(LPU, "opened", name, ios);
        --IERR;
        return;
    }
    const Ref1<const double> tcoord = ar_ref<const double>(IW, RW, "TCOORD");
    const Ref1<double> copy = ar_ref<double>(IW, RW, "TSCRA");
    std::copy(tcoord.data(), tcoord.data() + 3LL * NNP, copy.data());
    unit_write(LTO, "");
    unit_write(LTO, " Writing Updated Coords to File :   " + name);
    const std::vector<std::int32_t> codes = written_codes(IW, RW, NNP);
    ZWRNOD(NNP, ar_ref<std::int32_t>(IW, RW, "MNPEX").data(), copy.data(), codes.data(),
           ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), LPUUPD, e);
    if (e != 0) {
        --IERR;
        return;
    }
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (const int ios = unit_close(LPUUPD); ios != 0) {
        file_failed(LPU, "written", name, ios);
        --IERR;
    } else if (e != 0) {
        --IERR;
    }
}

} // namespace zerin
