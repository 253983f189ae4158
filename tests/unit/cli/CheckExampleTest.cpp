// tavrel on the worked example of the "Add your own file type" page, as its "the same with
// tavrel" box runs it: the configuration the page builds checks clean, every line of its data
// file gets a record type, view --record-types names them and fold shows where blocks end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Dispatcher.h"
#include "install/AddFileTypeExample.h"

namespace {

class CheckExample : public example_test::AddFileTypeExample {
protected:
    std::string tavrel(std::vector<std::string> args, int expectedCode = 0) {
        args.insert(args.begin(), {"--install", (root_ / "plugins" / "Tavrel").string(), "--config",
                                   (root_ / "config" / "Tavrel").string()});
        args.push_back((example_test::kExamples / "library-loans.tsv").string());
        std::ostringstream out, err;
        EXPECT_EQ(cli::runTavrel(args, out, err, false), expectedCode) << out.str() << err.str();
        return out.str();
    }
};

TEST_F(CheckExample, ThePagesConfigurationAndDataCheckClean) {
    const std::string checked = tavrel({"check"});
    EXPECT_NE(checked.find(": file type FT011_LIBRARY_LOANS ("), std::string::npos) << checked;
    EXPECT_NE(checked.find("  no record type: 0 lines\n0 problems in "), std::string::npos) << checked;
}

TEST_F(CheckExample, TheBoxsViewAndFoldShowWhatThePageSays) {
    const std::string view = tavrel({"view", "--record-types"});
    EXPECT_EQ(view.substr(0, view.find('\n', view.find("BRN\tB01")) + 1),
              "Header                 HDR\tRiverside Public Library\tLoans export\t2026-03-02\n"
              "Branch                 BRN\tB01\tCentral\n")
        << view;
    EXPECT_NE(view.find("\nLoan                   RENEW\t"), std::string::npos) << view;
    EXPECT_NE(view.find("\nFile Trailer           TRL\t2\t4\t2\n"), std::string::npos) << view;
    EXPECT_EQ(tavrel({"fold"}),
              "0 1: HDR\tRiverside Public Library\tLoans export\t2026-03-02 (ends at its end record, line 12)\n"
              "  1 2: BRN\tB01\tCentral (ends at its end record, line 7)\n"
              "  1 8: BRN\tB02\tNorthgate (ends at its end record, line 11)\n");
}

}  // namespace
