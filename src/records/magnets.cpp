/*
 * Turns the MAGNET records into a flat table of reals, one block per magnet, in two passes over
 * the same records. The first pass checks each definition, resolves its two element groups to
 * loops of nodes and appends the finished block; the second writes a time history or control
 * dependency into blocks that exist by then. LOOPND does the ordering, walking a group from
 * element to element. Both loops go through the scratch MSCRA, where the elements lie first and
 * their nodes directly behind. The first fault ends the work with IERR = -1.
 */
#include "records/magnets.hpp"

#include <algorithm>

#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

// Walks the chain: from the far end of the current element it looks for another element holding
// that node and moves on to its other end, so elements may be listed in any order and direction.
// Elements (1,2), (3,2), (3,1) give NODES 1, 2, 3 and lead back to node 1, which closes the loop.
void LOOPND(Ref1<const std::int32_t> ELEMS, int K, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> NODES, int, int& IERR) {
    // first and second node of element e; 0 for an element with fewer than two nodes
    auto end = [&](int e, int i) { return MPMNPC(e + 1) - MPMNPC(e) >= 2 ? MNPC(MPMNPC(e) - 1 + i + 1) : 0; };
    if (K < 1 || end(ELEMS(1), 0) == 0) {
        IERR = -1;
        return;
    }
    int e = ELEMS(1);
    NODES(1) = end(e, 0);
    int count = 1, next = end(e, 1), rounds = 0;
    for (;;) {
        // A closed loop of K elements has K nodes, so the node after the last one must be the
        // first again; it is compared, not stored.
        if (count == K) {
            if (next != NODES(1)) IERR = -1;
            return;
        }
        NODES(count++ + 1) = next;
        const int b = next;
        bool found = false;
        while (!found && rounds < K) {
            ++rounds;
            for (int j = 0; j < K && !found; ++j) {
                const int f = ELEMS(j + 1);
                // The element just walked also holds b and would lead straight back, so it is
                // passed over, as are elements without two nodes.
                if (f == e || end(f, 0) == 0) continue;
                if (end(f, 0) == b || end(f, 1) == b) {
                    next = end(f, 0) == b ? end(f, 1) : end(f, 0);
                    e = f;
                    found = true;
                }
            }
            if (!found) break; // a round without a new node: the chain is open
        }
        if (!found) {
            IERR = -1;
            return;
        }
    }
}

