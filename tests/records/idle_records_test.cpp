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

} // namespace
} // namespace zerin
