#include "model/LazyDfa.h"

#include <algorithm>
#include <cstring>

LazyDfa::LazyDfa() : LazyDfa(ByteNfa()) {}

LazyDfa::LazyDfa(ByteNfa nfa, std::size_t maxStates) : nfa_(std::move(nfa)), maxStates_(std::max<std::size_t>(maxStates, 4)) {
    computeByteClasses();
    mark_.assign(nfa_.nodes().size(), 0);
    startState();
}

std::size_t LazyDfa::KeyHash::operator()(const std::vector<std::int32_t>& key) const {
    std::size_t h = 1469598103934665603ULL;
    for (std::int32_t v : key) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ULL;
    return h;
}

// Bytes that every byte set of the automaton treats alike share a class, so a state has one
// transition per class instead of one per byte.
void LazyDfa::computeByteClasses() {
    std::array<std::int16_t, 256> signature{};
    for (const std::bitset<256>& set : nfa_.byteSets()) {
        std::array<std::int16_t, 512> renumber;
        renumber.fill(-1);
        std::int16_t count = 0;
        for (std::size_t b = 0; b < 256; ++b) {
            std::int16_t& slot = renumber[static_cast<std::size_t>(signature[b]) * 2 + (set[b] ? 1 : 0)];
            if (slot < 0) slot = count++;
            signature[b] = slot;
        }
    }
    std::array<std::int16_t, 256> classOfSignature;
    classOfSignature.fill(-1);
    representative_.clear();
    for (std::size_t b = 0; b < 256; ++b) {
        std::int16_t& cls = classOfSignature[static_cast<std::size_t>(signature[b])];
        if (cls < 0) {
            cls = static_cast<std::int16_t>(representative_.size());
            representative_.push_back(static_cast<unsigned char>(b));
        }
        classOf_[b] = static_cast<std::uint8_t>(cls);
    }
    classCount_ = representative_.size();
}

// Follows the moves that consume no byte from seeds (emptied on return): collects the nodes
// that wait for a byte (and, before the end, the "$" nodes) into core, unsorted, and lowers
// best to every pattern matched on the way.
void LazyDfa::closure(std::vector<std::int32_t>& seeds, bool atBegin, bool atEnd, std::vector<std::int32_t>& core,
                      std::int32_t& best) const {
    if (++generation_ == 0) {
        std::fill(mark_.begin(), mark_.end(), 0);
        generation_ = 1;
    }
    const std::vector<ByteNfa::Node>& nodes = nfa_.nodes();
    while (!seeds.empty()) {
        const std::int32_t n = seeds.back();
        seeds.pop_back();
        if (n < 0 || mark_[static_cast<std::size_t>(n)] == generation_) continue;
        mark_[static_cast<std::size_t>(n)] = generation_;
        const ByteNfa::Node& node = nodes[static_cast<std::size_t>(n)];
        switch (node.kind) {
        case ByteNfa::Kind::Bytes:
            if (!atEnd) core.push_back(n);
            break;
        case ByteNfa::Kind::Split:
            seeds.push_back(node.out2);
            seeds.push_back(node.out);
            break;
        case ByteNfa::Kind::Empty:
            seeds.push_back(node.out);
            break;
        case ByteNfa::Kind::LineBegin:
            if (atBegin) seeds.push_back(node.out);
            break;
        case ByteNfa::Kind::LineEnd:
            if (atEnd)
                seeds.push_back(node.out);
            else
                core.push_back(n);
            break;
        case ByteNfa::Kind::Match:
            best = std::min(best, node.pattern);
            break;
        }
    }
}

// The cache state of a node set (unsorted, unpruned) with the best pattern matched so far.
// Sorts core and drops the nodes of patterns that cannot beat best.
void LazyDfa::prune(std::vector<std::int32_t>& core, std::int32_t best) const {
    std::sort(core.begin(), core.end());
    if (best != kNone) core.resize(static_cast<std::size_t>(
                           std::lower_bound(core.begin(), core.end(), nfa_.firstNodeFrom(best)) - core.begin()));
}

