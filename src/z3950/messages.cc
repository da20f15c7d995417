#include "z3950/messages.h"

namespace convela::z3950 {

namespace {

using ber::Tag;
using ber::TagClass;

constexpr Tag context(std::uint32_t number, bool constructed = false) {
  return Tag{TagClass::Context, constructed, number};
}
// The protocol's messages are the choices of a CHOICE, tagged [20], [21] ... in the context class.
constexpr Tag message(std::uint32_t number) { return Tag{TagClass::Context, true, number}; }
constexpr Tag kSequence{TagClass::Universal, true, 16};
constexpr Tag kObjectIdentifier{TagClass::Universal, false, 6};
constexpr Tag kInteger{TagClass::Universal, false, 2};
constexpr Tag kExternal{TagClass::Universal, true, 8};

// Bib-1, 1.2.840.10003.3.1, as its BER contents.
constexpr std::string_view kBib1 = "\x2A\x86\x48\xCE\x13\x03\x01";
constexpr std::string_view kResultSet = "default";
// Character Set and Language Negotiation, model 3, 1.2.840.10003.15.3, and UTF-8, ISO 10646
// encoding level 1.0.10646.1.0.8, as their BER contents.
constexpr std::string_view kCharsetNegotiation = "\x2A\x86\x48\xCE\x13\x0F\x03";
constexpr std::string_view kUtf8EncodingLevel("\x28\xD3\x16\x01\x00\x08", 6);  // holds a 00
// A message of up to 1 MiB, and a record of up to 99,999 bytes, are what CONVELA takes.
constexpr long long kMessageSize = 1024 * 1024;

void append_integer(Text& out, Tag tag, long long value) {
  Text contents;
  ber::append_integer_contents(contents, value);
  ber::append_element(out, tag, contents);
}

void append_boolean(Text& out, Tag tag, bool value) {
  ber::append_element(out, tag, value ? std::string_view("\xFF", 1) : std::string_view("\x00", 1));
}

Text wrapped(Tag tag, std::string_view contents) {
  Text out;
  ber::append_element(out, tag, contents);
  return out;
}

bool integer_of(const ber::Element& element, long long& value) {
  return !element.tag.constructed && ber::integer_value(element.contents, value);
}

// A DefaultDiagFormat's contents: diagnosticSetId, condition, addinfo.
bool read_default_diagnostic(std::string_view contents, Diagnostic& diagnostic) {
  ber::Children parts(contents);
  if (!parts.next() || parts.current().tag != kObjectIdentifier) return false;
  if (!parts.next() || parts.current().tag != kInteger || !integer_of(parts.current(), diagnostic.condition)) {
    return false;
  }
  if (parts.next()) {
    const Tag tag = parts.current().tag;
    // VisibleString (version 2) or GeneralString (version 3).
    if (tag.tag_class != TagClass::Universal || tag.constructed || (tag.number != 26 && tag.number != 27)) {
      return false;
    }
    diagnostic.addinfo = parts.current().contents;
  }
  return parts.fault() == ber::Fault::None;
}

// A DiagRec: a DefaultDiagFormat (a SEQUENCE), or an externally defined one (taken as condition 0).
bool read_diag_rec(const ber::Element& element, Diagnostic& diagnostic) {
  if (element.tag == kSequence) return read_default_diagnostic(element.contents, diagnostic);
  return element.tag == kExternal;
}

// An EXTERNAL holding a record: its direct reference (the syntax) and its octet-aligned bytes.
bool read_external_record(std::string_view contents, Record& record) {
  bool has_bytes = false;
  for (ber::Children parts(contents); parts.next();) {
    const ber::Element& part = parts.current();
    if (part.tag == kObjectIdentifier) {
      record.syntax = part.contents;
    } else if (part.tag == context(1)) {  // octet-aligned
      record.bytes = part.contents;
      has_bytes = true;
    }
  }
  return has_bytes;
}

// NamePlusRecord's contents.
bool read_name_plus_record(std::string_view contents, Record& record) {
  for (ber::Children parts(contents); parts.next();) {
    const ber::Element& part = parts.current();
    if (part.tag != context(1, true)) continue;  // the name, [0], is not needed
    ber::Children choice(part.contents);
    if (!choice.next()) return false;
    const ber::Element& chosen = choice.current();
    ber::Children inner(chosen.contents);
    if (!inner.next()) return false;
    if (chosen.tag == context(1, true)) {  // retrievalRecord [1] EXTERNAL
      return inner.current().tag == kExternal && read_external_record(inner.current().contents, record);
    }
    if (chosen.tag == context(2, true)) {  // surrogateDiagnostic [2] DiagRec
      record.diagnostic = true;
      return read_diag_rec(inner.current(), record.why);
    }
    return false;  // fragments: segmentation is never asked for
  }
  return false;
}

// The Records of a Search or Present answer.
bool read_records(const ber::Element& element, Answer& answer) {
  if (element.tag == context(28, true)) {  // responseRecords
    for (ber::Children parts(element.contents); parts.next();) {
      if (parts.current().tag != kSequence) return false;
      Record record;
      if (!read_name_plus_record(parts.current().contents, record)) return false;
      answer.records.push_back(record);
    }
    return true;
  }
  if (element.tag == context(130, true)) {  // nonSurrogateDiagnostic
    answer.has_diagnostic = true;
    return read_default_diagnostic(element.contents, answer.diagnostic);
  }
  if (element.tag == context(205, true)) {  // multipleNonSurDiagnostics: the first one
    ber::Children parts(element.contents);
    if (!parts.next()) return false;
    answer.has_diagnostic = true;
    return read_diag_rec(parts.current(), answer.diagnostic);
  }
  return true;
}

// The Init's otherInfo [201]: one unit, externallyDefinedInfo [4], an EXTERNAL of the
// negotiation holding its proposal [1]: the character sets proposed [1], ISO 10646 [2] with the
// UTF-8 encoding level [2], and the records asked for in the character set chosen [3].
Text charset_proposal() {
  Text iso10646;
  ber::append_element(iso10646, context(2), kUtf8EncodingLevel);
  Text proposal;
  ber::append_element(proposal, context(1, true), wrapped(context(2, true), iso10646));
  append_boolean(proposal, context(3), true);
  Text external;
  ber::append_element(external, kObjectIdentifier, kCharsetNegotiation);
  ber::append_element(external, context(0, true), wrapped(context(1, true), proposal));
  return wrapped(context(201, true), wrapped(kSequence, wrapped(context(4, true), external)));
}

// The server's choice in the negotiation: the Init answer's otherInfo [201], each unit looked at
// for an EXTERNAL of the negotiation holding a response [2]. Another unit is let be; one of the
// negotiation in another form is not sound.
bool read_charset_response(std::string_view other_info, Answer& answer) {
  for (ber::Children units(other_info); units.next();) {
    if (units.current().tag != kSequence) return false;
    for (ber::Children unit(units.current().contents); unit.next();) {
      if (unit.current().tag != context(4, true)) continue;  // not externallyDefinedInfo
      ber::Children external(unit.current().contents);
      if (!external.next() || external.current().tag != kObjectIdentifier) return false;
      if (external.current().contents != kCharsetNegotiation) continue;
      if (!external.next() || external.current().tag != context(0, true)) return false;
      ber::Children choice(external.current().contents);
      if (!choice.next()) return false;
      if (choice.current().tag != context(2, true)) continue;  // a proposal, not an answer
      answer.charset = Charset::None;
      for (ber::Children response(choice.current().contents); response.next();) {
        if (response.current().tag != context(1, true)) continue;  // selectedCharSets [1]
        ber::Children selected(response.current().contents);
        if (!selected.next()) return false;
        const ber::Element& chosen = selected.current();
        answer.charset = Charset::Other;
        if (chosen.tag == context(2, true)) {  // iso10646: its encoding level
          for (ber::Children parts(chosen.contents); parts.next();) {
            if (parts.current().tag == context(2) && parts.current().contents == kUtf8EncodingLevel) {
              answer.charset = Charset::Utf8;
            }
          }
        } else if (chosen.tag == context(3, true)) {  // private: a name, where one is given
          ber::Children kinds(chosen.contents);
          if (kinds.next() && kinds.current().tag == context(2, true)) {
            for (ber::Children parts(kinds.current().contents); parts.next();) {
              if (parts.current().tag == context(1)) answer.charset_name = parts.current().contents;
            }
          }
        } else if (chosen.tag == context(4)) {  // none
          answer.charset = Charset::None;
        }
      }
      return true;
    }
  }
  return true;
}

}  // namespace

Text init_request(std::string_view implementation_version) {
  Text body;
  // Versions 1, 2 and 3; the search and present services, and the negotiation (option 17).
  ber::append_element(body, context(3), std::string_view("\x00\xE0", 2));
  ber::append_element(body, context(4), std::string_view("\x00\xC0\x00\x40", 4));
  append_integer(body, context(5), kMessageSize);
  append_integer(body, context(6), kMessageSize);
  ber::append_element(body, context(110), "CONVELA");
  ber::append_element(body, context(111), "CONVELA");
  ber::append_element(body, context(112), implementation_version);
  body += charset_proposal();
  return wrapped(message(20), body);
}

Text search_request(std::string_view database, int use_attribute, std::string_view term) {
  Text attribute;
  append_integer(attribute, context(120), 1);  // type 1: use
  append_integer(attribute, context(121), use_attribute);
  Text attributes_plus_term;
  ber::append_element(attributes_plus_term, context(44, true), wrapped(kSequence, attribute));
  ber::append_element(attributes_plus_term, context(45), term);
  Text rpn_query;
  ber::append_element(rpn_query, kObjectIdentifier, kBib1);
  ber::append_element(rpn_query, context(0, true), wrapped(context(102, true), attributes_plus_term));

  Text body;
  append_integer(body, context(13), 0);  // smallSetUpperBound: no record with the answer
  append_integer(body, context(14), 1);
  append_integer(body, context(15), 0);
  append_boolean(body, context(16), true);
  ber::append_element(body, context(17), kResultSet);
  ber::append_element(body, context(18, true), wrapped(context(105), database));
  ber::append_element(body, context(104), kUnimarcSyntax);
  ber::append_element(body, context(21, true), wrapped(context(1, true), rpn_query));
  return wrapped(message(22), body);
}

Text present_request(long long first, long long count) {
  Text body;
  ber::append_element(body, context(31), kResultSet);
  append_integer(body, context(30), first);
  append_integer(body, context(29), count);
  ber::append_element(body, context(19, true), wrapped(context(0), "F"));
  ber::append_element(body, context(104), kUnimarcSyntax);
  return wrapped(message(24), body);
}

Text close_request() {
  Text body;
  append_integer(body, context(211), 0);  // finished
  return wrapped(message(48), body);
}

bool read_answer(std::string_view message, Answer& answer, ber::Fault& fault) {
  answer = Answer();
  fault = ber::check_message(message);
  if (fault != ber::Fault::None) return false;
  const ber::Element pdu = ber::read_element(message).element;
  if (pdu.tag.tag_class != TagClass::Context || !pdu.tag.constructed) return false;
  switch (pdu.tag.number) {
    case 21: answer.kind = Answer::Kind::Init; break;
    case 23: answer.kind = Answer::Kind::Search; break;
    case 25: answer.kind = Answer::Kind::Present; break;
    case 48: answer.kind = Answer::Kind::Close; break;
    default: return true;
  }
  for (ber::Children parts(pdu.contents); parts.next();) {
    const ber::Element& part = parts.current();
    if (part.tag.tag_class != TagClass::Context) continue;
    const std::uint32_t n = part.tag.number;
    bool sound = true;
    if (answer.kind == Answer::Kind::Init && n == 12) {
      answer.accepted = part.contents.size() == 1 && part.contents[0] != 0;
    } else if (answer.kind == Answer::Kind::Init && n == 201 && part.tag.constructed) {
      sound = read_charset_response(part.contents, answer);
    } else if (answer.kind == Answer::Kind::Search && n == 22) {
      answer.search_done = part.contents.size() == 1 && part.contents[0] != 0;
    } else if (answer.kind == Answer::Kind::Search && n == 23) {
      sound = integer_of(part, answer.hits);
    } else if ((answer.kind == Answer::Kind::Search || answer.kind == Answer::Kind::Present) && n == 24) {
      sound = integer_of(part, answer.returned);
    } else if (answer.kind == Answer::Kind::Search || answer.kind == Answer::Kind::Present) {
      if (n == 28 || n == 130 || n == 205) sound = read_records(part, answer);
    } else if (answer.kind == Answer::Kind::Close && n == 211) {
      sound = integer_of(part, answer.close_reason);
    } else if (answer.kind == Answer::Kind::Close && n == 3) {
      answer.close_text = part.contents;
    }
    if (!sound) return false;
  }
  return true;
}

}  // namespace convela::z3950
