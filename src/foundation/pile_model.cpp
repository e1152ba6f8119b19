/*
 * Appends generated nodes, elements, materials, sections, eccentricities and transformations to a
 * model held in the work array. pile_model must run first: it fetches the arrays by name, works
 * out how many items each kind has room for and counts those already defined. The add methods then
 * take the next free slot, raise the running count and fill the slot, returning its internal
 * number. A return of 0 means failure, with a message written and IERR counted down.
 */
#include "foundation/pile_model.hpp"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Items an array of W words per item holds.
std::int64_t items(const std::int64_t LEN, int W) {
    // Division drops an incomplete last item: 20 words at 6 per item hold 3. A width of zero
    // yields no room instead of a division by zero.
    return W > 0 ? LEN / W : 0;
}

// Smallest of the rooms.
std::int64_t least(std::initializer_list<std::int64_t> ROOMS) {
    return std::min(ROOMS);
}

// Running count: the position of the first zero among the first N + 1 external numbers less one
// (searching no further than the array holds); N when none of them is zero.
int defined_count(const Ref1<std::int32_t>& MEX, std::int64_t LEN, int N) {
    // The sum is taken in 64 bits so that N + 1 cannot overflow. An array of length zero is never
    // read, and N comes back as it was.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{N} + 1, LEN);
    for (std::int64_t i = 1; i <= last; ++i)
        if (MEX(i) == 0) return static_cast<int>(i - 1);
    return N;
}

} // namespace

// Searches from the end, so gaps count as used: 10, 0, 30, 0 gives 3, where defined_count would
// give 1. A new material therefore never lands in front of an existing one.
int MATCNT(const std::int32_t* MEXMAT, int N) {
    for (int i = N; i >= 1; --i)
        if (MEXMAT[i - 1] != 0) return i;
    return 0;
}

void no_room(int LPU, std::string_view WHAT, std::int64_t ROOM, int& IERR) {
    unit_write(LPU, "   Space booked for generated " + std::string(WHAT) + " exceeded");
    unit_write(LPU, "   Items booked                 :" + ed::I(ROOM, 10));
    --IERR;
}