std::int32_t LazyDfa::stateFor(std::vector<std::int32_t> core, std::int32_t best, bool atBegin) const {
    prune(core, best);
    std::vector<std::int32_t> key = core;
    key.push_back(best);
    key.push_back(atBegin ? 1 : 0);
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    const std::size_t stateBytes = (classCount_ + 2 * core.size() + 8) * sizeof(std::int32_t);
    if (states_.size() >= maxStates_ || cacheBytes_ + stateBytes > kMaxCacheBytes) flush();
    cacheBytes_ += stateBytes;

    const auto id = static_cast<std::int32_t>(states_.size());
    std::int32_t endBest = best;
    std::vector<std::int32_t> seeds;
    for (std::int32_t n : core)
        if (nfa_.nodes()[static_cast<std::size_t>(n)].kind == ByteNfa::Kind::LineEnd)
            seeds.push_back(nfa_.nodes()[static_cast<std::size_t>(n)].out);
    std::vector<std::int32_t> unused;
    closure(seeds, atBegin, true, unused, endBest);

    const bool finished = core.empty();
    states_.push_back({std::move(core), best, atBegin});
    next_.resize(next_.size() + classCount_, kUnknown);
    done_.push_back(finished ? (best == kNone ? -1 : best) : kNotDone);
    endAnswer_.push_back(endBest == kNone ? -1 : endBest);
    exitByte_.push_back(kUnanalysed);
    index_.emplace(std::move(key), id);
    return id;
}

// The start state is always state 0: built first, and again first after each flush.
std::int32_t LazyDfa::startState() const {
    std::vector<std::int32_t> seeds(nfa_.entries().rbegin(), nfa_.entries().rend());
    std::vector<std::int32_t> core;
    std::int32_t best = kNone;
    closure(seeds, true, false, core, best);
    return stateFor(std::move(core), best, true);
}

void LazyDfa::flush() const {
    ++flushes_;
    states_.clear();
    next_.clear();
    done_.clear();
    endAnswer_.clear();
    exitByte_.clear();
    index_.clear();
    cacheBytes_ = 0;
    startState();
}

// The entry of next_ for a transition to state: the row of a state that reads on, or the answer
// of a finished one as -(answer + 2), which is negative.
std::int32_t LazyDfa::entryFor(std::int32_t state) const {
    const std::int32_t answer = done_[static_cast<std::size_t>(state)];
    return answer != kNotDone ? -(answer + 2) : state * static_cast<std::int32_t>(classCount_);
}

// The node set and best pattern that state reaches on a byte of class cls, pruned; the cache
// is not touched.
void LazyDfa::target(std::int32_t state, unsigned cls, std::vector<std::int32_t>& core, std::int32_t& best) const {
    const unsigned char byte = representative_[cls];
    std::vector<std::int32_t> seeds;
    const State& from = states_[static_cast<std::size_t>(state)];
    best = from.best;
    for (std::int32_t n : from.core) {
        const ByteNfa::Node& node = nfa_.nodes()[static_cast<std::size_t>(n)];
        if (node.kind == ByteNfa::Kind::Bytes && nfa_.byteSets()[static_cast<std::size_t>(node.bytes)][byte])
            seeds.push_back(node.out);
    }
    std::reverse(seeds.begin(), seeds.end());
    core.clear();
    closure(seeds, false, false, core, best);
    prune(core, best);
}

std::int32_t LazyDfa::step(std::int32_t state, unsigned cls) const {
    std::vector<std::int32_t> core;
    std::int32_t best = kNone;
    target(state, cls, core, best);
    const std::size_t flushesBefore = flushes_;
    const std::int32_t entry = entryFor(stateFor(std::move(core), best, false));
    // After a flush the state we came from is gone; its transition is not recorded.
    if (flushes_ == flushesBefore) next_[static_cast<std::size_t>(state) * classCount_ + cls] = entry;
    return entry;
}

// For a state that stays itself on every byte but one (the state of [^|]* or of .*X before the
// X), that byte, which memchr then finds; kEveryByte when it stays itself on every byte; -1
// otherwise. Worked out once per state, without adding states to the cache.
int LazyDfa::exitByte(std::int32_t state) const {
    std::int16_t& slot = exitByte_[static_cast<std::size_t>(state)];
    if (slot != kUnanalysed) return slot;
    const State& self = states_[static_cast<std::size_t>(state)];
    const std::size_t row = static_cast<std::size_t>(state) * classCount_;
    int exitClass = -1;
    std::vector<std::int32_t> core;
    for (unsigned cls = 0; cls < classCount_; ++cls) {
        const std::int32_t entry = next_[row + cls];
        bool loops = entry == static_cast<std::int32_t>(row);
        if (entry == kUnknown) {
            std::int32_t best = kNone;
            target(state, cls, core, best);
            loops = best == self.best && core == self.core;
        }
        if (loops) continue;
        if (exitClass >= 0) return slot = -1;
        exitClass = static_cast<int>(cls);
    }
    if (exitClass < 0) return slot = kEveryByte;
    int byte = -1;
    for (int b = 0; b < 256; ++b) {
        if (classOf_[static_cast<std::size_t>(b)] != exitClass) continue;
        if (byte >= 0) return slot = -1;
        byte = b;
    }
    return slot = static_cast<std::int16_t>(byte);
}

