#include "records/pointer_maps.hpp"

#include <algorithm>
#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/phase_services.hpp"

namespace zerin {
namespace {

// Fills the map MP of N items from the item lengths LEN(i), i = 1..N.
template <class Len> void fill_map(std::int32_t* MP, int N, Len LEN) {
    MP[0] = 1;
    for (int i = 1; i <= N; ++i) MP[i] = MP[i - 1] + LEN(i);
}

// History length of element I (1-based) by the table of MKMPEH; -1 when it has no history form.
int history_length(int I, const std::int32_t* MELTYP, const std::int32_t* MELMAT, const std::int32_t* MELGEO,
                   const std::int32_t* MGETYP, const std::int32_t* MELINT, const std::int32_t* MELMOD,
                   const std::int32_t* MATYP, const double* TCRGEO, int MXGEPR, const ModelPhaseServices& S) {
    const int t = MELTYP[I - 1], m = MELMOD[I - 1];
    // an element without a material or section has no history form: type 0 gives none
    const auto mattyp = [&] { return MELMAT[I - 1] >= 1 ? MATYP[MELMAT[I - 1] - 1] : 0; };
    const auto sectyp = [&] { return MELGEO[I - 1] >= 1 ? MGETYP[MELGEO[I - 1] - 1] : 0; };
    switch (t) {
    case 491:
    case 48:
    case 49:
        return m == 2 ? 80 : 24;
    case 9:
        return 5;
    case 16:
        return 145;
    case 24:
        return m == 0 ? 48 : ZERIN_SERVICE(S, EHSIZE)(mattyp());
    case 25:
        return m == 0 ? 166 : ZERIN_SERVICE(S, EHSECT)(mattyp(), m);
    case 15:
        if (m <= 0) return 0;
        if (m == 2) return 100;
        if (sectyp() == 9 && TCRGEO != nullptr) {
            // a segmented section has the points per segment of word 2 on each of its own segments,
            // as the beam lays them out; word 3 would size it for another segment count
            double w1 = TCRGEO[static_cast<std::int64_t>(MELGEO[I - 1] - 1) * MXGEPR], npt = 0.0, nseg = 0.0;
            PK2REA(w1, npt, nseg, 2);
            const std::int32_t own[3] = {MELINT[3 * (I - 1)], MELINT[3 * (I - 1) + 1],
                                         std::max(1, nint_code(nseg))};
            return ZERIN_SERVICE(S, EHIPSZ)(own, 9, mattyp(), m);
        }
        return ZERIN_SERVICE(S, EHIPSZ)(MELINT + 3 * (I - 1), sectyp(), mattyp(), m);
    case 241:
        return 154;
    case 494:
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

IpLayout ip_layout(int I, const std::int32_t* MELTYP, const std::int32_t* MELMOD,
                   const std::int32_t* MELINT) {
    const int t = MELTYP[I - 1], m = MELMOD[I - 1];
    if (t == 24) return {2, 4};
    if (t == 25) return {2, 3};
    if (t != 15 || (m != 1 && m != 3)) return {};
    const int ns = std::abs(MELINT[3 * (I - 1)]);
    const int np = m == 3 ? 1 : std::abs(MELINT[3 * (I - 1) + 1]);
    // the integration records admit at least two stations and default to three
    ZERIN_REQUIRE(ns >= 2, "MkMpIpPar: an integrated beam with fewer than two stations");
    return {ns + 2, np * ns, np, ns};
}

} // namespace

void MKMPEV(const std::int32_t* MPOLD, int N, std::int32_t* MPNEW, int NFACT, int /*LPU*/, int& /*IERR*/) {
    fill_map(MPNEW, N, [&](int i) { return NFACT * (MPOLD[i] - MPOLD[i - 1]); });
}

void MKMPES(const std::int32_t* MPOLD, int N, std::int32_t* MPNEW, int NFACT, int /*LPU*/, int& /*IERR*/) {
    fill_map(MPNEW, N, [&](int i) {
        const int k = NFACT * (MPOLD[i] - MPOLD[i - 1]);
        return k * k;
    });
}

void MKMNOD(const std::int32_t* MPMNPC, int NEL, std::int32_t* MELNOD) {
    for (int e = 1; e <= NEL; ++e) MELNOD[e - 1] = MPMNPC[e] - MPMNPC[e - 1];
}

void MKMPEH(int NEL, std::int32_t* MPELHI, const std::int32_t* MELTYP, const std::int32_t* MELMAT,
            const std::int32_t* MELGEO, const std::int32_t* MGETYP, const std::int32_t* MELINT,
            const std::int32_t* MELMOD, const std::int32_t* MATYP, const double* TCRGEO, int MXGEPR,
            const ModelPhaseServices& SERVICES, int LPU, int& IERR) {
    MPELHI[0] = 1;
    for (int i = 1; i <= NEL; ++i) {
        const int len = history_length(i, MELTYP, MELMAT, MELGEO, MGETYP, MELINT, MELMOD, MATYP, TCRGEO,
                                       MXGEPR, SERVICES);
        if (len < 0) { // a shell or beam whose material or section has no history form
            unit_write(LPU, "*** ERROR IN MKMPEH ***");
            --IERR;
            return;
        }
        MPELHI[i] = MPELHI[i - 1] + len;
    }
}

void MkMpStra(int NEL, std::int32_t* MPSTRA, const std::int32_t* MELTYP, const std::int32_t* /*MELMOD*/,
              int /*LPU*/, int& /*IERR*/) {
    fill_map(MPSTRA, NEL, [&](int i) { return MELTYP[i - 1] == 15 ? 12 : 1; });
}

void MkMpIpPar(int NEL, std::int32_t* MPMIPPAR, const std::int32_t* MELTYP, const std::int32_t* MELMOD,
               const std::int32_t* MELINT, std::int32_t* MPTIPRES, std::int32_t* MIPPAR, int IPASS,
               int /*LPU*/, int& /*IERR*/) {
    MPMIPPAR[0] = MPTIPRES[0] = 1;
    for (int i = 1; i <= NEL; ++i) {
        const IpLayout l = ip_layout(i, MELTYP, MELMOD, MELINT);
        MPMIPPAR[i] = MPMIPPAR[i - 1] + l.words;
        MPTIPRES[i] = MPTIPRES[i - 1] + l.records;
        if (IPASS != 2 || l.words == 0) continue;
        std::int32_t* item = MIPPAR + (MPMIPPAR[i - 1] - 1);
        item[0] = l.np;
        item[1] = l.ns;
        for (int j = 0; j < l.ns; ++j) item[2 + j] = (j * 1000) / (l.ns - 1);
    }
}

void shell_model_words(int NEL, const std::int32_t* MELTYP, const std::int32_t* MPMNPC,
                       std::int32_t* MELMOD) {
    for (int e = 1; e <= NEL; ++e) {
        const int t = MELTYP[e - 1];
        if (t == 241)
            MELMOD[e - 1] = 3;
        else if ((t == 24 || t == 25) && MELMOD[e - 1] == 0)
            MELMOD[e - 1] = (t == 25 && MPMNPC[e] - MPMNPC[e - 1] == 6) ? 2 : 1;
    }
}

int largest_item(const std::int32_t* MP, int N) {
    int mx = 0;
    for (int i = 1; i <= N; ++i) mx = std::max(mx, MP[i] - MP[i - 1]);
    return mx;
}

namespace {

void a_MKMPEV(ModelPhase& M) {
    MKMPEV(M.ints("MPMNPC").data(), M.geti("NEL"), M.ints("MPEVEC").data(), 6, M.LPU, M.IERR);
}

void a_MKMPES(ModelPhase& M) {
    MKMPES(M.ints("MPMNPC").data(), M.geti("NEL"), M.ints("MPESEL").data(), 6, M.LPU, M.IERR);
}

void a_MKMNOD(ModelPhase& M) {
    MKMNOD(M.ints("MPMNPC").data(), M.geti("NEL"), M.ints("MELNOD").data());
}

// The history and strain maps by element type, and MXELHI.
void history_and_strain_maps(ModelPhase& M) {
    const int nel = M.geti("NEL");
    MKMPEH(nel, M.ints("MPELHI").data(), M.ints("MELTYP").data(), M.ints("MELMAT").data(),
           M.ints("MELGEO").data(), M.ints("MGETYP").data(), M.ints("MELINT").data(), M.ints("MELMOD").data(),
           M.ints("MATYP").data(), M.lookup("TCRGEO") ? M.reals("TCRGEO").data() : nullptr, MAXDIM.MXGEPR,
           *M.SERVICES, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    MkMpStra(nel, M.ints("MPSTRA").data(), M.ints("MELTYP").data(), M.ints("MELMOD").data(), M.LPU, M.IERR);
    if (M.IERR != 0) return;
    MAXDIM.MXELHI = M.ints("MPELHI")(nel + 1) - 1;
}

// The model words of the shells, the history, strain and integration-point maps, MIPPAR and the
// sizes the later phases book their element arrays with.
void a_MKMPEH(ModelPhase& M) {
    const int nel = M.geti("NEL");
    shell_model_words(nel, M.ints("MELTYP").data(), M.ints("MPMNPC").data(), M.ints("MELMOD").data());
    history_and_strain_maps(M);
    if (M.IERR != 0) return;
    if (!M.lookup("MPMIPPAR") || !M.lookup("MPTIPRES")) return;
    MkMpIpPar(nel, M.ints("MPMIPPAR").data(), M.ints("MELTYP").data(), M.ints("MELMOD").data(),
              M.ints("MELINT").data(), M.ints("MPTIPRES").data(), nullptr, 1, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    const int nwmippar = M.ints("MPMIPPAR")(nel + 1) - 1;
    if (!M.book("MIPPAR", nwmippar, "STRU", "IN")) return;
    MkMpIpPar(nel, M.ints("MPMIPPAR").data(), M.ints("MELTYP").data(), M.ints("MELMOD").data(),
              M.ints("MELINT").data(), M.ints("MPTIPRES").data(), M.ints("MIPPAR").data(), 2, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    M.puti("NWEVEC", M.ints("MPEVEC")(nel + 1) - 1);
    M.puti("NWESEL", M.ints("MPESEL")(nel + 1) - 1);
    M.puti("MXELHI", MAXDIM.MXELHI);
    M.puti("MXWELK", largest_item(M.ints("MPESEL").data(), nel));
    M.puti("NPASS", SIZCTL.NPASS);
    M.puti("NwELSTRA", M.ints("MPSTRA")(nel + 1) - 1);
    M.puti("NwMIpPar", nwmippar);
    M.puti("NwTIpRes", M.ints("MPTIPRES")(nel + 1) - 1);
}

} // namespace

void remake_history_maps(ModelPhase& M) {
    history_and_strain_maps(M);
    if (M.IERR != 0) return;
    M.puti("MXELHI", MAXDIM.MXELHI);
    M.puti("NwELSTRA", M.ints("MPSTRA")(M.geti("NEL") + 1) - 1);
}

std::vector<InpproService> pointer_map_routines() {
    return {{"MKMPEV", a_MKMPEV}, {"MKMPES", a_MKMPES}, {"MKMNOD", a_MKMNOD}, {"MKMPEH", a_MKMPEH}};
}

} // namespace zerin
