// The three files of the linear-mode export: the force-to-stress and acceleration-to-stress tables
// and the control file that describes the substructure, its load points and hot spots.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "eigen/linear_mode.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

// Coefficient table: header, then per attribute and hot spot one row of N values, 99 to a line.
void table(std::string_view HEAD, int N, int NHOT, const double* C, int NATT, int LU) {
    unit_write(LU, "#");
    // The count covers hot spots times attributes, which is the number of rows below: 4 spots with
    // 3 attributes are written as 12.
    unit_write(LU, "nHot       " + ed::I(Idx(NHOT) * NATT, 6));
    unit_write(LU, std::string(HEAD) + ed::I(N, 6));
    unit_write(LU, "#");
    for (int a = 0; a < NATT; ++a)
        for (int h = 0; h < NHOT; ++h) {
            // Mirrors the offset in LIN_1310: N values per row, with the hot spots of attribute 1
            // before those of attribute 2. A change to one side needs the same change to the
            // other.
            const double* row = C + (Idx(a) * NHOT + h) * N;
            std::string line;
            for (int c = 0; c < N; ++c) {
                line += ed::E(row[c], 12, 4);
                // The second condition leaves the last piece to the write after the loop. A row of
                // 99 values thus takes one line without a blank one behind it, and a row of 100
                // takes two lines, with 99 values and 1.
                if ((c + 1) % 99 == 0 && c + 1 < N) {
                    unit_write(LU, line);
                    line.clear();
                }
            }
            unit_write(LU, line);
        }
    unit_write(LU, "#");
}

// Lines of 13 blanks and up to five fields.
template <class F> void rows(int N, int LU, F&& field) {
    std::string line;
    for (int i = 0; i < N; ++i) {
        line += field(i);
        // A line goes out when it is full or the fields end, so 7 fields give lines of 5 and 2,
        // and N = 0 writes nothing.
        if ((i + 1) % 5 == 0 || i + 1 == N) {
            unit_write(LU, std::string(13, ' ') + line);
            line.clear();
        }
    }
}

} // namespace

void LIN_1410(int NFORRHS, int NHOT, const double* F2S, int NATT, int LU) {
    table("nSumFDof   ", NFORRHS, NHOT, F2S, NATT, LU);
}

// Also called when there are no acceleration cases: the header then shows 0 and the rows are blank
// lines.
void LIN_1420(int NACCRHS, int NHOT, const double* A2S, int NATT, int LU) {
    table("nADof      ", NACCRHS, NHOT, A2S, NATT, LU);
}

