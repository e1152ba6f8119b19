// A data file written for a test and the answers to the program's prompts, connected on a unit while
// the object lives; both files are deleted at the end.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/units.hpp"

namespace zerin::test {

struct AnswerUnit {
    int lun;
    std::string file, answers;
    // FILE holds DATA (written in binary mode, byte for byte); the answers ANSWER are read on LUN
    AnswerUnit(int LUN, std::string FILE, const std::string& DATA, std::string ANSWERS,
               const std::string& ANSWER)
        : lun(LUN), file(std::move(FILE)), answers(std::move(ANSWERS)) {
        std::ofstream(file, std::ios::binary) << DATA;
        std::ofstream(answers) << ANSWER;
        EXPECT_EQ(unit_open(lun, UnitOpen{answers, UnitStatus::Old}), 0);
    }
    ~AnswerUnit() {
        unit_close(lun);
        std::remove(file.c_str());
        std::remove(answers.c_str());
    }
    AnswerUnit(const AnswerUnit&) = delete;
    AnswerUnit& operator=(const AnswerUnit&) = delete;
};

} // namespace zerin::test
