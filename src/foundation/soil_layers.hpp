// Layers of a soil record: the rows that follow the soil's head in its SOILDA column.
#pragma once

namespace zerin {

/// Number of layer rows of the soil record SOIL (MXSOIL words: id, type, mudline, reference
/// diameter, two factors, then the rows from word 7; 5 words per row for soil type 1, 3 otherwise):
/// the whole rows before the first value above 1e20, at most 1000 and at most what the record holds.
int PILNPT(const double* SOIL, // in  the soil record
           int MXSOIL);        // in  its length in words

} // namespace zerin
