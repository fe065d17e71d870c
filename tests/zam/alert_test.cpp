/*
 * Checks which alert boxes appear for a given alert level and how that level is stored. The first
 * tests call the alert functions directly and share the global zam::alert_level, a bit mask that
 * the fixture puts back after each test. The later ones load the add-in and watch the stored value
 * instead: Cancel in a box or the ALERT.FILTER dialog rewrites it, and a second open shows whether
 * the change held.
 */
#include "zam/alert.h"

#include "tests/support/fixture.h"

namespace {

class Alerts : public WithExcel {
protected:
    // Clearing every bit and then setting the wanted ones replaces the level in memory only; the
    // first test finds nothing stored afterwards.
    static void set_level(DWORD level) { (zam::alert_level &= 0) |= level; }
    // The level is global and outlives the fixture, so it returns to 3, the level an add-in stores
    // on its first open.
    ~Alerts() override { set_level(3); }
};

TEST_F(Alerts, ShowOnlyTheLevelsThatAreOn) {
    std::vector<std::pair<std::string, UINT>> boxes;
    excel.on_alert = [&](const host::Alert& box) { return boxes.emplace_back(box.caption, box.style), IDOK; };

    // 0x15 holds bit 1 for errors and bit 4 for information but not bit 2 for warnings. The plain
    // warning therefore returns 0 without a box, and only the one forced by true is shown.
    set_level(0x15);
    EXPECT_EQ(zam::alert_error("e"), IDOK);
    EXPECT_EQ(zam::alert_warning("w"), 0);
    EXPECT_EQ(zam::alert_information("i"), IDOK);
    EXPECT_EQ(zam::alert_warning("w", true), IDOK);

    using testing::Pair;
    // Each style is MB_OKCANCEL (1) plus the icon: 0x10 error, 0x40 information, 0x30 warning.
    EXPECT_THAT(boxes, ElementsAre(Pair("Error", 0x11), Pair("Information", 0x41), Pair("Warning", 0x31)));
    EXPECT_EQ(stored_alert_level(), std::nullopt);
}

TEST_F(Alerts, CancelStoresTheLevelWithoutThatBit) {
    set_level(0x15);
    button = IDCANCEL;
    EXPECT_EQ(zam::alert_error("first"), IDCANCEL);
    EXPECT_EQ(zam::alert_error("second"), 0);
    EXPECT_THAT(alerts(), ElementsAre("Error: first"));
    // Cancel takes only the bit of the box it was pressed in: 0x15 without 1 is 0x14.
    EXPECT_EQ(stored_alert_level(), 0x14u);
}

TEST(Setting, AValueThatIsNoDwordIsReplacedByTheDefault) {
    const Reg::CreateKey<char> key(HKEY_CURRENT_USER, "Software\\tesvel tests", KEY_ALL_ACCESS);
    const BYTE bytes[8] = {7};
    const struct {
        // Only a REG_DWORD of exactly four bytes is accepted, and the bytes 7, 0, 0, 0 read as 7.
        // A wrong type or size gives the default 3.
        DWORD type, size, expected;
    } cases[] = {{REG_DWORD, 4, 7}, {REG_SZ, 4, 3}, {REG_DWORD, 8, 3}, {REG_DWORD, 2, 3}};

    for (const auto& c : cases) {
        RegSetValueExA(key.get(), "v", 0, c.type, bytes, c.size);
        const Reg::Setting<wchar_t, DWORD> setting(HKEY_CURRENT_USER, L"Software\\tesvel tests", L"v", 3);
        EXPECT_EQ(setting.value(), c.expected);
        // Reading through the key shows that the default has also been written over the bad value.
        EXPECT_EQ(key.QueryValue<DWORD>("v"), c.expected);
    }
    EXPECT_THAT(
        FAILURE_OF(key.QueryValue<DWORD>("absent")),
        Ensures("Reg::Key<char>::QueryValue",
                "ERROR_SUCCESS == RegQueryValueEx_<X>(h_, name, 0, &type, traits<T>::data(t), &size)"));
}

/// ENUM with an unknown name serves as a call that shows an Error alert.
class AlertLevelOfTheAddIn : public WithExcel {
protected:
    bool shows_errors() {
        evaluate(R"(ENUM("unknown"))");
        return !alerts().empty();
    }
};

TEST_F(AlertLevelOfTheAddIn, CancelInAnAlertHoldsAfterTheNextLoad) {
    open(TESVEL_XLL);
    EXPECT_EQ(stored_alert_level(), 3u);
    button = IDCANCEL;
    EXPECT_TRUE(shows_errors());
    EXPECT_EQ(stored_alert_level(), 2u);

    open(TESVEL_XLL);
    EXPECT_FALSE(shows_errors());
}

TEST_F(AlertLevelOfTheAddIn, TheFilterStoresTheTicksAndTheyHoldAfterTheNextLoad) {
    store_alert_level(0x14);
    open(TESVEL_XLL);
    EXPECT_FALSE(shows_errors());

    std::string table;
    excel.intercept = [&](int xlfn, auto arguments) {
        // This only records the dialog's definition; the empty return leaves the answer to the
        // host.
        if (xlfn == xlfDialogBox) table = host::to_text(arguments[0]);
        return std::nullopt;
    };
    EXPECT_EQ(excel.run("ALERT.FILTER"), 1);
    EXPECT_EQ(stored_alert_level(), 0x14u) << "the dialog was cancelled";
    // The last field of each check box is the level masked with its bit, so 0x14 gives 0, 0 and 4.
    EXPECT_EQ(table, "{,10,10,230,90,Alert Filter,;14,10,10,95,70,Show alerts:,;"
                     "13,,,,,Error,0;13,,,,,Warning,0;13,,,,,Info,4;3,135,20,,,OK,;2,135,55,,,Cancel,}");

    play("tick Warning\n run ALERT.FILTER");
    // Info was not ticked, so its 4 goes and 2 comes in. 0x10 belongs to no check box and must
    // survive the dialog.
    EXPECT_EQ(stored_alert_level(), 0x10 | DWORD(zam::AlertLevel::Warning));
    EXPECT_FALSE(shows_errors());

    play("tick Error Warning\n run ALERT.FILTER");
    EXPECT_EQ(stored_alert_level(), 0x13u);
    EXPECT_TRUE(shows_errors());
    open(TESVEL_XLL);
    EXPECT_TRUE(shows_errors());
}

TEST_F(AlertLevelOfTheAddIn, AFilterThatGetsNoResultChangesNothing) {
    open(TESVEL_XLL);
    answer(xlfDialogBox, {xlretSuccess, Value()});
    EXPECT_EQ(excel.run("ALERT.FILTER"), 0);
    EXPECT_THAT(alerts(), ElementsAre(Ensures("zam::index", "i < size(x)")));
    EXPECT_EQ(stored_alert_level(), 3u);
}

}  // namespace
