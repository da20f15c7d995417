/*
 * Turns the start screen's output option into the target by exact comparison.
 */
#include "record/conversion_settings.h"

namespace convela {

Target target_of(const Text& MRCL0) { return MRCL0 == "0" ? Target::IsisMarc : Target::CdsIsis; }

}  // namespace convela
