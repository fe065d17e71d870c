/*
 * Gives the text of a value, reading texts and error codes directly and asking Excel for the rest.
 * An array is joined from its elements, each sent through to_string without separators.
 */
#include "zam/text.h"

namespace zam {
namespace {

// The first character is the count, 1, and no NUL follows. The array is not const because a
// record's str points to writable characters.
constinit char counted_at_sign[] = {1, '@'};
constexpr XLOPER text_format{{.str = counted_at_sign}, xltypeStr};

std::string text_or_error(const XLOPER& result) {
    return type(result) == xltypeStr ? std::string(characters(result)) : error_name(xlerrValue);
}

std::string joined(const XLOPER& array, const char* column_separator, const char* row_separator) {
    std::string result;
    for (std::size_t k = 0; k < size(array); ++k) {
        // With 3 columns, elements 3 and 6 open a row and the others follow a column separator. An
        // empty array never gets here, so the division by its 0 columns does not happen.
        const char* separator = k % columns(array) == 0 ? row_separator : column_separator;
        if (k > 0 && separator) result += separator;
        result += to_string(index(array, k));
    }
    return result;
}

}  // namespace

const char* error_name(unsigned code) noexcept {
    switch (code) {
    case xlerrNull: return "#NULL!";
    case xlerrDiv0: return "#DIV/0!";
    case xlerrValue: return "#VALUE!";
    case xlerrRef: return "#REF!";
    case xlerrName: return "#NAME?";
    case xlerrNum: return "#NUM!";
    case xlerrNA: return "#N/A";
    default: return "#UNK!?";
    }
}

std::string to_string(const XLOPER& x, const char* column_separator, const char* row_separator) {
    switch (type(x)) {
    case xltypeStr: return std::string(characters(x));
    case xltypeMulti: return joined(x, column_separator, row_separator);
    case xltypeErr: return error_name(x.val.err);
    case xltypeSRef: return text_or_error(Excel(xlfReftext, x));
    default: return text_or_error(Excel(xlfText, x, text_format));
    }
}

}  // namespace zam
