// The system stiffness of a pass: which elements take part, and the refusal of an element type
// that has no stiffness routine outside the X-element path.
#include "analysis/stiffness_assembly.hpp"

#include "analysis_rig.hpp"

#include <string>
#include <vector>

namespace zerin {
namespace {

// Two nodes of six equations each; one element per case between them.
struct OneElement : test::AnalysisRig {
    OneElement(int type, int melpas, int melact, int melmod) {
        SIZCTL.NNP = 2;
        SIZCTL.NEL = 1;
        SIZCTL.NEQ = 12;
        SIZCTL.NTK = 78;
        RUNSTA.ISOLVR = 1;
        put("NPDOF", 0);
        put("MXWELK", 144);
        reals("TK", std::vector<double>(78, 7.0));
        ints("MELTYP", {type});
        ints("MELEX", {11});
        ints("MELPAS", {melpas});
        ints("MELACT", {melact});
        ints("MELMOD", {melmod});
        ints("MPMNPC", {1, 3});
        ints("MNPC", {1, 2});
        std::vector<int> mpar(25, 0);
        mpar[0] = 2;
        mpar[1] = 1;
        mpar[2] = 12;
        mpar[10] = 12;
        ints("MPAR", mpar);
        ints("MADOF", {1, 7, 13});
        std::vector<int> meqn(12), msol(12);
        for (int q = 1; q <= 12; ++q) {
            meqn[static_cast<std::size_t>(q - 1)] = q;
            msol[static_cast<std::size_t>(q - 1)] = q * (q + 1) / 2;
        }
        ints("MEQN", meqn);
        ints("MSOL", msol);
    }
    int run(int ifirst = 0, int ilast = 0) {
        int ierr = 0;
        STIFMA(IW(), RW(), 0, ifirst, ilast, ierr);
        return ierr;
    }
};

TEST(StiffnessAssembly, ElementsThatTakeNoPartAddNothing) {
    struct Case {
        const char* what;
        int type, melpas, melact, melmod;
    };
    const Case cases[] = {
        {"passive", 15, 1, 0, 0},
        {"inactive", 15, 0, 3, 0},
        {"not a solution type", 301, 0, 0, 0},
        {"shell without model word", 24, 0, 0, 0},
        {"triangular shell without model word", 25, 0, 0, 0},
    };
    for (const Case& c : cases) {
        OneElement rig(c.type, c.melpas, c.melact, c.melmod);
        EXPECT_EQ(rig.run(), 0) << c.what;
        EXPECT_EQ(rig.real("TK"), std::vector<double>(78, 0.0)) << c.what; // zeroed, nothing added
        EXPECT_EQ(rig.cap.listing(), "") << c.what;
        EXPECT_FALSE(ar_info(rig.IW(), "ELK").pos > 0) << c.what; // scratch released
        EXPECT_FALSE(ar_info(rig.IW(), "TSCRA").pos > 0) << c.what;
    }
}

// Types 241 and 494 have no routine of their own: without a model word nothing would compute
// their matrix, and the assembly would add whatever the scratch held.
TEST(StiffnessAssembly, AnElementWithoutStiffnessRoutineIsRefused) {
    for (int type : {241, 494}) {
        OneElement rig(type, 0, 0, 0);
        EXPECT_EQ(rig.run(), 1) << type;
        EXPECT_EQ(rig.cap.listing(),
                  "*** ERROR IN STIFMA ***\n   No stiffness routine for element       11  of type " +
                      std::string(type == 241 ? " 241" : " 494") + " without a model word (MELMOD)\n");
    }
}

} // namespace
} // namespace zerin
