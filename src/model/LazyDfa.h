// LazyDfa: runs a ByteNfa as a deterministic automaton built while it runs (a state for each
// set of automaton nodes met, its transitions filled in when first taken), so a text costs
// one table step per byte, never backtracks and stops as soon as the answer is known. A state
// that only one byte can leave (inside [^|]* or .*X) hands the search for that byte to memchr.
//
// The question it answers: the smallest pattern number that matches a prefix of the text
// (the text's start, the rest free), or -1. A state remembers the best pattern matched so far
// and keeps only nodes of better patterns, so it stops once no better pattern can match.
//
// The states live in a cache of bounded size (a number of states and kMaxCacheBytes) that is
// emptied and rebuilt when full, so memory stays bounded whatever the patterns. The cache is mutable: a LazyDfa is used by one thread
// at a time (each copy of a LoadedFileType shares its classifier within that thread).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ByteNfa.h"

class LazyDfa {
public:
    LazyDfa();  // no pattern: nothing matches
    explicit LazyDfa(ByteNfa nfa, std::size_t maxStates = kDefaultMaxStates);

    LazyDfa(const LazyDfa&) = delete;  // the cache belongs to one owner
    LazyDfa& operator=(const LazyDfa&) = delete;

    int firstMatch(std::string_view text) const;

    // Number of cache states built so far and number of times the cache was emptied.
    std::size_t stateCount() const { return states_.size(); }
    std::size_t flushCount() const { return flushes_; }

    static constexpr std::size_t kDefaultMaxStates = 1 << 16;
    // The cache is emptied before its tables and node sets pass this many bytes.
    static constexpr std::size_t kMaxCacheBytes = 32u << 20;

private:
    struct State {
        std::vector<std::int32_t> core;  // Bytes and LineEnd nodes, sorted
        std::int32_t best = kNone;       // best pattern matched so far
        bool atBegin = false;
    };
    static constexpr std::int32_t kNone = INT32_MAX;
    static constexpr std::int32_t kNotDone = INT32_MIN;
    static constexpr std::int32_t kUnknown = INT32_MIN;  // a transition not taken yet
    static constexpr std::int16_t kUnanalysed = -2;      // exitByte not worked out yet
    static constexpr std::int16_t kEveryByte = 256;      // a state that no byte leaves
    static constexpr unsigned kLoopsBeforeSkip = 16;     // loops on one state before exitByte is asked

    struct KeyHash {
        std::size_t operator()(const std::vector<std::int32_t>& key) const;
    };

    void computeByteClasses();
    void closure(std::vector<std::int32_t>& seeds, bool atBegin, bool atEnd, std::vector<std::int32_t>& core,
                 std::int32_t& best) const;
    std::int32_t stateFor(std::vector<std::int32_t> core, std::int32_t best, bool atBegin) const;
    std::int32_t startState() const;
    std::int32_t entryFor(std::int32_t state) const;
    void prune(std::vector<std::int32_t>& core, std::int32_t best) const;
    void target(std::int32_t state, unsigned cls, std::vector<std::int32_t>& core, std::int32_t& best) const;
    int exitByte(std::int32_t state) const;
    // Takes the transition of state on byte class cls for the first time: its next_ entry.
    std::int32_t step(std::int32_t state, unsigned cls) const;
    void flush() const;
    // The first bytes of a text: up to kShortPrefix or kLongPrefix bytes (all of a shorter
    // text), with their number.
    struct Prefix {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::uint32_t length = 0;
        bool operator==(const Prefix&) const = default;
    };
    struct Recalled {
        Prefix prefix;
        std::int32_t answer = kNotDone;
    };
    using RecallTable = std::array<Recalled, 256>;
    static Prefix prefixOf(std::string_view text, std::size_t bytes);
    // The answer of a text with this prefix when the prefix decided it (kNotDone: not known);
    // remember() keeps such an answer.
    static std::int32_t recalled(const RecallTable& table, const Prefix& prefix);
    static void remember(RecallTable& table, const Prefix& prefix, std::int32_t answer);
    std::int32_t recall(std::int32_t known) const;  // a recalled answer, counted as a hit
    std::int32_t walk(std::string_view text, std::size_t& decidedAt) const;

    ByteNfa nfa_;
    std::size_t maxStates_ = kDefaultMaxStates;
    std::array<std::uint8_t, 256> classOf_{};
    std::vector<unsigned char> representative_;  // one byte of each class
    std::size_t classCount_ = 1;

    mutable std::vector<State> states_;
    mutable std::vector<std::int32_t> next_;       // states x classes: entryFor the target, or kUnknown
    mutable std::vector<std::int32_t> done_;       // per state: the answer, or kNotDone
    mutable std::vector<std::int32_t> endAnswer_;  // per state: the answer at the end of the text
    mutable std::vector<std::int16_t> exitByte_;   // per state: exitByte(), or kUnanalysed
    mutable std::unordered_map<std::vector<std::int32_t>, std::int32_t, KeyHash> index_;
    mutable std::vector<std::uint32_t> mark_;
    mutable std::uint32_t generation_ = 0;
    mutable std::vector<std::int32_t> stack_;
    mutable std::size_t flushes_ = 0;
    // Answers that a text's first bytes decided, by those bytes: the lines of a file start
    // alike, record by record, so most lines get their answer from one look-up. Answers decided
    // within the first kShortPrefix bytes are kept by those (the bytes after them, such as a
    // time stamp, may differ from line to line), the others decided within kLongPrefix bytes
    // by those (a text shorter than that: by all of it). An answer is a property of the
    // automaton, not of the cache, so emptying the cache keeps them.
    static constexpr std::size_t kShortPrefix = 8;
    static constexpr std::size_t kLongPrefix = 16;
    mutable RecallTable recalledShort_{};
    mutable RecallTable recalledLong_{};
    // Hits minus misses of the look-ups, within +-kRecallScoreLimit; at the low end the
    // look-ups pause for kRecallPause texts.
    static constexpr int kRecallScoreLimit = 32;
    static constexpr unsigned kRecallPause = 4096;
    mutable int recallScore_ = 0;
    mutable unsigned recallPaused_ = 0;
    mutable std::size_t cacheBytes_ = 0;
};
