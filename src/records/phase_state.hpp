// What passes between the steps of the model phase (INPPRO): the work space and the record store,
// the phase's own listing unit and error flag, the input counts and the values one step hands to a
// later one; and the phase's access to named arrays (checked views), named values and bookings.
#pragma once

#include <cstdint>
#include <string_view>

#include "input/record_cursor.hpp"
#include "platform/views.hpp"
#include "records/phase_services.hpp"

namespace zerin {

/// State of the model phase, handed to every step and to every routine the phase calls.
struct ModelPhase {
    std::int32_t* IW = nullptr;                   // work array, integer view
    double* RW = nullptr;                         // the same work array, double view; also the record store
    const std::int32_t* IDFRST = nullptr;         // first record per identifier
    const std::int32_t* IDLAST = nullptr;         // last record per identifier
    const std::int32_t* IDNOCC = nullptr;         // records per identifier
    int LPU = 0;                                  // listing unit
    int IERR = 0;                                 // the phase's own error flag
    std::string_view ROUTINE;                     // name under which the routine now running was called
    const ModelPhaseServices* SERVICES = nullptr; // routines of later subsystems
    // input counts: the items the input itself defines
    int NNPINP = 0, NELINP = 0, NGEINP = 0, NMAINP = 0, NECINP = 0;
    // nodes, elements, materials that the DYNIMPCT records add
    int NDINP = 0, NDIEL = 0, NDIMA = 0;
    int NMASND = 0;                                // entries of the mass-node list MPMASS
    int INPUFO = 0;                                // form of the structure input: 1 ZEF, otherwise SESAM
    std::int32_t LIST1[100] = {}, LIST2[100] = {}; // shell input and shell-joint expansion lists
    bool ELNP0 = false;                            // MKELNP builds the lists of the copies
    bool ZONMG = false;                            // ZONPRP copies MELMAT and MELGEO (else MELMOD)
    int IERRUF = 0;                                // magnitude of a failed PROUFR's flag
    // counts read once and used by several later steps
    int NJOINT = 0, NSHELL = 0, NELSUB = 0, NELZON = 0;
    int JNTLAST = 0; // last material used by the CHJOINT expansion
    // values produced by one step and stored or tested by a later one
    int NELGRP = 0, IVIZPASS = 0, NDL2NL = 0, IACTOC = 0, IFLUID = 0, ISYSDM = 0;
    int NCONCT = 0, NWMJCD = 0, NWTJPD = 0, LTJCR = 0; // joint connection sizes
    int INDPAT = 0, INDLOA = 0;
    double SIZIND = 0.0;
    double UNITLN = 0.0, UNITFR = 0.0;

    /// The structure record MSTRU (booked by the driver before the phase).
    Ref1<std::int32_t> mstru() const;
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
    /// Checked view of the integer array NAME (a literal), which must be booked: a missing array or
    /// one of another type is an internal fault naming it.
    Ref1<std::int32_t> ints(const char* NAME) const;
    /// Checked view of the real array NAME (a literal), which must be booked (as ints).
    Ref1<double> reals(const char* NAME) const;
    /// Checked view of the real array NAME from its item FIRST to its end.
    Ref1<double> reals_from(const char* NAME, std::int64_t FIRST) const;
    /// Address of the first item of the whole booked integer array NAME (a literal; must be booked), for
    /// the kernel families that take the model as pointers and read or extend it at any item up to its
    /// booked length. Fetch it again after a booking, as a view.
    std::int32_t* ints_all(const char* NAME) const;
    /// As ints_all, for the real array NAME.
    double* reals_all(const char* NAME) const;
    /// As ints_all and reals_all, but nullptr when NAME is not booked.
    std::int32_t* ints_all_opt(const char* NAME) const;
    double* reals_all_opt(const char* NAME) const;
    /// True when NAME is booked; otherwise the look-up's error lines and IERR := -1 (for the arrays
    /// that a step may find missing and must then fail on).
    bool lookup(const char* NAME);
    /// Books NAME, LEN items of TYPE ("IN", "RE") in class CLS; false and IERR := -1 on a failure.
    /// Fetch held views again afterwards.
    bool book(std::string_view NAME, std::int64_t LEN, std::string_view CLS, std::string_view TYPE);
    /// Releases NAME (MSG "CLEAN" or "NOCLEAN"); IERR := -1 on a failure. Fetch held views again.
    void release(std::string_view NAME, std::string_view MSG);
    /// Copies the array FROM into the array TO; IERR := -1 on a failure.
    void copy_array(std::string_view FROM, std::string_view TO);
    /// The record store as the readers see it.
    RecordStore store() const { return RecordStore{RW, IDFRST, IDLAST}; }
};

/// A routine of the model phase.
using InpproRoutine = void (*)(ModelPhase& M);
/// One entry of the phase's routine table: the routine's name and the routine called under it.
struct InpproService {
    std::string_view name;
    InpproRoutine fn;
};

} // namespace zerin
