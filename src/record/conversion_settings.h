// What the cataloguer chose on the start screen, as the record conversion needs it.
#pragma once

#include "text/text.h"

namespace convela {

// The catalogue program the output is for.
enum class Target {
  CdsIsis,   // "000.ISO": records in 80-byte lines, letters in the CDS/ISIS code
  IsisMarc,  // "000.MRC": records on one line, letters in ISO 8859-1, brackets as bars
};

// The output option of the form: "0" is IsisMarc, anything else (the blank included) CDS/ISIS.
Target target_of(const Text& MRCL0);

struct ConversionSettings {
  Text BIB;  // the library code, upper-cased and trimmed, for the accession field 021
  Target target = Target::CdsIsis;
};

}  // namespace convela
