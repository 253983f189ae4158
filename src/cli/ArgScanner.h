// ArgScanner: walks a command's arguments, telling options ("--name", "--name VALUE",
// "--name=VALUE") from positional arguments. After "--" everything is positional.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class ArgScanner {
public:
    explicit ArgScanner(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false at the end.
    bool next() {
        if (index_ >= args_.size()) return false;
        current_ = args_[index_++];
        if (!optionsEnded_ && current_ == "--") {
            optionsEnded_ = true;
            return next();
        }
        return true;
    }
    const std::string& current() const { return current_; }
    // The current argument looks like an option ("-x", "--name"), before any "--".
    bool isOption() const { return !optionsEnded_ && current_.size() > 1 && current_[0] == '-'; }

    // The current argument is the flag "--name" (no value).
    // The current argument is the option "--name VALUE" or "--name=VALUE": value is taken
    // (consuming the next argument for the first form); missing is set when there is none.
    bool isValueOption(std::string_view name, std::string& value, bool& missing) {
        missing = false;
        if (!isOption()) return false;
        if (current_ == name) {
            if (index_ >= args_.size()) {
                missing = true;
                return true;
            }
            value = args_[index_++];
            return true;
        }
        if (current_.size() > name.size() && current_.compare(0, name.size(), name) == 0 &&
            current_[name.size()] == '=') {
            value = current_.substr(name.size() + 1);
            missing = value.empty();
            return true;
        }
        return false;
    }

private:
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    std::string current_;
    bool optionsEnded_ = false;
};

}  // namespace cli
