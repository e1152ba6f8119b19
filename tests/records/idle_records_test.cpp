// Records that act in no run of the kind given, on small record stores: the warning names the record
// and the runs it acts in; a record whose partner is there, or a restart, is passed over.
#include "records/idle_records.hpp"

#include "control_store.hpp"

namespace zerin {
namespace {

TEST(IdleRecords, NamedWithTheRunsTheyActIn) {
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::vector<std::string> named; // the records warned, in the table's order
    } cases[] = {
        // a static run (classic load levels) with dynamic records and a result channel
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0}}, {"RAYLDAMP", {0.1, 0.01}}, {"DYNRES_N", {1, 2, 3}}},
         {"RAYLDAMP", "DYNRES_N"}},
        // the same records in a dynamic run act
        {{{"CDYNAMIC", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0, 0.01}}, {"RAYLDAMP", {0.1, 0.01}}, {"DYNRES_N", {1, 2, 3}}},
         {}},
        {{{"DYNAMIC", {1.0, 0.01}}, {"INI_VELO", {1, 0.0, 1.0, 0, 0, 0, 0, 0}}}, {}},
        // a time run of STATIC records only is static
        {{{"STATIC", {2.0, 1.0}}, {"CDYNPAR", {-0.1}}, {"SPRIDAMP", {1, 628.3}}}, {"CDYNPAR", "SPRIDAMP"}},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0}}, {"SYSDAMP", {2}}, {"EIGFORCE", {2.5}}},
         {"SYSDAMP", "EIGFORCE"}},
        {{{"DYNAMIC", {1.0, 0.01}}, {"SYSDAMP", {2}}, {"EIGFORCE", {2.5}}, {"EIGENVAL", {1, 0.5}}}, {}},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0}}, {"EIGFORCE", {2.5}}, {"CBIFURC", {1}}}, {}},
        // records that act through another record
        {{{"DYNAMIC", {1.0, 0.01}}, {"DAMPDATA", {1, 1, 1, 1, 1, 1, 1, 1}}, {"JNTCLASS", {5}}},
         {"DAMPDATA", "JNTCLASS"}},
        {{{"DYNAMIC", {1.0, 0.01}}, {"DAMPDATA", {1, 1, 1, 1, 1, 1, 1, 1}}, {"ELEMDAMP", {1, 1}}}, {}},
        // member sea data without a sea record: idle; any sea record, buoyancy in still water too, uses it
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0}}, {"HYDROPAR", {1.0, 2.0}}, {"M_GROWTH", {0.0, 0.05, -50.0, 0.0}},
          {"WAVE_INT", {2}}, {"CURRBLOC", {1, 0.9}}},
         {"HYDROPAR", "M_GROWTH", "WAVE_INT", "CURRBLOC"}},
        {{{"DYNAMIC", {1.0, 0.01}}, {"HYDROPAR", {1.0, 2.0}}}, {"HYDROPAR"}},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 1, 0.0}}, {"HYDROPAR", {1.0, 2.0}}, {"CURRENT", {1, 1.0, 0.0, 0.0, 10.0}}},
         {}},
        {{{"DYNAMIC", {1.0, 0.01}}, {"M_GROWTH", {0.0, 0.05, -50.0, 0.0}}, {"BUOYANCY", {1}}}, {}},
        // a restart takes its run kind from the stored run
        {{{"CRESTART", {1, 1}}, {"RAYLDAMP", {0.1, 0.01}}}, {}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        const std::vector<std::string> lines = idle_record_lines(s.view());
        std::vector<std::string> named;
        for (const std::string& l : lines)
            if (l.rfind(" *** WARNING: ", 0) == 0) named.push_back(l.substr(14, l.find(' ', 14) - 14));
        EXPECT_EQ(named, c.named) << (c.records.empty() ? "" : c.records[0].first);
        for (const std::string& l : lines)
            if (l.find("WARNING: RAYLDAMP") != std::string::npos) {
                EXPECT_EQ(l, " *** WARNING: RAYLDAMP acts in dynamic runs only (DYNAMIC or CDYNAMIC records):");
            }
    }
    // a static run's warning says which kind of run it is
    Store s;
    s.add("JNTCLASS", R{5});
    s.add("CDYNPAR", R{-0.1});
    EXPECT_EQ(idle_record_lines(s.view()),
              (std::vector<std::string>{"",
                                        " *** WARNING: CDYNPAR acts in dynamic runs only (DYNAMIC or CDYNAMIC records):",
                                        "     this is a static run, which does not use it",
                                        " *** WARNING: JNTCLASS acts in models with joints (CHJOINT records):",
                                        "     this model has none, and does not use it"}));
}

