// tavrel check on the worked example of the "Add your own file type" page: the configuration
// the page builds checks clean, and every line of its data file gets a record type.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Dispatcher.h"
#include "install/AddFileTypeExample.h"

namespace {

class CheckExample : public example_test::AddFileTypeExample {};

TEST_F(CheckExample, ThePagesConfigurationAndDataCheckClean) {
    std::ostringstream out, err;
    const int code = cli::runTavrel({"--install", (root_ / "plugins" / "Tavrel").string(), "--config",
                                     (root_ / "config" / "Tavrel").string(), "check",
                                     (example_test::kExamples / "library-loans.tsv").string()},
                                    out, err, false);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_NE(out.str().find(": file type FT009_LIBRARY_LOANS ("), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  no record type: 0 lines\n"), std::string::npos) << out.str();
}

}  // namespace
