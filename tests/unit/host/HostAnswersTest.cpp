#include "host/HostAnswers.h"

#include <gtest/gtest.h>

namespace {

// A host whose answers the test changes, counting how often it is asked.
struct FakeHost {
    int view = 0;
    std::filesystem::path path = "a.txt";
    int asked = 0;

    int askView() {
        ++asked;
        return view;
    }
    std::filesystem::path askPath() {
        ++asked;
        return path;
    }
};

}  // namespace

TEST(HostAnswersTest, OutsideAScopeEveryQuestionGoesToTheHost) {
    HostAnswers answers;
    FakeHost host;
    answers.currentView([&] { return host.askView(); });
    host.view = 1;
    EXPECT_EQ(answers.currentView([&] { return host.askView(); }), 1);
    EXPECT_EQ(host.asked, 2);
}

TEST(HostAnswersTest, AScopeAsksEachQuestionOnceUntilForgotten) {
    HostAnswers answers;
    FakeHost host;
    HostAnswers::Scope scope(answers);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers.currentView([&] { return host.askView(); }), 0);
        EXPECT_EQ(answers.currentPath([&] { return host.askPath(); }), "a.txt");
        EXPECT_EQ(answers.currentBuffer([] { return std::uintptr_t{7}; }), 7u);
    }
    EXPECT_EQ(host.asked, 2);
    // A message of ours switched the view and the document.
    host.view = 1;
    host.path = "b.txt";
    answers.forget();
    EXPECT_EQ(answers.currentView([&] { return host.askView(); }), 1);
    EXPECT_EQ(answers.currentPath([&] { return host.askPath(); }), "b.txt");
}

// A notification handled while another one is (the host sends one while it works on a
// message of ours) may follow a change: both it and the outer one after it ask afresh, and
// nothing kept survives the outer scope.
TEST(HostAnswersTest, NestedScopesAndTheScopesEndForgetTheAnswers) {
    HostAnswers answers;
    FakeHost host;
    auto view = [&] { return answers.currentView([&] { return host.askView(); }); };
    {
        HostAnswers::Scope outer(answers);
        EXPECT_EQ(view(), 0);
        host.view = 1;
        {
            HostAnswers::Scope inner(answers);
            EXPECT_EQ(view(), 1);
            host.view = 0;
        }
        EXPECT_TRUE(answers.inScope());
        EXPECT_EQ(view(), 0);
        host.view = 1;
    }
    EXPECT_FALSE(answers.inScope());
    EXPECT_EQ(view(), 1);
    EXPECT_EQ(host.asked, 4);
}
