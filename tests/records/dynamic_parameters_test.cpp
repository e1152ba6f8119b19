// Dynamic parameters: integration parameters and mass, damping ratios, faults, on small record stores.
// Expected values are worked by hand from the records.
#include "records/dynamic_parameters.hpp"

#include <cmath>
#include <string>

#include "control_store.hpp"

namespace zerin {
namespace {

// -- dynamic parameters --

struct Dynamics {
    NamedValues nv;
    double alfa = -9, beta = -9, gamma = -9, a1 = -9, a2 = -9, lump = -9;
    int mass = -9, idynsw, ierr = 0;
    const I mexhst{5, 7};
    Dynamics(const Store& s, int dynsw = 1, int itmax = 1, const double* timhst = nullptr, int mxthst = 0)
        : idynsw(dynsw) {
        PRODYN(s.view(), alfa, beta, gamma, a1, a2, mass, lump, idynsw, itmax, nv.s.data(), mexhst.data(), 2,
               timhst, mxthst, Listing::LPU, ierr);
    }
};

TEST(DynamicParameters, IntegrationParametersAndMass) {
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        double alfa, beta, gamma;
        int mass;
        double lump;
    } cases[] = {
        {{}, -0.1, 0.3025, 0.6, 1, 0.009999999776482582},
        {{{"CDYNPAR", {}}}, -0.1, 0.3025, 0.6, 1, 0.009999999776482582},
        // beta = (1 + 0.05)^2 / 4, gamma = (1 + 0.1) / 2
        {{{"CDYNPAR", {-0.05}}}, -0.05, 0.275625, 0.55, 1, 0.009999999776482582},
        {{{"CDYNPAR", {-0.05, 0.3}}}, -0.05, 0.3, 0.55, 1, 0.009999999776482582},
        {{{"CONSIMAS", {}}, {"LUMPMASS", {0.5}}}, -0.1, 0.3025, 0.6, 2, 0.5},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, 0);
        EXPECT_DOUBLE_EQ(d.alfa, c.alfa);
        EXPECT_DOUBLE_EQ(d.beta, c.beta);
        EXPECT_DOUBLE_EQ(d.gamma, c.gamma);
        EXPECT_EQ(d.mass, c.mass);
        EXPECT_EQ(d.lump, c.lump);
        EXPECT_EQ(d.idynsw, 1);
    }
}

TEST(DynamicParameters, DampingRatiosGiveRayleighCoefficients) {
    Listing out;
    Store s;
    s.add("RAYLDAMP", {0.5, 0.25}).add("DAMPRATI", {0.02, 0.02, 0.2, 1.0});
    Dynamics d(s);
    EXPECT_EQ(d.ierr, 0);
    // w1 = 1.256637, w2 = 6.283185; equal ratios: a = 2 z w1 w2 / (w1 + w2), b = 2 z / (w1 + w2)
    const double w1 = 6.283185 * 0.2, w2 = 6.283185;
    EXPECT_NEAR(d.a1, 2 * 0.02 * w1 * w2 / (w1 + w2), 1e-12); // the ratios win over RAYLDAMP
    EXPECT_NEAR(d.a2, 2 * 0.02 / (w1 + w2), 1e-12);
    EXPECT_NEAR(d.a1, 0.0418879, 1e-7);
    EXPECT_NEAR(d.a2, 0.00530517, 1e-8);
    EXPECT_EQ(d.nv.geti("IDAMPSW"), 1);
    EXPECT_EQ(d.nv.geti("IDMPHS1"), 0);
    EXPECT_EQ(d.nv.geti("IDMPHS2"), 0);
    EXPECT_FLOAT_EQ(d.nv.getr("DMPRA1"), 0.02f);
    EXPECT_FLOAT_EQ(d.nv.getr("DMPFQ2"), 1.0f);

    Store r;
    r.add("RAYLDAMP", {0.5, 0.25});
    Dynamics only(r);
    EXPECT_EQ(only.a1, 0.5);
    EXPECT_EQ(only.a2, 0.25);

    struct Case {
        R record;
        int h1, h2;
    } histories[] = {{{0.02, 0.02, 0.2, 1.0, 7}, 2, 2}, // the second follows the first
                     {{0.02, 0.02, 0.2, 1.0, 7, 0}, 2, 2},
                     {{0.02, 0.02, 0.2, 1.0, 0, 5}, 0, 1}};
    for (const Case& c : histories) {
        Store h;
        h.add("DAMPRATI", c.record);
        Dynamics dh(h);
        EXPECT_EQ(dh.ierr, 0);
        EXPECT_EQ(dh.nv.geti("IDMPHS1"), c.h1);
        EXPECT_EQ(dh.nv.geti("IDMPHS2"), c.h2);
    }
}