// Checks the records first and writes afterwards, so rejected input leaves no partial text in the
// file. The lists of hot identifiers, attributes and thicknesses follow the row order of the
// coefficient tables and have to stay in step with it.
void LIN_1500(int NF2SDATA, const int* MPF2SDAT, const double* F2SDATA, int IF2SID, const int* MELEX,
              const int* MNPEX, int NHOT, const int* MHOT, int NATT, const int* MELGEO, int MXGEPR,
              const double* TCRGEO, const std::string& F2SNAME, const std::string& A2SNAME, int LU,
              int& IERR) {
    (void)MNPEX;
    IERR = 0;
    auto fail = [&](const std::string& line) {
        IERR = -1;
        return line;
    };
    // Holds the first problem found; a non-empty text also ends the record loop.
    std::string bad;
    // -- the type-1 and type-2 records, their codes checked --
    int fcode = 0, acode = 0, nacc = 0, accnode = 0;
    std::vector<int> felem;
    for (int r = 1; r <= NF2SDATA && bad.empty(); ++r) {
        const double* rec = F2SDATA + (MPF2SDAT[r - 1] - 1);
        const int type = nint_code(rec[0]);
        if (type == 1) {
            const int code = nint_code(rec[2]);
            // The first force record sets the code and the others must repeat it, because the
            // SubStructure line has one code field for all force points.
            if (felem.empty()) fcode = code;
            if (code != fcode)
                bad = fail("Force dof codes differ:" + ed::I(fcode, 8) + ed::I(code, 8));
            else if (felem.size() >= std::size_t(kMaxF2SPoints))
                bad = fail("More than" + ed::I(kMaxF2SPoints, 4) + " force points");
            else
                felem.push_back(MELEX[nint_code(rec[1]) - 1]);
        } else if (type == 2) {
            const int code = nint_code(rec[1]);
            if (nacc == 0) acode = code;
            if (code != acode)
                bad = fail("Acceleration dof codes differ:" + ed::I(acode, 8) + ed::I(code, 8));
            else if (nacc >= kMaxF2SPoints)
                bad = fail("More than" + ed::I(kMaxF2SPoints, 4) + " acceleration points");
            // Counted after the limit test, so 100 records pass and the next one is refused.
            ++nacc;
            // The AccData line has room for one node, so the last type-2 record decides which one
            // is written.
            accnode = nint_code(rec[2]);
        }
    }
    if (bad.empty() && NHOT > kMaxHotSpots)
        bad = fail("More than" + ed::I(kMaxHotSpots, 5) + " hot spots:" + ed::I(NHOT, 8));
    if (!bad.empty()) {
        // The message goes to the unit in LUNITS, since LU is the control file itself.
        std::int32_t unit[10] = {LUNITS.LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(unit, -1, "*** ERROR IN LIN_1500 ***\n" + bad, "Store");
        return;
    }
    const int nf = static_cast<int>(felem.size());
    auto w = [&](std::string_view s) { unit_write(LU, s); };
    // MHOT gives positions counted from 1, which MELEX turns into the element identifiers. The
    // argument is unused: the same list is repeated per attribute.
    auto hot_ids = [&](int) { rows(NHOT, LU, [&](int h) { return ed::I(MELEX[MHOT[h] - 1], 10); }); };
    w("'"), w("' BeginFat31_FatigueCheck"), w("'");
    w("'                nHot  nFDofCode  SubStruID   nForceElem");
    w("  SubStructure" + ed::I(Idx(NHOT) * NATT, 6) + ed::I(fcode, 10) + "  " + ed::I(IF2SID, 10) +
      ed::I(nf, 10));
    w("'"), w("'                Elem_1    Elem_2 ....");
    rows(nf, LU, [&](int i) { return ed::I(felem[std::size_t(i)], 10); });
    w("'"), w("'                HotID_1   HotID_2   HotID_3 .....");
    for (int a = 0; a < NATT; ++a) hot_ids(a);
    w("'"), w("'"), w("'                SubStruID   nHot      ");
    w("  HotAttributes" + ed::I(IF2SID, 10) + ed::I(Idx(NHOT) * NATT, 8) + "    !  Side of Shell elem ");
    w("'"), w("'                HotAt_1   HotAt_2   HotAt_3 .....");
    // With 2 hot spots and 3 attributes this gives 1 1 2 2 3 3 beside the identifiers A B A B A B,
    // one pair per table row.
    for (int a = 1; a <= NATT; ++a) rows(NHOT, LU, [&](int) { return ed::I(a, 10); });
    w("'"), w("'");
    if (nacc > 0) {
        w("'                NodeID     accDofs SubStruID");
        w("  AccData    " + ed::I(accnode, 10) + ed::I(acode, 10) + ed::I(IF2SID, 10));
        w("'"), w("'");
    }
    w("'"), w("' EndFat31_FatigueCheck"), w("'");
    w("'"), w("' BeginFat31_F2S"), w("'");
    w("'                SubStruID");
    w("  GeneralF2S  " + ed::I(IF2SID, 10) + "   File   " + F2SNAME);
    w("'");
    w("'                SubStruID");
    w("  GeneralThick" + ed::I(IF2SID, 10));
    for (int a = 0; a < NATT; ++a)
        rows(NHOT, LU, [&](int h) {
            // The thickness is the first of the MXGEPR values in geometry record g, so g = 3 with
            // MXGEPR 10 reads offset 20. An element without a geometry record gets 0.0 to keep the
            // list at full length.
            const int g = MELGEO[MHOT[h] - 1];
            return ed::F(g >= 1 ? TCRGEO[Idx(g - 1) * MXGEPR] : 0.0, 10, 3);
        });
    w("'"), w("'");
    w("'"), w("' EndFat31_F2S"), w("'");
    // The .a2s file is named here just when the input has acceleration records, matching the
    // AccData block above.
    if (nacc > 0) {
        w("'"), w("' BeginFat31_A2S"), w("'");
        w("'                SubStruID");
        w("  GeneralA2S  " + ed::I(IF2SID, 10) + "   File   " + A2SNAME);
        w("'"), w("' EndFat31_A2S"), w("'");
    }
}

} // namespace zerin
