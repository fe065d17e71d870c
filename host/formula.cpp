/*
 * Reads the text of a formula into a tree of Expressions: constants, references, names and calls,
 * without operators. A Parser eats the text from the front, with a method for each construct, and
 * expression, arguments and array call one another for nested parts. An origin switches cell
 * addresses from A1 to R1C1 notation, with relative parts counted from it. Text that does not fit
 * throws SyntaxError. The same reader of cells serves to turn down names that look like an
 * address.
 */
#include "host/formula.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace host {
namespace {

using Kind = Expression::Kind;

bool starts_name(char c) {
    // The mask keeps a negative char within the range that the functions of cctype accept.
    return std::isalpha(c & 0xFF) || c == '_';
}

bool continues_name(char c) {
    return std::isalnum(c & 0xFF) || c == '_' || c == '.';
}

// rest_ is what is still unread, a view of the caller's text, which must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, std::optional<Cell> origin) : rest_(text), origin_(origin) {}

    Expression formula() {
        take_token('=');
        Expression result = expression();
        skip_blanks();
        // Anything left over is an error. "=1+2" stops here, at '+2'.
        if (!rest_.empty()) fail("expected the end of the formula");
        return result;
    }

    /// Reads a cell address if one stands here as a word of its own.
    std::optional<Cell> cell() {
        const auto start = rest_;
        const auto found = origin_ ? r1c1_cell() : a1_cell();
        // "A1.x" is a name and "AB12(" starts a call, so what follows decides. If it is no cell,
        // the text is put back for another try.
        if (found && !continues_name(peek()) && peek() != '(') return found;
        rest_ = start;
        return {};
    }

private:
    Expression expression() {
        skip_blanks();
        // Cells must be tried before names, as A1 would pass for a name too.
        if (const auto first = cell()) return reference(*first);
        if (take('{')) return {Kind::constant, array()};
        if (!starts_name(peek())) return {Kind::constant, scalar()};

        const std::string name = upper(take_while(continues_name));
        // The bracket must follow the name directly. It is looked for before TRUE and FALSE are,
        // so "TRUE()" is a call.
        if (take('(')) return {Kind::call, {}, name, arguments()};
        if (name == "TRUE" || name == "FALSE") return {Kind::constant, name == "TRUE"};
        return {Kind::name, {}, name};
    }

    Expression reference(Cell first) {
        const auto last = take(':') ? cell() : first;
        if (!last) fail("expected a cell");
        const Area area{first, *last};
        // The readers of cells let some positions beyond the sheet through, such as row -1 for
        // R[-1]C in the first row.
        if (!area.on_sheet()) throw SyntaxError("no such range on the sheet");
        return {Kind::reference, area};
    }

    std::vector<Expression> arguments() {
        std::vector<Expression> all;
        if (take_token(')')) return all;
        do {
            skip_blanks();
            // An empty place between commas counts: "F()" has no arguments, "F(1,)" has 1 and
            // Missing.
            all.push_back(peek() == ',' || peek() == ')' ? Expression{Kind::constant, Missing{}}
                                                         : expression());
        } while (take_token(','));
        if (!take_token(')')) fail("expected ',' or ')'");
        return all;
    }

    Array array() {
        Array result{0, 0, {}};
        do {
            do {
                const Expression element = expression();
                if (element.kind != Kind::constant || element.value.as<Array>()) {
                    throw SyntaxError("an array constant holds only single constants");
                }
                result.elements.push_back(element.value);
            } while (take_token(','));
            if (++result.rows == 1) result.columns = static_cast<int>(result.elements.size());
            // Checked after each row, so that a long row cannot make up for a short one. {1,2;3}
            // fails at its second row, with 3 elements instead of 2 * 2.
            if (std::ssize(result.elements) != result.rows * result.columns) {
                throw SyntaxError("the rows of an array constant differ in length");
            }
        } while (take_token(';'));
        if (!take_token('}')) fail("expected '}'");
        return result;
    }

    Value scalar() {
        if (take('"')) return quoted();
        if (const auto error = error_named(rest_)) {
            // The error's own text gives the length to skip.
            rest_.remove_prefix(to_text(*error).size());
            return *error;
        }
        if (const auto value = number<double>()) return *value;
        fail("expected a value");
    }

