// Preferences.ini of arbitrary bytes: every preference reads within its range, the Preferences
// dialog's model opens on it, the fold line takes the colour and opacity read, and a write of
// one preference reads back as written while every other preference keeps its value.
// Input: the file's bytes.
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "config/ConfigStore.h"
#include "config/Preferences.h"
#include "editors/PreferencesModel.h"
#include "headless/MemoryDocument.h"
#include "headless/ScriptedServices.h"

namespace {

const std::filesystem::path kInstall = TAVREL_INSTALL_DIR;

constexpr std::array<std::string_view, 11> kKeys = {
    PrefKey::AutoDetectFileType,     PrefKey::DefaultBackground, PrefKey::ShowCalltip,
    PrefKey::ShowJumpFieldSeqNo,     PrefKey::CaretFlashSeconds, PrefKey::HopRightLeftEdge,
    PrefKey::ClearVizWithAutoDetect, PrefKey::ClearVizOnPanelClose, PrefKey::FoldLineColor,
    PrefKey::FoldLineAlpha,          PrefKey::ShowPanelAtStart};

std::array<std::string, kKeys.size()> readAll() {
    std::array<std::string, kKeys.size()> values;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values[i] = ConfigStore::readString(kPreferencesSection, kKeys[i], "<missing>",
                                            ConfigStore::primaryPath(ConfigFile::Preferences));
    return values;
}

// Every other key reads as before after a write of key i.
void checkOthersKept(const std::array<std::string, kKeys.size()>& before, std::size_t written) {
    const auto after = readAll();
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (i != written) fuzzCheck(after[i] == before[i], "a write leaves the other preferences as they were");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TempFolder folder("tavrel-fuzz-preferences");
    fuzzCheck(!folder.path().empty(), "a temporary folder");
    const std::filesystem::path config = folder.path() / "config";
    std::error_code ignored;
    std::filesystem::create_directories(config, ignored);
    std::ofstream(config / "Preferences.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ConfigStore::initializeFolders(kInstall, config);

    ScriptedServices services;
    PreferencesModel model(services);
    model.open();
    const PreferencesModel::State& state = model.state();
    fuzzCheck(state.foldLineAlpha >= 0 && state.foldLineAlpha <= 255, "the opacity is within 0 to 255");
    fuzzCheck(state.foldLineColor <= 0xFFFFFFu, "the fold line colour has no bits above 24");
    fuzzCheck(state.foldLineColor == foldLineColor(), "the dialog shows the colour the editor gets");
    MemoryDocument document;
    applyFoldLine(document.editor());
    fuzzCheck(document.elementColour(sci::SC_ELEMENT_FOLD_LINE) ==
                  (static_cast<std::uint32_t>(state.foldLineAlpha) << 24 | state.foldLineColor),
              "the fold line takes the opacity and colour read");

    // Writes: each reads back as written, the rest as before (the file may hold anything:
    // duplicates, quotes, lines without "=", other sections of the same name in any case).
    auto before = readAll();
    const bool calltip = getPrefBool(PrefKey::ShowCalltip, false);
    setPrefBool(PrefKey::ShowCalltip, !calltip);
    fuzzCheck(getPrefBool(PrefKey::ShowCalltip, calltip) == !calltip, "a written switch reads back");
    checkOthersKept(before, 2);
    before = readAll();
    const std::uint32_t colour = (static_cast<std::uint32_t>(size) * 2654435761u) & 0xFFFFFFu;
    setFoldLineColor(colour);
    fuzzCheck(foldLineColor() == colour, "a written colour reads back");
    checkOthersKept(before, 8);
    before = readAll();
    setPrefInt(PrefKey::CaretFlashSeconds, static_cast<int>(size % 100) - 10);
    fuzzCheck(getPrefInt(PrefKey::CaretFlashSeconds, 5) == static_cast<int>(size % 100) - 10, "a written number reads back");
    checkOthersKept(before, 4);
    return 0;
}
