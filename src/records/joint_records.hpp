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
    int MXHAPR = 24;                                       // words of a joint's plasticity table (HAPJNT)
    int ISURF1 = 0;                                        // 0 two-surface model, 1 one-surface model
    int MXJNTOPT = 0;                                      // option words per joint
    Ref1<const std::int32_t> MNPEX, MELEX, MEXGEO, MEXMAT; // external numbers of nodes, elements, ...
    Ref1<const std::int32_t> MNPC, MPMNPC;                 // connectivity and its pointer map
    Ref1<std::int32_t> MJNTDA;                             // 5 columns of NJOINT words
    Ref1<std::int32_t> MJNTOPT;                            // MXJNTOPT words per joint
    Ref1<std::int32_t> MJNTFORM;                           // formulation per joint
    Ref1<double> XDATAJNT;                                 // kJointExtraWords per joint
    Ref1<double> USJOIN;                                   // 100 words per joint
    Ref1<double> SRSJNT;                                   // one packed pair per joint
    Ref1<double> HAPJNT;                                   // MXHAPR words per joint
};

/// How often NODE occurs in the node list of element IEL (1-based); -1 when the element has no nodes.
int NODELM(int NODE, int IEL, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC);
/// Number of entries of the whole connectivity (positions 1 to MPMNPC(NEL + 1) - 1) equal to NODE.
int NELNOD(int NODE, int NEL, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC);
/// Reads the CHJOINT records and their option records into the joint tables; the first fault writes
/// its lines, sets IERR to -1 and ends the routine.
void PROJNT(const RecordStore& S, JointRecordModel& J, int LPU, int& IERR);

/// The model the SHELL and OVERLAP records refer to and the tables they fill.
struct ShellRecordModel {
    int NNP = 0, NEL = 0, NSHELL = 0, NOVERLAP = 0;
    Ref1<const std::int32_t> MNPEX, MELEX; // external node and element numbers
    Ref1<std::int32_t> MCHELM;             // 3 columns of NSHELL words
    Ref1<std::int32_t> MSHEBR;             // kShellGroupWords columns of NSHELL words
    Ref1<double> SHEDAT;                   // 4 columns of NSHELL words (the first 2 read here)
    Ref1<std::int32_t> NGROUP;             // overlap groups per shell joint (NSHELL words)
};

/// Adds the group of N braces BRACES (internal elements) to shell joint I: raises its group count g and
/// stores the count in MSHEBR column g and brace m in column g + 10·m. More than 10 groups, or more
/// than 9 braces in one, is an error (false, the caller reports it).
bool OVLGRP(int I, int NSHELL, const std::int32_t* BRACES, int N, Ref1<std::int32_t> NGROUP,
            Ref1<std::int32_t> MSHEBR);
/// Reads the SHELL and OVERLAP records into the shell-joint tables; the first fault writes its lines,
/// sets IERR to -1 and ends the routine.
void PROSHE(const RecordStore& S, ShellRecordModel& H, int LPU, int& IERR);

/// This family's part of the model phase's routine table (the joint and shell record readers, the
/// connection tables and the expansion through the services).
std::vector<InpproService> joint_record_routines();

} // namespace zerin
