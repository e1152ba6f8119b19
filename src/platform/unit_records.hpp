// Binary records of unformatted sequential units (see units.hpp for the units themselves): each
// record is framed by its length in bytes, a 4-byte little-endian word before and after it.
#pragma once

#include <vector>

namespace zerin {

/// Reads the next record of an unformatted sequential unit into RECORD: a 4-byte little-endian length
/// n, the n bytes and the same length again. 0; -1 at the end of the file before a record; EBADMSG
/// when a marker is missing, the two differ or the file ends inside the record (RECORD then holds
/// nothing); EBADF for a unit that is not open as an unformatted sequential unit; or the read's error.
int unit_read_record(int lun, std::vector<unsigned char>& record);

} // namespace zerin
