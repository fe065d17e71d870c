/*
 * Calls the add-in's xlAuto entry points on a simulated Excel and checks the order of their steps,
 * how a failure ends them and who frees returned memory. An intercept adds a mark to one string
 * for each hook, registration and key binding; trace() runs an entry and empties that string, so
 * an expectation covers a single call. Tests that evaluate the add-in's functions have to run
 * xlAutoOpen first. The last tests use the hook and timer lists directly, without loading an
 * add-in.
 */
#include "zam/auto.h"

#include "tests/support/fixture.h"
#include "zam/excel.h"

namespace {

/// The test add-in, with a trace of its hooks ("Open"), registrations ("+", "-") and key bindings ("key").
class LifeCycle : public WithExcel {
protected:
    void SetUp() override {
        ASSERT_TRUE(excel.load(TEST_ADD_IN_XLL));
        excel.intercept = [this](int xlfn, std::span<const Value> arguments) -> std::optional<host::Reply> {
            if (xlfn == xlfRegister || xlfn == xlfUnregister) trace_ += xlfn == xlfRegister ? '+' : '-';
            if (xlfn == xlcOnKey) trace_ += " key";
            // A hook announces itself by calling xlfText with its name as the first argument.
            // Every other call is marked if it matters here and then left to the host.
            if (xlfn != xlfText) return {};
            trace_ += ' ' + host::to_text(arguments[0]) + ' ';
            // Only the chosen hook gets this reply without a text, which makes it fail; the others
            // get the host's real answer.
            return arguments[0] == Value(failing_hook) ? std::optional(host::Reply{xlretSuccess})
                                                       : std::nullopt;
        };
    }

    std::string trace(const std::string& entry, int expected = 1) {
        EXPECT_EQ(excel.call_entry(entry), expected) << entry;
        // The exchange empties the trace, so marks from one entry cannot show up in the next
        // expectation.
        return std::exchange(trace_, "");
    }

    std::string failing_hook;

private:
    std::string trace_;
};

TEST_F(LifeCycle, StepsRunInOrder) {
    EXPECT_EQ(trace("xlAutoAdd"), " Add  Add12 ");
    // The second round shows that removal leaves nothing behind that would disturb another open.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(trace("xlAutoOpen"), " Open +++++++ OpenAfter  Open12 ++ OpenAfter12  key key");
        EXPECT_EQ(excel.keys,
                  (decltype(excel.keys){{"^+B", "ZAM.PASTE.BASIC"}, {"^+C", "ZAM.PASTE.CREATE"}}));
        EXPECT_EQ(trace("xlAutoRemove"), " RemoveBefore ------- Remove  RemoveBefore12 -- Remove12  key key");
        EXPECT_TRUE(excel.keys.empty() && excel.registrations.empty());
    }
    EXPECT_EQ(trace("xlAutoClose"), " Close  Close12 ");
}

TEST_F(LifeCycle, AnOldExcelSkipsTheWideSteps) {
    // 0x0BFF is one below 0x0C00, whose high byte is the major version 12. The two wide
    // registrations and the hooks ending in 12 must then be left out.
    excel.version = 0x0BFF;
    EXPECT_EQ(trace("xlAutoOpen"), " Open +++++++ OpenAfter  key key");
    EXPECT_EQ(trace("xlAutoRemove"), " RemoveBefore ------- Remove  key key");
    EXPECT_EQ(trace("xlAutoAdd") + trace("xlAutoClose"), " Add  Close ");
}

TEST_F(LifeCycle, AFailedStepIsNamedAndEndsTheSequence) {
    failing_hook = "OpenAfter";
    // The trace stops at OpenAfter: neither the wide functions nor the keys follow a failed step.
    EXPECT_EQ(trace("xlAutoOpen", 0), " Open +++++++ OpenAfter ");
    EXPECT_THAT(alerts(), ElementsAre(testing::AllOf(testing::StartsWith("ALERT: file: zam/auto.cpp\n"),
                                                     Ensures("xlAutoOpen", "Auto<OpenAfter>::Call()"))));

    answer(xlcOnKey, {xlretFailed});
    trace("xlAutoOpen", 0);
    // Excel's own error is shown first, then the condition that names the step, so a failed key
    // binding gives two alerts.
    EXPECT_THAT(alerts(), ElementsAre("Error: Excel returned command failed",
                                      Ensures("xlAutoOpen", "On<Key>::Open()")));

    answer(xlfText, {xlretSuccess, 300});
    trace("xlAutoOpen", 0);
    EXPECT_THAT(alerts(), ElementsAre("ALERT: " + std::string(255, 'x')));
}

TEST_F(LifeCycle, APathWithoutAnExtensionGivesNoHelpTopic) {
    // With no extension to find, the search gives an error value instead of a position, and the
    // check on its type stops the open.
    excel.path = "plain";
    trace("xlAutoOpen", 0);
    EXPECT_THAT(alerts(),
                ElementsAre(Ensures("zam::XArgs<struct xloper>::pointers", "search.xltype == xltypeNum")));
}

