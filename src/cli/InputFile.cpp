/*
 * Opens a named file or standard input and gives its content as text without a UTF-8 byte-order
 * mark. A regular file that is not UTF-16 stays on disk and is read through file_, with start_
 * marking the first byte after the mark. Everything else is read whole into held_, decoded if it
 * is UTF-16. Both rewind and readAll look at stream_ to tell the two cases apart.
 */
#include "cli/InputFile.h"

#include <iterator>
#include <system_error>

#include "cli/LineReader.h"
#include "config/IniDocument.h"
#include "config/TextConvert.h"

namespace cli {

namespace {

bool startsWithUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// Reads through the stream buffer, so white space and line ends are kept as they are.
std::string readRest(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Always returns true, so open can end with this call. The mark is removed here, which is why held
// text rewinds to 0 and not to start_.
bool InputFile::holdDecoded(std::string bytes) {
    if (startsWithUtf16Mark(bytes)) {
        held_.str(IniDocument::decodeToUtf8(bytes));
    } else {
        if (std::string_view(bytes).starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
        held_.str(std::move(bytes));  // held once: the string's own buffer
    }
    stream_ = &held_;
    return true;
}

bool InputFile::open(const std::string& name, std::istream* in, std::string& error) {
    if (name == "-") {
        standardInput_ = true;
        path_ = "-";
        if (in == nullptr) {
            error = "cannot read standard input";
            return false;
        }
        std::string bytes = readRest(*in);
        if (in->bad()) {
            error = "cannot read standard input: error while reading";
            return false;
        }
        return holdDecoded(std::move(bytes));
    }
    path_ = pathFromUtf8(name);
    std::error_code code;
    // The directory test comes first and cuts the condition short, since some platforms let a
    // directory be opened like a file. The comma expression opens the file only after that test.
    if (std::filesystem::is_directory(path_, code) || (file_.open(path_, std::ios::binary), !file_.is_open())) {
        error = "cannot read " + name + ": " + cannotReadReason(path_);
        return false;
    }
    // What cannot be read twice or from its end (a pipe, a device) is held in memory, as
    // decoded text is.
    const bool regular = std::filesystem::is_regular_file(path_, code);
    // Only a regular file is peeked at, because bytes taken from a pipe could not be read again.
    // For the others the count is 0 and head stays empty.
    char mark[3] = {};
    if (regular) file_.read(mark, 3);
    const std::string_view head(mark, static_cast<size_t>(file_.gcount()));
    // A file shorter than three bytes sets the end and fail bits, and with the fail bit set the
    // seeks below would do nothing.
    file_.clear();
    if (!regular || startsWithUtf16Mark(head)) {
        if (regular) file_.seekg(0);
        std::string bytes = readRest(file_);
        if (file_.bad()) {
            error = "cannot read " + name + ": error while reading";
            return false;
        }
        file_.close();
        return holdDecoded(std::move(bytes));
    }
    start_ = head == "\xEF\xBB\xBF" ? 3 : 0;
    file_.seekg(start_);
    return true;
}

bool InputFile::rewind() {
    // Cleared first, because a pass that ran to the end leaves the fail bit set and seekg would
    // then not move.
    stream_->clear();
    stream_->seekg(stream_ == &file_ ? start_ : 0);
    return static_cast<bool>(*stream_);
}

bool InputFile::readAll(std::string& text) {
    if (stream_ == &held_) {
        // Moves the held text out to avoid a second copy. It can be taken only once: a later call
        // finds held_ empty.
        text = std::move(held_).str();
        held_.str({});
        return true;
    }
    if (!rewind()) return false;
    std::error_code code;
    const auto size = std::filesystem::file_size(path_, code);
    // Without a known size the file is read to its end instead.
    if (code) {
        text = readRest(file_);
        return !file_.bad();
    }
    // A file of 103 bytes with a mark gives room for 100.
    text.resize(static_cast<size_t>(size) - static_cast<size_t>(start_));
    file_.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read, in case the file became shorter. A short read is not an error
    // here, since only the bad bit counts.
    text.resize(static_cast<size_t>(file_.gcount()));
    return !file_.bad();
}

}  // namespace cli