// A joint gap acts through the joint at its node: a gap at a node without one is warned with its node;
// with fatigue joints, which read the gaps at nodes of their own, nothing is warned.
TEST(IdleRecords, JointGapAtANodeWithoutJoint) {
    const std::pair<const char*, R> gap{"JOINTGAP", {0.05, 2, 3}};
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::vector<std::string> warned; // nodes warned
    } cases[] = {
        {{gap}, {"2"}},
        {{{"CHJOINT", {2, 1, 2}}, gap}, {}},
        {{{"CHJOINT", {7, 1, 2}}, gap, {"JOINTGAP", {0.05, 7, 5}}}, {"2"}},
        {{{"FATIGUE", {1, 1, 2}}, gap}, {}},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("DYNAMIC", R{1.0, 0.01});
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        std::vector<std::string> warned;
        const std::string head = " *** WARNING: JOINTGAP at node ";
        for (const std::string& l : idle_record_lines(s.view()))
            if (l.rfind(head, 0) == 0) warned.push_back(l.substr(head.size(), l.find(' ', head.size()) - head.size()));
        EXPECT_EQ(warned, c.warned) << c.records.size();
    }
    Store s;
    s.add("JOINTGAP", R{0.05, 2, 3});
    EXPECT_EQ(idle_record_lines(s.view()),
              (std::vector<std::string>{"",
                                        " *** WARNING: JOINTGAP at node 2 acts in models with a joint at its node "
                                        "(CHJOINT records):",
                                        "     this model has none there, and does not use it"}));
}

// A time history that no record names is warned with its number; every record form that names one
// (and only that form) keeps it quiet.
TEST(IdleRecords, TimeHistoryNamedByNoRecord) {
    const std::pair<const char*, R> h5{"TIMEHIST", {5, 1, 0.0, 0.0, 10.0, 1.0}};
    const std::pair<const char*, R> dyn{"DYNAMIC", {1.0, 0.01}};
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::vector<std::string> warned; // history numbers warned, in record order
    } cases[] = {
        // named by no record; a dump request (type 999) is no history
        {{dyn, h5, {"TIMEHIST", {6, 999}}}, {"5"}},
        // a combination's factor, a wind direction's, the buoyancy's, a member's filling
        {{dyn, h5, {"LOADHIST", {1, 5}}}, {}},
        {{dyn, h5, {"LOADHIST", {5, 1}}}, {"5"}}, // combination 5 names history 1
        {{dyn, h5, {"WINDHIST", {1, 5}}}, {}},
        {{dyn, h5, {"BUOYHIST", {5, 1, 7}}}, {}},
        {{dyn, h5, {"INTFLUID", {1025.0, 1, 5, 1, 7}}}, {}},
        // the damping ratios' two histories
        {{dyn, h5, {"TIMEHIST", {6, 1, 0.0, 0.0, 10.0, 1.0}}, {"DAMPRATI", {0.02, 0.02, 0.5, 5.0, 6, 5}}}, {}},
        {{dyn, h5, {"DAMPRATI", {0.02, 0.02, 0.5, 5.0}}}, {"5"}},
        {{dyn, h5, {"SPRIFORC", {3, 5000.0, 5}}}, {}},
        {{dyn, h5, {"TIMDEPMA", {5, 2, 3}}}, {}},
        // a damper's dependency names a history in its type 1 only (type 2: material 5)
        {{dyn, h5, {"DAMPDEP", {1, 5, 2, 1}}}, {}},
        {{dyn, h5, {"DAMPDEP", {2, 5, 2, 1}}}, {"5"}},
        // a weight package's option 50 (option 40 gives a count in value 2)
        {{dyn, h5, {"WEIGHT", {50, 5, 1, 3}}}, {}},
        {{dyn, h5, {"WEIGHT", {40, 5, 1, 3}}}, {"5"}},
        // a magnet's dependency of type 21; its definition record (value 2 = 1) names none
        {{dyn, h5, {"MAGNET", {1, 2, 21, 1.0e6, 5}}}, {}},
        {{dyn, h5, {"MAGNET", {1, 1, 21, 1.0e6, 5}}}, {"5"}},
        // a gap or slack link's length; an elastic material's value 7 is no history
        {{dyn, h5, {"MATERIAL", {3, 12, 1, 1.0e6, 0.01, 0, 5}}}, {}},
        {{dyn, h5, {"MATERIAL", {3, 13, 1, 1.0e6, 0.01, 0, 5}}}, {}},
        {{dyn, h5, {"MATERIAL", {3, 10, 2.1e11, 0.3, 0, 7850.0, 5}}}, {"5"}},
        // a static run of STATIC records: the same rule
        {{{"STATIC", {2.0, 1.0}}, h5, {"TIMEHIST", {7, 1, 0.0, 0.0, 10.0, 1.0}}, {"LOADHIST", {1, 7}}}, {"5"}},
        // a restart takes its histories from the stored run
        {{{"CRESTART", {1, 1}}, h5}, {}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        std::vector<std::string> warned;
        const std::string head = " *** WARNING: TIMEHIST ";
        for (const std::string& l : idle_record_lines(s.view()))
            if (l.rfind(head, 0) == 0) warned.push_back(l.substr(head.size(), l.find(' ', head.size()) - head.size()));
        EXPECT_EQ(warned, c.warned) << c.records[c.records.size() - 1].first;
    }
    Store s;
    s.add("DYNAMIC", R{1.0, 0.01});
    s.add("TIMEHIST", R{12, 1, 0.0, 0.0, 10.0, 1.0});
    EXPECT_EQ(idle_record_lines(s.view()),
              (std::vector<std::string>{
                  "", " *** WARNING: TIMEHIST 12 is named by no record that follows a time history",
                  "     (LOADHIST, WINDHIST, BUOYHIST, INTFLUID, DAMPRATI, SPRIFORC, DAMPDEP, TIMDEPMA,",
                  "     WEIGHT, MAGNET or a link MATERIAL): nothing follows it, and the run does not use it"}));
}

} // namespace
} // namespace zerin