PileModel pile_model(std::int32_t* IW, double* RW, int LPU) {
    PileModel P;
    P.MSTRU = ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
    auto get = [&](std::string_view name) { return GTSTRU(P.MSTRU, name, LPU); };
    // The upper-case members keep the counts as stored in MSTRU. The lower-case ones set at the
    // end are the running counts that the add methods raise.
    P.NEL = get(key::NEL);
    P.NNP = get(key::NNP);
    P.NGE = get(key::NGE);
    P.NMA = get(key::NMA);
    P.NTRANS = get(key::NTRANS);
    P.NECC = get(key::NECC);
    P.NLC = get(key::NLC);
    P.NIMPG = get(key::NIMPG);
    P.NELGRP = get(key::NELGRP);
    P.MXICEGPR = get(key::MXICEGPR);
    P.nSoilSu = get(key::nSoilSu);
    P.IADDEX = get(key::IADDEX);
    P.NPILE = get(key::NPILE);
    P.NSOIL = get(key::NSOIL);
    P.MXPILG = get(key::MXPILG);
    P.MXPLDT = get(key::MXPLDT);
    P.NPILDT = get(key::NPILDT);
    P.MXSOIL = get(key::MXSOIL);
    P.MXGEPR = MAXDIM.MXGEPR;
    P.MXMAPR = MAXDIM.MXMAPR;
    auto I = [&](const char* name) { return ar_opt<std::int32_t>(IW, RW, name); };
    auto R = [&](const char* name) { return ar_opt<double>(IW, RW, name); };
    auto len = [&](const char* name) { return ar_len(IW, name); };
    P.MELEX = I("MELEX");
    P.MELTYP = I("MELTYP");
    P.MELMAT = I("MELMAT");
    P.MELGEO = I("MELGEO");
    P.MELLOC = I("MELLOC");
    P.MELIMP = I("MELIMP");
    P.MELMOD = I("MELMOD");
    P.MPMNPC = I("MPMNPC");
    P.MNPC = I("MNPC");
    P.MELECC = I("MELECC");
    P.MEL2PI = I("MEL2PI");
    P.MNPEX = I("MNPEX");
    P.NBOUN = I("NBOUN");
    P.MSOILN = I("MSOILN");
    P.TCOORD = R("TCOORD");
    P.MEXMAT = I("MEXMAT");
    P.MATYP = I("MATYP");
    P.TMAPA = R("TMAPA");
    P.MEXGEO = I("MEXGEO");
    P.MGETYP = I("MGETYP");
    P.TCRGEO = R("TCRGEO");
    P.MEXECC = I("MEXECC");
    P.MEXLOC = I("MEXLOC");
    P.MEXTRA = I("MEXTRA");
    P.MEXIMP = I("MEXIMP");
    P.MIMPTY = I("MIMPTY");
    P.ECC = R("ECC");
    P.ZLOC = R("ZLOC");
    P.RNTRAN = R("RNTRAN");
    P.TIMPER = R("TIMPER");
    P.MPILE = I("MPILE");
    P.PILGEO = R("PILGEO");
    P.PIL_DT = R("PIL_DT");
    P.SOILSU = R("SOILSU");
    P.SOILDA = R("SOILDA");
    P.PILGRDAT = R("PILGRDAT");
    P.MPMEGR = I("MPMEGR");
    P.MEGR = I("MEGR");
    P.ICEGR = I("ICEGR");
    // -- room of each kind of item: the shortest of its arrays --
    P.room_el =
        least({len("MELEX") - 1, len("MELTYP") - 1, len("MELMAT") - 1, len("MELGEO") - 1, len("MELLOC") - 1,
               len("MELIMP"), len("MELMOD") - 1, len("MPMNPC") - 1, items(len("MEL2PI"), 2)});
    // MNPC and MELECC run in parallel, one word per element node, so the shorter one decides.
    P.room_mnpc = least({len("MNPC"), len("MELECC")});
    // Example: 100 words of MNPEX, 540 of NBOUN and 285 of TCOORD hold 100, 90 and 95 nodes, so at
    // most 90 fit, or fewer if MSOILN is shorter still.
    P.room_np = least({len("MNPEX"), items(len("NBOUN"), 6), len("MSOILN"), items(len("TCOORD"), 3)});
    P.room_ma = least({len("MEXMAT"), len("MATYP"), items(len("TMAPA"), P.MXMAPR)});
    P.room_ge = least({len("MEXGEO"), len("MGETYP"), items(len("TCRGEO"), P.MXGEPR)});
    P.room_ec = least({len("MEXECC"), items(len("ECC"), 9)});
    P.room_tr = least({len("MEXTRA"), items(len("RNTRAN"), 9)});
    // The width is raised to at least 1 because items() would otherwise report no room at all for
    // a model whose MXICEGPR is zero.
    P.room_grp = std::min(len("MPMEGR") - 1, items(len("ICEGR"), std::max(P.MXICEGPR, 1)));
    P.room_megr = len("MEGR");
    P.room_pilgeo = items(len("PILGEO"), P.MXPILG);
    P.room_pildt = items(len("PIL_DT"), P.MXPLDT);
    P.room_soilsu = items(len("SOILSU"), P.MXPLDT);
    P.room_soil = std::min(items(len("SOILDA"), P.MXSOIL), items(len("PILGRDAT"), kGroupRows));
    P.room_pile = items(len("MPILE"), 10);
    // -- the items defined so far --
    P.nel = defined_count(P.MELEX, len("MELEX"), P.NEL);
    P.nnp = defined_count(P.MNPEX, len("MNPEX"), P.NNP);
    P.nge = defined_count(P.MEXGEO, len("MEXGEO"), P.NGE);
    P.ntrans = defined_count(P.MEXTRA, len("MEXTRA"), P.NTRANS);
    P.necc = defined_count(P.MEXECC, len("MEXECC"), P.NECC);
    // MATCNT reads a bare pointer without knowing its length, so the count is cut to the length of
    // MEXMAT first.
    P.nma = MATCNT(P.MEXMAT.data(), static_cast<int>(std::min<std::int64_t>(P.NMA, len("MEXMAT"))));
    return P;
}

int PileModel::external(int N, int LPU, int& IERR) const {
    // summed in 64 bits: a large ID_ADD would wrap into some other number
    const std::int64_t v = std::int64_t{N} + IADDEX;
    // Zero has to be refused along with negative numbers: it marks a free slot in the external
    // number arrays and is also the failure value returned here. With IADDEX = 1000, item 12
    // becomes 1012.
    if (v >= 1 && v <= INT_MAX) return static_cast<int>(v);
    unit_write(LPU, "   Generated external number out of range:" + ed::I(v, 14));
    unit_write(LPU, "   Change the offset ID_ADD");
    --IERR;
    return 0;
}

// Shared by the kinds whose external number follows from their position. Room and number are both
// checked before COUNT moves, so a refused item leaves the count and the array as they were.
int PileModel::next_numbered(int& COUNT, std::int64_t ROOM, std::string_view WHAT,
                             const Ref1<std::int32_t>& MEX, int LPU, int& IERR) {
    if (COUNT + 1 > ROOM) return no_room(LPU, WHAT, ROOM, IERR), 0;
    const int ext = external(COUNT + 1, LPU, IERR);
    if (ext == 0) return 0;
    MEX(++COUNT) = ext;
    return COUNT;
}