TEST(DynamicParameters, Faults) {
    const std::string err = "\n    *** ERROR IN PRODYN ***\n";
    const std::string read = err + "\n\n   Error during read of *DAMPRATI*  input: \n";
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::string text;
    } cases[] = {
        {{{"DAMPRATI", {0.02, 0.02, 1.0, 1.0}}}, read + "   Illegal Parameter(s) Specified\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2, 1.0, -3}}}, read + "   Illegal Time Histroy ID      :         -3\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2, 1.0, 6}}},
         read + "   Nonexisiting  Time History ID      :          6\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2}}},
         err + " Error during read of \"DAMPRATI\" input.\n   Too few parameters specified !\n"},
        {{{"RAYLDAMP", {0.5}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Too few parameters specified !\n"},
        {{{"PCOR_ON", {}}, {"PCOR_OFF", {}}},
         err + " Error during read of \"PCOR_OFF\" input.\n *CDYNAMIC* input not specified !!!    \n"},
        // HHT alpha outside [-1/3, 0] makes the scheme unstable; negative damping ratios feed energy in
        {{{"CDYNPAR", {0.2}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 :  "
               "2.000000E-01\n"},
        {{{"CDYNPAR", {-1.5}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 : "
               "-1.500000E+00\n"},
        {{{"CDYNPAR", {-0.34}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 : "
               "-3.400000E-01\n"},
        {{{"DAMPRATI", {-0.05, 0.05, 0.5, 2.0}}},
         read + "   Negative damping ratio          : -5.000000E-02\n"},
        {{{"DAMPRATI", {0.05, -0.01, 0.5, 2.0}}},
         read + "   Negative damping ratio          : -1.000000E-02\n"},
        // gamma below 1/2 or beta below (1/2 + gamma)^2/4 (here (1/2 + 0.6)^2/4 = 0.3025), and negative
        // Rayleigh coefficients, make a free vibration grow
        {{{"CDYNPAR", {0.0, 0.25, 0.3}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Gamma must be at least 1/2 :  3.000000E-01\n"},
        {{{"CDYNPAR", {0.0, 0.3, 0.6}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Beta must be at least (1/2 + gamma)**2/4 =  "
               "3.025000E-01 :  3.000000E-01\n"},
        {{{"CDYNPAR", {-0.1, 0.25}}}, // gamma derived from alpha: 0.6
         err + " Error during read of \"CDYNPAR\" input.\n   Beta must be at least (1/2 + gamma)**2/4 =  "
               "3.025000E-01 :  2.500000E-01\n"},
        {{{"RAYLDAMP", {-0.5, 0.0}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Negative damping coefficient    : "
               "-5.000000E-01\n"},
        {{{"RAYLDAMP", {0.0, -1.0e-4}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Negative damping coefficient    : "
               "-1.000000E-04\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, -1);
        EXPECT_EQ(out.text(), c.text);
    }
    Listing out;
    Store p;
    p.add("PCOR_ON", {});
    Dynamics on(p);
    EXPECT_EQ(on.ierr, 0);
    EXPECT_EQ(on.idynsw, 2);
    Dynamics stat(p, 0); // a static analysis has no predictor
    EXPECT_EQ(stat.ierr, -1);
    // the bounds themselves, and no damping, are accepted: beta and gamma derived from alpha lie on
    // the beta bound; the trapezoidal rule (0.25, 0.5) lies on both
    const std::vector<R> stable = {{0.0, 0.25, 0.5}, {-0.1, 0.3025, 0.6}, {-0.05, 0.3}, {0.0, 0.4, 0.7}};
    for (const R& v : stable) {
        Store a;
        a.add("CDYNPAR", v).add("RAYLDAMP", {0.0, 0.0});
        Dynamics d(a);
        EXPECT_EQ(d.ierr, 0) << v[0] << " " << v[1];
    }
    for (const double alfa : {-1.0 / 3.0, -0.3333333, 0.0}) {
        Store a;
        a.add("CDYNPAR", {alfa});
        a.add("DAMPRATI", {0.0, 0.0, 0.5, 2.0});
        Dynamics d(a);
        EXPECT_EQ(d.ierr, 0) << alfa;
        EXPECT_EQ(d.alfa, alfa);
    }
}

TEST(DynamicParameters, GrowthRefusalsAreOnTheScreenToo) {
    for (const auto& [kw, v] :
         std::vector<std::pair<const char*, R>>{{"CDYNPAR", {0.0, 0.25, 0.3}},
                                                {"CDYNPAR", {0.2}},
                                                {"RAYLDAMP", {-0.5, 0.0}},
                                                {"DAMPRATI", {-0.05, 0.05, 0.5, 2.0}}}) {
        ListingAndScreen units;
        Store s;
        s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, -1) << kw;
        EXPECT_NE(units.listing().find("*** ERROR IN PRODYN ***"), std::string::npos) << kw;
        EXPECT_EQ(units.screen(), units.listing()) << kw;
    }
    // a fault of another kind stays on the listing
    ListingAndScreen units;
    Store s;
    s.add("RAYLDAMP", {0.5});
    Dynamics d(s);
    EXPECT_EQ(d.ierr, -1);
    EXPECT_EQ(units.screen(), "");
}

// Ratios xi1 at f1 and xi2 at f2 give a = 2 w1 w2 (xi1 w2 - xi2 w1) / (w2^2 - w1^2) and
// b = 2 (xi2 w2 - xi1 w1) / (w2^2 - w1^2); the modal ratio a / (2 w) + b w / 2 is zero at w^2 = -a / b.
TEST(DynamicParameters, DampingRatiosThatGiveNegativeDampingAreRefused) {
    constexpr double pi = 3.1415925; // 6.283185 / 2, the constant of the coefficients
    struct Case {
        R record;
        double a, b, f0;
        const char* side;
    } cases[] = {
        // 0.05 at 1 Hz, 0.02 at 2 Hz: a = 0.64 pi / 3, b = -1 / (300 pi), w0 = 8 pi: 4 Hz
        {{0.05, 0.02, 1.0, 2.0}, 0.64 * pi / 3.0, -1.0 / (300.0 * pi), 4.0, "above"},
        // 0.10 at 1 Hz, 0.01 at 2 Hz: a = 1.52 pi / 3, b = -2 / (75 pi), w0^2 = 19 pi^2
        {{0.10, 0.01, 1.0, 2.0}, 1.52 * pi / 3.0, -2.0 / (75.0 * pi), std::sqrt(19.0) / 2.0, "above"},
        // 0.01 at 1 Hz, 0.10 at 2 Hz: a = -0.64 pi / 3, b = 0.76 / (12 pi), w0^2 = 64 pi^2 / 19
        {{0.01, 0.10, 1.0, 2.0}, -0.64 * pi / 3.0, 0.76 / (12.0 * pi), 4.0 / std::sqrt(19.0), "below"},
        // no damping at 1 Hz: the mass term is negative, zero at f1
        {{0.0, 0.05, 1.0, 2.0}, -0.4 * pi / 3.0, 0.1 / (3.0 * pi), 1.0, "below"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("DAMPRATI", c.record);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, -1);
        const std::string t = out.text();
        auto num = [&](const std::string& after) {
            return std::stod(t.substr(t.find(after) + after.size()));
        };
        EXPECT_NEAR(num("alpha1 (mass) ="), c.a, 1e-6 * std::fabs(c.a)) << t;
        EXPECT_NEAR(num("alpha2 (stiffness) ="), c.b, 1e-6 * std::fabs(c.b)) << t;
        EXPECT_NEAR(num(std::string("negative ") + c.side), c.f0, 1e-4 * c.f0) << t;
        EXPECT_EQ(d.nv.geti("IDAMPSW"), 0); // nothing of the record is kept
    }
    // equal products on either side are the bounds, and accepted: b = 0 (0.04 at 1 Hz, 0.02 at 2 Hz)
    // or a = 0 (0.02 at 1 Hz, 0.04 at 2 Hz)
    for (const R& v : std::vector<R>{{0.04, 0.02, 1.0, 2.0}, {0.02, 0.04, 1.0, 2.0}}) {
        Listing out;
        Store s;
        s.add("DAMPRATI", v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, 0) << out.text();
        EXPECT_NEAR(d.a1, v[0] == 0.04 ? 0.16 * pi : 0.0, 1e-12);
        EXPECT_NEAR(d.a2, v[0] == 0.04 ? 0.0 : 0.02 / pi, 1e-12);
    }
}

TEST(DynamicParameters, DampingRatioHistoriesMustKeepTheDampingPositive) {
    // two point tables (rows of 8 doubles): external 5 and 7
    struct Case {
        std::vector<double> h5, h7;
        R record;
        const char* text; // "" = accepted
    } cases[] = {
        // a negative factor anywhere in the table
        {{1, 2, 0.0, 1.0, 10.0, -1.0},
         {1, 2, 0.0, 1.0, 10.0, 1.0},
         {0.03, 0.03, 1.0, 8.0, 5, 5},
         "Damping ratio history         5 has a negative factor : -1.000000E+00 at time  1.000000E+01"},
        // positive factors, but at t = 10 the ratios are 0.05 and 0.005 at 1 and 2 Hz: b < 0
        {{1, 2, 0.0, 1.0, 10.0, 1.0},
         {1, 2, 0.0, 1.0, 10.0, 0.1},
         {0.05, 0.05, 1.0, 2.0, 5, 7},
         "Damping ratios at time  1.000000E+01 of their histories give a negative Rayleigh coefficient:"},
        // the same factors with equal products throughout: accepted
        {{1, 2, 0.0, 1.0, 10.0, 2.0}, {1, 2, 0.0, 1.0, 10.0, 2.0}, {0.04, 0.02, 1.0, 2.0, 5, 7}, ""},
        // history 2 of 0 follows history 1: 0.05 and 0.05 scaled alike stay positive
        {{1, 2, 0.0, 1.0, 10.0, 0.1}, {1, 2, 0.0, 0.0, 10.0, 0.0}, {0.05, 0.05, 1.0, 2.0, 5, 0}, ""},
    };
    for (const Case& c : cases) {
        std::vector<double> timhst(16, 0.0);
        std::copy(c.h5.begin(), c.h5.end(), timhst.begin());
        std::copy(c.h7.begin(), c.h7.end(), timhst.begin() + 8);
        Listing out;
        Store s;
        s.add("DAMPRATI", c.record);
        Dynamics d(s, 1, 1, timhst.data(), 8);
        if (std::string(c.text).empty()) {
            EXPECT_EQ(d.ierr, 0) << out.text();
        } else {
            EXPECT_EQ(d.ierr, -1);
            EXPECT_NE(out.text().find(c.text), std::string::npos) << out.text();
        }
    }
}

TEST(DynamicParameters, PredictorCorrectorNeedsIterations) {
    Listing out;
    Store p;
    p.add("PCOR_ON", {});
    Dynamics none(p, 1, 0); // no corrector pass would ever solve the equation of motion
    EXPECT_EQ(none.ierr, -1);
    EXPECT_EQ(none.idynsw, 1);
    EXPECT_EQ(out.text(), "\n    *** ERROR IN PRODYN ***\n Error during read of \"PCOR_ON\" input.\n"
                          "   The predictor-corrector form needs CITER with 1 or more iterations\n");
    Dynamics one(p, 1, 1);
    EXPECT_EQ(one.ierr, 0);
    EXPECT_EQ(one.idynsw, 2);
}

} // namespace
} // namespace zerin
