// The source tree keeps its layers: every folder of src/ is in the layer list of
// cmake/Sources.cmake, a file includes only its own folder and folders of lower layers,
// Windows headers appear only under src/win/, and no files include each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Include targets are written relative to this folder, so a path relative to it can be compared
// directly with the text of an include line.
const fs::path kSource = fs::path(TAVREL_SOURCE_DIR) / "src";

// Layer of each folder: TAVREL_LAYERS is "host,config,...,navigation|folding|extraction,...".
std::map<std::string, int> layerRanks() {
    // The position between commas is the rank, so "host" gets 0 and "config" 1. Folders joined by
    // '|' share a rank, which keeps them from including each other.
    std::map<std::string, int> ranks;
    std::stringstream layers(TAVREL_LAYERS);
    std::string layer;
    for (int rank = 0; std::getline(layers, layer, ','); ++rank) {
        std::stringstream folders(layer);
        std::string folder;
        while (std::getline(folders, folder, '|')) ranks[folder] = rank;
    }
    return ranks;
}

// Holds the includes as they are written, without resolving them; the tests below decide what each
// target means.
struct SourceFile {
    std::string path;                 // relative to src/, with '/'
    std::string folder;               // "config", "win/panel" ...
    std::vector<std::string> quoted;  // #include "..."
    std::vector<std::string> angled;  // #include <...>
};

// A file's folder: the first component, or the first two below win/.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find('/');
    // An empty result stands for a name without a folder: a file directly in src/ or an include
    // such as "PanelIds.h".
    if (slash == std::string::npos) return "";
    std::string first = path.substr(0, slash);
    if (first != "win") return first;
    // "win/panel/X.cpp" gives "win/panel", while "win/X.cpp" has no second slash and gives "win".
    std::size_t second = path.find('/', slash + 1);
    return second == std::string::npos ? first : path.substr(0, second);
}

std::vector<SourceFile> sourceFiles() {
    // Group 1 is the opening bracket or quote and group 2 the target. Only white space may stand
    // before the '#', so an include behind "//" is not counted; one inside an #if block is, since
    // conditions are not evaluated.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        SourceFile file;
        // generic_string writes '/' on every platform, which folderOf and the comparison with
        // include targets rely on.
        file.path = fs::relative(entry.path(), kSource).generic_string();
        file.folder = folderOf(file.path);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include)) continue;
            (match[1] == "<" ? file.angled : file.quoted).push_back(match[2]);
        }
        files.push_back(std::move(file));
    }
    return files;
}

// True for "win" itself and for the folders below it, such as "win/panel".
bool isWindowsLayer(const std::string& folder) { return folder.rfind("win", 0) == 0; }

}  // namespace

TEST(Layering, EveryFolderHasALayer) {
    auto ranks = layerRanks();
    // Guards against an empty or wrongly split layer list.
    ASSERT_GT(ranks.size(), 5u);
    for (const SourceFile& file : sourceFiles())
        EXPECT_TRUE(ranks.count(file.folder)) << file.path << ": folder \"" << file.folder
                                              << "\" is not in the layer list of cmake/Sources.cmake";
}

TEST(Layering, FilesIncludeOnlyTheirOwnAndLowerLayers) {
    auto ranks = layerRanks();
    for (const SourceFile& file : sourceFiles()) {
        // Such a file is already reported by EveryFolderHasALayer; looking it up with [] would add
        // it with rank 0.
        if (!ranks.count(file.folder)) continue;
        int rank = ranks[file.folder];
        for (const std::string& target : file.quoted) {
            std::string folder = folderOf(target);
            if (folder.empty()) {
                // Resource ids (PanelIds.h, TavrelIds.h) belong to the Windows layer.
                EXPECT_TRUE(isWindowsLayer(file.folder)) << file.path << " includes \"" << target << "\"";
                continue;
            }
            ASSERT_TRUE(ranks.count(folder))
                << file.path << " includes \"" << target << "\" of an unknown folder";
            // The rank must be strictly lower, so two different folders of equal rank may not
            // include each other. Files of the same folder may.
            bool own = folder == file.folder;
            EXPECT_TRUE(own || ranks[folder] < rank) << file.path << " (layer " << file.folder
                                                     << ") includes \"" << target << "\" of layer " << folder;
        }
    }
}

TEST(Layering, WindowsHeadersOnlyInTheWindowsLayer) {
    const std::set<std::string> windowsHeaders = {"windows.h", "commctrl.h", "commdlg.h", "shellapi.h",
                                                  "shlobj.h",  "dwmapi.h",   "uxtheme.h", "windowsx.h"};
    for (const SourceFile& file : sourceFiles()) {
        if (isWindowsLayer(file.folder)) continue;
        for (const std::string& header : file.angled)
            EXPECT_FALSE(windowsHeaders.count(header)) << file.path << " includes <" << header << ">";
    }
}

TEST(Layering, NoIncludeCircles) {
    // Only targets that exist under src/ become edges, and a file naming itself is left out.
    std::map<std::string, std::vector<std::string>> edges;
    for (const SourceFile& file : sourceFiles())
        for (const std::string& target : file.quoted)
            if (fs::exists(kSource / target) && target != file.path) edges[file.path].push_back(target);

    // Depth-first search; a file met again while still on the path closes a circle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    // The chain of files from the starting point to the current one, from which the circle is
    // read. Once circle is filled, it also serves as the signal to stop searching.
    std::vector<std::string> path;
    std::string circle;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        // For a file without includes, [] adds an empty entry while the loop at the end is running
        // over the same map. That works because inserting into a std::map leaves its iterators
        // valid; an unordered map could not replace it.
        for (const std::string& next : edges[node]) {
            if (!circle.empty()) break;
            if (state[next] == 1) {
                // With a, b, c on the path and c including b, this writes "b -> c -> b", without
                // the a that merely led there.
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " -> ";
                circle += next;
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        // Marked as done, so a file reached again by another route is neither searched twice nor
        // mistaken for a circle.
        state[node] = 2;
    };
    // Starts from each file not yet visited, as no single file reaches all others. The search ends
    // with the first circle, so a failure shows one at a time.
    for (const auto& [node, targets] : edges)
        if (state[node] == 0 && circle.empty()) visit(node);
    EXPECT_EQ(circle, "");
}
