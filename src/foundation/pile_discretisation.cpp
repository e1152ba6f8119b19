/*
 * Turns the piles of a model into pipe sections, nodes, beams, soil springs and element groups,
 * all appended to one PileModel whose running counts the routines share. generate_piles drives the
 * work: PIPGEO first makes the pipe sections, since SEGGEO later only looks them up; then for each
 * pile SOILIX picks the soil column and PILS01 places stations along the axis. For each pipe
 * PILS02 strings beams and springs through those stations, PILS03 or a copy from the first pipe
 * supplies the spring data, and PILS14 books the groups. The first failure ends the generation;
 * the counts are stored and clashing numbers resolved only after the last pile.
 */
#include "foundation/pile_discretisation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/pile_records.hpp"
#include "foundation/soil_layers.hpp"
#include "foundation/soil_springs.hpp"
#include "input/input_value_keys.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr double kSoilNodeFactor = 1.001; // a soil node lies at this multiple of its station's coordinates
constexpr int kNameLength = 40;           // characters of an element group name

std::string real(double V) {
    return ed::E(V, 14, 5, 0, 1);
}

// PROPIL's error line after a failing called routine, or before its own lines.
void propil_fault(int LPU, int& IERR) {
    error_in(LPU, "PROPIL");
    IERR = -1;
}

// The routine's name is written first, then the given lines; an empty list leaves just the name.
void pils01_fault(int LPU, std::initializer_list<std::string> LINES, int& IERR) {
    error_in(LPU, "PILS01");
    for (const std::string& l : LINES) unit_write(LPU, l);
    IERR = -1;
}

// Column of the SOILDIAM table of PILEGEO record ID (0: none).
int soildiam_table(const PileModel& P, int ID, int NTABLES) {
    // The first matching column wins when two tables carry the same ID.
    for (int k = 1; k <= NTABLES; ++k)
        if (nint_code(PileModel::at(P.SOILSU, P.MXPLDT, k, 1)) == ID) return k;
    return 0;
}

// The pile's material ID base: 1000 times its ID with trailing digits dropped down to five digits.
int material_base(int ID) {
    // ID 1234567 is cut to 12345 and gives 12345000; ID 7 gives 7000. The result stays below 100
    // million and so fits an int. IDs that share their first five digits, such as 1234567 and
    // 1234599, get the same base.
    int b = ID;
    while (b > 99999) b /= 10;
    return 1000 * b;
}

// The counts PROPIL stores: the running counts and what the generation added.
void store_counts(PileModel& P, const PileRecords& R, int LPU, int& IERR) {
    int e = 0;
    // MPMNPC holds the start of each element's node list, so the entry after the last element,
    // less one, is the length of the whole connectivity list. The differences against the R counts
    // give what the generation added.
    const std::pair<ValueKey, int> values[] = {
        {key::NEL, P.nel},
        {key::NNP, P.nnp},
        {key::NGE, P.nge},
        {key::NMA, P.nma},
        {key::NTRANS, P.ntrans},
        {key::NECC, P.necc},
        {key::NWMNPC, P.MPMNPC(P.nel + 1) - 1},
        {key::NELPIL, P.nel - R.nel0},
        {key::NNPPIL, P.nnp - R.nnp0},
        {key::NGEPIL, P.nge - R.nge0},
        {key::NMAPIL, P.nma - R.nma0},
        {key::NECPIL, P.necc - R.necc0},
        {key::NTRPIL, P.ntrans - R.ntrans0},
        {key::NELGRP, P.NELGRP},
    };
    // e is shared by all the calls and looked at once after the loop, so one failed store does not
    // keep the later values from being tried.
    for (const auto& [name, value] : values) PTSTRU(P.MSTRU, name, value, LPU, e);
    if (e != 0) propil_fault(LPU, IERR);
}

