// Names compared without regard to case follow the configuration store's rule in every model:
// ASCII letters fold, every other letter compares exactly, whatever the C library's locale
// would fold (the store would read "ÄRGER" and "ärger" as two sections).
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "editors/KeyedChoice.h"
#include "editors/ThemeEditorModel.h"

TEST(CaseFolding, OnlyAsciiLettersFoldInEveryModelWhateverTheLocale) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    struct Case {
        std::wstring a, b;
        bool same;
    };
    const Case cases[] = {
        {L"Ocean Blue", L"OCEAN blue", true},
        {L"\u00C4rger", L"\u00E4rger", false},  // Ä and ä
        {L"Stra\u00DFe", L"STRASSE", false},
        {L"\u0130d", L"id", false},  // dotted capital I
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.same ? "same: " : "different: ") + std::to_string(c.a.size()));
        EXPECT_EQ(ThemeEditorModel::sameName(c.a, c.b), c.same);
        EXPECT_EQ(KeyedChoice::sameIgnoringCase(c.a, c.b), c.same);
        EXPECT_EQ(KeyedChoice::find({{"K", c.a}}, "", c.b), c.same ? 0 : -1);
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}
