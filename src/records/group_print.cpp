/*
 * Prints the stored groups for a reader who knows only external numbers. Pri_Grup00 finds the
 * arrays in the work array by name and hands them to Pri_Grup. That walks each group's definition,
 * element and node ranges, where the start of group g + 1 is the end of group g, and sends every
 * number list through numbers. The group arrays must be complete by then, since nothing here
 * changes them.
 */
#include "records/group_print.hpp"

#include <string>
#include <vector>

#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr const char* kWords[] = {"Element(s)", "Material(s)", "Geometries", "Coord",     "Groups",
                                  "Parameters", "Parameters",  "Parameters", "Parameters"};

// Numbers five to a line, each in 10 columns from column 30.
void numbers(int LPU, const std::vector<std::int64_t>& v) {
    // Twelve values give lines of 5, 5 and 2; an empty list writes no line at all.
    for (std::size_t i = 0; i < v.size(); i += 5) {
        std::string line = ed::X(29);
        for (std::size_t j = i; j < v.size() && j < i + 5; ++j) line += ed::I(v[j], 10);
        unit_write(LPU, line);
    }
}

} // namespace

void Pri_Grup(const GroupArrays& G, const std::int32_t* MELEX, const std::int32_t* MNPEX, int NELGRP,
              const std::int32_t* MNKEEP, int LPU, int&) {
    if (NELGRP < 1) return;
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    unit_write(LPU, "     -----     G R O U P   D E F I N I T I O N S     -----");
    const std::string five = ed::X(5);
    for (int g = 1; g <= NELGRP; ++g) {
        // Takes off the two words ID and kind: a list in words 11 .. 15 has the starts 11 and 16,
        // so d = 16 - 11 - 2 = 3 values. An empty list gives -2 and a lone set number -1; both
        // count as kind 1, without reading a kind word that is not theirs.
        const int def = G.MPMGRP(g), d = G.MPMGRP(g + 1) - def - 2;
        int kind = d > 0 ? G.MMGRUP(def + 1) : 1;
        // Keeps the kWords index within its nine entries; such a group is left out of the print
        // entirely.
        if (kind < 1 || kind > 9) continue;
        const std::string name = name_slot(G.ICEGR, G.MXICEGPR, g);
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, five + "G R O U P   label             : \"" +
                            name.substr(0, static_cast<std::size_t>(LENNBL(name))) + "\"");
        if (kind == 4) continue;
        if (d > 2) {
            unit_write(LPU, five + "Contains following " + kWords[kind - 1] + ": ");
            numbers(LPU, std::vector<std::int64_t>(G.MMGRUP.at(def + 2), G.MMGRUP.at(def + 2 + d)));
        } else {
            // With no value list printed, kind 0 opens the element list below. For kind 1 that
            // list is otherwise left out, because the values just printed are the element numbers
            // already.
            kind = 0;
        }
        std::vector<std::int64_t> v;
        if (kind != 1) {
            // MEGR holds internal numbers from 1, hence the - 1 into the plain array.
            for (int j = G.MPMEGR(g); j < G.MPMEGR(g + 1); ++j) v.push_back(MELEX[G.MEGR(j) - 1]);
            unit_write(LPU, "");
            unit_write(LPU, five + "......elements  ............. : ");
            numbers(LPU, v);
        }
        v.clear();
        std::vector<std::int64_t> kept;
        for (int j = G.MPGNOD(g); j < G.MPGNOD(g + 1); ++j) {
            const int node = G.MMGNOD(j);
            v.push_back(MNPEX[node - 1]);
            if (MNKEEP[node - 1] == 1) kept.push_back(MNPEX[node - 1]);
        }
        unit_write(LPU, "");
        unit_write(LPU, five + "......and nodes ............. : ");
        numbers(LPU, v);
        unit_write(LPU, "");
        if (kept.size() == v.size()) {
            unit_write(LPU, five + "      (all are structural nodes.)  ");
        } else if (kept.empty()) {
            unit_write(LPU, five + "......of which none structural nodes! ");
        } else {
            unit_write(LPU, five + "......of which are structural nodes : ");
            numbers(LPU, kept);
        }
    }
}

void Pri_Grup00(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE Pri_Grup00 *");
        IERR -= 1;
    };
    // All names are tested before the first array is taken, so a missing one ends the call with
    // nothing of the block printed.
    for (const char* name : {"MSTRU", "MPMGRP", "MMGRUP", "ICGRUP", "ICEGR", "MPGNOD", "MMGNOD", "MPMEGR",
                             "MEGR", "MEXMAT", "MNPEX", "MELEX", "MEXGEO", "MNKEEP"})
        if (!ar_opt<std::int32_t>(IW, RW, name)) return fail();
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    const int nelgrp = GTSTRU(mstru, key::NELGRP, LPU, e);
    GroupArrays G;
    // The slot width is needed to find a name; the room counts in G stay 0, as the print appends
    // nothing.
    G.MXICEGPR = GTSTRU(mstru, key::MXICEGPR, LPU, e);
    if (e != 0) return fail();
    G.MPMGRP = ar_ref<std::int32_t>(IW, RW, "MPMGRP");
    G.MMGRUP = ar_ref<std::int32_t>(IW, RW, "MMGRUP");
    G.ICGRUP = ar_ref<std::int32_t>(IW, RW, "ICGRUP");
    G.ICEGR = ar_ref<std::int32_t>(IW, RW, "ICEGR");
    G.MPGNOD = ar_ref<std::int32_t>(IW, RW, "MPGNOD");
    G.MMGNOD = ar_ref<std::int32_t>(IW, RW, "MMGNOD");
    G.MPMEGR = ar_ref<std::int32_t>(IW, RW, "MPMEGR");
    G.MEGR = ar_ref<std::int32_t>(IW, RW, "MEGR");
    int ierr = 0;
    Pri_Grup(G, ar_ref<std::int32_t>(IW, RW, "MELEX").data(), ar_ref<std::int32_t>(IW, RW, "MNPEX").data(),
             nelgrp, ar_ref<std::int32_t>(IW, RW, "MNKEEP").data(), LPU, ierr);
    if (ierr != 0) fail();
}

} // namespace zerin
