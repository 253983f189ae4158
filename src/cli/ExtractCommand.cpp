// tavrel extract: the plug-in's data extraction with a saved template, written to a file or
// to standard output.
#include <fstream>
#include <string_view>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <ostream>
#include <string>

#include "cli/ArgScanner.h"
#include "cli/CliSession.h"
#include "cli/Command.h"
#include "config/ConfigStore.h"
#include "config/TextConvert.h"
#include "document/MarkerProblem.h"
#include "document/RecordTypeLoader.h"
#include "extraction/ExtractTemplates.h"
#include "extraction/ExtractionEngine.h"
#include "extraction/ExtractionRun.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: tavrel extract FILE --template NAME [--type KEY] [-o OUT]\n"
    "\n"
    "Runs the data extraction of the plug-in on FILE with the template NAME of the\n"
    "configuration folder's Extracts.ini and writes exactly the text the plug-in puts into\n"
    "its new document (UTF-8, lines separated by LF) to standard output, or to OUT.\n"
    "\n"
    "  --template NAME  the template (a section of Extracts.ini)\n"
    "  --type KEY       the file's file type (a section of Viewer.ini). Default: the file\n"
    "                   type that auto-detection finds, or, when it finds none, the file\n"
    "                   type the template was saved for\n"
    "  -o, --output OUT write the extraction to OUT instead of standard output\n"
    "\n"
    "The file's file type must be the template's, as in the plug-in (exit code 2 otherwise).\n";

struct Options {
    std::string file;
    std::string templateName;
    std::string fileType;
    std::string output;
};

// Reads the options; false with a message on err.
bool parse(CommandContext& context, Options& options) {
    ArgScanner scan(context.args);
    while (scan.next()) {
        std::string value;
        bool missing = false;
        std::string* target = nullptr;
        if (scan.isValueOption("--template", value, missing)) {
            target = &options.templateName;
        } else if (scan.isValueOption("--type", value, missing)) {
            target = &options.fileType;
        } else if (scan.isValueOption("-o", value, missing) ||
                   scan.isValueOption("--output", value, missing)) {
            target = &options.output;
        } else if (scan.isOption()) {
            context.err << "tavrel extract: unknown option '" << scan.current()
                        << "' (see tavrel extract --help)\n";
            return false;
        } else if (!options.file.empty()) {
            context.err << "tavrel extract: one FILE only, got also '" << scan.current() << "'\n";
            return false;
        } else {
            options.file = scan.current();
            continue;
        }
        if (missing) {
            context.err << "tavrel extract: option " << scan.current() << " needs a value\n";
            return false;
        }
        *target = value;
    }
    if (options.file.empty() || options.templateName.empty()) {
        context.err << "tavrel extract: FILE and --template NAME are needed (see tavrel extract --help)\n";
        return false;
    }
    return true;
}

// The bytes of the input file for as long as it lives: mapped read-only where the platform
// maps files (no copy, no fresh pages to clear), otherwise read into memory.
class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;  // owns the mapping
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { release(); }

    bool open(const std::filesystem::path& path) {
#if defined(__unix__) || defined(__APPLE__)
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return false;
        }
        size_ = static_cast<size_t>(info.st_size);
        if (size_ > 0) {
            void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (mapped != MAP_FAILED) mapped_ = mapped;
        }
        ::close(fd);
        if (mapped_ || size_ == 0) return true;
#endif
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const std::streamoff size = in.tellg();
        if (size < 0) return false;
        copy_.resize(static_cast<size_t>(size));
        in.seekg(0);
        size_ = copy_.size();
        return static_cast<bool>(in.read(copy_.data(), size));
    }
    std::string_view text() const {
        return mapped_ ? std::string_view(static_cast<const char*>(mapped_), size_) : std::string_view(copy_);
    }
    void release() {
#if defined(__unix__) || defined(__APPLE__)
        if (mapped_) ::munmap(mapped_, size_);
#endif
        mapped_ = nullptr;
        std::string().swap(copy_);
    }

