#include "host/script.h"

#include <iterator>
#include <sstream>

namespace host {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr auto blanks = " \t\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::set<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    return {std::istream_iterator<std::string>(in), {}};
}

void carry_out(Excel& excel, std::string_view line) {
    if (line.empty() || line.starts_with('#')) return;

    const auto verb = line.substr(0, line.find_first_of(" \t"));
    const auto object = trimmed(line.substr(verb.size()));
    if (verb == "calculate") {
        excel.calculate(parse_area(object));
    } else if (verb == "select") {
        excel.sheet.selection = parse_area(object);
    } else if (verb == "press") {
        excel.press(object);
    } else if (verb == "run") {
        excel.run(object);
    } else if (verb == "tick") {
        excel.ticks = words(object);
    } else if (const auto equals = line.find('='); equals != line.npos) {
        excel.enter(parse_area(trimmed(line.substr(0, equals))), trimmed(line.substr(equals + 1)));
    } else {
        throw SyntaxError("expected 'CELL = ...', calculate, select, press, run or tick");
    }
}

}  // namespace

void run_script(Excel& excel, std::istream& lines, const std::string& file) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (number == 1 && line.starts_with(byte_order_mark)) line.erase(0, byte_order_mark.size());
        const auto failure = [&](const char* what) {
            return std::runtime_error(file + ':' + std::to_string(number) + ": " + what);
        };
        try {
            carry_out(excel, trimmed(line));
        } catch (const std::runtime_error& e) {
            throw failure(e.what());
        } catch (const std::bad_alloc&) {
            excel.sheet.cells.clear();  // The message needs memory too.
            throw failure("out of memory");
        }
    }
}

}  // namespace host