TEST_F(LifeCycle, AutoRegisterAnswersAnUnknownNameWithAnError) {
    trace("xlAutoOpen");
    // The lookup ignores case and gives the same register id as the bare name in a formula.
    EXPECT_EQ(excel.auto_register<XLOPER>("test.mix"), evaluate("TEST.MIX"));
    // The narrow entry does not find a function registered for XLOPER12, so each entry has to be
    // asked for its own kind.
    EXPECT_EQ(excel.auto_register<XLOPER>("TEST.ECHO12"), Value(xlerrValue));
    EXPECT_EQ(excel.auto_register<XLOPER12>("TEST.ECHO12"), evaluate("TEST.ECHO12"));
    EXPECT_EQ(excel.auto_register<XLOPER12>("unknown"), Value(xlerrValue));
}

TEST_F(LifeCycle, FunctionsOfBothWidthsAnswerFromASheet) {
    trace("xlAutoOpen");
    play(R"(A1:B1 = {3, "text"}
            A2 = TEST.MIX(A1, 0.5, -7)
            A3:B3 = TEST.ECHO(TEST.ECHO12(A1:B1)))");
    // TEST.MIX weighs its arguments by 100, 10 and 1: 300 + 5 - 7 is 298.
    EXPECT_EQ(at("A2"), Value(298));
    EXPECT_EQ(at("A3:B3"), at("A1:B1"));
}

TEST_F(LifeCycle, AutoFreeHandsExcelsMemoryBack) {
    const host::Excel::Turn turn(excel, host::Role::command);
    // The same steps run for both record types, each with the entry that frees that type.
    const auto free_through = [&]<class X>(X lent, const char* entry) {
        const auto auto_free = reinterpret_cast<void(WINAPI*)(X*)>(host::loader::find(excel.add_in(), entry));
        // The name comes back in memory that belongs to Excel and has to be returned through
        // xlFree.
        zam::traits<X>::Excel(xlGetName, &lent, 0);
        auto_free(&lent);
        // Without xlbitXLFree the entry leaves the memory alone, and the host reports the missing
        // xlFree. Once the bit is set, the second call hands it back.
        EXPECT_THAT(excel.faults(), ElementsAre(HasSubstr("never went to xlFree")));
        lent.xltype |= xlbitXLFree;
        auto_free(&lent);

        // With both bits, the memory is the add-in's.
        auto* own = new XOPER<X>(zam::text<X>("ours"));
        own->xltype |= xlbitXLFree | xlbitDLLFree;
        int calls = 0;
        excel.intercept = [&](int, auto) { return ++calls, std::nullopt; };
        // xlbitDLLFree passes ownership to the entry, so the test must not delete the object
        // itself. Zero calls show that Excel was not asked to free it.
        auto_free(own);
        excel.intercept = nullptr;
        EXPECT_EQ(calls, 0);
    };
    free_through(XLOPER{}, "xlAutoFree");
    free_through(XLOPER12{}, "xlAutoFree12");
}

TEST(Hooks, RunUntilOneFails) {
    using Hooks = zam::Auto<struct OnlyHere>;
    EXPECT_EQ(Hooks::Call(), 1);
    int first = 5;
    const Hooks a([&] { return first; }), b([] { return 7; });
    // A nonzero result lets the next hook run, and the last result is returned: 5, then 7.
    EXPECT_EQ(Hooks::Call(), 7);

    const Hooks empty{zam::Hook()};
    // Calling an empty std::function throws, and the exception passes through Call().
    EXPECT_EQ(FAILURE_OF(Hooks::Call()), "bad function call");
    first = 0;
    // The 0 from the first hook ends the run before the empty one is reached, so nothing is thrown
    // now.
    EXPECT_EQ(Hooks::Call(), 0);
}

using Bindings = InCommand;

TEST_F(Bindings, AnEntrysSizeDecidesItsCalls) {
    using Timers = zam::On<zam::Time>;
    // Each entry's first element is its function number, cut to a whole number when used: 903.9 in
    // the entry of size 3 calls 903.
    for (int size = 1; size <= 6; ++size) zam::index(Timers::List().emplace_back(size, 1), 0) = 900.9 + size;

    std::string calls;
    excel.intercept = [&](int xlfn, auto arguments) {
        // Calls to xlFree only return results and would blur the picture, so they are not
        // recorded.
        if (xlfn != xlFree) calls += std::to_string(xlfn) + '/' + std::to_string(arguments.size()) + ' ';
        return host::Reply{xlretSuccess, true};
    };
    EXPECT_EQ(Timers::Open(), 1);
    // Opening passes the elements after the number, so size 3 gives two arguments. Sizes 1, 2 and
    // 6 make no call.
    EXPECT_EQ(std::exchange(calls, ""), "903/2 904/3 905/4 ");
    EXPECT_EQ(Timers::Close(), 1);
    // Closing passes one argument for each entry of two or more elements, also for sizes 2 and 6,
    // which opening skipped.
    EXPECT_EQ(calls, "902/1 903/1 904/1 905/1 906/1 ");

    // An entry without elements is skipped by Close, but Open needs its first element and fails.
    Timers::List() = {OPER()};
    EXPECT_EQ(Timers::Close(), 1);
    EXPECT_EQ(Timers::Open(), 0);
    EXPECT_THAT(alerts(), ElementsAre(Ensures("zam::index", "i < size(x)")));
    // The list is shared by all users of this binding type, so entries left here would reach later
    // tests.
    Timers::List().clear();
}

}  // namespace