private:
    void* mapped_ = nullptr;
    size_t size_ = 0;
    std::string copy_;
};

// The FileType of the template in Extracts.ini; false when there is no such template.
bool findTemplate(const std::string& name, std::string& fileType) {
    const std::wstring wide = utf8ToWide(name);
    for (const ExtractTemplates::Entry& entry : ExtractTemplates::listExtractTemplates()) {
        if (entry.name == wide) {
            fileType = entry.fileType;
            return true;
        }
    }
    return false;
}

// The message box text on one line.
std::string oneLine(const std::wstring& text) {
    std::string result;
    for (char c : wideToUtf8(text)) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!result.empty() && result.back() != ' ') result += ' ';
            continue;
        }
        result += c;
    }
    return result;
}

int run(CommandContext& context) {
    Options options;
    if (!parse(context, options)) return kExitError;
    CliSession session;
    std::string error;
    if (!session.open(context, error)) {
        context.err << "tavrel extract: " << error << "\n";
        return kExitError;
    }
    std::string templateType;
    if (!findTemplate(options.templateName, templateType)) {
        context.err << "tavrel extract: no template '" << options.templateName << "' in "
                    << pathToUtf8(ConfigStore::primaryPath(ConfigFile::Extracts)) << "\n";
        return kExitError;
    }
    const std::filesystem::path path = pathFromUtf8(options.file);
    {
        InputFile input;
        if (!input.open(path)) {
            context.err << "tavrel extract: cannot read " << options.file << "\n";
            return kExitError;
        }
        session.showDocument(path, input.text());
    }  // the document holds its own copy from here on
    std::string key;
    if (!session.chooseFileType(options.fileType, key, error)) {
        if (!options.fileType.empty() || templateType.empty() ||
            !session.chooseFileType(templateType, key, error)) {
            context.err << "tavrel extract: " << options.file << ": " << error << "\n";
            return kExitError;
        }
    }
    LoadedFileType loaded{key, readRecordTypes(key, Editor())};
    std::vector<int> fieldCounts;
    for (const RecordTypeInfo& type : loaded.recordTypes)
        fieldCounts.push_back(static_cast<int>(type.fieldLabels.size()));
    const ExtractTemplate extractTemplate =
        ExtractTemplates::loadExtractTemplate(utf8ToWide(options.templateName), fieldCounts);

    // The text the plug-in puts into its new document, written out instead of being copied
    // into one (a document holds the text and a style byte per byte: twice the memory).
    std::string message;
    const PreparedExtraction prepared = prepareExtraction(
        session.host(), session.states(), loaded, lineItemsForRun(extractTemplate.lineItems),
        extractTemplate.trimSpaces, templateType,
        [&message](const std::wstring&, const std::wstring& text) { message = oneLine(text); });
    switch (prepared.outcome) {
        case ExtractionOutcome::Done:
            break;
        case ExtractionOutcome::OtherFileType:
            context.err << "tavrel extract: " << options.file << " is of file type " << key
                        << ", the template is for " << templateType << ". " << message << "\n";
            return kExitError;
        case ExtractionOutcome::NoItems:
            context.err << "tavrel extract: template '" << options.templateName
                        << "' has no line item with a field of file type " << key << "\n";
            return kExitError;
        default:
            context.err << "tavrel extract: file type " << key << " has no delimiter\n";
            return kExitError;
    }
    for (const MarkerProblem& problem : markerProblems(loaded))
        context.err << "tavrel extract: " << describeMarkerProblem(problem) << "\n";
    const std::string_view text = documentTextOf(prepared.text);
    if (options.output.empty()) {
        context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
        context.out.flush();
        return context.out ? kExitOk : kExitError;
    }
    std::ofstream out(pathFromUtf8(options.output), std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
        context.err << "tavrel extract: cannot write " << options.output << "\n";
        return kExitError;
    }
    return kExitOk;
}

}  // namespace

Command extractCommand() {
    return {"extract", "write the fields a saved extraction template picks from a file", kUsage, run};
}

}  // namespace cli
