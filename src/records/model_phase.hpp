// The model phase of a new analysis (INPPRO): the structure reader, every record processor of the
// analysis records in one fixed order, the driver's own record processing and the final counts.
// Every routine the phase calls is reached by name through a table (inppro_services) so that a
// test can put recording fakes in place of the processors; by default it holds the program's
// routines (the processors not yet in the program are stand-ins of records/record_standins.hpp).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/zef_structure.hpp"

namespace zerin {

/// What passes between the steps of the model phase.
struct ModelPhase {
    std::int32_t* IW = nullptr;           // work array, integer view
    double* RW = nullptr;                 // the same work array, double view; also the record store
    const std::int32_t* IDFRST = nullptr; // first record per identifier
    const std::int32_t* IDLAST = nullptr; // last record per identifier
    const std::int32_t* IDNOCC = nullptr; // records per identifier
    int LPU = 0;                          // listing unit
    int IERR = 0;                         // the phase's own error flag
    // input counts: the items the input itself defines
    int NNPINP = 0, NELINP = 0, NGEINP = 0, NMAINP = 0, NECINP = 0;
    // nodes, elements, materials that the DYNIMPCT records add
    int NDINP = 0, NDIEL = 0, NDIMA = 0;
    std::int32_t LIST1[100] = {}, LIST2[100] = {}; // shell input and shell-joint expansion lists
    bool ELNP0 = false;                            // MKELNP builds the lists of the copies
    bool ZONMG = false;                            // ZONPRP copies MELMAT and MELGEO (else MELMOD)
    int IERRUF = 0;                                // magnitude of a failed PROUFR's flag
    // values produced by one step and stored or tested by a later one
    int NELGRP = 0, IVIZPASS = 0, NDL2NL = 0, IACTOC = 0, IFLUID = 0;
    int NCONCT = 0, NWMJCD = 0, NWTJPD = 0, LTJCR = 0; // joint connection sizes
    int INDPAT = 0, INDLOA = 0;
    double SIZIND = 0.0;
    double UNITLN = 0.0, UNITFR = 0.0;

    /// The structure record MSTRU.
    std::int32_t* mstru() const;
    /// Named integer (0 when not in the structure record).
    int geti(std::string_view NAME) const;
    /// Stores a named integer; a failure sets IERR.
    void puti(std::string_view NAME, int V);
    /// Named real.
    double getr(std::string_view NAME) const;
    /// Stores a named real; a failure sets IERR.
    void putr(std::string_view NAME, double V);
    /// Number of stored records of the 8-character KEYWORD.
    int nocc(std::string_view KEYWORD) const;
    /// Integer array by name; nullptr and IERR := -1 when it is not booked.
    std::int32_t* ia(std::string_view NAME);
    /// Real array by name; nullptr and IERR := -1 when it is not booked.
    double* ra(std::string_view NAME);
    /// The record store as the readers see it.
    RecordStore store() const { return RecordStore{RW, IDFRST, IDLAST}; }
};

/// A routine of the model phase.
using InpproRoutine = void (*)(ModelPhase& M);
/// One entry of the table: the routine's name and the routine called under it.
struct InpproService {
    std::string_view name;
    InpproRoutine fn;
};
/// The routines the model phase calls, by name.
std::vector<InpproService>& inppro_services();
/// Puts the program's routines back into the table and removes the trace.
void reset_inppro_services();
/// Calls the routine of the table named NAME (after the trace).
void inppro_call(ModelPhase& M, std::string_view NAME);
/// Called with the routine's name before every call of the model phase (nullptr: none).
void set_inppro_trace(void (*TRACE)(std::string_view NAME));

/// The model phase of a new analysis: turns every stored input record into the model's named
/// arrays and values. IERRPH := 0 on success, else 1 (after a failed PROUFR the magnitude of its
/// flag). Books and releases arrays: fetch held positions again afterwards.
void INPPRO(std::int32_t* IW,           // inout work array, integer view
            double* RW,                 // inout the same work array, double view (record store)
            const std::int32_t* IDFRST, // in    first record per identifier, 1-based, in reals
            const std::int32_t* IDLAST, // in    last record per identifier
            const std::int32_t* IDNOCC, // in    records per identifier
            int& IERRPH);               // out   0, or the failure value

} // namespace zerin
