// The Basic Encoding Rules as Z39.50 uses them: each element a tag, a length and its contents,
// read from bytes a server sent, which are untrusted: every length is checked against what was
// received, definite lengths and tag numbers are taken only in their shortest form (the form every
// encoder of the protocol writes), a constructed element may have the indefinite length (its
// contents end with 00 00, as yaz's servers write their answers), nesting is bounded, and no
// message may be larger than kLargestMessage. Writing gives the same forms, so that an element
// read and written again gives its bytes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace convela::ber {

// The largest answer a server may send, and the deepest nesting of elements read.
constexpr std::size_t kLargestMessage = 1024 * 1024;
constexpr int kDeepestNesting = 32;

enum class TagClass : unsigned char { Universal = 0, Application = 1, Context = 2, Private = 3 };

struct Tag {
  TagClass tag_class = TagClass::Universal;
  bool constructed = false;
  std::uint32_t number = 0;  // at most 2^28 - 1: four bytes of seven bits

  friend bool operator==(const Tag&, const Tag&) = default;
};

// Why bytes are not an element.
enum class Fault {
  None,
  Cut,             // the bytes end before the element does
  Indefinite,      // the indefinite length (80) on a primitive element
  LongerForm,      // a length or tag number not in its shortest form
  TooLarge,        // a length, or a whole message, beyond kLargestMessage; a tag number beyond 2^28
  TooDeep,         // nesting beyond kDeepestNesting
  NotConstructed,  // a constructed element whose contents are not elements
  Trailing,        // bytes after the message's one element
};

// One element read: its tag, its contents (a view of the bytes read) and its whole size.
struct Element {
  Tag tag;
  std::string_view contents;
  std::size_t size = 0;     // tag, length and contents (and the end-of-contents 00 00)
  bool indefinite = false;  // the length was the indefinite form
};

struct Read {
  Element element;
  Fault fault = Fault::None;
};

// The element at the start of `bytes`.
Read read_element(std::string_view bytes);

// How many bytes the message that starts with `prefix` takes, once that is known (its tag and
// definite length there, or, for the indefinite length, the whole message): 0 while it is not
// (more bytes are needed); `fault` says when they can never make a message.
std::size_t message_size(std::string_view prefix, Fault& fault);

// Whether `bytes` is exactly one element whose constructed parts, to any depth (at most
// kDeepestNesting), are each a sequence of whole elements: a message that can be read safely.
Fault check_message(std::string_view bytes);

// The elements inside a constructed element's contents, one after another.
//   for (ber::Children parts(element.contents); parts.next();) use(parts.current());
class Children {
 public:
  explicit Children(std::string_view contents) : rest_(contents) {}
  // Reads the next element; false at the end, or at a fault (then fault() says which).
  bool next();
  const Element& current() const { return current_; }
  Fault fault() const { return fault_; }

 private:
  std::string_view rest_;
  Element current_;
  Fault fault_ = Fault::None;
};

// Writing: a tag, a length, a whole element, in their shortest forms.
void append_tag(Text& out, Tag tag);
void append_length(Text& out, std::size_t length);
void append_element(Text& out, Tag tag, std::string_view contents);
// A constructed element in the indefinite form: tag, 80, contents, 00 00.
void append_element_indefinite(Text& out, Tag tag, std::string_view contents);
// An INTEGER's contents: two's complement, the fewest bytes.
void append_integer_contents(Text& out, long long value);
// The value of an INTEGER's contents; false when they are empty or longer than eight bytes.
bool integer_value(std::string_view contents, long long& value);

}  // namespace convela::ber
