/*
 * Walks the records of one load case, samples the surface of each Airy wave through SEALEV and
 * lists its crest, trough and skewness. A failed sampling or a wave type without a print ends the
 * walk at that record; rows already written stay.
 */
#include "loads/hydro/wave_print_standins.hpp"

#include <algorithm>
#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

void PriWDa_2(int N, const std::int32_t* POS, const double* WALOPR, int LC, int K, int LPU, int& IERR) {
    if (K == 1) {
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        unit_write(LPU, "     --------------  W A V E  &  C U R R E N T      ------------");
        unit_write(LPU, "");
        unit_write(LPU, "            Load   Wave     Wave   Wave   Wave  Phase  Surf    Depth");
        unit_write(LPU, "            Case   Type    Height Period  Dir          Level        ");
    }
    for (int i = 0; i < N; ++i) {
        // Positions count from 1, so position 1 is the first word of WALOPR.
        const double* r = WALOPR + (POS[i] - 1);
        const int type = nint_code(r[0]);
        if (type == 1) {
            const double h = 2.0 * r[1];
            // The fraction of the type word picks the name: 1.1 gives Airy_S, 1.0 gives Airy_X.
            const char* name = nint_code((r[0] - 1.0) * 10.0) == 1 ? "Airy_S" : "Airy_X";
            unit_write(LPU, ed::X(10) + ed::I(LC, 5) + ed::X(3) + ed::A(name, 6) + ed::X(2) + ed::F(h, 6, 1) +
                                ed::F(r[2], 6, 1) + ed::I(nint_code(r[3]), 7) +
                                ed::I(nint_code(57.29577866666166 * r[4]), 7) + ed::F(r[5], 8, 2) +
                                ed::F(r[6], 8, 2));
            // crest and trough of the surface sampled over five periods at the origin
            double crest = 0.0, trough = 0.0, t = 0.0;
            const double dt = r[2] / 1000.0, p[4] = {0.0, 0.0, 0.0, 9.81};
            int e = 0;
            for (int k = 0; k < 5000; ++k, t += dt) {
                const double eta = SEALEV(t, r, p, LPU, e);
                crest = std::max(crest, eta);
                trough = std::min(trough, eta);
            }
            // Tested once after all 5000 samples, so IERR drops by one per record however many of
            // them failed.
            if (e != 0) {
                --IERR;
                return;
            }
            double skew = 0.0;
            // Both divisions below need a height above zero; a flat wave keeps skewness 0.
            if (h >= 1e-6) {
                const double d = (crest - trough) / h;
                // Within about one percent the samples are scaled until crest less trough equals
                // the height: h = 10, crest 6.03 and trough -4.02 give d = 1.005, then 6 and -4,
                // skewness 0.6.
                if (d >= 0.9900000095367432 && d <= 1.0099999904632568) {
                    crest /= d;
                    trough /= d;
                } else if (nint_code(r[7]) == 0) {
                    unit_write(6, " Wave Elevation vs height error ");
                }
                skew = crest / h;
            }
            unit_write(LPU, "");
            unit_write(LPU, ed::X(10) + "  Wave Crest    : " + ed::F(crest, 12, 2));
            unit_write(LPU, ed::X(10) + "  Wave Trough   : " + ed::F(trough, 12, 2));
            unit_write(LPU, ed::X(10) + "  Wave Skewness : " + ed::F(skew, 12, 2));
            continue;
        }
        if ((type >= 2 && type <= 4) || type == 8) {
            not_yet_available(LPU, "WAVEDATA of load type " + std::to_string(type), 0, IERR);
            return;
        }
    }
}

} // namespace zerin::standin