// Clashes of generated external numbers with those of the input: the later ones renumbered.
void renumber(PileModel& P, int LPU, int& IERR) {
    // A clash ends the pass at once, so the lists after the clashing one are not examined.
    auto clash = [&](const char* NAME) {
        propil_fault(LPU, IERR);
        unit_write(LPU, std::string("   Conflict during genreration of IDs for: ") + NAME);
        unit_write(LPU, "   Change 5 first digits of Pile_ID or use ID_ADD");
    };
    int e = 0;
    NUMOCC(P.MNPEX.data(), P.nnp, -1, LPU, e);
    if (e != 0) return clash("Nodes");
    NUMOCC(P.MNPEX.data(), P.nnp, 1, LPU, e);
    if (e != 0) return clash("Nodes");
    const struct {
        std::int32_t* list;
        int n;
        const char* name;
    } lists[] = {{P.MELEX.data(), P.nel, "Elements"},  {P.MEXMAT.data(), P.nma, "Material"},
                 {P.MEXGEO.data(), P.nge, "Geometry"}, {P.MEXECC.data(), P.necc, "Eccentr."},
                 {P.MEXLOC.data(), P.NLC, "Unitvec "}, {P.MEXTRA.data(), P.ntrans, "NodTrans"}};
    for (const auto& l : lists) {
        // A model may have no eccentricities or transformations, for instance; an empty list has
        // nothing to compare.
        if (l.n < 1) continue;
        NUMOCC(l.list, l.n, -1, LPU, e);
        if (e != 0) return clash(l.name);
    }
}

} // namespace

// Finds the soil column that PILS01 can read, which is one whose second word is 1. A column of
// another kind is replaced by the one that carries its ID negated: a column with ID 5 leads to the
// column with ID -5. The result 0, for a COL out of range or no such partner, makes generate_piles
// stop.
int SOILIX(int COL, const double* SOILDA, int MXSOIL, int NSOIL) {
    auto word = [&](int s, int k) { return SOILDA[static_cast<std::int64_t>(MXSOIL) * (s - 1) + k - 1]; };
    if (COL < 1 || COL > NSOIL) return 0;
    if (nint_code(word(COL, 2)) == 1) return COL;
    const int id = nint_code(word(COL, 1));
    for (int s = 1; s <= NSOIL; ++s)
        if (nint_code(word(s, 1)) == -id && nint_code(word(s, 2)) == 1) return s;
    return 0;
}