void Pro_Magnet(const RecordStore& S, Ref1<std::int32_t> MSCRA, Ref1<const std::int32_t> MNPEX,
                Ref1<const std::int32_t> MEXHST, int NNP, int NEL, int NELGRP, Ref1<const std::int32_t> MNPC,
                Ref1<const std::int32_t> MPMNPC, const GroupArrays& G, int nMag, Ref1<double> TMAGDAT,
                std::int64_t NwMagDat, Ref1<std::int32_t> MPMAGDAT, Ref1<std::int32_t> MEXMAG, int NTHIST,
                int nControl, int LPU, int& IERR) {
    auto alone = [&] {
        error_in(LPU, "Pro_Magnet ");
        IERR = -1;
    };
    auto fail = [&](std::string_view text, int value) {
        alone();
        quoted_read_error(LPU, "MAGNET", detail_line(text, value));
    };
    auto too_few = [&](int n) {
        alone();
        read_error(LPU, "MAGNET", {detail_line("   Too few parameters given      : ", n)});
    };
    MPMAGDAT(1) = 1;
    int k = 0;
    RecordCursor c(S, "MAGNET", LPU, IERR);
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        if (n < 3) return too_few(n);
        // Dependencies wait for the second pass, since one may stand before its definition in the
        // input.
        if (c.integer(2) != 1) continue;
        if (n < 7) return too_few(n);
        const int id = c.integer(1), type = c.integer(3), a = c.integer(4), b = c.integer(6);
        if (IERR != start) return alone();
        if (type != 11) return fail("   Illegal Magnet Type                   : ", type);
        const int na = find_external(a, MNPEX, NNP), nb = find_external(b, MNPEX, NNP);
        if (na < 1) return fail("   Illegal Node ID                       : ", a);
        if (nb < 1) return fail("   Illegal Node ID                       : ", b);
        if (k > 0 && LOCINT(id, MEXMAG, k) > 0)
            return fail("   Magnet is doubly defined              : ", id);
        if (k + 1 > nMag) return alone(); // more definitions than counted
        const std::int64_t p = MPMAGDAT(k + 1);
        int nside[2] = {0, 0};
        std::int64_t loop = p + 100;
        for (int side = 0; side < 2; ++side) {
            const double group = c.real(side == 0 ? 5 : 7);
            int count = 0, ierr = 0;
            Pro_Grup2ElmNo(&group, 1, "MAGNET", G, NELGRP, count, MSCRA.data(), NEL, LPU, ierr);
            if (ierr != 0) return alone();
            if (count > NNP) return alone(); // the node list after the elements holds NNP words
            LOOPND(MSCRA, count, MNPC, MPMNPC, MSCRA.sub(count + 1, NNP), LPU, ierr);
            if (ierr != 0) return alone();
            nside[side] = count;
            if (loop + count - 1 > NwMagDat) return alone();
            for (int j = 0; j < count; ++j) TMAGDAT(loop - 1 + j + 1) = MSCRA(count + j + 1);
            loop += count;
        }
        const std::int64_t n1 = nside[0], n2 = nside[1];
        // Each side takes n node words and 3n work words behind the first 100. With p = 1, n1 = 4
        // and n2 = 6 the loops start at 101 and 105, the work areas at 111 and 123, and the next
        // magnet at 141.
        const std::int64_t last = p + 100 + 4 * n1 + 4 * n2;
        if (last - 1 > NwMagDat) return alone(); // the table has the room the counting pass gave it
        MEXMAG(k + 1) = id;
        double* w = TMAGDAT.at(p);
        w[0] = 11;
        w[1] = static_cast<double>(p + 10);
        w[2] = static_cast<double>(p + 50);
        w[3] = static_cast<double>(p + 100);
        w[4] = static_cast<double>(p + 100 + n1);
        w[5] = static_cast<double>(p + 100 + n1 + n2);
        w[6] = static_cast<double>(p + 100 + 4 * n1 + n2);
        w[7] = static_cast<double>(last);
        w[10] = na;
        w[11] = nb;
        w[12] = static_cast<double>(n1);
        w[13] = static_cast<double>(n2);
        w[14] = n >= 8 ? c.real(8) : 0.0;
        // Each block's end is the next one's start, so MPMAGDAT needs nMag + 1 entries. Only now
        // does k move on, so the ID searches see finished blocks alone.
        MPMAGDAT(k + 2) = static_cast<std::int32_t>(last);
        ++k;
    }
    // -- dependencies --
    c.rewind();
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        if (n < 4) return too_few(n);
        if (c.integer(2) != 2) continue;
        const int id = c.integer(1), type = c.integer(3);
        if (IERR != start) return alone();
        const int m = k > 0 && id > 0 ? LOCINT(id, MEXMAG, k) : 0;
        if (m < 1) return fail("   Nonexistent Magnet ID                 : ", id);
        // The dependency area is reached through the pointer stored in the block, so its place is
        // decided in the first pass alone.
        const std::int64_t q = static_cast<std::int64_t>(TMAGDAT(MPMAGDAT(m) + 2)); // word p+2
        double* w = TMAGDAT.at(q);
        if (type == 21) {
            // The history is optional: without value 5 the index stays 0 and value 4 is stored
            // with no history behind it.
            int index = 0;
            if (n >= 5) {
                const int h = c.integer(5);
                index = find_external(h, MEXHST, NTHIST);
                if (IERR != start) return alone();
                if (index < 1) return fail("   Nonexistent History ID                : ", h);
            }
            w[0] = 21;
            w[1] = c.real(4);
            w[2] = index;
        } else if (type == 22) {
            const int ctl = c.integer(4);
            if (IERR != start) return alone();
            if (ctl < 1 || ctl > nControl) return fail("   Illegal Control Definition            : ", ctl);
            w[0] = 22;
            w[1] = 0.0;
            w[2] = ctl;
        } else {
            return fail("   Illegal Magnet Dependency Type        : ", type);
        }
    }
}

namespace {

// The length of TMAGDAT goes along so that the room checks in Pro_Magnet hold against the array
// itself.
void a_Pro_Magnet(ModelPhase& M) {
    const int nmag = M.geti(key::nMag);
    Pro_Magnet(M.store(), M.ints("MSCRA"), M.ints("MNPEX"), ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST"),
               M.geti(key::NNP), M.geti(key::NEL), M.geti(key::NELGRP), M.ints("MNPC"), M.ints("MPMNPC"),
               group_arrays(M), nmag, M.reals("TMAGDAT"), ar_len(M.IW, "TMAGDAT"), M.ints("MPMAGDAT"),
               M.ints("MEXMAG"), M.geti(key::NTHIST), M.geti(key::nControl), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> magnet_routines() {
    return {{"Pro_Magnet", a_Pro_Magnet}};
}

} // namespace zerin
