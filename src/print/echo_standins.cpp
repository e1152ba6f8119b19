/*
 * Takes the place of echo pages in a namespace of its own, so the names can exist beside real
 * pages. Each function receives a data count and, except for the fracture one, the table of stored
 * records, and hands them with its record name to one shared routine. Without data a call leaves
 * no trace; with data it reports an error.
 */
#include "print/echo_standins.hpp"

#include "common/not_available.hpp"
#include "common/record_ids.hpp"

namespace zerin::standin {
namespace {

// The one behaviour of every page stand-in: nothing without data; with data one "not yet
// available" line naming the record (with its count) and an error.
void page(const char* KEYWORD, int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR) {
    // Returns before IERR is touched, so a model without this kind of data passes as if the page
    // had run.
    if (NDATA < 1) return;
    int e = 0;
    // NDATA only opens the gate; the number reported is that of the stored records. With NDATA = 3
    // and no table, n is 0 and the error is still raised. Lookup errors stay in e and do not reach
    // IERR.
    const int n = IDNOCC != nullptr ? GTNOCC(KEYWORD, IDNOCC, 0, e) : 0;
    not_yet_available(LPU, KEYWORD, n, IERR);
}

} // namespace

// The pages below are not yet in the program: stand-ins.
void PRIUFR(int NUFRAC, int LPU, int& IERR) {
    // Bypasses the shared routine because NUFRAC is itself the number to report and no record
    // table is passed.
    if (NUFRAC >= 1) not_yet_available(LPU, "USERFRAC", NUFRAC, IERR);
}
void PRIEPR(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("EXTPRES", N, ID, LPU, IERR);
}
void PRIDSH(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("DYNIMPCT", N, ID, LPU, IERR);
}
void PRIPDI(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("NODEDISP", N, ID, LPU, IERR);
}
void PRISPC(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("SPUDMAT", N, ID, LPU, IERR);
}
void PRIAMD(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("AMATRIX", N, ID, LPU, IERR);
}
void PRIMIL(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("BLADE", N, ID, LPU, IERR);
}
void PRICOE(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("ELMCOEFF", N, ID, LPU, IERR);
}
void PRIECT(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("CONTROL", N, ID, LPU, IERR);
}
void PRIEDA(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("SPRIDAMP", N, ID, LPU, IERR);
}
void PRIWGT(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("WEIGHT", N, ID, LPU, IERR);
}
void PRIMAG(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("MAGNET", N, ID, LPU, IERR);
}
void PRIAFL(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("ACCFIELD", N, ID, LPU, IERR);
}
void PRIOCC(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("OCCURREN", N, ID, LPU, IERR);
}
void PRIWDA(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("WAVEDATA", N, ID, LPU, IERR);
}
void Pri_Wind(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("WINDDATA", N, ID, LPU, IERR);
}
void Pri_IceLoad(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("ICELOAD", N, ID, LPU, IERR);
}
void PRIPIL(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("PILE", N, ID, LPU, IERR);
}

} // namespace zerin::standin
