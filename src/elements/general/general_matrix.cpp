/*
 * Carries out the instructions of the general matrix element on named work arrays, looking up the
 * element's nodes, material, axis system and storage positions anew on each call. GEMAEL picks the
 * routine, which gets its turning matrix from GEMAT1. ESKEL, TDULE, TULE, TDFLE and TFLE keep the
 * state between calls in element axes, while the returned matrix and the per-node sums are in
 * global axes. The stiffness must be in ESKEL before a full increment multiplies by it, and the
 * increments must be in place before the totals are updated. Inner routines report through a local
 * error word, which GEMAEL folds into the caller's IERR.
 */
#include "elements/general/general_matrix.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "elements/framework/instruction_words.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// The element's nodes, material and vector positions.
struct Element {
    int n = 0;     // nodes
    int nedof = 0; // 6 per node
    int first = 0; // position of the first node in MNPC
    int mat = 0;   // internal material number
    int loc = 0;   // axis system number (0: global axes)
    int pvec = 0;  // position in TDULE, TULE, TDFLE, TFLE
    int pesel = 0; // position in ESKEL
};

// Gathers the element's positions in one place. The node count is the difference of two
// neighbouring MPMNPC entries, so entry IEL + 1 must exist even for the last element: entries 11
// and 14 give n = 3 and nedof = 18. MELLOC may be absent, which means global axes.
Element element(std::int32_t* IW, double* RW, int IEL) {
    Element el;
    const auto mpmnpc = ar_ref<const I32>(IW, RW, "MPMNPC");
    el.first = mpmnpc(IEL);
    el.n = mpmnpc(IEL + 1) - el.first;
    el.nedof = 6 * el.n;
    el.mat = ar_ref<const I32>(IW, RW, "MELMAT")(IEL);
    const auto melloc = ar_opt<const I32>(IW, RW, "MELLOC");
    el.loc = melloc ? melloc(IEL) : 0;
    el.pvec = ar_ref<const I32>(IW, RW, "MPEVEC")(IEL);
    el.pesel = ar_ref<const I32>(IW, RW, "MPESEL")(IEL);
    return el;
}

// k counts from 1 within the element, so k = 1 reads MNPC entry first itself.
int node_of(std::int32_t* IW, double* RW, const Element& el, int k) {
    return ar_ref<const I32>(IW, RW, "MNPC")(el.first + k - 1);
}

// Word W (1-based) of the material row of MAT.
double mat_word(std::int32_t* IW, double* RW, int MAT, int W) {
    // Rows of MXMAPR reals follow one another: word 1 of material 3 is entry 2 MXMAPR + 1. The
    // product is formed in 64 bits so a large table does not overflow an int.
    return ar_ref<const double>(IW, RW, "TMAPA")(static_cast<std::int64_t>(MAXDIM.MXMAPR) * (MAT - 1) + W);
}

// Row ROW of TAMD (MXCATP reals).
const double* tamd_row(std::int32_t* IW, double* RW, int ROW) {
    return ar_ref<const double>(IW, RW, "TAMD").at(static_cast<std::int64_t>(MAXDIM.MXCATP) * (ROW - 1) + 1);
}

// Calls F(row) for every TAMD row of every part of kind KIND of material MAT.
template <class F> void each_row(std::int32_t* IW, double* RW, int MAT, int KIND, F f) {
    const int parts = nint_code(mat_word(IW, RW, MAT, 3));
    const auto mptamd = ar_ref<const I32>(IW, RW, "MPTAMD");
    for (int j = 1; j <= parts; ++j) {
        // The part table spreads over the row: for j = 2 the kind is word 16, and the row range is
        // held by words 5 and 6.
        if (nint_code(mat_word(IW, RW, MAT, 12 + 4 * (j - 1))) != KIND) continue;
        // The range is half open, since the start of part j + 1 closes part j; equal words make an
        // empty part that calls f for no row.
        const int from = nint_code(mat_word(IW, RW, MAT, 3 + j));
        const int to = nint_code(mat_word(IW, RW, MAT, 4 + j));
        // A false result from f ends the walk over the remaining parts too, not just this one. The
        // caller is not told, so f has to leave its own error mark.
        for (int p = from; p < to; ++p)
            if (!f(tamd_row(IW, RW, mptamd(p)))) return;
    }
}

