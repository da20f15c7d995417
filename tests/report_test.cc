// The report's fixed texts: the run date and the header.
#include <gtest/gtest.h>

#include "run/report.h"

namespace convela {
namespace {

TEST(Report, DateIsDayMonthAndTwoDigitYear) {
  EXPECT_EQ(run_date(Date{7, 3, 2024}), "07/03/24");
  EXPECT_EQ(run_date(Date{31, 12, 2009}), "31/12/09");
  EXPECT_EQ(run_date(Date{1, 1, 2000}), "01/01/00");
  EXPECT_EQ(report_header("", Date{1, 1, 2000}).substr(42, 30),
            std::string(17, ' ') + "BIBLIOTECA \r\n");
}

}  // namespace
}  // namespace convela
