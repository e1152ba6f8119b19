#include "foundation/soil_springs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/pile_discretisation.hpp"
#include "foundation/pile_model.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kSpringRef = 3; // material type of a spring (curve references per degree of freedom)

void pils03_fault(int LPU, std::initializer_list<std::string> LINES, int& IERR) {
    old_form_error(LPU, {" * ERROR   IN ROUTINE PILS03 *"});
    for (const std::string& l : LINES) unit_write(LPU, l);
    IERR = -1;
}

// The soils whose scaling of API curves by D/Dref has been reported in this run.
struct ApiScaledSoils {
    std::vector<int> ids;
};
RunBlock<ApiScaledSoils> APISCL;

// The curves of a soil made from an API-type soil are generated at its reference diameter and scaled
// to a pile of another diameter by D/Dref, so their displacement scale (Matlock's y_c = 2.5 eps50 D,
// for one) stays that of the reference diameter: once per soil, the listing says so.
void api_diameter_warning(int ID, double DREF, double D, int LPU) {
    if (!(DREF > 0.0) || std::fabs(D / DREF - 1.0) <= 1e-6) return;
    if (std::find(APISCL->ids.begin(), APISCL->ids.end(), ID) != APISCL->ids.end()) return;
    APISCL->ids.push_back(ID);
    unit_write(LPU, "");
    unit_write(LPU, "   *** Warning from PILS03 ***");
    unit_write(LPU, "   The API curves of SOILCHAR" + ed::I(ID, 8) + " are made at its reference diameter");
    unit_write(LPU, "   and scaled by D/Dref to the pile diameter; their displacements stay those of Dref");
    unit_write(LPU, "   Reference diameter Dref             :" + ed::E(DREF, 14, 5, 0, 1));
    unit_write(LPU, "   Pile diameter D                     :" + ed::E(D, 14, 5, 0, 1));
    unit_write(LPU, "   D/Dref                              :" + ed::E(D / DREF, 14, 5, 0, 1));
}

} // namespace

void SOILDM(double Z, const double* TABLE, int MXPLDT, double& DS, int& IFLAG) {
    const double z0 = TABLE[1];
    std::vector<double> points;
    for (int g = 1; g <= (MXPLDT - 1) / 4; ++g) {
        const double a = TABLE[4 * g - 2], b = TABLE[4 * g - 1], ds = TABLE[4 * g];
        if (ds < 1e-30) break;
        points.insert(points.end(), {z0 + a - 0.001, ds, z0 + b + 0.001, ds});
    }
    const int n = static_cast<int>(points.size()) / 2;
    if (n >= 1) {
        std::vector<double> work(points.size());
        REVCOL(points.data(), work.data(), 2, n); // elevations ascending
    }
    const double v = CRVINT(Z, points.data(), n);
    if (v < -1e30) {
        IFLAG = -1;
        return;
    }
    DS = v;
    IFLAG = 0;
}

void PILS04(PileModel& P, int& K, int NUMBER, double LAMBDA, double H, const double* F456, double D, double T,
            int IPY, int ITZ, int IQZ, int LPU, int& IERR) {
    const double dref = F456[0], f = F456[1], s = F456[2];
    // a negative resistance factor scales the p-y curves only, by its magnitude
    const double fp = std::fabs(f), ft = f < 0.0 ? 1.0 : f, fq = f < 0.0 ? 1.0 : f;
    auto fail = [&]() {
        old_form_error(LPU, {" * ERROR   IN ROUTINE PILS04 *"});
        IERR = -1;
    };
    int e = 0; // a material that finds no room is number 0 (its lines written): tested below
    K = P.add_material(NUMBER, kSpringRef, LPU, e);
    if (K == 0) return fail();
    if (IQZ <= 0) {
        P.word(K, spring_word::kPileDiameter) = D;
        P.word(K, spring_word::kPileThickness) = H;
        P.word(K, spring_word::kPileMarker) = 4.0;
    }
    // the copy of curve SRC numbered NUMBER + OFFSET, resistances times FR, displacements times s
    auto copy = [&](int SRC, int OFFSET, double FR) {
        if (P.MATYP(SRC) != kCurveMaterial) {
            fail();
            unit_write(LPU, indented_value_line("Illegal Soil Material Type             :", P.MEXMAT(SRC)));
            return 0;
        }
        const int c = P.add_material(NUMBER + OFFSET, kCurveMaterial, LPU, e);
        if (c == 0) return fail(), 0;
        for (int k = 1; k <= P.MXMAPR; ++k) P.mat(c, k) = P.mat(SRC, k);
        // a count beyond the column is reported by the curve check that follows the generation
        const int n =
            std::min(nint_code(P.word(c, curve_word::kPointCount)), (P.MXMAPR - curve_word::kPoints) / 2);
        for (int i = 1; i <= n; ++i) {
            P.word(c, curve_word::kPoints + 2 * (i - 1)) *= FR;    // force of point i
            P.word(c, curve_word::kPoints + 2 * (i - 1) + 1) *= s; // its deformation
        }
        return c;
    };
    const double per_length = (D / dref) * H * LAMBDA / s; // resistance per unit length over the layer
    if (IPY > 0) {
        const int k1 = copy(IPY, 1, fp * per_length);
        if (k1 == 0) return;
        P.word(K, spring_word::curve_of(2)) = P.word(K, spring_word::curve_of(3)) = k1;
    }
    if (ITZ > 0) {
        const int k2 = copy(ITZ, 2, ft * per_length);
        if (k2 == 0) return;
        P.word(K, spring_word::curve_of(1)) = k2;
    }
    if (IQZ > 0) {
        // an API-made tip curve is scaled by area; a curve soil's by D/Dref, as for the other curves
        // (an annulus of constant wall grows with D)
        double a = D / dref;
        const bool api = P.word(IQZ, api_qz_word::kMarker) == kApiQz;
        if (api) {
            const double dref1 = P.word(IQZ, api_qz_word::kDiameter), t1 = P.word(IQZ, api_qz_word::kWall);
            a = nint_code(P.word(IQZ, api_qz_word::kAreaRule)) == 1 ? (D * D) / (dref1 * dref1)
                                                                    : (D * T) / (dref1 * t1);
        }
        const int k3 = copy(IQZ, 3, fq * a);
        if (k3 == 0) return;
        if (api) {
            P.word(k3, api_qz_word::kDiameter) = D;
            P.word(k3, api_qz_word::kWall) = T;
        }
        P.word(K, spring_word::curve_of(1)) = k3;
        if (ITZ < 0) {
            const int k4 = copy(-ITZ, 4, ft * per_length);
            if (k4 == 0) return;
            P.word(k4, curve_word::kKind) = nint_code(P.word(IQZ, curve_word::kKind));
            P.word(K, spring_word::curve_of(4)) = k4;
        }
    }
}

