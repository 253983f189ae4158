/*
 * Recognises a document's file type by testing numbered rules, each an expression for one line,
 * against the text in the editor. autoDetect searches the primary configuration set first and the
 * default set only if nothing was found. In each pass, findFileType takes the first listed type
 * whose rules pass, and detectFileType stores it in the view states. Rules that proved too costly
 * are collected along the way, whether or not a type is found.
 */
#include "document/FileTypeDetector.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/ConfigStore.h"
#include "model/FileTypes.h"
#include "model/Regex.h"

RuleOutcome evaluateRule(const Editor& editor, const AdftRule& rule, bool* gaveUp) {
    if (rule.line == 0 || rule.regex.empty() || !editor) return RuleOutcome::Skipped;
    Regex regex(rule.regex);
    if (!regex.valid()) return RuleOutcome::Skipped;
    const Editor::Line count = editor.lineCount();
    // Positive numbers count from the top, negative ones from the end: in a document of 10 lines,
    // 1 gives index 0, -1 gives 9, and -11 gives -1, which is skipped.
    const Editor::Line index = rule.line > 0 ? Editor::Line{rule.line} - 1 : count + rule.line;
    if (index < 0 || index >= count) return RuleOutcome::Skipped;
    // The buffer below has a fixed size, so a longer line must be turned away before getLine
    // writes into it.
    if (editor.lineLength(index) > kMaxRuleLineLength) return RuleOutcome::Skipped;
    std::vector<char> buffer(static_cast<std::size_t>(kMaxRuleLineLength) + 1);
    editor.getLine(index, buffer.data());
    // Measured up to the line end position, so that the line-break characters stay out of the
    // matched text.
    const Editor::Position length = editor.lineEndPosition(index) - editor.positionFromLine(index);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(std::max<Editor::Position>(length, 0)));
    // An expression ending in "$" must match the whole line, any other its start.
    const bool whole = rule.regex.back() == '$';
    const bool holds = whole ? regex.matchWhole(text) : regex.matchPrefix(text);
    // Written only when the expression was run; the skipped cases leave the caller's value alone,
    // so it must be initialised.
    if (gaveUp) *gaveUp = regex.gaveUp();
    return holds ? RuleOutcome::Holds : RuleOutcome::Fails;
}

namespace {

std::string ruleKey(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "ADFT_Regex_%02d", number);
    return key;
}

// One failing rule rejects the type, and at least one must hold. Skipped rules count for neither
// side, so a type whose rules are all skipped is not detected.
bool fileTypeDetected(const Editor& editor, const std::string& fileType, std::vector<MarkerProblem>& costly) {
    bool held = false;
    for (int number = 1; number <= kAdftRuleCount; ++number) {
        const AdftRule rule = FileTypes::adftRule(fileType, number);
        bool gaveUp = false;
        const RuleOutcome outcome = evaluateRule(editor, rule, &gaveUp);
        if (gaveUp) costly.push_back({fileType, ruleKey(number), {}, rule.regex, kTooCostlyError, true, true});
        switch (outcome) {
            case RuleOutcome::Skipped:
                break;
            case RuleOutcome::Holds:
                held = true;
                break;
            case RuleOutcome::Fails:
                return false;
        }
    }
    return held;
}

}  // namespace

std::vector<MarkerProblem> uncompiledRules(const std::string& fileType, const std::filesystem::path& file) {
    std::vector<MarkerProblem> problems;
    for (int number = 1; number <= kAdftRuleCount; ++number) {
        const AdftRule rule = FileTypes::adftRule(fileType, number, file);
        if (rule.line == 0 || rule.regex.empty()) continue;
        Regex regex(rule.regex);
        if (!regex.valid()) problems.push_back({fileType, ruleKey(number), {}, rule.regex, regex.error(), false, true});
    }
    return problems;
}

bool normalizeViewerFiles() {
    // Stops at the first file that fails, leaving the later ones untouched; findFileType then
    // gives up its first pass.
    return ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::Viewer)) &&
           ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::Themes)) &&
           ConfigStore::normalizeEncoding(ConfigStore::primaryPath(ConfigFile::FoldStructs));
}

DetectedFileType findFileType(const Editor& editor, int pass) {
    if (pass == 0) {
        ConfigStore::usePrimarySet();
        if (!normalizeViewerFiles()) return {};
    } else {
        ConfigStore::useDefaultSet();
    }
    DetectedFileType result;
    if (editor) {
        for (const std::string& fileType : FileTypes::fileTypeList()) {
            if (fileTypeDetected(editor, fileType, result.costlyRules)) {
                result.found = true;
                result.key = fileType;
                // Returns with this pass's set still active, so detectFileType reads the delimiter
                // and theme from the set in which the key was found. Only a failed default pass
                // switches back to the primary set.
                return result;
            }
        }
    }
    if (pass != 0) ConfigStore::usePrimarySet();
    return result;
}

DetectedFileType detectFileType(const Editor& editor, int pass, DocumentViewStates& states) {
    DetectedFileType result = findFileType(editor, pass);
    if (!result.found) return result;
    states.setDocumentFileType(result.key);
    // A theme the document already has is kept. The empty theme passed here makes setDocumentTheme
    // look up the one belonging to the key.
    if (states.documentTheme().empty()) states.setDocumentTheme({}, result.key);
    return result;
}

DetectedFileType autoDetect(const Editor& editor, DocumentViewStates& states) {
    if (!states.panelVisible) return {};
    DetectedFileType result = detectFileType(editor, 0, states);
    if (!result.found) {
        // Saved first because the second pass overwrites result; its own costly rules are then
        // appended after these.
        std::vector<MarkerProblem> costly = std::move(result.costlyRules);
        result = detectFileType(editor, 1, states);
        costly.insert(costly.end(), result.costlyRules.begin(), result.costlyRules.end());
        result.costlyRules = std::move(costly);
    }
    return result;
}
