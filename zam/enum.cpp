/*
 * Implements the worksheet function ENUM and the two key helpers of the store behind it. A static
 * record describes the function for registration, and the exported function picks one of three
 * lookups; guarded turns an exception from them into the failure result.
 */
#include "zam/enum.h"

#include <algorithm>

#include "platform/excel/export.h"
#include "zam/ascii.h"
#include "zam/guarded.h"
#include "zam/register.h"

using namespace zam;

std::string zam::abbreviate(const std::string& name) {
    std::string key;
    for (const char c : std::string_view(name.c_str())) {
        // "Actual360" becomes "a360". Different names can share a key, and the later Add then
        // replaces the earlier entry.
        if (ascii::is_upper(c) || ascii::is_digit(c)) key += ascii::to_lower(c);
    }
    return key.empty() ? name : key;
}

OPER& zam::lowercase(OPER& x) noexcept {
    // Element 0 is the length, so writing starts one further on.
    if (x.xltype == xltypeStr) std::ranges::transform(characters(x), x.val.str + 1, ascii::to_lower<char>);
    return x;
}

static const AddIn enum_record(ArgsRecord{
    .procedure = "_zam_zam_enum@8",
    .type_text = "PPP",
    .function_text = "ENUM",
    .argument_text = "Name, Item",
    .category = "Utility",
    .function_help = "Return an enumeration given its Name and Item.",
});

extern "C" XLOPER* WINAPI zam_zam_enum(const XLOPER* name, const XLOPER* item) {
    static OPER result;  // Excel reads it only after we have returned.
    result = guarded(xlerrNA, [&] {
        if (item->xltype != xltypeMissing) return Enum::Value(*name, *item);
        return name->xltype == xltypeMissing ? Enum::Names() : Enum::Value(*name);
    });
    return &result;
}
ZAMEXPORT("_zam_zam_enum@8", zam_zam_enum, 8);
