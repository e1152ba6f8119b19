// The tubular-joint records: CHJOINT with its option records (JSURFSIZ, JNTPLAS, JNT_FORM, JNTOPTIO)
// into the joint tables, and SHELL with its OVERLAP groups into the shell-joint tables.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Words of the per-joint tables: extra data, user rows, plasticity table.
inline constexpr int kJointExtraWords = 100; // XDATAJNT
inline constexpr int kJointUserRows = 10;    // USJOIN: rows of ten words
inline constexpr int kShellGroupWords = 100; // MSHEBR
inline constexpr int kShellGroups = 10;      // groups per shell joint
inline constexpr int kShellGroupBraces = 9;  // braces per group

/// The model the joint records refer to and the joint tables they fill.
struct JointRecordModel {
    int NNP = 0, NEL = 0, NGE = 0, NMA = 0; // NEL: the elements of the connectivity
    int NJOINT = 0;
    int MXHAPR = 24;  // words of a joint's plasticity table (HAPJNT)
    int ISURF1 = 0;   // 0 two-surface model, 1 one-surface model
    int MXJNTOPT = 0; // option words per joint
    const std::int32_t *MNPEX = nullptr, *MELEX = nullptr, *MEXGEO = nullptr, *MEXMAT = nullptr;
    const std::int32_t *MNPC = nullptr, *MPMNPC = nullptr;
    std::int32_t *MJNTDA = nullptr, *MJNTOPT = nullptr, *MJNTFORM = nullptr;
    double *XDATAJNT = nullptr, *USJOIN = nullptr, *SRSJNT = nullptr, *HAPJNT = nullptr;
};

/// How often NODE occurs in the node list of element IEL (1-based); -1 when the element has no nodes.
int NODELM(int NODE, int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC);
/// Number of entries of the whole connectivity (positions 1 to MPMNPC(NEL + 1) - 1) equal to NODE.
int NELNOD(int NODE, int NEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC);
/// Reads the CHJOINT records and their option records into the joint tables; the first fault writes
/// its lines, sets IERR to -1 and ends the routine.
void PROJNT(const RecordStore& S, JointRecordModel& J, int LPU, int& IERR);

/// The model the SHELL and OVERLAP records refer to and the tables they fill.
struct ShellRecordModel {
    int NNP = 0, NEL = 0, NSHELL = 0, NOVERLAP = 0;
    const std::int32_t *MNPEX = nullptr, *MELEX = nullptr;
    std::int32_t *MCHELM = nullptr, *MSHEBR = nullptr;
    double* SHEDAT = nullptr;
    std::int32_t* NGROUP = nullptr; // overlap groups per shell joint (NSHELL words)
};

/// Adds the group of N braces BRACES (internal elements) to shell joint I: raises its group count g and
/// stores the count in MSHEBR column g and brace m in column g + 10·m. More than 10 groups, or more
/// than 9 braces in one, is an error (false, the caller reports it).
bool OVLGRP(int I, int NSHELL, const std::int32_t* BRACES, int N, std::int32_t* NGROUP, std::int32_t* MSHEBR);
/// Reads the SHELL and OVERLAP records into the shell-joint tables; the first fault writes its lines,
/// sets IERR to -1 and ends the routine.
void PROSHE(const RecordStore& S, ShellRecordModel& H, int LPU, int& IERR);

/// This family's part of the model phase's routine table (the joint and shell record readers, the
/// connection tables and the expansion through the services).
std::vector<InpproService> joint_record_routines();

} // namespace zerin
