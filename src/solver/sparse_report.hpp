// Shared services of the sparse solver: the error reporter every SPR routine writes through, the
// "too small" lines of the size tests, and 64-bit size arithmetic. MSPAR holds 4-byte lengths and
// work-space positions; every length is computed in 64 bits and refused above 2**31-1 instead of
// wrapping to a small or negative number.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Largest length or position a 4-byte MSPAR word may hold.
inline constexpr std::int64_t SPR_MAXLEN = 2147483647;

/// Message code of a structure whose factor (or another length of it) passes 2**31-1, the largest
/// 4-byte position; the codes of arrays that are too short (31-37) are kept for those.
inline constexpr int SPR_OVERFLOW = 38;

/// The control words of MSPAR by meaning (0-based indices into the 50 words; the words not named
/// here stay 0).
namespace spr {
inline constexpr int kStatus = 0;         // phase code of the last routine; negative after an error
inline constexpr int kLenMsica = 1;       // length of MSICA
inline constexpr int kLenMsifa = 2;       // length of MSIFA (estimate, then final)
inline constexpr int kLenMtrees = 3;      // length of MTREES
inline constexpr int kNel = 4;            // elements
inline constexpr int kNg = 5;             // dof groups
inline constexpr int kNnze = 6;           // element-to-group incidences
inline constexpr int kNeq = 7;            // equations
inline constexpr int kPanelWord = 9;      // 0: no column panels
inline constexpr int kNsuper = 10;        // supernodes
inline constexpr int kNasm = 11;          // supernodes that receive elements for assembly
inline constexpr int kMaxCols = 12;       // most columns of one supernode
inline constexpr int kMaxFront = 13;      // largest front order
inline constexpr int kRowIndexLen = 14;   // length of the row-index lists
inline constexpr int kFactorEntries = 15; // entries of the factor
inline constexpr int kRealWork = 16;      // reals the factorisation needs (front and update stack)
inline constexpr int kMostStacked = 17;   // most update matrices on the stack at once, plus one
inline constexpr int kNelAsm = 18;        // elements in the assembly list
inline constexpr int kAsmFront = 19;      // front words of the supernodes that receive elements
inline constexpr int kMaxElemEqs = 24;    // most equations of one element
inline constexpr int kScratchTrees = 35;  // scratch words the tree step needs
inline constexpr int kScratchOrder = 37;  // scratch words for the ordering and the tree
} // namespace spr

/// Writes the message of code ICODE for routine NAME (values Q, R, S); nothing for LPU <= 0 or IERR = 0.
void SPRERR(int ICODE,             // in  message code (1-7 numbering, 21-59 errors, 60+ warnings)
            std::string_view NAME, // in  the calling routine, six characters
            int Q, int R, int S,   // in  values of the message (dof within node, node, counts ...)
            int LPU,               // in  print unit
            int IERR);             // in  the caller's error flag, already set
/// Writes an empty line, TEXT with the length held and needed (8 columns each) and an empty line.
void spr_too_small(int LPU, std::string_view TEXT, std::int64_t HELD, std::int64_t NEEDED);
/// Entry test of an SPR routine: with MSPAR(1) < 0 sets it to STATUS, IERR to -1, reports code 30
/// and returns true (the routine then does nothing); otherwise sets MSPAR(1) to -STATUS, IERR to 0.
bool spr_stale(int* MSPAR, int STATUS, std::string_view NAME, int LPU, int& IERR);
/// Stores V into WORD when it fits in 4 bytes; false (WORD untouched) when it exceeds 2**31-1.
bool spr_store(int& WORD, std::int64_t V);
/// Words of the lower triangle (diagonal included) of a square block of order N.
inline std::int64_t spr_tri(std::int64_t N) {
    return N * (N + 1) / 2;
}

} // namespace zerin

namespace zerin {

/// Sections of MSICA (element and group incidence), from the counts in MSPAR.
struct SprMsica {
    int nel, ng, neq, nnze;
    int* eptr;   // element pointers, NEL+1
    int* geptr;  // group element pointers, NG+1
    int* gptr;   // group dof pointers, NG+1
    int* glist;  // group dof lists, NEQ
    int* gorder; // group order, NG
    int* elist;  // element group lists, NNZE
    int* gelist; // group element lists, NNZE
    SprMsica(const int* MSPAR, const int* MSICA)
        : nel(MSPAR[4]), ng(MSPAR[5]), neq(MSPAR[7]), nnze(MSPAR[6]) {
        int* b = const_cast<int*>(MSICA);
        const long long n = nel, g = ng, q = neq;
        eptr = b;
        geptr = b + (n + 1);
        gptr = b + (n + g + 2);
        glist = b + (n + 2 * g + 3);
        gorder = b + (n + 2 * g + q + 3);
        elist = b + (n + 3 * g + q + 3);
        gelist = elist + nnze;
    }
};

/// Sections of MTREES (supernodal tree and assembly plan), from the counts in MSPAR.
struct SprMtrees {
    int nsuper, nasm, nelasm;
    int* colptr; // first equation of each supernode, NSUPER+1
    int* chptr;  // child pointers, NSUPER+1
    int* chlist; // child lists, NSUPER+1
    int* rowptr; // row-index pointers into MSIFA, NSUPER+1
    int* asmel;  // assembly element list, MSPAR(19)
    int* asmptr; // assembly pointers, MSPAR(12)+1
    int* asmsn;  // assembly supernodes, MSPAR(12)+1
    SprMtrees(const int* MSPAR, const int* MTREES) : nsuper(MSPAR[10]), nasm(MSPAR[11]), nelasm(MSPAR[18]) {
        int* b = const_cast<int*>(MTREES);
        const long long s = nsuper + 1;
        colptr = b;
        chptr = b + s;
        chlist = b + 2 * s;
        rowptr = b + 3 * s;
        asmel = b + 4 * s;
        asmptr = asmel + nelasm;
        asmsn = asmptr + (nasm + 1);
    }
};

} // namespace zerin
