// The help pages installed in plugins/Tavrel/docs/, read as a person clicking through them:
// every page's navigation bar leads to every page, and every link and picture names a file
// (and an anchor) that is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pages come from the source tree, so no install step has to run first. TAVREL_SOURCE_DIR has
// to be a string macro supplied by the build.
const fs::path kDocs = fs::path(TAVREL_SOURCE_DIR) / "install" / "docs";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keyed by bare file name, the form in which the pages' links are compared. Subdirectories are not
// entered, and a missing docs directory throws instead of giving an empty map.
std::map<std::string, std::string> installedPages() {
    std::map<std::string, std::string> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(kDocs))
        if (entry.path().extension() == ".html") pages[entry.path().filename().string()] = readText(entry.path());
    return pages;
}

// Returns the first capture group of each match, so a pattern without a group would yield only
// empty strings.
std::vector<std::string> captures(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

std::string navigationOf(const std::string& page) {
    // [\s\S] is used because "." does not match line breaks in this regex grammar, and the lazy *?
    // stops at the first closing tag. A page without a bar gives an empty string and so fails for
    // every target.
    static const std::regex nav(R"(<nav>([\s\S]*?)</nav>)");
    std::smatch match;
    return std::regex_search(page, match, nav) ? match[1].str() : std::string{};
}

TEST(HelpPages, EveryNavigationBarLeadsToEveryPage) {
    const std::map<std::string, std::string> pages = installedPages();
    // Without this an empty or one-page directory would let the loops pass with next to nothing
    // checked.
    ASSERT_GT(pages.size(), 1u);
    for (const auto& [name, text] : pages) {
        // Stopping at "#" lets a link such as "a.html#top" count as "a.html"; a pure "#top" does
        // not match at all.
        const std::vector<std::string> links = captures(navigationOf(text), std::regex(R"(href="([^"#]+))"));
        const std::set<std::string> linked(links.begin(), links.end());
        for (const auto& other : pages) EXPECT_TRUE(linked.count(other.first)) << name << " does not lead to " << other.first;
    }
}

TEST(HelpPages, LinksAndPicturesNameInstalledFilesAndAnchors) {
    const std::map<std::string, std::string> pages = installedPages();
    // Anchors of all pages are gathered before a link is checked, because a page may point into
    // one that comes later in the map.
    std::map<std::string, std::set<std::string>> anchors;
    for (const auto& [name, text] : pages) {
        const std::vector<std::string> ids = captures(text, std::regex(R"(\bid="([^"]+)\")"));
        anchors[name] = std::set<std::string>(ids.begin(), ids.end());
    }
    for (const auto& [name, text] : pages) {
        for (const std::string& link : captures(text, std::regex(R"((?:href|src)="([^"]+)\")"))) {
            if (link.rfind("http:", 0) == 0 || link.rfind("https:", 0) == 0 || link.rfind("mailto:", 0) == 0) continue;
            const std::size_t hash = link.find('#');
            // "#x" points into the page itself. With no "#", hash is npos and substr returns the
            // whole link.
            const std::string file = hash == 0 ? name : link.substr(0, hash);
            EXPECT_TRUE(fs::exists(kDocs / file)) << name << " links to " << link;
            // Only the HTML pages have an entry here, so a fragment on another kind of file is not
            // looked up.
            if (hash != std::string::npos && anchors.count(file)) {
                EXPECT_TRUE(anchors[file].count(link.substr(hash + 1))) << name << " links to " << link;
            }
        }
    }
}

}  // namespace
