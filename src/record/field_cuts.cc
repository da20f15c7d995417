#include "record/field_cuts.h"

#include "record/exchange_bytes.h"
#include "text/position.h"
#include "text/slice.h"

namespace convela {

Text from_pair_on(const Text& f, char code) { return from_position(f, position(pair(code), f)); }

Text after_pair(const Text& f, char code) { return from_position(f, position(pair(code), f) + 2); }

Text before_pair(const Text& t, char code) { return slice(t, 1, position(pair(code), t) - 1); }

}  // namespace convela
