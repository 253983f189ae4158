#include "editors/SaveCheck.h"

#include <algorithm>
#include <map>

#include "config/TextConvert.h"

namespace {

constexpr std::size_t kListed = 12;  // problems named in one message at most

// A problem as it is compared before and after: its file, key and message without line
// numbers, which a save that adds or removes lines above it changes. Not its section, which a
// save renumbers (a file type's section) or renames (a theme's).
std::string identity(const ConfigProblem& problem) {
    std::string text = problem.file + "\n" + problem.key + "\n" + problem.message;
    for (std::size_t at = text.find("line "); at != std::string::npos; at = text.find("line ", at + 5)) {
        std::size_t end = at + 5;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        text.erase(at + 5, end - at - 5);
    }
    return text;
}

std::wstring listed(const std::vector<ConfigProblem>& problems) {
    std::wstring text;
    for (std::size_t i = 0; i < problems.size() && i < kListed; ++i) {
        const ConfigProblem& p = problems[i];
        std::string line = p.section.empty() ? std::string() : "[" + p.section + "] ";
        if (!p.key.empty()) line += p.key + ": ";
        text += L"\r\n  " + utf8ToWide(line + p.message);
    }
    if (problems.size() > kListed) text += L"\r\n  ... and " + std::to_wstring(problems.size() - kListed) + L" more";
    return text;
}

}  // namespace

SaveCheck::Result SaveCheck::run(ConfigFiles& files, ConfigFile file, std::string_view text,
                                 const std::filesystem::path& source) {
    ConfigTexts texts = ConfigTexts::read(files);
    const std::string written = pathToUtf8(files.primaryPath(file));
    ConfigTexts saved = texts;
    saved.file(file).bytes = std::string(text);
    // Only the written file's problems count, so only it is checked; and when the file as
    // saved has none, there is nothing to compare with the file as it is.
    const std::vector<ConfigProblem> after = checker_.check(saved, file);
    Result result;
    if (std::none_of(after.begin(), after.end(), [&](const ConfigProblem& p) { return p.file == written; }))
        return result;
    std::map<std::string, int> earlier;
    for (const ConfigProblem& problem : checker_.check(texts, file)) ++earlier[identity(problem)];
    if (!source.empty() && source != texts.file(file).path) {
        ConfigTexts shown = texts;
        files.read(source, shown.file(file).bytes);
        for (const ConfigProblem& problem : checker_.check(shown, file)) ++earlier[identity(problem)];
    }
    for (const ConfigProblem& problem : after) {
        int& count = earlier[identity(problem)];
        if (count > 0) {
            --count;
            if (problem.file == written) result.kept.push_back(problem);
        } else if (problem.file == written) {
            result.added.push_back(problem);
        }
    }
    return result;
}

bool SaveCheck::allows(EditorServices& services, const std::wstring& caption, const Result& result) {
    if (!result.allowed()) {
        services.message(caption, L"Nothing was saved: the save would put these problems into the file." +
                                      listed(result.added),
                         MessageIcon::Error);
        return false;
    }
    if (!result.kept.empty()) {
        services.message(caption, L"The file keeps these problems, which it had before the save:" +
                                      listed(result.kept),
                         MessageIcon::Warning);
    }
    return true;
}

bool SaveCheck::check(EditorServices& services, ConfigFiles& files, const std::wstring& caption, ConfigFile file,
                      std::string_view text, const std::filesystem::path& source,
                      std::optional<ConfigProblem>& fault) {
    const Result result = run(files, file, text, source);
    fault.reset();
    if (!result.added.empty()) fault = result.added.front();
    return allows(services, caption, result);
}
