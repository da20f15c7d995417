#include "z3950/ber.h"

namespace convela::ber {

namespace {

unsigned char byte_at(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// The tag at the start of `bytes`, and how many bytes it takes (0 with a fault).
std::size_t read_tag(std::string_view bytes, Tag& tag, Fault& fault) {
  if (bytes.empty()) {
    fault = Fault::Cut;
    return 0;
  }
  const unsigned char first = byte_at(bytes, 0);
  tag.tag_class = static_cast<TagClass>(first >> 6);
  tag.constructed = (first & 0x20) != 0;
  if ((first & 0x1F) != 0x1F) {
    tag.number = first & 0x1F;
    return 1;
  }
  // A number of 31 or more: seven bits a byte, the high bit set on all but the last.
  std::uint32_t number = 0;
  for (std::size_t i = 1;; ++i) {
    if (i >= bytes.size()) {
      fault = Fault::Cut;
      return 0;
    }
    const unsigned char b = byte_at(bytes, i);
    if (i == 1 && b == 0x80) {
      fault = Fault::LongerForm;  // a leading zero group
      return 0;
    }
    if (i > 4) {
      fault = Fault::TooLarge;
      return 0;
    }
    number = (number << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) {
      if (number < 0x1F) {
        fault = Fault::LongerForm;  // would fit the first byte
        return 0;
      }
      tag.number = number;
      return i + 1;
    }
  }
}

// A length that is the indefinite form.
constexpr std::size_t kIndefinite = ~std::size_t{0};

// The length at the start of `bytes` (kIndefinite for 80), and how many bytes it takes (0 with a
// fault).
std::size_t read_length(std::string_view bytes, std::size_t& length, Fault& fault) {
  if (bytes.empty()) {
    fault = Fault::Cut;
    return 0;
  }
  const unsigned char first = byte_at(bytes, 0);
  if (first < 0x80) {
    length = first;
    return 1;
  }
  if (first == 0x80) {
    length = kIndefinite;
    return 1;
  }
  const std::size_t count = first & 0x7F;
  if (count > 3) {  // four bytes of length would be beyond any message taken
    fault = Fault::TooLarge;
    return 0;
  }
  if (bytes.size() < 1 + count) {
    fault = Fault::Cut;
    return 0;
  }
  std::size_t value = 0;
  for (std::size_t i = 1; i <= count; ++i) value = (value << 8) | byte_at(bytes, i);
  // The shortest form: below 128 in one byte, and no leading zero byte.
  if (value < 0x80 || byte_at(bytes, 1) == 0) {
    fault = Fault::LongerForm;
    return 0;
  }
  if (value > kLargestMessage) {
    fault = Fault::TooLarge;
    return 0;
  }
  length = value;
  return 1 + count;
}

// The tag and length at the start of `bytes`: the header's size and the contents' length
// (kIndefinite for a constructed element's indefinite form).
std::size_t read_header(std::string_view bytes, Tag& tag, std::size_t& length, Fault& fault) {
  const std::size_t tag_size = read_tag(bytes, tag, fault);
  if (tag_size == 0) return 0;
  const std::size_t length_size = read_length(bytes.substr(tag_size), length, fault);
  if (length_size == 0) return 0;
  if (length == kIndefinite && !tag.constructed) {
    fault = Fault::Indefinite;
    return 0;
  }
  return tag_size + length_size;
}

Read read_nested(std::string_view bytes, int depth);

// The contents of an element of the indefinite form, from `bytes` on: whole elements up to the
// end-of-contents 00 00. Their size, without the 00 00; npos with a fault.
std::size_t indefinite_contents(std::string_view bytes, int depth, Fault& fault) {
  if (depth > kDeepestNesting) {
    fault = Fault::TooDeep;
    return std::string_view::npos;
  }
  std::size_t at = 0;
  for (;;) {
    if (bytes.size() - at < 2) {
      fault = Fault::Cut;
      return std::string_view::npos;
    }
    if (bytes[at] == 0 && bytes[at + 1] == 0) return at;
    const Read part = read_nested(bytes.substr(at), depth + 1);
    if (part.fault != Fault::None) {
      fault = part.fault;
      return std::string_view::npos;
    }
    at += part.element.size;
  }
}

// The element at the start of `bytes`, `depth` elements deep in a message.
Read read_nested(std::string_view bytes, int depth) {
  Read read;
  std::size_t length = 0;
  const std::size_t header = read_header(bytes, read.element.tag, length, read.fault);
  if (header == 0) return read;
  if (length == kIndefinite) {
    const std::size_t contents = indefinite_contents(bytes.substr(header), depth, read.fault);
    if (contents == std::string_view::npos) return read;
    read.element.contents = bytes.substr(header, contents);
    read.element.size = header + contents + 2;
    read.element.indefinite = true;
    if (read.element.size > kLargestMessage) read.fault = Fault::TooLarge;
    return read;
  }
  if (bytes.size() - header < length) {
    read.fault = Fault::Cut;
    return read;
  }
  read.element.contents = bytes.substr(header, length);
  read.element.size = header + length;
  return read;
}

Fault check_contents(std::string_view contents, int depth) {
  if (depth > kDeepestNesting) return Fault::TooDeep;
  Children parts(contents);
  while (parts.next()) {
    const Element& part = parts.current();
    if (!part.tag.constructed) continue;
    const Fault fault = check_contents(part.contents, depth + 1);
    if (fault != Fault::None) return fault;
  }
  return parts.fault() == Fault::Cut ? Fault::NotConstructed : parts.fault();
}

}  // namespace

Read read_element(std::string_view bytes) { return read_nested(bytes, 1); }

std::size_t message_size(std::string_view prefix, Fault& fault) {
  fault = Fault::None;
  Tag tag;
  std::size_t length = 0;
  const std::size_t header = read_header(prefix, tag, length, fault);
  if (header == 0) {
    if (fault == Fault::Cut) fault = Fault::None;  // not there yet
    return 0;
  }
  if (length == kIndefinite) {
    // Its size is known only once all of it is there.
    const Read whole = read_element(prefix);
    if (whole.fault == Fault::Cut) {
      if (prefix.size() >= kLargestMessage) fault = Fault::TooLarge;
      return 0;
    }
    fault = whole.fault;
    return whole.fault == Fault::None ? whole.element.size : 0;
  }
  if (header + length > kLargestMessage) {
    fault = Fault::TooLarge;
    return 0;
  }
  return header + length;
}

Fault check_message(std::string_view bytes) {
  if (bytes.size() > kLargestMessage) return Fault::TooLarge;
  const Read read = read_element(bytes);
  if (read.fault != Fault::None) return read.fault;
  if (read.element.size != bytes.size()) return Fault::Trailing;
  if (!read.element.tag.constructed) return Fault::None;
  return check_contents(read.element.contents, 1);
}

bool Children::next() {
  if (rest_.empty() || fault_ != Fault::None) return false;
  const Read read = read_element(rest_);
  if (read.fault != Fault::None) {
    fault_ = read.fault;
    return false;
  }
  current_ = read.element;
  rest_.remove_prefix(read.element.size);
  return true;
}

void append_tag(Text& out, Tag tag) {
  const auto first = static_cast<unsigned char>((static_cast<unsigned>(tag.tag_class) << 6) |
                                                (tag.constructed ? 0x20u : 0u));
  if (tag.number < 0x1F) {
    out += static_cast<char>(first | tag.number);
    return;
  }
  out += static_cast<char>(first | 0x1F);
  int groups = 1;
  while (groups < 4 && (tag.number >> (7 * groups)) != 0) ++groups;
  for (int g = groups - 1; g >= 0; --g) {
    const unsigned bits = (tag.number >> (7 * g)) & 0x7F;
    out += static_cast<char>(g > 0 ? (bits | 0x80) : bits);
  }
}

void append_length(Text& out, std::size_t length) {
  if (length < 0x80) {
    out += static_cast<char>(length);
    return;
  }
  int count = 1;
  while (count < 8 && (length >> (8 * count)) != 0) ++count;
  out += static_cast<char>(0x80 | count);
  for (int k = count - 1; k >= 0; --k) out += static_cast<char>((length >> (8 * k)) & 0xFF);
}

void append_element(Text& out, Tag tag, std::string_view contents) {
  append_tag(out, tag);
  append_length(out, contents.size());
  out.append(contents);
}

void append_element_indefinite(Text& out, Tag tag, std::string_view contents) {
  append_tag(out, tag);
  out += '\x80';
  out.append(contents);
  out.append(2, '\0');
}

void append_integer_contents(Text& out, long long value) {
  int count = 8;
  // Leave out leading bytes that only repeat the sign of the byte after them.
  while (count > 1) {
    const long long top = value >> (8 * (count - 1));
    const bool next_high = ((value >> (8 * (count - 2))) & 0x80) != 0;
    if ((top == 0 && !next_high) || (top == -1 && next_high)) {
      --count;
    } else {
      break;
    }
  }
  for (int k = count - 1; k >= 0; --k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

bool integer_value(std::string_view contents, long long& value) {
  if (contents.empty() || contents.size() > 8) return false;
  std::uint64_t bits = (byte_at(contents, 0) & 0x80) != 0 ? ~std::uint64_t{0} : 0;
  for (std::size_t i = 0; i < contents.size(); ++i) bits = (bits << 8) | byte_at(contents, i);
  value = static_cast<long long>(bits);
  return true;
}

}  // namespace convela::ber
