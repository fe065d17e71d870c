/*
 * Checks how a record of arguments becomes the array that Excel's REGISTER takes, and how a list
 * of such records is registered, looked up and unregistered. The fixture stands in for the host:
 * its intercept keeps the arguments of each REGISTER and UNREGISTER call and answers with the
 * call's number, unless a test has put another reply under that number. A test therefore sets its
 * replies first, runs the walk, and then reads the calls and alerts.
 */
#include "zam/register.h"

#include <cmath>
#include <deque>

#include "tests/support/fixture.h"

namespace {

using namespace zam;

// An empty string comes out as two quotes, which tells it from a nil element: that leaves nothing
// before its bar.
template <class X>
std::string shown(const XArgs<X>& args) {
    std::string all;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Value element = host::read<X>(&index(args, i));
        all += (element == Value("") ? R"("")" : host::to_text(element)) + '|';
    }
    return all;
}

/// Records of its own, for which it answers REGISTER with the ids 1, 2, 3 and so on.
template <class X>
class Records : public InCommand {
protected:
    using AddInX = XAddIn<X>;

    Records() {
        excel.path = R"(C:\x.all\my.xll)";
        excel.intercept = [this](int xlfn, std::span<const Value> arguments) -> std::optional<host::Reply> {
            // A request for a register id gets back the procedure's name and is not counted, so
            // the calls of UnregisterAll() can be told apart by that name.
            if (xlfn == xlfRegisterId) return host::Reply{xlretSuccess, arguments[1]};
            if (xlfn != xlfRegister && xlfn != xlfUnregister) return {};
            calls.emplace_back(arguments.begin(), arguments.end());
            const int call = static_cast<int>(calls.size());
            return replies.contains(call) ? replies.at(call) : host::Reply{xlretSuccess, call};
        };
    }

    // The list and the map are static and would outlive the records whose addresses they give out,
    // so both are emptied before the members are destroyed.
    ~Records() override {
        AddInX::List().clear();
        AddInX::RegisterIdMap().clear();
    }

    // The second record is a category and makes no call, so ?f, ?g and ?h get the ids 1, 2 and 3.
    void add_four() {
        records.emplace_back(XArgs<X>("B", "?f", "BLAS.ASUM").Documentation("unused"));
        records.emplace_back(XArgs<X>("Category"));
        records.emplace_back("?g", "G");
        records.emplace_back("?h", "H");
    }

    // A deque, because emplace_back leaves earlier elements in place and the tests compare
    // addresses.
    std::deque<AddInX> records;
    std::vector<std::vector<Value>> calls;
    std::map<int, host::Reply> replies;
};
TYPED_TEST_SUITE(Records, Variants);

TYPED_TEST(Records, EachFormFillsTheRegisterArray) {
    using A = XArgs<TypeParam>;
    const A function = A("B2", "?f", "abc")
                           .Arg("K", "x", "is x.")
                           .Arg("1J", "_y", "is y.")
                           .ReadsCaller()
                           .Category("Cat")
                           .FunctionHelp("Helps.")
                           .Documentation("not stored");
    // The digits of B2 and 1J are dropped and ReadsCaller() puts # last, which makes BKJ#.
    EXPECT_EQ(shown(function), "|?f|BKJ#|abc|x, _y|1|Cat|||Helps.|is x.|is y.|");
    EXPECT_EQ(function.HelpId(), 193485963u);
    // Arguments count from 1: of two, Arg(2) is the last and Arg(3) fails the check.
    EXPECT_EQ(host::read<TypeParam>(&function.Arg(2).name), Value("_y"));
    EXPECT_THAT(FAILURE_OF(function.Arg(3)),
                Ensures("zam::XArgs" + of<TypeParam> + "::Arg", "i < ArgCount()"));
    EXPECT_EQ(A("12", "?f", "F")[arg::type_text].xltype, xltypeNil);

    EXPECT_EQ(shown(A("B", "?f", "F")), R"(|?f|B|F|""|1|||||)");
    // A null help is stored as an empty string, whereas a help that was never given stays nil.
    EXPECT_EQ(shown(A("B", "?f", "F").Arg("B", "x", nullptr).FunctionHelp(nullptr)),
              R"(|?f|BB|F|x|1||||""|""|)");

    A command("?c", "C");
    EXPECT_EQ(shown(command), "|?c||C||2|||||");
    EXPECT_EQ(&index(command, arg::category), &command[arg::category]);
    EXPECT_EQ(command.ArgCount(), 0);

    const A category = A("MKL").Documentation("not stored");
    // The array ends at the category, and -1 stands where a function has 1 and a command 2.
    EXPECT_EQ(shown(category), "|||||-1|MKL|");
    EXPECT_EQ(category.HelpId(), 193463401u);

    const char* helps[] = {"one", "two"};
    const A flat(ArgsRecord{"?e", "PPP", "ENUM", "a, b", nullptr, "Helps.", 2, helps, 1});
    EXPECT_EQ(shown(flat), "|?e|PPP|ENUM|a, b|1|\"\"|||Helps.|one|two|");
    EXPECT_EQ(flat.HelpId(), 2089041082u);
    EXPECT_EQ(flat.ArgCount(), 1);
}