namespace {

std::size_t recallSlot(std::uint64_t low, std::uint64_t high, std::uint32_t length) {
    return static_cast<std::size_t>(((low * 0x9E3779B97F4A7C15ULL) ^ (high * 0xC2B2AE3D27D4EB4FULL) ^ length) >> 56);
}

}  // namespace

LazyDfa::Prefix LazyDfa::prefixOf(std::string_view text, std::size_t bytes) {
    Prefix prefix;
    prefix.length = static_cast<std::uint32_t>(std::min(text.size(), bytes));
    unsigned char first[kLongPrefix] = {};
    if (prefix.length > 0) std::memcpy(first, text.data(), prefix.length);  // an empty view may hold no pointer
    std::memcpy(&prefix.low, first, 8);
    std::memcpy(&prefix.high, first + 8, 8);
    return prefix;
}

std::int32_t LazyDfa::recalled(const RecallTable& table, const Prefix& prefix) {
    const Recalled& entry = table[recallSlot(prefix.low, prefix.high, prefix.length)];
    return entry.prefix == prefix ? entry.answer : kNotDone;
}

void LazyDfa::remember(RecallTable& table, const Prefix& prefix, std::int32_t answer) {
    table[recallSlot(prefix.low, prefix.high, prefix.length)] = {prefix, answer};
}

// Runs the automaton over text: the answer, and in decidedAt the offset of the byte after which
// it was certain whatever followed (text.size() when only the end of the text decided it).
// Inlined into firstMatch, whose every call runs it.
[[gnu::always_inline]] inline std::int32_t LazyDfa::walk(std::string_view text, std::size_t& decidedAt) const {
    std::size_t row = 0;
    unsigned stay = 0;  // bytes the current state has looped on in a row
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
    for (; p != end; ++p) {
        const unsigned cls = classOf_[*p];
        std::int32_t to = next_[row + cls];
        if (to < 0) {
            if (to == kUnknown) to = step(static_cast<std::int32_t>(row / classCount_), cls);
            if (to < 0) {
                decidedAt = static_cast<std::size_t>(p - begin);
                return -to - 2;
            }
        }
        if (static_cast<std::size_t>(to) != row) {
            stay = 0;
        } else if (++stay == kLoopsBeforeSkip) {
            // A state that keeps looping: skip to the only byte that can leave it.
            stay = 0;
            const int exit = exitByte(static_cast<std::int32_t>(row / classCount_));
            if (exit == kEveryByte) break;
            if (exit >= 0 && p + 1 != end) {
                const void* hit = std::memchr(p + 1, exit, static_cast<std::size_t>(end - p - 1));
                p = hit ? static_cast<const unsigned char*>(hit) - 1 : end - 1;
            }
        }
        row = static_cast<std::size_t>(to);
    }
    decidedAt = text.size();
    return endAnswer_[row / classCount_];
}

int LazyDfa::firstMatch(std::string_view text) const {
    if (done_[0] != kNotDone) return done_[0];
    std::size_t decidedAt = 0;
    if (recallPaused_ > 0) {
        --recallPaused_;
        return walk(text, decidedAt);
    }
    // A transition's answer does not depend on the bytes after it, so a text that starts with
    // the bytes that decided another's answer has that answer; a text shorter than a prefix
    // is recalled only by all of it.
    const bool shortKnown = text.size() >= kShortPrefix;
    Prefix shortPrefix;
    if (shortKnown) {
        shortPrefix = prefixOf(text, kShortPrefix);
        if (const std::int32_t known = recalled(recalledShort_, shortPrefix); known != kNotDone) return recall(known);
    }
    const Prefix longPrefix = prefixOf(text, kLongPrefix);
    if (const std::int32_t known = recalled(recalledLong_, longPrefix); known != kNotDone) return recall(known);
    const std::int32_t answer = walk(text, decidedAt);
    // Lines whose first bytes never repeat (numbered records) pay for the look-ups and win
    // nothing: after many more misses than hits, recalling pauses for a while.
    if (--recallScore_ <= -kRecallScoreLimit) {
        recallScore_ = 0;
        recallPaused_ = kRecallPause;
    }
    if (shortKnown && decidedAt < kShortPrefix)
        remember(recalledShort_, shortPrefix, answer);
    else if (decidedAt < kLongPrefix || text.size() < kLongPrefix)
        remember(recalledLong_, longPrefix, answer);
    return answer;
}

std::int32_t LazyDfa::recall(std::int32_t known) const {
    if (recallScore_ < kRecallScoreLimit) ++recallScore_;
    return known;
}
