/*
 * Copying and to-the-end forms of slice_view, which does all the clamping.
 */
#include "text/slice.h"

namespace convela {

Text slice(const Text& t, long long p, long long n) { return Text(slice_view(t, p, n)); }


std::string_view from_position_view(std::string_view t, long long p) {
  // One more than the size always exceeds what is left, so the slice runs to the end.
  return slice_view(t, p, static_cast<long long>(t.size()) + 1);
}

Text from_position(const Text& t, long long p) { return Text(from_position_view(t, p)); }

}  // namespace convela