void lines(int LPU, std::initializer_list<std::string> L) {
    for (const auto& l : L) unit_write(LPU, l);
}

// The material's node count must equal the element's.
bool nodes_match(std::int32_t* IW, double* RW, const Element& el, std::string_view ROUTINE, int LPU,
                 int& IERR) {
    if (nint_code(mat_word(IW, RW, el.mat, 1)) == el.n) return true;
    lines(LPU,
          {"*** ERROR IN ROUTINE : " + std::string(ROUTINE) + " ***",
           " MISMATCH IN NUMBER OF GENERAL MATRIX ELEMENT ", " NODE NUMBERS  -  NENOD = " + ed::I(el.n, 5)});
    IERR = -1;
    return false;
}

// Sets IERR to -1 whatever it held before, so a failure looks the same to GEMAEL however deep it
// arose. Callers therefore pass a local error word, not a running count.
void helper_failed(int LPU, std::string_view ROUTINE, std::string_view WHAT, std::string_view HELPER,
                   int& IERR) {
    lines(LPU, {"*** ERROR IN ROUTINE : " + std::string(ROUTINE) + " ***",
                std::string(WHAT) + std::string(HELPER)});
    IERR = -1;
}

// C := K V, K NxN by columns.
void matvec(const double* K, const double* V, double* C, int N) {
    // C is cleared before V is read, so the two must not overlap. The inner loop runs down one
    // column of K, which is contiguous in storage.
    for (int i = 0; i < N; ++i) C[i] = 0.0;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) C[i] += K[i + static_cast<std::int64_t>(N) * j] * V[j];
}

double* vec(std::int32_t* IW, double* RW, const char* NAME, const Element& el) {
    return ar_ref<double>(IW, RW, NAME).at(el.pvec);
}

// Element displacement increments from DU into TDULE, in element axes.
bool gather_increments(std::int32_t* IW, double* RW, const Element& el, int IEL, const double* TRANS,
                       std::string_view ROUTINE, int LPU, int& IERR) {
    (void)ar_ref<double>(IW, RW, "TDULE").at(el.pvec + el.nedof - 1);
    double* tdule = vec(IW, RW, "TDULE", el);
    int got = 0;
    // the element's node list (up to its own entries) and every node's degrees of freedom in DU
    const auto mpmnpc = ar_ref<const I32>(IW, RW, "MPMNPC");
    // The last two views end with this element: when MPMNPC(IEL + 1) is 14, GATNOD is given the
    // first 13 entries of MNPC.
    GATNOD(view_head(ar_ref<const double>(IW, RW, "DU"), ar_len(IW, "DU")),
           view_head(ar_ref<const I32>(IW, RW, "MADOF"), ar_len(IW, "MADOF")), view_head(mpmnpc, IEL + 1LL),
           view_head(ar_ref<const I32>(IW, RW, "MNPC"), mpmnpc(IEL + 1) - 1LL), IEL, tdule, got);
    int e = 0;
    // Turns global components to element axes in place, which GEMATV allows because it saves a
    // node's six values before overwriting them.
    GEMATV(el.n, 6, TRANS, tdule, tdule, 1, LPU, e);
    if (e != 0) {
        helper_failed(LPU, ROUTINE, " Returned from : ", "GEMATV", IERR);
        return false;
    }
    return true;
}

// Adds the element vector V (element axes) turned to global axes to the per-node vector F.
bool add_to_nodes(std::int32_t* IW, double* RW, const Element& el, const double* TRANS, const double* V,
                  double* F, std::string_view ROUTINE, int LPU, int& IERR) {
    // The turned vector goes to a buffer because V is the stored TDFLE or TFLE, which must remain
    // in element axes for later calls.
    std::vector<double> g(static_cast<std::size_t>(el.nedof));
    int e = 0;
    GEMATV(el.n, 6, TRANS, V, g.data(), 2, LPU, e);
    if (e != 0) {
        helper_failed(LPU, ROUTINE, " Returned from : ", "GEMATV", IERR);
        return false;
    }
    for (int k = 1; k <= el.n; ++k) {
        const int node = node_of(IW, RW, el, k);
        // Adds rather than assigns, as elements sharing a node all contribute. Node 4 owns F[18]
        // to F[23], and a node listed twice in the element receives both shares.
        for (int i = 0; i < 6; ++i) F[6 * (node - 1) + i] += g[static_cast<std::size_t>(6 * (k - 1) + i)];
    }
    return true;
}

} // namespace