TYPED_TEST(Records, RegisterInOrderAndAreFoundEvenAfterRemoval) {
    using AddInX = XAddIn<TypeParam>;
    const auto name = text<TypeParam>("blas.asum");
    this->add_four();
    EXPECT_EQ(AddInX::FindByName(name), nullptr);

    ASSERT_EQ(AddInX::RegisterAll(), 1);
    ASSERT_EQ(this->calls.size(), 3u);
    EXPECT_EQ(this->calls[0][arg::module_text], Value(R"(C:\x.all\my.xll)"));
    EXPECT_EQ(this->calls[0][arg::help_topic], Value(R"(C:\x.chm!1850208523)"));
    EXPECT_EQ(this->calls[1][arg::help_topic], Value());
    // The topic goes only into what Excel is sent; the record's own element stays nil.
    EXPECT_EQ(this->records[0][arg::help_topic].xltype, xltypeNil);

    this->calls.clear();
    EXPECT_EQ(AddInX::UnregisterAll(), 1);
    EXPECT_THAT(this->calls, ElementsAre(ElementsAre("?f"), ElementsAre("?g"), ElementsAre("?h")));

    EXPECT_EQ(AddInX::FindByName(name), &this->records[0]);
    EXPECT_EQ(AddInX::Find(3), &this->records[3]);
    // An id has to match exactly: 2.5 is rounded neither to 2 nor to 3.
    EXPECT_EQ(AddInX::Find(2.5), nullptr);
    EXPECT_EQ(AddInX::Find(NAN), nullptr);
}

TYPED_TEST(Records, AnErrorStopsTheWalkButARefusalThatLeavesTrueDoesNot) {
    this->add_four();
    // The failed call for ?f raises an alert and the walk goes on; the error value for ?g raises
    // one and ends it, so ?h is not tried.
    this->replies = {{1, {xlretFailed, std::nullopt}}, {2, {xlretSuccess, xlerrValue}}};
    EXPECT_EQ(XAddIn<TypeParam>::RegisterAll(), 0);
    EXPECT_EQ(this->calls.size(), 2u);
    EXPECT_THAT(this->alerts(),
                ElementsAre("ALERT: ?f: failed to register.\nDid you forget #pragma ZAMEXPORT?",
                            "ALERT: ?g: failed to register.\nDid you forget #pragma ZAMEXPORT?"));
    EXPECT_THAT(XAddIn<TypeParam>::RegisterIdMap(), IsEmpty());
}

TYPED_TEST(Records, OddAnswersAndOversizedRecordsAreRefused) {
    using X = TypeParam;
    const auto& record = this->records.emplace_back(std::string(255, 'p').c_str(), "LONG");
    // Text fails the first check, false passes it but is no number, and a failed call raises an
    // alert instead. That alert is cut to 255 characters, so only the name is left of it.
    this->replies = {{1, {xlretSuccess, "text"}}, {2, {xlretSuccess, false}}, {3, {xlretFailed}}};
    EXPECT_THAT(FAILURE_OF(Register(record)),
                Ensures("zam::Register", "zam::type(x) != xltypeStr && zam::type(x) != xltypeMulti"));
    EXPECT_THAT(FAILURE_OF(Register(record)), Ensures("zam::Register", "zam::type(x) == xltypeNum"));
    Register(record);
    EXPECT_THAT(this->alerts(), ElementsAre("ALERT: " + std::string(255, 'p')));

    XArgs<X> args("B", "?f", "F");
    while (args.size() < limits<X>::maxargs - 1) args.Arg("B", "x", "");
    // The size is now maxargs - 1, the largest that passes; one more argument makes it equal to
    // maxargs.
    EXPECT_EQ(FAILURE_OF(args.pointers()), "");
    EXPECT_THAT(FAILURE_OF(args.Arg("B", "x", "").pointers()),
                Ensures("zam::XArgs" + of<X> + "::pointers", "size() < limits<X>::maxargs"));
}

TYPED_TEST(Records, UnregisteringStopsAtAFailureAndReportsOnlyARefusal) {
    this->add_four();
    // The first walk ends silently at the false for ?f. The second starts over: call 2 removes ?f,
    // and call 3 fails for ?g with an alert, so ?h is not reached.
    this->replies = {{1, {xlretSuccess, false}}, {3, {xlretFailed}}};
    EXPECT_EQ(XAddIn<TypeParam>::UnregisterAll(), 0);
    EXPECT_THAT(this->alerts(), IsEmpty());
    EXPECT_EQ(XAddIn<TypeParam>::UnregisterAll(), 0);
    EXPECT_THAT(this->alerts(), ElementsAre("ALERT: ?g: failed to unregister.\n"));
    EXPECT_EQ(this->calls.size(), 3u);
}

}  // namespace
