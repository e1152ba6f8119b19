/*
 * Turns per-element lengths into running start positions and stores the totals that size the
 * element arrays. The lengths come from element type and model word, and for some shells and beams
 * from the services in M.SERVICES. The MKMPEH adapter drives most of it: it sets the default model
 * words first because the lengths depend on them, then makes the history and strain maps, then
 * runs the integration-point routine once to size MIPPAR and once to fill it. It also reads the
 * end entries of MPEVEC and MPESEL, so MKMPEV and MKMPES must have run before it.
 */
#include "records/pointer_maps.hpp"

#include <algorithm>
#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/phase_services.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

// Fills the map MP of N items from the item lengths LEN(i), i = 1..N.
template <class Len> void fill_map(Ref1<std::int32_t> MP, int N, Len LEN) {
    // MP needs room for N + 1 entries. Lengths 24, 5 and 0 give 1, 25, 30, 30: an empty item
    // starts where the next one does, and the last entry less 1 is the total, 29.
    MP(1) = 1;
    for (int i = 1; i <= N; ++i) MP(i + 1) = MP(i) + LEN(i);
}

// History length of element I (1-based) by the table of MKMPEH; -1 when it has no history form.
int history_length(int I, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MELMAT,
                   Ref1<const std::int32_t> MELGEO, Ref1<const std::int32_t> MGETYP,
                   Ref1<const std::int32_t> MELINT, Ref1<const std::int32_t> MELMOD,
                   Ref1<const std::int32_t> MATYP, Ref1<const double> TCRGEO, int MXGEPR,
                   const ModelPhaseServices& S) {
    const int t = MELTYP(I), m = MELMOD(I);
    // an element without a material or section has no history form: type 0 gives none
    const auto mattyp = [&] { return MELMAT(I) >= 1 ? MATYP(MELMAT(I)) : 0; };
    const auto sectyp = [&] { return MELGEO(I) >= 1 ? MGETYP(MELGEO(I)) : 0; };
    switch (t) {
    case kBeamSpringType:
    case kNonlinearSpringToGroundType:
    case kTwoNodeSpringType:
        return m == 2 ? 80 : 24;
    case kPlateType:
        return 5;
    case kLinkBeamType:
        return 145;
    case kQuadShellType:
        // Model word 0 takes a fixed length; with another word the material type decides. In the
        // MKMPEH adapter, shell_model_words has already replaced the zeros.
        return m == 0 ? 48 : ZERIN_SERVICE(S, EHSIZE)(mattyp());
    case kTriShellType:
        return m == 0 ? 166 : ZERIN_SERVICE(S, EHSECT)(mattyp(), m);
    case kBeamType:
        // A beam without a positive model word keeps no history, so it takes an empty item and not
        // an error.
        if (m <= 0) return 0;
        if (m == 2) return 100;
        // Without section dimensions a type 9 section falls through to the general call below,
        // which uses the element's own three integration words.
        if (sectyp() == 9 && TCRGEO) {
            // a segmented section has the points per segment of word 2 on each of its own segments,
            // as the beam lays them out; word 3 would size it for another segment count
            double w1 = TCRGEO((static_cast<std::int64_t>(MELGEO(I) - 1) * MXGEPR) + 1), npt = 0.0,
                   nseg = 0.0;
            PK2REA(w1, npt, nseg, 2);
            // MELINT holds three words per element, so element 4 owns words 10 to 12. The first
            // two are kept and the third gives way to the unpacked segment count, taken as at
            // least 1.
            const std::int32_t own[3] = {MELINT((3 * (I - 1)) + 1), MELINT(3 * (I - 1) + 2),
                                         std::max(1, nint_code(nseg))};
            return ZERIN_SERVICE(S, EHIPSZ)(own, 9, mattyp(), m);
        }
        return ZERIN_SERVICE(S, EHIPSZ)(view_span(MELINT, 3 * (I - 1) + 1, 3), sectyp(), mattyp(), m);
    case kLineSpringType:
        return 154;
    case kBeamCurveSpringType:
        return 60;
    default:
        return 0;
    }
}

// Integration-point layout of element I: its MIPPAR item length, its result records and, for an
// integrated beam, the point and station counts.
struct IpLayout {
    int words = 0, records = 0, np = 0, ns = 0;
};

IpLayout ip_layout(int I, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MELMOD,
                   Ref1<const std::int32_t> MELINT) {
    const int t = MELTYP(I), m = MELMOD(I);
    if (t == kQuadShellType) return {2, 4};
    if (t == kTriShellType) return {2, 3};
    if (t != kBeamType || (m != 1 && m != 3)) return {};
    // Only the magnitude of the integration words counts here; a negative word gives the same
    // layout as its positive value.
    const int ns = std::abs(MELINT((3 * (I - 1)) + 1));
    const int np = m == 3 ? 1 : std::abs(MELINT(3 * (I - 1) + 2));
    // the integration records admit at least two stations and default to three
    ZERIN_REQUIRE(ns >= 2, "MkMpIpPar: an integrated beam with fewer than two stations");
    // Two count words come before the station positions: 3 stations of 8 points give 5 words and
    // 24 records.
    return {ns + 2, np * ns, np, ns};
}

} // namespace

