// Pointer maps of the per-element data: one entry per element and an end entry, P(1) = 1 and
// P(i+1) = P(i) + length of element i, for the element vectors (MPEVEC), the element matrices
// (MPESEL), the element histories (MPELHI), the strain results (MPSTRA) and the integration-point
// parameters and result records (MPMIPPAR, MPTIPRES); with the integration-point parameter items
// MIPPAR themselves and the node counts MELNOD.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// MPNEW(i+1) = MPNEW(i) + NFACT x (MPOLD(i+1) - MPOLD(i)), MPNEW(1) = 1, for N items.
void MKMPEV(Ref1<const std::int32_t> MPOLD, int N, Ref1<std::int32_t> MPNEW, int NFACT, int LPU, int& IERR);
/// As MKMPEV with the increment (NFACT x (MPOLD(i+1) - MPOLD(i))) squared.
void MKMPES(Ref1<const std::int32_t> MPOLD, int N, Ref1<std::int32_t> MPNEW, int NFACT, int LPU, int& IERR);
/// MELNOD(e) = MPMNPC(e+1) - MPMNPC(e) for the NEL elements.
void MKMNOD(Ref1<const std::int32_t> MPMNPC, int NEL, Ref1<std::int32_t> MELNOD);
/// History record map MPELHI by element type, model word, material and section type and integration
/// words (the shell and integrated-beam lengths from the element services EHSIZE, EHSECT, EHIPSZ); a
/// segmented section (type 9) counts its own segments from its packed first dimension word.
/// A beam or shell without a history form writes "*** ERROR IN MKMPEH ***", IERR -= 1, and leaves
/// the map filled up to that element.
void MKMPEH(int NEL, Ref1<std::int32_t> MPELHI, Ref1<const std::int32_t> MELTYP,
            Ref1<const std::int32_t> MELMAT, Ref1<const std::int32_t> MELGEO, Ref1<const std::int32_t> MGETYP,
            Ref1<const std::int32_t> MELINT, Ref1<const std::int32_t> MELMOD, Ref1<const std::int32_t> MATYP,
            Ref1<const double> TCRGEO, // in  section dimensions, MXGEPR per section (null: none)
            int MXGEPR, const ModelPhaseServices& SERVICES, int LPU, int& IERR);
/// The history and strain maps made again from the current element types (the grouted joints turn
/// joint elements into springs after the maps were first made), with MXELHI and NwELSTRA.
void remake_history_maps(ModelPhase& M);
/// Strain result map MPSTRA: 12 words for a beam (type 15), 1 for every other element.
void MkMpStra(int NEL, Ref1<std::int32_t> MPSTRA, Ref1<const std::int32_t> MELTYP,
              Ref1<const std::int32_t> MELMOD, int LPU, int& IERR);
/// Integration-point maps MPMIPPAR and MPTIPRES; with IPASS = 2 also the MIPPAR items (nP, nS and the
/// station positions in thousandths of the length for an integrated beam, two zero words for a shell).
void MkMpIpPar(int NEL, Ref1<std::int32_t> MPMIPPAR, Ref1<const std::int32_t> MELTYP,
               Ref1<const std::int32_t> MELMOD, Ref1<const std::int32_t> MELINT, Ref1<std::int32_t> MPTIPRES,
               Ref1<std::int32_t> MIPPAR, int IPASS, int LPU, int& IERR);
/// Default model words of the shells (0 -> 1, or 2 for a six-node triangle) and of the line springs (3).
void shell_model_words(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MPMNPC,
                       Ref1<std::int32_t> MELMOD);
/// The largest item length of the map MP of N items (0 for none).
int largest_item(Ref1<const std::int32_t> MP, int N);

/// This family's part of the model phase's routine table.
std::vector<InpproService> pointer_map_routines();

} // namespace zerin
