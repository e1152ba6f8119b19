/*
 * Closes a step for one beam: the current state becomes the converged one, and strain and
 * utilisation results are derived from it. Beam13, Beam33 and Beam53 share final_update and differ
 * in the strain part, a fit over the section per station for the first and one largest strain for
 * the others. Section points and the extreme-point code are read from the history record, so the
 * record must have been initiated beforehand.
 */
#include "elements/fibre/beam_final_update.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "elements/fibre/beam_record.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Largest tensile strain over every point state of the block.
double largest_strain(int NIS, int NIP, int NCOMP, const double* SA) {
    double m = 0.0;
    if (NCOMP < 20) return m;
    const double* p = SA + 6 * NIS;
    // The maximum starts at 0, so a block wholly in compression gives 0. Point states follow the
    // six words per station at the head of the block.
    for (int k = 0; k < NIS * NIP; ++k) m = std::max(m, p[k * NCOMP + 5]);
    return m;
}

// The common end of step: checks, rolls block A over block B, writes the strain and RELPA words.
void final_update(const char* NAME, bool FIBRE, double* H, double* RELPA, double* ELSTRA, int LPU,
                  int& IERR) {
    // A negative first word stops the update before anything is copied, so block B and the result
    // words keep their old values.
    if (H[0] < 0.0) {
        unit_write(LPU, std::string("*** ERROR IN ") + NAME + " ***");
        IERR = -1;
        return;
    }
    const BeamRecord r{H};
    const int nis = r.nis(), nip = r.nip(), nc = r.ncomp();
    // Block A ends where the forces begin, which sets the length of the copy; A itself is left
    // unchanged and serves the results below.
    std::copy(r.blockA(), r.forces(), r.blockB());
    if (FIBRE) {
        const int code = r.iw(39);
        Beam13a(nis, nip, nc, r.blockA(), ELSTRA, code, r.points());
    } else {
        double m = 0.0;
        int e = 0; // the largest strain of the block: Beam33a never fails
        Beam33a(nis, nip, nc, r.blockA(), m, LPU, e);
        for (int k = 0; k < 3; ++k) ELSTRA[k] = m;
    }
    // Stored less 1, so a mean utilisation of 0.6 becomes -0.4 and 1 becomes 0; states of fewer
    // than 20 words give -1.
    const double u1 = SecAvgU(nip, nc, r.points(), r.state(r.blockA(), 1, 1)) - 1.0;
    const double u2 = SecAvgU(nip, nc, r.points(), r.state(r.blockA(), nis, 1)) - 1.0;
    const double v[6] = {u1, u2, (u1 + u2) / 2.0, u1, u2, (u1 + u2) / 2.0};
    std::copy(v, v + 6, RELPA + 7);
}

} // namespace

void Beam13(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR) {
    final_update("Beam13", true, H, RELPA, ELSTRA, LPU, IERR);
}

void Beam33(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR) {
    final_update("Beam33", false, H, RELPA, ELSTRA, LPU, IERR);
}

void Beam53(double* H, double* RELPA, double* ELSTRA, int LPU, int& IERR) {
    final_update("Beam53", false, H, RELPA, ELSTRA, LPU, IERR);
}

void Beam13a(int NIS, int NIP, int NCOMP, const double* SA, double* ELSTRA, int ICODE, const double* PTS) {
    std::fill(ELSTRA, ELSTRA + 12, 0.0);
    if (NCOMP < 20) return;
    // Only three stations fit: words 1-3 their largest strains, 4-12 their fits.
    const int n = std::min(NIS, kStrainStations);
    std::vector<double> v(NIP);
    for (int s = 1; s <= n; ++s) {
        const double* st = SA + 6 * NIS + (s - 1) * NIP * NCOMP;
        double m = 0.0;
        for (int p = 0; p < NIP; ++p) {
            v[p] = st[p * NCOMP + 5];
            m = std::max(m, v[p]);
        }
        ELSTRA[s - 1] = m;
        // Station 3 fills words 10 to 12, the last of the entry.
        SecFit3(s, NIP, PTS, ICODE, v.data(), ELSTRA);
    }
}

void Beam33a(int NIS, int NIP, int NCOMP, const double* SA, double& EMAX, int, int&) {
    EMAX = largest_strain(NIS, NIP, NCOMP, SA);
}

void Beam53a(int NIS, int NIP, int NCOMP, const double* SA, double& EMAX, int, int&) {
    EMAX = largest_strain(NIS, NIP, NCOMP, SA);
}

double SecAvgU(int NIP, int NCOMP, const double* PTS, const double* ST) {
    if (NCOMP < 20) return 0.0;
    double sa = 0.0, su = 0.0;
    for (int p = 0; p < NIP; ++p) {
        sa += PTS[3 * p + 2];
        su += PTS[3 * p + 2] * ST[p * NCOMP];
    }
    return sa != 0.0 ? su / sa : 0.0;
}

void SecFit3(int IS, int, const double* PTS, int ICODE, const double* V, double* RES) {
    // Undoes the packing of ExtPtCode: 1020103 gives points 1, 2, 1 and 3. A point that is extreme
    // twice counts twice in the mean.
    const int iminy = ICODE / 1000000, imaxy = ICODE / 10000 % 100, iminz = ICODE / 100 % 100,
              imaxz = ICODE % 100;
    auto y = [&](int i) { return PTS[3 * (i - 1)]; };
    auto z = [&](int i) { return PTS[3 * (i - 1) + 1]; };
    auto v = [&](int i) { return V[i - 1]; };
    auto slope = [](double dv, double dx) { return dx != 0.0 ? dv / dx : 0.0; };
    double* r = RES + 3 * IS;
    r[0] = (v(iminy) + v(imaxy) + v(iminz) + v(imaxz)) / 4.0;
    r[1] = slope(v(imaxy) - v(iminy), y(imaxy) - y(iminy));
    r[2] = slope(v(imaxz) - v(iminz), z(imaxz) - z(iminz));
}

} // namespace zerin