void PILS01(const double* SOIL, int MXSOIL, const double* X1, const double* X2, SoilStations& ST, int LPU,
            int& IERR) {
    // generate_piles hands the same object over for each pile, so the stations of the previous
    // pile must be cleared here.
    ST = SoilStations{};
    const int id = nint_code(SOIL[0]);
    // The layer rows start at word 7, each with its top level followed by its bottom level. With 5
    // words per row the second top is word 12, with 3 words it is word 10. Z and h are used from
    // index 1, and Z[n + 1] is the bottom of the last layer.
    const int w = nint_code(SOIL[1]) == 1 ? 5 : 3; // words per layer row
    const double z0 = SOIL[2];
    const int n = PILNPT(SOIL, MXSOIL);
    if (n <= 0) return pils01_fault(LPU, {}, IERR);
    // -- layer boundaries: the tops of the rows, then the bottom of the last row --
    ST.Z.assign(static_cast<std::size_t>(n) + 2, 0.0);
    ST.h.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r) ST.Z[r] = z0 + SOIL[7 + w * (r - 1) - 1];
    ST.Z[n + 1] = z0 + SOIL[8 + w * (n - 1) - 1];
    const double z1 = X1[2], z2 = X2[2];
    const auto& Z = ST.Z;
    if (z2 < Z[n + 1])
        return pils01_fault(LPU,
                            {"   *** Pile tip is lower than defined soil",
                             indented_value_line("Soil Characteristics ID :", id),
                             "   Pile Tip Z - Coordinate :" + real(z2),
                             "   Soil \"Bottom\"           :" + real(Z[n + 1])},
                            IERR);
    auto thin = [&](int r) {
        pils01_fault(LPU,
                     {"   *** Zero or Negative Soil Thickness Detected",
                      indented_value_line("Soil Characteristics ID :", id),
                      "   Thickness               :" + real(Z[r] - Z[r + 1]),
                      "   Soil Layers             :" + ed::I(r, 6) + " to" + ed::I(r + 1, 6)},
                     IERR);
    };
    int tip = 0;
    // The first layer that holds the tip is taken, so a tip exactly on a boundary belongs to the
    // layer above it.
    for (int r = 1; r <= n && tip == 0; ++r)
        if (Z[r] >= z2 && z2 >= Z[r + 1]) tip = r;
    if (tip == 0) {
        // a tip above the soil surface has no layer; inside the soil only layers out of order miss it
        if (z2 > Z[1])
            return pils01_fault(LPU,
                                {"   *** Pile tip is above the defined soil",
                                 indented_value_line("Soil Characteristics ID :", id),
                                 "   Pile Tip Z - Coordinate :" + real(z2),
                                 "   Soil surface            :" + real(Z[1])},
                                IERR);
        for (int r = 1; r <= n; ++r)
            if (Z[r] - Z[r + 1] <= 0.0) return thin(r);
    }
    // -- stations at the mid-points of the layers between head and tip --
    const std::size_t room = static_cast<std::size_t>(n) + 2; // a station per layer, a partial one, the tip
    ST.elev.reserve(room);
    ST.layer.reserve(room);
    auto add = [&](double z, int layer) {
        ZERIN_ASSERT(ST.elev.size() < room, "more soil stations than layers + 2");
        ST.elev.push_back(z);
        ST.layer.push_back(layer);
    };
    // With boundaries 0, -4, -10 and -20, the head at 0 and the tip at -13, the mid-points -2 and
    // -7 become stations and -15 ends the loop, as it lies below the tip. Layers whose middle lies
    // above the head get no station here. Layers below the one that ends the loop are not
    // measured, and their h stays 0.
    for (int r = 1; r <= n; ++r) {
        ST.h[r] = Z[r] - Z[r + 1];
        if (ST.h[r] <= 0.0) return thin(r);
        const double mid = 0.5 * (Z[r] + Z[r + 1]);
        if (mid > z1) continue;
        if (mid < z2) break;
        add(mid, r);
    }
    // -- the tip layer: its station at the middle of the part the pile reaches --
    if (!ST.layer.empty() && ST.layer.back() == tip)
        ST.elev.back() = 0.5 * (Z[tip] + z2);
    else if (RELEQL(Z[tip], z2, 0.001) == 0)
        add(0.5 * (Z[tip] + z2), tip);
    // The tip layer counts only as far as the pile reaches: 3 instead of 10 in the example. The
    // negative layer number marks the last station as the tip itself.
    ST.h[tip] = Z[tip] - z2;
    add(z2, -tip);
    ST.count = static_cast<int>(ST.elev.size());
    ST.rel.resize(ST.elev.size());
    // The relative position is 0 at the head and 1 at the tip; the example gives 0.154, 0.538,
    // 0.885 and 1. The head must lie above the tip, which generate_piles checks before the call,
    // or the division fails.
    for (std::size_t k = 0; k < ST.elev.size(); ++k) ST.rel[k] = (z1 - ST.elev[k]) / (z1 - z2);
}

// Finds the generated pipe section for the level Z. The diameter and thickness come from the
// pile's geometry record unless a table is given, in which case DTLOOK sets them for the level
// relative to the table's reference word. IGEO is left untouched when nothing matches, so the
// caller starts it at 0 to notice a miss.
void SEGGEO(int& IGEO, double Z, const double* TCRGEO, int MXGEPR, int IG1, int IG2, const double* GEO,
            const double* DT, int MXPLDT) {
    double dt[2] = {GEO[2], GEO[3]};
    if (DT != nullptr) DTLOOK(dt[0], dt[1], DT + 2, (MXPLDT - 2) / 4, Z - DT[1]);
    for (int g = IG1; g <= IG2; ++g)
        if (AllEqual(TCRGEO + static_cast<std::int64_t>(MXGEPR) * (g - 1) + 1, dt, 2, 1e-6)) {
            IGEO = g;
            return;
        }
}

