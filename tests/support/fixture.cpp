#include "tests/support/fixture.h"

#include <sstream>

#include "host/script.h"
#include "zam/alert.h"

void host::PrintTo(const Value& value, std::ostream* out) {
    *out << (value.as<Blank>() ? "(blank)" : to_text(value, 17));
}

std::string failure_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

testing::Matcher<std::string> Ensures(const std::string& function, const std::string& condition) {
    return testing::EndsWith("\nfunction: " + function + "\nensure: \"" + condition + "\" failed");
}

Value constant(std::string_view text) {
    return host::parse(text).value;
}

namespace {

Reg::CreateKey<char> settings_key() {
    return {HKEY_CURRENT_USER, "Software\\Vorn\\zam", KEY_ALL_ACCESS};
}

}  // namespace

std::optional<DWORD> stored_alert_level() {
    std::optional<DWORD> level;
    // An exception from the registry ends up as ignored text, which leaves `level` empty.
    FAILURE_OF(level = settings_key().QueryValue<DWORD>("zam_alert_level"));
    return level;
}

void store_alert_level(std::optional<DWORD> level) {
    if (level) {
        RegSetValueExA(settings_key().get(), "zam_alert_level", 0, REG_DWORD,
                       Reg::traits<DWORD>::data(*level), 4);
    } else {
        RegDeleteValueA(settings_key().get(), "zam_alert_level");
    }
}

WithExcel::WithExcel() {
    store_alert_level({});
    excel.on_alert = [this](const host::Alert& alert) {
        alerts_.push_back(alert.caption + ": " + alert.text);
        return button;
    };
}

WithExcel::~WithExcel() {
    excel.unload();
    store_alert_level({});
    EXPECT_THAT(excel.faults(), IsEmpty());
    EXPECT_THAT(alerts(), IsEmpty());
}

void WithExcel::open(const std::string& path) {
    ASSERT_TRUE(excel.load(path));
    ASSERT_EQ(excel.call_entry("xlAutoOpen"), 1);
}

void WithExcel::play(const std::string& lines) {
    std::istringstream in(lines);
    host::run_script(excel, in, "test");
}

void WithExcel::answer(int xlfn, host::Reply reply) {
    // Captures by copy because the lambda outlives this call. For any other function it gives
    // nullopt, so the intercept supplies no reply.
    excel.intercept = [=](int called, auto) { return called == xlfn ? std::optional(reply) : std::nullopt; };
}
