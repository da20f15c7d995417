// The list of books to fetch, as a cataloguer types or scans it.
#include <gtest/gtest.h>

#include "run/request_list.h"

namespace convela {
namespace {

using Kind = Request::Kind;

TEST(RequestList, EachLineIsABidAnIsbnOrNotRecognised) {
  struct Case {
    const char* text;
    Kind kind;
    const char* term;
  } const cases[] = {
      {"IT\\ICCU\\ANA\\0279640", Kind::Bid, "ANA0279640"},
      {"it\\iccu\\ana\\0279640", Kind::Bid, "ANA0279640"},
      {"ANA\\0279640", Kind::Bid, "ANA0279640"},
      {"ana0279640", Kind::Bid, "ANA0279640"},
      {"TO00123456", Kind::Bid, "TO00123456"},
      {"8806172131", Kind::Isbn, "8806172131"},
      {"88-06-17213-1", Kind::Isbn, "8806172131"},
      {"0140449132", Kind::Isbn, "0140449132"},      // a leading 0 stays
      {"880446884x", Kind::Isbn, "880446884X"},
      {"978 88 468 3132 3", Kind::Isbn, "9788846831323"},
      {"9791032305690", Kind::Isbn, "9791032305690"},
      {"8806172132", Kind::WrongCheck, "8806172132"},  // a key pressed twice, a digit misread
      {"9788846831324", Kind::WrongCheck, "9788846831324"},
      {"ANA027964", Kind::Unrecognised, ""},          // nine characters
      {"ANA02796401", Kind::Unrecognised, ""},
      {"ANA-0279640", Kind::Unrecognised, ""},
      {"88-06-17213-1-", Kind::Unrecognised, ""},
      {"Il processo", Kind::Unrecognised, ""},
      {"ANA 0279640", Kind::Unrecognised, ""},
  };
  for (const Case& c : cases) {
    const Request request = request_of(c.text);
    EXPECT_EQ(request.kind, c.kind) << c.text;
    EXPECT_EQ(request.term, c.term) << c.text;
  }
}

TEST(RequestList, LinesCommentsAndTheLimit) {
  const std::string list =
      "\xEF\xBB\xBF# libri arrivati il 15 dicembre\r\n"
      "  8806172131  \r\n"
      "\r\n"
      "\tANA0279640\n"
      "   # anche questo\n"
      "non so\n"
      "9788846831323";  // the last line without its end
  const std::vector<Request> requests = read_request_list(list);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].line, 2u);
  EXPECT_EQ(requests[0].text, "8806172131");
  EXPECT_EQ(requests[1].line, 4u);
  EXPECT_EQ(requests[1].kind, Kind::Bid);
  EXPECT_EQ(requests[2].line, 6u);
  // A line that is neither kind is kept with its text, not dropped.
  EXPECT_EQ(requests[2].kind, Kind::Unrecognised);
  EXPECT_EQ(requests[2].text, "non so");
  EXPECT_EQ(requests[3].line, 7u);
  EXPECT_EQ(requests[3].term, "9788846831323");

  std::string many;
  for (std::size_t i = 0; i < kMostRequests + 3; ++i) many += "ANA0279640\n";
  bool more = false;
  EXPECT_EQ(read_request_list(many, &more).size(), kMostRequests);
  EXPECT_TRUE(more);
  // `more` is still true from the call above, so this also checks that a list within the limit
  // sets it back to false.
  read_request_list("ANA0279640\n", &more);
  EXPECT_FALSE(more);
}

// Changing form adds or drops 978 and works out the last digit anew: 978014044913 weighted 1, 3,
// 1, 3... sums to 104, so 6 completes it to 110.
TEST(RequestList, AnIsbnsOtherForm) {
  EXPECT_EQ(isbn_other_form("0140449132"), "9780140449136");
  EXPECT_EQ(isbn_other_form("9780140449136"), "0140449132");
  EXPECT_EQ(isbn_other_form("9788846831323"), "8846831322");
  EXPECT_EQ(isbn_other_form("8846831322"), "9788846831323");
  EXPECT_EQ(isbn_other_form("9791032305690"), "");  // 979 has no ISBN-10
  for (const char* isbn : {"0140449132", "9780140449136", "8846831322", "880446884X"}) {
    EXPECT_TRUE(isbn_check_digit_right(isbn)) << isbn;
    EXPECT_TRUE(isbn_check_digit_right(isbn_other_form(isbn))) << isbn;
  }
  // X stands for ten, which only an ISBN-10 check, taken modulo 11, can need.
  EXPECT_FALSE(isbn_check_digit_right("978014044913X"));
}

}  // namespace
}  // namespace convela