// Creates one pipe section for each different pair of diameter and thickness in the geometry
// records and the tables. Pairs are compared only with sections from FIRST on, never with those of
// the input, so FIRST to P.nge is a range of generated sections alone, the one that SEGGEO
// searches.
void PIPGEO(PileModel& P, const PileRecords& R, int& FIRST, int LPU, int& IERR) {
    FIRST = P.nge + 1;
    auto add = [&](double D, double T) {
        const double dt[2] = {D, T};
        for (int g = FIRST; g <= P.nge; ++g)
            if (AllEqual(&PileModel::at(P.TCRGEO, P.MXGEPR, g, 2), dt, 2, 1e-6)) return true;
        return P.add_pipe_section(D, T, LPU, IERR) != 0;
    };
    for (int k = 1; k <= R.npilegeo; ++k)
        if (P.geo(k, 3) > 1e-30 && !add(P.geo(k, 3), P.geo(k, 4))) return;
    // groups of a table need four words each after the two leading ones
    const int groups = (P.MXPLDT - 2) / 4;
    for (int k = 1; k <= R.npildt; ++k) {
        const double* w = PileModel::col(P.PIL_DT, P.MXPLDT, k);
        // Group g keeps its diameter in w[4g] and its thickness in w[4g + 1]; the first group
        // without a diameter ends the table. The bound on g is tested first so that no word past
        // the column is read.
        for (int g = 1; g <= groups && w[4 * g] > 1e-30; ++g)
            if (!add(w[4 * g], w[4 * g + 1])) return;
    }
}