void MKMPEV(Ref1<const std::int32_t> MPOLD, int N, Ref1<std::int32_t> MPNEW, int NFACT, int /*LPU*/,
            int& /*IERR*/) {
    fill_map(MPNEW, N, [&](int i) { return NFACT * (MPOLD(i + 1) - MPOLD(i)); });
}

void MKMPES(Ref1<const std::int32_t> MPOLD, int N, Ref1<std::int32_t> MPNEW, int NFACT, int /*LPU*/,
            int& /*IERR*/) {
    // The square is taken per element, not over the total: with NFACT 6, a two-node element gets
    // 12 x 12 = 144 words.
    fill_map(MPNEW, N, [&](int i) {
        const int k = NFACT * (MPOLD(i + 1) - MPOLD(i));
        return k * k;
    });
}

void MKMNOD(Ref1<const std::int32_t> MPMNPC, int NEL, Ref1<std::int32_t> MELNOD) {
    for (int e = 1; e <= NEL; ++e) MELNOD(e) = MPMNPC(e + 1) - MPMNPC(e);
}

void MKMPEH(int NEL, Ref1<std::int32_t> MPELHI, Ref1<const std::int32_t> MELTYP,
            Ref1<const std::int32_t> MELMAT, Ref1<const std::int32_t> MELGEO, Ref1<const std::int32_t> MGETYP,
            Ref1<const std::int32_t> MELINT, Ref1<const std::int32_t> MELMOD, Ref1<const std::int32_t> MATYP,
            Ref1<const double> TCRGEO, int MXGEPR, const ModelPhaseServices& SERVICES, int LPU, int& IERR) {
    MPELHI(1) = 1;
    for (int i = 1; i <= NEL; ++i) {
        const int len = history_length(i, MELTYP, MELMAT, MELGEO, MGETYP, MELINT, MELMOD, MATYP, TCRGEO,
                                       MXGEPR, SERVICES);
        // The lengths set in history_length itself are 0 or more, so a negative one can only come
        // from a service. The loop must stop here, since adding it would move all later starts
        // backwards.
        if (len < 0) { // a shell or beam whose material or section has no history form
            unit_write(LPU, "*** ERROR IN MKMPEH ***");
            --IERR;
            return;
        }
        MPELHI(i + 1) = MPELHI(i) + len;
    }
}

void MkMpStra(int NEL, Ref1<std::int32_t> MPSTRA, Ref1<const std::int32_t> MELTYP,
              Ref1<const std::int32_t> /*MELMOD*/, int /*LPU*/, int& /*IERR*/) {
    fill_map(MPSTRA, NEL, [&](int i) { return MELTYP(i) == kBeamType ? 12 : 1; });
}

void MkMpIpPar(int NEL, Ref1<std::int32_t> MPMIPPAR, Ref1<const std::int32_t> MELTYP,
               Ref1<const std::int32_t> MELMOD, Ref1<const std::int32_t> MELINT, Ref1<std::int32_t> MPTIPRES,
               Ref1<std::int32_t> MIPPAR, int IPASS, int /*LPU*/, int& /*IERR*/) {
    MPMIPPAR(1) = MPTIPRES(1) = 1;
    for (int i = 1; i <= NEL; ++i) {
        const IpLayout l = ip_layout(i, MELTYP, MELMOD, MELINT);
        MPMIPPAR(i + 1) = MPMIPPAR(i) + l.words;
        MPTIPRES(i + 1) = MPTIPRES(i) + l.records;
        // The first pass leaves here before touching MIPPAR, so that view may be null. The second
        // pass writes the same map values again and then fills the items.
        if (IPASS != 2 || l.words == 0) continue;
        const Ref1<std::int32_t> item = MIPPAR.sub(MPMIPPAR(i), l.words);
        // A shell has both counts 0, so its two words become zero and the station loop does not
        // run.
        item(1) = l.np;
        item(2) = l.ns;
        // Integer division cuts the fraction but still puts the last station at exactly 1000: four
        // stations give 0, 333, 666 and 1000. ip_layout requires two stations, which keeps the
        // divisor above zero.
        for (int j = 0; j < l.ns; ++j) item(3 + j) = (j * 1000) / (l.ns - 1);
    }
}

void shell_model_words(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MPMNPC,
                       Ref1<std::int32_t> MELMOD) {
    for (int e = 1; e <= NEL; ++e) {
        const int t = MELTYP(e);
        // A line spring gets its word whatever it held before, whereas a shell keeps any nonzero
        // word, so running this again changes nothing.
        if (t == kLineSpringType)
            MELMOD(e) = 3;
        else if ((t == kQuadShellType || t == kTriShellType) && MELMOD(e) == 0)
            MELMOD(e) = (t == kTriShellType && MPMNPC(e + 1) - MPMNPC(e) == 6) ? 2 : 1;
    }
}

