// libFuzzer target: arbitrary bytes as a server's answer, read as BER. What is accepted as a
// message must be written back to the same bytes (nothing is read but what the bytes say), and
// read as a Z39.50 answer, every record it holds lies within those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "z3950/ber.h"
#include "z3950/messages.h"

namespace {

using namespace convela;

// The element written again from what was read of it.
void write_again(const ber::Element& element, Text& out) {
  if (!element.tag.constructed) {
    ber::append_element(out, element.tag, element.contents);
    return;
  }
  Text contents;
  for (ber::Children parts(element.contents); parts.next();) write_again(parts.current(), contents);
  if (element.indefinite) {
    ber::append_element_indefinite(out, element.tag, contents);
  } else {
    ber::append_element(out, element.tag, contents);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ber::Fault fault = ber::Fault::None;
  const std::size_t whole = ber::message_size(bytes, fault);
  if (ber::check_message(bytes) != ber::Fault::None) {
    // A message refused as a whole may still say its size; never more than the bytes allow.
    if (fault == ber::Fault::None && whole > ber::kLargestMessage) std::abort();
    return 0;
  }
  if (whole != bytes.size()) {
    std::fprintf(stderr, "a message of %zu bytes said to take %zu\n", bytes.size(), whole);
    std::abort();
  }
  Text again;
  write_again(ber::read_element(bytes).element, again);
  if (again != bytes) {
    std::fprintf(stderr, "a message read and written again is not the same bytes\n");
    std::abort();
  }
  z3950::Answer answer;
  if (z3950::read_answer(bytes, answer, fault)) {
    for (const z3950::Record& record : answer.records) {
      for (const std::string_view piece : {record.bytes, record.syntax, record.why.addinfo}) {
        if (piece.empty()) continue;
        if (piece.data() < bytes.data() || piece.data() + piece.size() > bytes.data() + bytes.size()) {
          std::fprintf(stderr, "a record read outside the answer\n");
          std::abort();
        }
      }
    }
  }
  return 0;
}