// Builds one pipe from head to tip: each station below the head gets a beam from the previous
// station and a spring. Four such stations on a single pipe give four beams and four springs but
// only three new stations, because the last is the user's tip node; two-node springs add four soil
// nodes. IERR is counted down from the caller's value, so it must be 0 on entry for a failure to
// show.
void PILS02(PileModel& P, const SoilStations& ST, const PipeRun& R, int LPU, int& IERR) {
    auto fail = [&]() {
        old_form_error(LPU, {" * ERROR   IN ROUTINE PILS02 *"});
        --IERR;
    };
    if (R.spring != kGroundSpring && R.spring != kSoilSpring) return fail();
    const bool two = R.spring == kSoilSpring;
    const double len = DISTPP(R.X1, R.X2);
    const double* geo = PileModel::col(P.PILGEO, P.MXPILG, R.geo);
    const double* dt = R.dt > 0 ? PileModel::col(P.PIL_DT, P.MXPLDT, R.dt) : nullptr;
    int beams = 0, prev = R.head, section = 0, e = 0;
    auto soil_node = [&](int node) {
        // The offset makes the soil node a point apart from its station: a station at (10, 0, -20)
        // gets a soil node at (10.01, 0, -20.02).
        const double x[3] = {kSoilNodeFactor * P.x(node, 1), kSoilNodeFactor * P.x(node, 2),
                             kSoilNodeFactor * P.x(node, 3)};
        return P.add_node(x, true, LPU, e);
    };
    for (int k = 0; k < ST.count; ++k) {
        const double Y = ST.rel[static_cast<std::size_t>(k)];
        const int J = ST.layer[static_cast<std::size_t>(k)];
        // Also taken when Y is negative, which happens when the middle of the reached part of the
        // tip layer lies above the head.
        if (Y < 1e-6) {
            // -- a station at the head: a spring on the head node before any beam --
            int nodes[2] = {R.head, 0}, nn = 1;
            if (two) {
                nodes[0] = soil_node(R.head);
                nodes[1] = R.head;
                nn = 2;
                if (nodes[0] == 0) return fail();
            }
            if (P.add_element(R.spring, nodes, nn, J, 0, R.trans, 0, 0, LPU, e) == 0) return fail();
            // No beam exists yet, so the next station still starts from the head and its beam gets
            // the eccentricity.
            beams = 0;
            prev = R.head;
            continue;
        }
        double x[3];
        for (int i = 0; i < 3; ++i) x[i] = (1.0 - Y) * R.X1[i] + Y * R.X2[i];
        // The imperfection shifts x before the node is made. At a tip that uses the user's node
        // the shifted x is not used, and that node keeps its own coordinates.
        if (R.imp > 0) {
            const double* imp = &PileModel::at(P.TIMPER, 5, R.imp, 1);
            IMPCOO(P.MIMPTY(R.imp), imp[0], imp[1], len, Y, x, R.T, LPU, e);
            if (e != 0) return fail();
        }
        // The last station lies on the tip: a single pipe ends on the user's tip node, as it starts on
        // the head node, so that the tip node carries the tip's motion (and may be a control node).
        const bool on_tip = R.tip > 0 && k + 1 == ST.count && Y > 1.0 - 1e-6;
        const int station = on_tip ? R.tip : P.add_node(x, false, LPU, e);
        if (station == 0) return fail();
        ++beams;
        const int first = beams == 1 ? R.head : prev;
        // The section is chosen at the mean level of the beam's two ends, so a change of wall
        // thickness takes effect from the first beam whose middle has passed it.
        SEGGEO(section, 0.5 * (P.x(first, 3) + P.x(station, 3)), P.TCRGEO.data(), P.MXGEPR, R.g_first,
               R.g_last, geo, dt, P.MXPLDT);
        if (section == 0) return fail(); // no generated pipe section: the pile has no valid (D, t)
        const int ends[2] = {first, station};
        // Only the first beam carries the eccentricity: it joins the head node, shared by the
        // pipes of a group, to a pipe that runs beside the axis. Later beams join nodes that
        // already lie on the pipe.
        if (P.add_element(kPileBeam, ends, 2, R.material, section, R.local, beams == 1 ? R.ecc : 0, 0, LPU,
                          e) == 0)
            return fail();
        int nodes[2] = {station, 0}, nn = 1;
        if (two) {
            nodes[0] = soil_node(station);
            nodes[1] = station;
            nn = 2;
            if (nodes[0] == 0) return fail();
        }
        if (P.add_element(R.spring, nodes, nn, J, two ? section : 0, R.trans, 0, 0, LPU, e) == 0)
            return fail();
        P.MSOILN(two ? nodes[0] : station) = R.pile_id;
        prev = station;
    }
}

// Books two element groups for one pipe, first its beams, then the other elements of FIRST to
// LAST, which are its soil springs. Each group is counted before it is written, so a lack of room
// is found before any entry of that group is stored.
void PILS14(int PIPE, int FIRST, int LAST, int PILE_ID, int NPIPES, PileModel& P, int LPU, int& IERR) {
    const std::string id = ed::I(PILE_ID, 8);
    const std::string names[2] = {
        NPIPES == 1 ? "Pile " + id : "Pipe no " + ed::I(PIPE, 2) + " of pile group" + id,
        NPIPES == 1 ? "Soil along Pile " + id : "Soil along pipe " + ed::I(PIPE, 2) + " of pile group" + id};
    for (int kind = 0; kind < 2; ++kind) {
        std::string name = names[kind];
        name.resize(kNameLength, ' ');
        const int g = P.NELGRP + 1;
        // MPMEGR(g) was set as the end of the previous group, and the first group has none before
        // it. Four beams and four springs in an empty list fill entries 1 to 4 and 5 to 8, with
        // starts 1, 5 and 9.
        const std::int64_t start = g == 1 ? 1 : P.MPMEGR(g);
        std::int64_t p = start;
        for (int e = FIRST; e <= LAST; ++e) p += (P.MELTYP(e) == kPileBeam) == (kind == 0);
        if (g > P.room_grp || p - 1 > P.room_megr || P.MXICEGPR < kNameLength) {
            old_form_error(LPU, {" *** ERROR   IN ROUTINE PILS14 *"});
            --IERR;
            return;
        }
        p = start;
        for (int e = FIRST; e <= LAST; ++e)
            if ((P.MELTYP(e) == kPileBeam) == (kind == 0)) P.MEGR(p++) = e;
        P.MPMEGR(g) = static_cast<std::int32_t>(start);
        P.MPMEGR(g + 1) = static_cast<std::int32_t>(p);
        set_name_slot(P.ICEGR.data(), P.MXICEGPR, g, name);
        P.NELGRP = g;
    }
}