// Starts from the identity, which stands when LOC is 0 or less. RNTRAN holds nine reals per axis
// system by columns, so LOC = 2 reads entries 10 to 18.
void GEMAT1(std::int32_t* IW, double* RW, int LOC, double* T, double* TRANS) {
    std::fill(T, T + 9, 0.0);
    T[0] = T[4] = T[8] = 1.0;
    if (LOC > 0) {
        const auto rn = ar_ref<const double>(IW, RW, "RNTRAN");
        for (int i = 1; i <= 9; ++i) T[i - 1] = rn(9L * (LOC - 1) + i);
    }
    std::fill(TRANS, TRANS + 36, 0.0);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            // The same T turns the three translations here and the three rotations in the next
            // block; the zeroed blocks off the diagonal keep the two apart.
            TRANS[r + 6 * c] = T[r + 3 * c];
            TRANS[(r + 3) + 6 * (c + 3)] = T[r + 3 * c];
        }
}

// Since every node has the same Q, each 6 x 6 block can be turned alone, without a full NEDOF x
// NEDOF product. The matrix need not be symmetric. With NEDOF 18, block I = 1, J = 2 begins at
// EK[6 + 18 * 12] = EK[222].
void GEMAT2(int NEDOF, int N, const double* TRANS, double* EK, int LPU, int& IERR) {
    if (N < 1 || NEDOF < 1) {
        lines(LPU,
              {"*** ERROR IN ROUTINE GEMAT2 (elem. type 70)***", " Number of element NODES or DOFS < 0 "});
        IERR = -1;
        return;
    }
    const auto ld = static_cast<std::int64_t>(NEDOF);
    double blk[36], tmp[36];
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J) {
            // block (I, J) := Q' B Q
            for (int c = 0; c < 6; ++c)
                for (int r = 0; r < 6; ++r) blk[r + 6 * c] = EK[(6 * I + r) + ld * (6 * J + c)];
            // tmp := B Q, with B the untouched copy in blk.
            for (int c = 0; c < 6; ++c)
                for (int r = 0; r < 6; ++r) {
                    double s = 0.0;
                    for (int k = 0; k < 6; ++k) s += blk[r + 6 * k] * TRANS[k + 6 * c];
                    tmp[r + 6 * c] = s;
                }
            // Block := Q' tmp; TRANS[k + 6 * r] runs down column r of Q, which is row r of Q'.
            for (int c = 0; c < 6; ++c)
                for (int r = 0; r < 6; ++r) {
                    double s = 0.0;
                    for (int k = 0; k < 6; ++k) s += TRANS[k + 6 * r] * tmp[k + 6 * c];
                    EK[(6 * I + r) + ld * (6 * J + c)] = s;
                }
        }
}

// NDPN is the stride from node to node. Six values are turned per node whatever it is, so it must
// be at least 6; values past the sixth are only copied. The callers here pass 6.
void GEMATV(int N, int NDPN, const double* TRANS, const double* VIN, double* VOUT, int IOP, int LPU,
            int& IERR) {
    if (N < 1 || NDPN < 1) {
        lines(LPU,
              {"*** ERROR IN ROUTINE GEMATV (elem. type 70)***", " Number of element NODES or DOFS < 0 "});
        IERR = -1;
        return;
    }
    if (VOUT != VIN) std::copy(VIN, VIN + static_cast<std::int64_t>(N) * NDPN, VOUT);
    double v[6];
    for (int k = 0; k < N; ++k) {
        double* p = VOUT + static_cast<std::int64_t>(NDPN) * k;
        // The six inputs are saved because p is both source and target of the product.
        std::copy(p, p + 6, v);
        for (int r = 0; r < 6; ++r) {
            double s = 0.0;
            // TRANS is stored by columns, so swapping the two indices gives the transpose; an IOP
            // other than 1 selects it.
            for (int c = 0; c < 6; ++c) s += (IOP == 1 ? TRANS[r + 6 * c] : TRANS[c + 6 * r]) * v[c];
            p[r] = s;
        }
    }
}

