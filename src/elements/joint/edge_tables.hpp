// Edge lines of a shell model: every element of three or four nodes contributes its edges (edge j
// from node j to node j+1, the last back to node 1); each distinct node pair is one line. Per
// element its signed line numbers (MEDC at MPMEDC), per line its two nodes (MLINP) and the elements
// on it (MNELED, MELED). From these, each weld-line element whose weld edge is shared by three or
// more elements gets the element beyond its third edge (MWLELM at MPMWLELM).
#pragma once

#include <cstdint>
#include <unordered_map>

namespace zerin {

/// Edge tables of the model and the weld-line neighbours (work-space arrays and named values). A
/// fault: IERR := -1 and "*** ERROR IN MOD_4030 ***" through the trace writer.
void MOD_4030(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Books and fills MPMEDC, MEDC, MLINP, MNELED, MELED and stores NLIN and MXELLI. A fault:
/// " * ERROR   IN ROUTINE Edge_MkEdgeTab *" and IERR decremented.
void Edge_MkEdgeTab(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// MPMEDC, MEDC and the line node pairs LINES (2 per line, room for 4 lines per element); NLIN :=
/// the lines.
void Edge_MkLines(int NEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int& NLIN,
                  std::int32_t* MEDC, std::int32_t* MPMEDC, std::int32_t* LINES);
/// Nodes A, B of edge J of element IEL.
void ElmEdgeNodes(int IEL, int J, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int& A, int& B);
/// Line of the node pair (A, B) among the NLIN lines: +i in its stored direction, -i against it, 0
/// when no line joins them.
int EdgeLinFind(int A, int B, const std::int32_t* LINES, int NLIN);
/// The largest number of element edges on one line (COUNT: NLIN words of scratch).
int GtMxElLi(const std::int32_t* MEDC, const std::int32_t* MPMEDC, int NEL, int NLIN, std::int32_t* COUNT,
             int LPU);
/// MNELED and MELED (MXELLI x NLIN) from the element edges.
void MKELLI(const std::int32_t* MEDC, const std::int32_t* MPMEDC, int NEL, int NLIN, int MXELLI,
            std::int32_t* MNELED, std::int32_t* MELED, int LPU, int& IERR);
/// The element beyond the third edge of each weld-line element whose weld edge carries three or more
/// elements and whose third edge carries exactly two; more entries than NWMWLELM: IERR := -1.
void MOD_4032(int NEL, const std::int32_t* MLINP, int NLIN, const std::int32_t* MEDC,
              const std::int32_t* MPMEDC, const std::int32_t* MELED, int MXWLDLIN,
              const std::int32_t* MWELDLIN, const std::int32_t* MNELED, const std::int32_t* MELWELD,
              std::int32_t* MWLELM, std::int32_t* MPMWLELM, int NWMWLELM, int MXELLI, int LPU, int& IERR);
/// EdgeLinFind of the pair NODES(1), NODES(2); never sets IERR.
int LinFind(const int* NODES, const std::int32_t* MLINP, int NLIN, int LPU, int& IERR);

/// Line numbers keyed by their node pair, in either order: finds the line of a pair in constant
/// time with the result of the linear search (the lines are distinct pairs).
class LineIndex {
public:
    /// Line of (A, B) as EdgeLinFind gives it.
    int find(int A, int B, const std::int32_t* LINES) const;
    /// Registers line I of nodes (A, B).
    void add(int A, int B, int I) { lines_.emplace(key(A, B), I); }

private:
    static std::uint64_t key(int A, int B);
    std::unordered_map<std::uint64_t, int> lines_;
};

} // namespace zerin
