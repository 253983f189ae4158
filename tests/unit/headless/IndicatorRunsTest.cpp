// IndicatorRuns against a plain model with one value per byte: random fills, clears,
// insertions and deletions, with Scintilla's rules for where inserted text takes its value.
#include "headless/IndicatorRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Position = IndicatorRuns::Position;

struct ByteModel {
    std::vector<int> values;

    void fill(Position start, Position end, int value) {
        for (Position p = std::max<Position>(start, 0); p < end && p < size(); ++p) values[static_cast<size_t>(p)] = value;
    }
    // Inserted text takes the value of the byte before it when the byte after it has the same
    // value (inside a run) or a set run starts there; it is clear at a clear run's start and at 0.
    void inserted(Position pos, Position length) {
        const int before = pos > 0 ? values[static_cast<size_t>(pos - 1)] : 0;
        const int at = pos < size() ? values[static_cast<size_t>(pos)] : 0;
        const bool clearRunStarts = at == 0 && before != 0;
        const int value = pos == 0 || clearRunStarts ? 0 : before;
        values.insert(values.begin() + pos, static_cast<size_t>(length), value);
    }
    void deleted(Position pos, Position length) {
        values.erase(values.begin() + pos, values.begin() + pos + length);
    }
    Position size() const { return static_cast<Position>(values.size()); }
};

std::string describe(const ByteModel& model) {
    std::string text;
    for (int value : model.values) text += static_cast<char>('0' + value);
    return text;
}

std::string describe(const IndicatorRuns& runs, Position size) {
    std::string text;
    for (Position p = 0; p < size; ++p) text += static_cast<char>('0' + runs.valueAt(p));
    return text;
}

TEST(IndicatorRunsTest, AgreesWithOneValuePerByteUnderRandomFillsAndEdits) {
    std::mt19937 random(20270101);
    for (int round = 0; round < 200; ++round) {
        ByteModel model{std::vector<int>(40, 0)};
        IndicatorRuns runs;
        std::string steps;
        for (int step = 0; step < 60; ++step) {
            const Position size = model.size();
            const Position a = static_cast<Position>(random() % static_cast<unsigned>(size + 1));
            const Position b = a + static_cast<Position>(random() % 8);
            switch (random() % 4) {
                case 0:
                case 1: {
                    const int value = static_cast<int>(random() % 3);
                    const Position end = std::min(b, size);
                    model.fill(a, end, value);
                    runs.fill(a, end, value);
                    steps += " fill(" + std::to_string(a) + "," + std::to_string(end) + "," + std::to_string(value) + ")";
                    break;
                }
                case 2:
                    model.inserted(a, b - a + 1);
                    runs.inserted(a, b - a + 1);
                    steps += " insert(" + std::to_string(a) + "," + std::to_string(b - a + 1) + ")";
                    break;
                default: {
                    const Position length = std::min(b, size) - a;
                    if (length <= 0 || size - length < 4) break;
                    model.deleted(a, length);
                    runs.deleted(a, length);
                    steps += " delete(" + std::to_string(a) + "," + std::to_string(length) + ")";
                }
            }
            ASSERT_EQ(describe(runs, model.size()), describe(model)) << steps;
        }
        // Runs and their edges read back as the values say.
        for (Position p = 0; p < model.size(); ++p) {
            const Position start = runs.runStart(p);
            const Position end = runs.runEnd(p, model.size());
            ASSERT_LE(start, p);
            ASSERT_GT(end, p);
            for (Position q = start; q < end; ++q) ASSERT_EQ(runs.valueAt(q), runs.valueAt(p)) << steps;
        }
    }
}

}  // namespace