void GEMA11(std::int32_t* IW, double* RW, int IEL, int MAT, int N, double* EK, int LPU, int& IERR) {
    if (ar_ref<const I32>(IW, RW, "MATYP")(MAT) != 7) {
        lines(LPU, {"*** ERROR IN GEMA11 ***", "   ILLEGAL ELEMENT TYPE         "});
        IERR = -1;
        return;
    }
    const auto melpas = ar_opt<const I32>(IW, RW, "MELPAS");
    if (melpas && melpas(IEL) != 0) return; // a passive element keeps its matrix
    const int nedof = 6 * N;
    const auto ld = static_cast<std::int64_t>(nedof);
    // Clearing comes after the passive test, since a passive element's matrix must come through
    // unchanged. Blocks that no row names stay zero.
    std::fill(EK, EK + ld * ld, 0.0);
    each_row(IW, RW, MAT, 1, [&](const double* row) {
        // Words 3 and 4 of the row are the block indices and its 36 values begin at word 6, hence
        // row[5] below.
        const int I = nint_code(row[2]), J = nint_code(row[3]);
        // the block indices address the element's node list: one beyond it would write outside EK
        if (I < 1 || I > N || J < 1 || J > N) {
            lines(LPU, {"*** ERROR IN GEMA11 ***",
                        "   Illegal block of AMDSTIFF row, node I/J:" + ed::I(I, 6) + ed::I(J, 6)});
            IERR = -1;
            return false;
        }
        // Assignment, not addition, lets a later row win. For N = 3, block I = 1, J = 2 fills rows
        // 0 to 5 of columns 6 to 11.
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r) EK[(6 * (I - 1) + r) + ld * (6 * (J - 1) + c)] = row[5 + r + 6 * c];
        return true;
    });
    // each_row returns nothing, so IERR is the only sign that a row was rejected. It must be 0 on
    // entry, or the mirroring below would be skipped for a good matrix.
    if (IERR != 0) return;
    // Copies the upper triangle over the lower one, so the part above the diagonal decides. Rows
    // must therefore give blocks with I <= J: a block given with I > J is replaced by the
    // transpose of block (J, I). In a diagonal block only the upper half counts.
    for (int j = 1; j < nedof; ++j)
        for (int i = 0; i < j; ++i) EK[j + ld * i] = EK[i + ld * j];
}

void GEMA41(std::int32_t* IW, double* RW, int IEL, int MAT, int N, const double* TRANS, int LPU, int& IERR) {
    if (ar_ref<const I32>(IW, RW, "MATYP")(MAT) != 7) {
        lines(LPU, {"*** ERROR IN GEMA41 ***"});
        IERR = -1;
        return;
    }
    const auto melpas = ar_opt<const I32>(IW, RW, "MELPAS");
    // A passive element adds no load, and this is not an error.
    if (melpas && melpas(IEL) != 0) return;
    const Element el = element(IW, RW, IEL);
    const int nnp = SIZCTL.NNP, nldcs = SIZCTL.NLDCS;
    each_row(IW, RW, MAT, 4, [&](const double* row) {
        const int k = nint_code(row[2]), lc = nint_code(row[3]), cnt = nint_code(row[4]);
        // k addresses the element's node list; beyond it the load would land on another element's node
        if (k < 1 || k > N || lc < 1 || lc > nldcs || cnt < 0 || cnt > 6) {
            lines(LPU,
                  {"*** ERROR IN GEMA41 ***", "   Illegal load data , General element node:" + ed::I(k, 6),
                   "                       Load case number    :" + ed::I(lc, 6),
                   "                       Nodal dofs          :" + ed::I(6, 6)});
            IERR = -1;
            return false;
        }
        // f starts at zero, so a row with cnt = 3 loads the first three freedoms and leaves the
        // others at 0.
        double f[6] = {}, w[6];
        for (int i = 0; i < cnt; ++i) f[i] = row[5 + i];
        int e = 0;
        // Load rows are in element axes while CLOADI is global. The turned load is taken from f
        // afterwards; w is not read again.
        VECTRA(TRANS, f, w, 6, 6, 1, 2, LPU, e);
        if (e != 0) {
            lines(LPU, {"*** ERROR IN GEMA41 ***", "   Error return from VECTRA     "});
            IERR = -1;
            return false;
        }
        const int node = node_of(IW, RW, el, k);
        // Load case lc begins after 6 nnp lc words, so the first 6 nnp words of CLOADI belong to
        // no load case. With nnp = 10, lc = 1 and node 3 the six words are 60 + 12 + 1 = 73 to 78.
        double* cl = ar_ref<double>(IW, RW, "CLOADI").at(6L * nnp * lc + 6L * (node - 1) + 1);
        (void)ar_ref<double>(IW, RW, "CLOADI")(6L * nnp * lc + 6L * (node - 1) + 6);
        // Loads accumulate over rows and elements, so running this twice for an element doubles
        // its load.
        for (int i = 0; i < 6; ++i) cl[i] += f[i];
        return true;
    });
}