void PILS03(int FIRST, int LAST, int BASE, const SoilStations& ST, int SOIL, double LAMBDA, int SDCOL,
            int PILE_ID, PileModel& P, int LPU, int& IERR) {
    const double* soil = PileModel::col(P.SOILDA, P.MXSOIL, SOIL);
    const int soil_id = nint_code(soil[0]);
    for (int e = FIRST; e <= LAST; ++e) {
        const int type = P.MELTYP(e);
        if (type != kGroundSpring && type != kSoilSpring) continue;
        // -- the layer, and the beam before the spring --
        int J = P.MELMAT(e);
        const bool tip = J < 0;
        J = std::abs(J);
        const int before = e - 1;
        if (before < 1 || P.MELTYP(before) != kPileBeam)
            // a soil station on the pile's head: the spring would hang on the pile element itself,
            // which happens when a pile is split into several PILE records
            return pils03_fault(LPU,
                                {"   Illegal Element attached to soil element.",
                                 indented_value_line("Element Type                           :",
                                                     before >= 1 ? P.MELTYP(before) : 0),
                                 indented_value_line("Pile ID                                :", PILE_ID),
                                 "   A soil station lies at the head of this pile: a pile is one PILE record "
                                 "from head to tip"},
                                IERR);
        const int g = P.MELGEO(before);
        double D = PileModel::at(P.TCRGEO, P.MXGEPR, g, 2);
        const double T = PileModel::at(P.TCRGEO, P.MXGEPR, g, 3);
        // -- the soil diameter, when the pile has a SOILDIAM table --
        if (SDCOL > 0) {
            const double z = P.x(P.MNPC(P.MPMNPC(e)), 3);
            const double* table = PileModel::col(P.SOILSU, P.MXPLDT, SDCOL);
            int flag = 0;
            SOILDM(z, table, P.MXPLDT, D, flag);
            // a table without a valid group: the pipe diameter stays, and the user is told so
            if (flag != 0) {
                unit_write(LPU, "");
                unit_write(LPU, "   *** Warning from PILS03 ***");
                unit_write(
                    LPU, indented_value_line("No valid group in the SOILDIAM table  :", nint_code(table[0])));
                unit_write(LPU, "   The pipe diameter is used           :" + ed::E(D, 14, 5, 0, 1));
            }
        }
        // -- the soil's curves of layer J --
        const int format = nint_code(soil[1]);
        if (format != 1)
            return pils03_fault(LPU,
                                {"   Illegal Soil Format Type.",
                                 indented_value_line("Format  Type                           :", format)},
                                IERR);
        int index[3];
        for (int c = 0; c < 3; ++c) {
            const int id = nint_code(soil[5 * J + 4 + c - 1]);
            index[c] = id != 0 ? LOCINT(id, P.MEXMAT.data(), P.nma) : 0;
            if (id != 0 && index[c] == 0)
                return pils03_fault(LPU,
                                    {indented_value_line("Illegal Soil Data specified for SOILCHAR", soil_id),
                                     indented_value_line("Nonexisting Material Number            :", id),
                                     indented_value_line("Occurs for layer number                :", J)},
                                    IERR);
        }
        int ipy = index[0], itz = index[1], iqz = index[2], number = 0;
        if (tip) {
            ipy = 0;
            itz = -itz;
            number = BASE + 10 * (J + 1);
        } else {
            iqz = 0;
            number = BASE + 10 * J;
        }
        if (soil_id < 0 && (ipy > 0 || itz != 0)) api_diameter_warning(-soil_id, soil[3], D, LPU);
        int k = 0, e4 = 0;
        PILS04(P, k, number, LAMBDA, ST.h[static_cast<std::size_t>(J)], soil + 3, D, T, ipy, itz, iqz, LPU,
               e4);
        if (e4 != 0) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PILS03 *"});
            --IERR;
            return;
        }
        P.MELMAT(e) = k;
        for (int el : {e, before}) {
            PileModel::at(P.MEL2PI, 2, el, 1) = PILE_ID;
            PileModel::at(P.MEL2PI, 2, el, 2) = tip ? -J : J;
        }
    }
}

} // namespace zerin