void generate_piles(PileModel& P, const PileRecords& R, int LPU, int& IERR) {
    int e = 0;
    int g_first = 0;
    PIPGEO(P, R, g_first, LPU, e);
    if (e != 0) return propil_fault(LPU, IERR);
    SoilStations ST;
    for (int p = 1; p <= P.NPILE; ++p) {
        const int id = P.pile(p, 1), head = P.pile(p, 2), tip = P.pile(p, 3), geo = P.pile(p, 6);
        PipeRun run;
        run.head = head;
        run.material = P.pile(p, 5);
        run.local = P.pile(p, 7);
        run.imp = P.pile(p, 8);
        run.spring = R.spring;
        run.pile_id = id;
        run.geo = geo;
        run.g_first = g_first;
        run.g_last = P.nge;
        // (a) the soil column, (b) the material ID base
        const int soil = SOILIX(P.pile(p, 4), P.SOILDA.data(), P.MXSOIL, P.NSOIL);
        if (soil == 0) return propil_fault(LPU, IERR);
        const int base = material_base(id);
        // (c) the pile element
        const int ends[2] = {head, tip};
        // The pile element is added before the pipes, so its number lies outside the range first
        // to last and it enters neither group of PILS14.
        const int pile_el = P.add_element(kPileElement, ends, 2, run.material, 0, run.local, 0, id, LPU, e);
        if (pile_el == 0) return propil_fault(LPU, IERR);
        P.MELIMP(pile_el) = run.imp;
        // (d) the length factor of a pile that points downwards
        double xyz[6];
        for (int k = 1; k <= 3; ++k) xyz[k - 1] = P.x(head, k), xyz[k + 2] = P.x(tip, k);
        const double z1 = xyz[2], z2 = xyz[5];
        // Equal levels are refused too, since the length factor below and the relative positions
        // in PILS01 both divide by z1 - z2.
        if (!(z1 > z2)) {
            propil_fault(LPU, IERR);
            unit_write(LPU, indented_value_line("Illegal Data for pile  :", id));
            unit_write(LPU, "   The Pile MUST point downwards");
            unit_write(LPU, "   (Node_1 Z-coordinate >  Node_2 Z-coordinate)");
            return;
        }
        // The factor turns vertical layer heights into lengths along the pile: 3 sideways and 4
        // down give 5 / 4 = 1.25, a vertical pile gives 1.
        const double lambda = DISTPP(xyz, xyz + 3) / (z1 - z2);
        // (e) the pile's transformation
        double t12[12];
        BTRAN1(1, &run.local, P.ZLOC.data(), xyz, t12, LPU, e);
        if (e != 0) return propil_fault(LPU, IERR);
        std::copy(t12, t12 + 9, run.T);
        run.trans = P.add_transformation(run.T, LPU, e);
        if (run.trans == 0) return propil_fault(LPU, IERR);
        // (f) pipes, the diameter-thickness and soil-diameter tables
        const int geo_id = nint_code(P.geo(geo, 1));
        const int pipes = nint_code(P.geo(geo, 2)) == 2 ? nint_code(P.geo(geo, 5)) : 1;
        run.dt = dt_table(geo_id, P.PIL_DT.data(), P.MXPLDT, R.npildt);
        // a table without a valid group gives no (D, t) either
        if (run.dt > 0 &&
            valid_groups(PileModel::col(P.PIL_DT, P.MXPLDT, run.dt) + 2, (P.MXPLDT - 2) / 4) == 0)
            run.dt = 0;
        if ((P.geo(geo, 3) <= 1e-10 || P.geo(geo, 4) <= 1e-10) && run.dt == 0) {
            propil_fault(LPU, IERR);
            unit_write(LPU, "   Illegal pipe Data");
            unit_write(LPU, indented_value_line("Pile_Geo   ID               :", geo_id));
            return;
        }
        const int sd = soildiam_table(P, geo_id, R.nsoildiam);
        // (g) the soil stations
        PILS01(PileModel::col(P.SOILDA, P.MXSOIL, soil), P.MXSOIL, xyz, xyz + 3, ST, LPU, e);
        if (e != 0) return propil_fault(LPU, IERR);
        // (h) each pipe: nodes, beams, springs, spring materials and groups
        int first1 = 0, last1 = 0;
        for (int i = 1; i <= pipes; ++i) {
            std::copy(xyz, xyz + 3, run.X1);
            std::copy(xyz + 3, xyz + 6, run.X2);
            run.ecc = 0;
            // the pipes of a group are offset from the axis: each gets a tip node of its own
            run.tip = pipes == 1 ? tip : 0;
            if (nint_code(P.geo(geo, 2)) == 2) {
                // Pipe i has its two offsets in words 2i + 4 and 2i + 5, so pipe 1 uses words 6
                // and 7. They are given in the pile's own axes, with nothing along the first one,
                // and VECTRA turns them before they are added to both ends, which keeps the pipe
                // parallel to the pile.
                double v[3] = {0.0, P.geo(geo, 2 * i + 4), P.geo(geo, 2 * i + 5)}, work[3];
                VECTRA(run.T, v, work, 3, 3, 1, 2, LPU, e);
                if (e != 0) return propil_fault(LPU, IERR);
                run.ecc = P.add_eccentricity(v, LPU, e);
                if (run.ecc == 0) return propil_fault(LPU, IERR);
                for (int k = 0; k < 3; ++k) run.X1[k] += v[k], run.X2[k] += v[k];
            }
            const int first = P.nel + 1;
            PILS02(P, ST, run, LPU, e);
            if (e != 0) return propil_fault(LPU, IERR);
            const int last = P.nel;
            // The pipes of a pile share the same stations, so a later pipe with as many elements
            // as the first takes over its materials and pile-layer pairs one by one: with pipes at
            // 11 to 18 and 19 to 26, element 21 copies from 13. PILS03 runs again only when the
            // counts differ.
            if (i == 1 || last - first != last1 - first1) {
                PILS03(first, last, base, ST, soil, lambda, sd, id, P, LPU, e);
                if (e != 0) return propil_fault(LPU, IERR);
                if (i == 1) first1 = first, last1 = last;
            } else {
                for (int k = 0; k <= last - first; ++k) {
                    P.MELMAT(first + k) = P.MELMAT(first1 + k);
                    for (int w = 1; w <= 2; ++w)
                        PileModel::at(P.MEL2PI, 2, first + k, w) = PileModel::at(P.MEL2PI, 2, first1 + k, w);
                }
            }
            PILS14(i, first, last, id, pipes, P, LPU, e);
            if (e != 0) return propil_fault(LPU, IERR);
        }
    }
    // An earlier return leaves the stored counts as they were before the generation, and
    // renumbering runs only once the new counts are in place.
    store_counts(P, R, LPU, IERR);
    if (IERR != 0) return;
    renumber(P, LPU, IERR);
}

} // namespace zerin