void GEMA01(std::int32_t* IW, double* RW, int IEL, int& NEDOF, double* EK, int LPU, int& IERR) {
    const Element el = element(IW, RW, IEL);
    NEDOF = el.nedof;
    double T[9], TRANS[36];
    GEMAT1(IW, RW, el.loc, T, TRANS);
    if (!nodes_match(IW, RW, el, "GEMA01", LPU, IERR)) return;
    const auto nn = static_cast<std::int64_t>(el.nedof) * el.nedof;
    const auto eskel = ar_ref<double>(IW, RW, "ESKEL");
    (void)eskel(el.pesel + nn - 1);
    // Seeding from ESKEL matters for a passive element, where GEMA11 returns without writing.
    // Working on a copy also keeps ESKEL unchanged when GEMA11 fails.
    std::vector<double> ek(eskel.at(el.pesel), eskel.at(el.pesel) + nn); // a passive element keeps it
    int e = 0;
    GEMA11(IW, RW, IEL, el.mat, el.n, ek.data(), LPU, e);
    if (e != 0) return helper_failed(LPU, "GEMA01", " Returned from : ", "GELM11", IERR);
    // Must come before GEMAT2, which turns ek to global axes in place, while GEMA03 and GEMA05
    // multiply ESKEL by displacements in element axes.
    std::copy(ek.begin(), ek.end(), ar_ref<double>(IW, RW, "ESKEL").at(el.pesel));
    GEMAT2(el.nedof, el.n, TRANS, ek.data(), LPU, e);
    if (e != 0) return helper_failed(LPU, "GEMA01", " Returned from : ", "GEMAT2", IERR);
    std::copy(ek.begin(), ek.end(), EK);
}

void GEMA03(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR) {
    const Element el = element(IW, RW, IEL);
    double T[9], TRANS[36];
    GEMAT1(IW, RW, el.loc, T, TRANS);
    if (!gather_increments(IW, RW, el, IEL, TRANS, "GEMA03", LPU, IERR)) return;
    const auto nn = static_cast<std::int64_t>(el.nedof) * el.nedof;
    (void)ar_ref<double>(IW, RW, "ESKEL")(el.pesel + nn - 1);
    (void)ar_ref<double>(IW, RW, "TDFLE")(el.pvec + el.nedof - 1);
    // Reads the TDULE just filled by gather_increments, so the two steps cannot change places.
    matvec(ar_ref<double>(IW, RW, "ESKEL").at(el.pesel), vec(IW, RW, "TDULE", el), vec(IW, RW, "TDFLE", el),
           el.nedof);
    add_to_nodes(IW, RW, el, TRANS, vec(IW, RW, "TDFLE", el),
                 view_head(ar_ref<double>(IW, RW, "DREAC"), ar_len(IW, "DREAC")), "GEMA03", LPU, IERR);
}

void GELM01(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR) {
    const Element el = element(IW, RW, IEL);
    double T[9], TRANS[36];
    GEMAT1(IW, RW, el.loc, T, TRANS);
    if (!nodes_match(IW, RW, el, "GELM01", LPU, IERR)) return;
    int e = 0;
    GEMA41(IW, RW, IEL, el.mat, el.n, TRANS, LPU, e);
    if (e != 0) helper_failed(LPU, "GELM01", " Error return from: ", "GELM41", IERR);
}