int largest_item(Ref1<const std::int32_t> MP, int N) {
    int mx = 0;
    for (int i = 1; i <= N; ++i) mx = std::max(mx, MP(i + 1) - MP(i));
    return mx;
}

namespace {

void a_MKMPEV(ModelPhase& M) {
    // Six entries per node: a four-node element takes 24 words in the element vector.
    MKMPEV(M.ints("MPMNPC"), M.geti(key::NEL), M.ints("MPEVEC"), 6, M.LPU, M.IERR);
}

void a_MKMPES(ModelPhase& M) {
    MKMPES(M.ints("MPMNPC"), M.geti(key::NEL), M.ints("MPESEL"), 6, M.LPU, M.IERR);
}

void a_MKMNOD(ModelPhase& M) {
    MKMNOD(M.ints("MPMNPC"), M.geti(key::NEL), M.ints("MELNOD"));
}

// The history and strain maps by element type, and MXELHI.
void history_and_strain_maps(ModelPhase& M) {
    const int nel = M.geti(key::NEL);
    MKMPEH(nel, M.ints("MPELHI"), M.ints("MELTYP"), M.ints("MELMAT"), M.ints("MELGEO"), M.ints("MGETYP"),
           M.ints("MELINT"), M.ints("MELMOD"), M.ints("MATYP"),
           M.lookup("TCRGEO") ? M.reals("TCRGEO") : Ref1<double>(), MAXDIM.MXGEPR, *M.SERVICES, M.LPU,
           M.IERR);
    // On failure MAXDIM.MXELHI keeps its former value, because the history map has no valid end
    // entry to take it from.
    if (M.IERR != 0) return;
    MkMpStra(nel, M.ints("MPSTRA"), M.ints("MELTYP"), M.ints("MELMOD"), M.LPU, M.IERR);
    if (M.IERR != 0) return;
    // This is the length of all histories together, not that of the longest one.
    MAXDIM.MXELHI = M.ints("MPELHI")(nel + 1) - 1;
}

// The model words of the shells, the history, strain and integration-point maps, MIPPAR and the
// sizes the later phases book their element arrays with.
void a_MKMPEH(ModelPhase& M) {
    const int nel = M.geti(key::NEL);
    shell_model_words(nel, M.ints("MELTYP"), M.ints("MPMNPC"), M.ints("MELMOD"));
    history_and_strain_maps(M);
    if (M.IERR != 0) return;
    // When either map is absent the routine ends without an error, and none of the sizes below are
    // stored.
    if (!M.lookup("MPMIPPAR") || !M.lookup("MPTIPRES")) return;
    MkMpIpPar(nel, M.ints("MPMIPPAR"), M.ints("MELTYP"), M.ints("MELMOD"), M.ints("MELINT"),
              M.ints("MPTIPRES"), Ref1<std::int32_t>(), 1, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    // The end entry of the first pass gives the room MIPPAR needs, so the booking has to stand
    // between the two passes.
    const int nwmippar = M.ints("MPMIPPAR")(nel + 1) - 1;
    if (!M.book("MIPPAR", nwmippar, "STRU", "IN")) return;
    MkMpIpPar(nel, M.ints("MPMIPPAR"), M.ints("MELTYP"), M.ints("MELMOD"), M.ints("MELINT"),
              M.ints("MPTIPRES"), M.ints("MIPPAR"), 2, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    M.puti(key::NWEVEC, M.ints("MPEVEC")(nel + 1) - 1);
    M.puti(key::NWESEL, M.ints("MPESEL")(nel + 1) - 1);
    M.puti(key::MXELHI, MAXDIM.MXELHI);
    // Unlike the totals around it, this is the largest single element matrix.
    M.puti(key::MXWELK, largest_item(M.ints("MPESEL"), nel));
    M.puti(key::NPASS, SIZCTL.NPASS);
    M.puti(key::NwELSTRA, M.ints("MPSTRA")(nel + 1) - 1);
    M.puti(key::NwMIpPar, nwmippar);
    M.puti(key::NwTipRes, M.ints("MPTIPRES")(nel + 1) - 1);
}

} // namespace

void remake_history_maps(ModelPhase& M) {
    // Uses the model words as they stand and leaves the integration-point maps alone; only the two
    // sizes that follow from the remade maps are stored again.
    history_and_strain_maps(M);
    if (M.IERR != 0) return;
    M.puti(key::MXELHI, MAXDIM.MXELHI);
    M.puti(key::NwELSTRA, M.ints("MPSTRA")(M.geti(key::NEL) + 1) - 1);
}

std::vector<InpproService> pointer_map_routines() {
    return {{"MKMPEV", a_MKMPEV}, {"MKMPES", a_MKMPES}, {"MKMNOD", a_MKMNOD}, {"MKMPEH", a_MKMPEH}};
}

} // namespace zerin