int PileModel::add_node(const double* X, bool FIXED, int LPU, int& IERR) {
    const int n = next_numbered(nnp, room_np, "nodes", MNPEX, LPU, IERR);
    if (n == 0) return 0;
    for (int k = 1; k <= 3; ++k) x(n, k) = X[k - 1];
    // All six codes are written in either case, so nothing left in the slot can fix a free node.
    for (int k = 1; k <= 6; ++k) at(NBOUN, 6, n, k) = FIXED ? 1 : 0;
    MSOILN(n) = 0;
    return n;
}

int PileModel::add_element(int TYPE, const int* NODES, int NN, int MAT, int GEO, int LOC, int EC1, int EXT,
                           int LPU, int& IERR) {
    if (nel + 1 > room_el) return no_room(LPU, "elements", room_el, IERR), 0;
    const int e = nel + 1;
    // Positions count from 1, and a start position below 1 means that no earlier element has set
    // it.
    if (MPMNPC(e) < 1) MPMNPC(e) = 1; // the first element of an empty model
    const std::int64_t p = MPMNPC(e);
    // p is the first free word, so the last one needed is p - 1 + NN: two nodes starting at 9 need
    // 10 words.
    if (p - 1 + NN > room_mnpc) return no_room(LPU, "element nodes", room_mnpc, IERR), 0;
    // A number given by the caller is taken as it is, without the offset or the range check; 0
    // asks for one derived from the position.
    const int ext = EXT != 0 ? EXT : external(e, LPU, IERR);
    if (ext == 0) return 0;
    // Raised only after the last check that can fail, so a refused element is not counted.
    nel = e;
    for (int k = 0; k < NN; ++k) {
        MNPC(p + k) = NODES[k];
        // Only the first node can carry an eccentricity; the others get 0.
        MELECC(p + k) = k == 0 ? EC1 : 0;
    }
    // Ends this element's node list and at the same time sets the start that the next call reads.
    // This is why MPMNPC needs one word more than there are elements.
    MPMNPC(e + 1) = static_cast<std::int32_t>(p + NN);
    MELEX(e) = ext;
    MELTYP(e) = TYPE;
    MELMAT(e) = MAT;
    MELGEO(e) = GEO;
    MELLOC(e) = LOC;
    MELIMP(e) = 0;
    // Clears the pile ID and the layer, so the element belongs to no pile until the caller marks
    // it.
    at(MEL2PI, 2, e, 1) = at(MEL2PI, 2, e, 2) = 0;
    return e;
}

// Unlike the other kinds, a material gets its external number from the caller. EXT must not be
// zero, or MATCNT would not count the material when the model is next read.
int PileModel::add_material(int EXT, int TYPE, int LPU, int& IERR) {
    if (nma + 1 > room_ma) return no_room(LPU, "materials", room_ma, IERR), 0;
    const int m = ++nma;
    MEXMAT(m) = EXT;
    MATYP(m) = TYPE;
    for (int k = 1; k <= MXMAPR; ++k) mat(m, k) = 0.0;
    return m;
}

int PileModel::add_pipe_section(double D, double T, int LPU, int& IERR) {
    const int g = next_numbered(nge, room_ge, "cross-sections", MEXGEO, LPU, IERR);
    if (g == 0) return 0;
    MGETYP(g) = 1;
    for (int k = 1; k <= MXGEPR; ++k) at(TCRGEO, MXGEPR, g, k) = 0.0;
    // The inner diameter is derived from the outer one: D = 1.2 and T = 0.05 give 1.1. The other
    // properties stay zero.
    at(TCRGEO, MXGEPR, g, 1) = D - 2.0 * T;
    at(TCRGEO, MXGEPR, g, 2) = D;
    at(TCRGEO, MXGEPR, g, 3) = T;
    return g;
}

int PileModel::add_eccentricity(const double* V, int LPU, int& IERR) {
    const int c = next_numbered(necc, room_ec, "eccentricities", MEXECC, LPU, IERR);
    if (c == 0) return 0;
    // Each record is nine words wide but V supplies only the first three; the rest are cleared.
    for (int k = 1; k <= 9; ++k) at(ECC, 9, c, k) = k <= 3 ? V[k - 1] : 0.0;
    return c;
}

int PileModel::add_transformation(const double* T, int LPU, int& IERR) {
    const int t = next_numbered(ntrans, room_tr, "transformations", MEXTRA, LPU, IERR);
    if (t == 0) return 0;
    // T must hold nine values, which are stored in the order given.
    for (int k = 1; k <= 9; ++k) at(RNTRAN, 9, t, k) = T[k - 1];
    return t;
}

} // namespace zerin