void GEMA05(std::int32_t* IW, double* RW, int IEL, int ISW, double S, int, int&) {
    const Element el = element(IW, RW, IEL);
    (void)ar_ref<double>(IW, RW, "TFLE")(el.pvec + el.nedof - 1);
    (void)ar_ref<double>(IW, RW, "TULE")(el.pvec + el.nedof - 1);
    (void)ar_ref<double>(IW, RW, "TDFLE")(el.pvec + el.nedof - 1);
    (void)ar_ref<double>(IW, RW, "TDULE")(el.pvec + el.nedof - 1);
    double* du = vec(IW, RW, "TDULE", el);
    double* df = vec(IW, RW, "TDFLE", el);
    double* u = vec(IW, RW, "TULE", el);
    double* f = vec(IW, RW, "TFLE", el);
    for (int i = 0; i < el.nedof; ++i) {
        // The increments are scaled where they are stored, so a second call without a new gather
        // would scale them again and add to the totals twice. With S = 0.5, du = 2 and u = 3 the
        // result is du = 1, u = 4.
        du[i] *= S;
        df[i] *= S;
        u[i] += du[i];
    }
    if (ISW == 0) {
        for (int i = 0; i < el.nedof; ++i) f[i] += df[i];
    } else {
        const auto nn = static_cast<std::int64_t>(el.nedof) * el.nedof;
        (void)ar_ref<double>(IW, RW, "ESKEL")(el.pesel + nn - 1);
        // Uses the displacements already updated above and overwrites f, so the forces follow from
        // the total displacement and not from summed increments.
        matvec(ar_ref<double>(IW, RW, "ESKEL").at(el.pesel), u, f, el.nedof);
    }
}

void GEMAIF(std::int32_t* IW, double* RW, int IEL, double* FNOD, int LPU, int& IERR) {
    const Element el = element(IW, RW, IEL);
    double T[9], TRANS[36];
    GEMAT1(IW, RW, el.loc, T, TRANS);
    // Refills TDULE from DU, replacing values that GEMA05 may have scaled. The forces added to
    // FNOD come from TFLE alone.
    if (!gather_increments(IW, RW, el, IEL, TRANS, "GEMA03", LPU, IERR)) return;
    (void)ar_ref<double>(IW, RW, "TFLE")(el.pvec + el.nedof - 1);
    add_to_nodes(IW, RW, el, TRANS, vec(IW, RW, "TFLE", el), FNOD, "GEMA03", LPU, IERR);
}

void GEMAEL(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ISW, int& NEDOF, double* A,
            int LPU, int& IERR) {
    const auto mpmnpc = ar_ref<const I32>(IW, RW, "MPMNPC");
    // Set before the instruction is chosen, so the caller gets NEDOF from every branch, including
    // an unknown word.
    NEDOF = 6 * (mpmnpc(IEL + 1) - mpmnpc(IEL));
    int e = 0;
    // Both words form the matrix afresh from the material rows; for a passive element GEMA01 hands
    // back the one in ESKEL.
    if (instr_is(CINSTR, "**Calculate stiffness**") || instr_is(CINSTR, "**Recall stiffness**")) {
        GEMA01(IW, RW, IEL, NEDOF, A, LPU, e);
    } else if (instr_is(CINSTR, "**Full increment**")) {
        GEMA03(IW, RW, IEL, LPU, e);
    } else if (instr_is(CINSTR, "**Transfer nodal loads**")) {
        GELM01(IW, RW, IEL, LPU, e);
    } else if (instr_is(CINSTR, "**Update totals**")) {
        ZERIN_REQUIRE(A != nullptr, "GEMAEL: \"**Update totals**\" needs the step factor");
        GEMA05(IW, RW, IEL, ISW, *A, LPU, e);
    } else if (instr_is(CINSTR, "**Internal forces**")) {
        ZERIN_REQUIRE(A != nullptr, "GEMAEL: \"**Internal forces**\" needs the nodal force vector");
        GEMAIF(IW, RW, IEL, A, LPU, e);
    } else {
        lines(LPU, {"** UNKNOWN INSTRUCTION: **", std::string(CINSTR)});
        // Returns with IERR unchanged: an unknown word is listed but does not count as an error.
        return;
    }
    if (e != 0) {
        lines(LPU, {"*** ERROR IN ROUTINE GEMAEL (Eltyp 70)   ***",
                    " Occured during execution of instruction :", std::string(CINSTR)});
        // The routines leave e at -1 on failure, so together with the next line IERR drops by 2,
        // for instance from 0 to -2.
        IERR += e;
        IERR -= 1;
    }
}

} // namespace zerin