    std::string quoted() {
        std::string text;
        // A doubled quote stands for one: after a closing quote, a second one is added to the text
        // and the loop goes on.
        for (;; text += '"') {
            text += take_while([](char c) { return c != '"'; });
            if (!take('"')) fail("expected a closing quote");
            if (!take('"')) return text;
        }
    }

    std::optional<Cell> a1_cell() {
        take('$');
        const std::string letters = upper(take_while([](char c) { return std::isalpha(c & 0xFF); }));
        take('$');
        // A minus sign would be read as well, hence the check that the row is at least 1.
        const auto row = number<int>();
        if (letters.empty() || letters.size() > 2 || !row || *row < 1) return {};

        int column = 0;
        // Letters count from A = 1, so AB is 1 * 26 + 2 = 28, and column 27 counted from zero.
        for (const char c : letters) column = column * 26 + (c - 'A' + 1);
        return Cell{*row - 1, column - 1};
    }

    std::optional<Cell> r1c1_cell() {
        const auto part = [&](char letter, int from) -> std::optional<int> {
            if (!take(letter)) return {};
            // A letter alone means the origin's own row or column: from + 1 - 1. R5 gives 4. A
            // number too large for the type stays unread, and its digits then keep the address
            // from matching.
            if (!take('[')) return number<unsigned short>().value_or(from + 1) - 1;
            const auto offset = number<short>();
            // Relative to the origin: R[-2] from row 6 gives 4.
            return offset && take(']') ? std::optional(from + *offset) : std::nullopt;
        };
        const auto row = part('R', origin_->row);
        const auto column = part('C', origin_->column);
        return row && column ? std::optional(Cell{*row, *column}) : std::nullopt;
    }

    // Small types are widened to int in the result, so callers can calculate with it and supply an
    // int as the default. On failure nothing is consumed.
    template <class T>
    std::optional<std::common_type_t<T, int>> number() {
        T value{};
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc{}) return {};
        rest_.remove_prefix(end - rest_.data());
        return value;
    }

    // The null character at the end matches nothing that the callers look for, so they need not
    // test for emptiness.
    char peek() const { return rest_.empty() ? '\0' : rest_.front(); }

    bool take(char c) {
        // The text is put in upper case, so `c` must not be a lower-case letter.
        if (std::toupper(peek() & 0xFF) != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool take_token(char c) {
        skip_blanks();
        return take(c);
    }

    template <class Predicate>
    std::string_view take_while(Predicate wanted) {
        const auto taken = rest_.substr(0, std::ranges::find_if_not(rest_, wanted) - rest_.begin());
        rest_.remove_prefix(taken.size());
        return taken;
    }

    void skip_blanks() {
        take_while([](char c) { return std::isspace(c & 0xFF); });
    }

    [[noreturn]] void fail(std::string what) const {
        throw SyntaxError(what + (rest_.empty() ? " at the end" : " at '" + std::string(rest_) + "'"));
    }

    std::string_view rest_;
    std::optional<Cell> origin_;
};

}  // namespace

Expression parse(std::string_view formula, std::optional<Cell> origin) {
    return Parser(formula, origin).formula();
}

Area parse_area(std::string_view text, std::optional<Cell> origin) {
    const Expression expression = parse(text, origin);
    // Names are not looked up here, so one that stands for a range is refused as well.
    if (expression.kind != Kind::reference)
        throw SyntaxError("'" + std::string(text) + "' is no cell or range");
    return *expression.value.as<Area>();
}

bool is_valid_name(std::string_view text) {
    // A lone R or C needs its own test, because cell() wants both parts. Both notations are tried,
    // which rules out AB12 as well as RC. ABC1 is allowed, since a column has at most two letters.
    return !text.empty() && starts_name(text.front()) && std::ranges::all_of(text, continues_name) &&
           upper(text) != "R" && upper(text) != "C" && !Parser(text, {}).cell() &&
           !Parser(text, Cell{}).cell();
}

}  // namespace host
