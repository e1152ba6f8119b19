// The control commands file of a type-4 turbine controller: the record header of a turbine
// controller, the block reader (find a block, read a record over continuation lines, find a keyed
// value) and the two block readers, CONTROL_GENERAL into the turbine block of the control record
// and ULSALS into the scenario block of the built-in controller.
#pragma once

#include "common/value_ranges.hpp"

#include <string>
#include <string_view>

namespace zerin {

/// Room of one command record of the block reader (items).
inline constexpr int kCmdItems = 100;

/// One record of the control commands file: item types (1 integer, 2 real, 3 text), values, texts,
/// and the line of the file each item stands on.
struct CmdRecord {
    int type[kCmdItems] = {};
    double value[kCmdItems] = {};
    std::string text[kCmdItems];
    int line[kCmdItems] = {};
    CmdRecord();
};

/// What a value of a command record stands for: a real of a kind (its range as in the model's
/// records) or, WHOLE, a count or a number of the model (a whole number).
struct CmdValue {
    ValueKind kind = ValueKind::Magnitude;
    bool whole = false;
};

/// "   In file FILE, line L": the line of item K of the record (N items), or of its last item when
/// the record ends before item K.
std::string cmd_place(const CmdRecord& R, int N, int K, std::string_view FILE);

/// Empty with V := value K of the record (N items) when it is there, a number and in the range of
/// KIND; else V := 0 and the lines naming FILE, the line and the value (missing, a word, a fraction
/// where a whole number belongs, or outside the kind's range).
std::string cmd_value_fault(const CmdRecord& R, int N, int K, CmdValue KIND, std::string_view FILE,
                            double& V);

/// Writes the header of a turbine-controller record (types 3 and 4): type, block starts 7, 101,
/// 229, 329, length + 1, and the length in word 34. Another type: IERR := -1, message on the trace.
void CTR_0010(double* REC, // inout control record, NREC words
              int NREC,    // in    record length, words (at least 34)
              int ITYPE,   // in    control type
              int LPU,     // in    trace unit
              int& IERR);  // out   0 or -1
/// Reads the block CONTROL_GENERAL of a control commands file into the turbine and file-name blocks
/// of a record whose header is written. The file is opened and closed on unit LUNIT.
void Cmd_Read60(double* REC,           // inout control record (header words 2 to 6 and 34 set)
                std::string_view FILE, // in    name of the control commands file (up to 256 characters)
                int LUNIT,             // in    unit for the file
                int LPU,               // in    output unit
                int& IERR);            // inout error counter
/// Reads the block ULSALS of a control commands file into the scenario block S(1..50) of the
/// built-in controller (S(1) its capacity); the CONTROL_GENERAL block gives the generator data.
void Cmd_Read62(double* S,             // inout scenario block, S(1) words
                std::string_view FILE, // in    name of the control commands file
                int LUNIT,             // in    unit for the file
                int LPU,               // in    output unit
                int& IERR);            // out   0 or -1
/// Positions the reader after the line "BEGIN" + the first NCHAR characters of NAME; NCHAR := 0
/// when the block is not found. MODE "Back" searches the lines before.
void CMD_FNDBLK(std::string_view NAME, int& NCHAR, std::string_view MODE, int LPU, int& IERR);
/// Reads the next record of a block (a line beginning with a text and its continuation lines):
/// NITEMS items, or -1 at the block's end line. NITEMS below -1 in: capacity -NITEMS (else 100).
void CMD_RDMIX(int& NITEMS,           // inout capacity code in; item count out
               CmdRecord& R,          // out   items
               std::string_view NAME, // in    block name (its first three characters end the block)
               int LPU,               // in    output unit
               int& IERR);            // inout error counter
/// Finds the first text item equal to KEY on NCHAR characters and returns the item after it:
/// ITYPE (0 when not found or last), VALUE (-9.99e30 then), TEXT (blank then).
void CMD_GETKEY(std::string_view KEY, int NCHAR, int NITEMS, const CmdRecord& R, int& ITYPE, double& VALUE,
                std::string& TEXT);

} // namespace zerin
