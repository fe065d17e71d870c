// The commands that paste a call of a registered function, with a cell for each argument, into the sheet.
#include <stdexcept>

#include "platform/excel/export.h"
#include "zam/auto.h"
#include "zam/guarded.h"
#include "zam/register.h"
#include "zam/text.h"

namespace zam {
namespace {

template <class X>
const XOPER<X> one_row_down = text<X>("R[1]C[0]");

enum Style { input_style, output_style, handle_style, optional_style };
const OPER paste_styles[] = {"Input", "Output", "Handle", "Optional"};

const AddIn paste_basic_record("_zam_paste_basic@0", "ZAM.PASTE.BASIC");
const On<Key> paste_basic_key("^+B", "ZAM.PASTE.BASIC");
const AddIn paste_create_record("_zam_paste_create@0", "ZAM.PASTE.CREATE");
const On<Key> paste_create_key("^+C", "ZAM.PASTE.CREATE");

/// Leaves screen updating on, whatever happens.
class ScreenUpdating {
public:
    ScreenUpdating() = default;
    ScreenUpdating(const ScreenUpdating&) = delete;

    ~ScreenUpdating() {
        // The failure that brought us here has been reported, so another one is ignored.
        const OPER on = true;
        if (may_be_off_) traits<XLOPER>::Excel(xlfEcho, nullptr, 1, &on);
    }

    void turn(bool on) {
        may_be_off_ = true;
        Excel(xlfEcho, on);
        may_be_off_ = !on;
    }

private:
    bool may_be_off_ = false;
};

/// Runs a command behind the exception boundary, with screen updating off.
int run_unseen(int (*command)()) noexcept {
    ScreenUpdating screen;
    return guarded(0, [&] {
        screen.turn(false);
        const int result = command();
        screen.turn(true);
        return result;
    });
}

/// Excel reports some failures by the result alone, with the return code of success. To go on after one
/// would be to write over the wrong cells.
template <class X>
void check_result(const XExcelValue<X>& result) {
    if (type(result) == xltypeErr || (type(result) == xltypeBool && !result.val.xbool))
        check_xlret(xlretFailed);
}

/// Adds a piece to a formula. For a text that is too long, CONCATENATE gives a part of it or #VALUE!, and
/// reports success.
template <class X>
void extend(XOPER<X>& formula, const std::type_identity_t<XOPER<X>>& piece) {
    if (type(piece) == xltypeStr &&
        characters(formula).size() + characters(piece).size() > limits<X>::maxchars)
        throw std::runtime_error("ZAM.PASTE: the formula is too long");
    formula &= piece;
    ensure(formula.xltype == xltypeStr);
}

OPER enclosed(OPER opening, const OPER& inside) {
    extend(opening, inside);
    extend(opening, ")");
    return opening;
}

template <class X>
void select(const X& reference) {
    check_result(Excel<X>(xlcSelect, reference));
}

void select_offset(std::int16_t rows, std::int16_t columns) {
    select<XLOPER>(Excel(xlfOffset, Excel(xlfActiveCell), rows, columns));
}

void apply_style(Style i) {
    Excel(xlcDefineStyle, paste_styles[i]);
    Excel(xlcApplyStyle, paste_styles[i]);
}

void align_right() {
    Excel(xlcAlignment, 4);
}

/// Puts an argument's default into `cell`, the active one, and gives the reference to it as seen from
/// `start`.
template <class X>
XOPER<X> paste_argument(const X& start, const X& cell, const XOPER<X>& default_value) {
    XOPER<X> ref = Excel<X>(xlfRelref, cell, start);
    if (!starts_with(default_value, '=')) {
        Excel<X>(xlSet, cell, default_value);
        return ref;
    }

    const auto value = Excel<X>(xlfEvaluate, default_value);
    if (size(value) <= 1) {
        Excel<X>(xlcFormula, default_value);
        return ref;
    }

    const auto range = Excel<X>(xlfOffset, cell, 0, 0, 1, size(value));
    check_result(range);
    Excel<X>(xlSet, range, value);
    return Excel<X>(xlfRelref, range, start);
}

/// Enters a call of the function into the active cell, with its arguments in the cells below.
template <class X>
void paste_function(const XArgs<X>& record) {
    const auto start = Excel<X>(xlfActiveCell);

    XOPER<X> call = one_char<X>('=');
    extend(call, record[arg::function_text]);
    extend(call, one_char<X>('('));
    for (std::uint16_t i = 1; i < record.ArgCount(); ++i) {
        select<X>(one_row_down<X>);
        const XOPER<X> ref = paste_argument<X>(start, Excel<X>(xlfActiveCell), record.Arg(i).default_value);
        if (i > 1) extend(call, text<X>(", "));
        extend(call, ref);
    }
    extend(call, one_char<X>(')'));

    select<X>(start);
    Excel<X>(xlcFormula, call);
}

void paste_basic() {
    const OPER value = Excel(xlCoerce, Excel(xlfActiveCell));
    const double id = value.xltype == xltypeNum ? value.val.num : not_a_number;

    if (const AddIn* record = AddIn::Find(id)) {
        if (record->IsFunction()) paste_function(*record);
    } else if (const AddIn12* record12 = AddIn12::Find(id)) {
        if (record12->IsFunction()) paste_function(*record12);
    } else {
        throw std::runtime_error("ZAM.PASTE.FUNCTION: register id not found");
    }
}

/// Writes an argument's name and its named value cell into the row below the active cell, moves down to that
/// row, and gives the text by which a call refers to the value.
OPER create_argument(const OPER& prefix, const ArgDesc& argument) {
    select_offset(1, 0);
    Excel(xlcFormula, argument.name);
    align_right();

    OPER ref = Excel(xlfConcatenate, prefix, argument.name);
    select_offset(0, 1);
    check_result(Excel(xlcDefineName, ref));

    const OPER& value = argument.default_value;
    if (starts_with(value, '=') && size(Excel(xlfEvaluate, value)) > 1) {
        const auto formula = characters(value).substr(1);
        Excel(xlcFormula, enclosed("=RANGE.SET(", {formula.data(), formula.size()}));
        ref = enclosed("RANGE.GET(", ref);
    } else {
        Excel(xlcFormula, value);
    }
    apply_style(starts_with(argument.name, '_') ? optional_style : output_style);

    select_offset(0, -1);
    return ref;
}

/// Writes the block of arguments below `label`, the active cell, and the call to its right.
void create_block(const XLOPER& label, const OPER& prefix, const Args& record) {
    OPER call = "=";
    extend(call, record[arg::function_text]);
    extend(call, "(");
    for (std::uint16_t i = 1; i < record.ArgCount(); ++i) {
        const OPER ref = create_argument(prefix, record.Arg(i));
        if (i > 1) extend(call, ", ");
        extend(call, ref);
    }
    extend(call, ")");

    // The block ends a row below the last argument. If that is off the sheet, fail while the old call stands.
    const ExcelValue block = Excel(xlfOffset, label, 0, 0, record.ArgCount() + 1, 2);
    check_result(block);

    select(label);
    select_offset(0, 1);
    Excel(xlcFormula, call);
    select<XLOPER>(block);
}

}  // namespace
}  // namespace zam

using namespace zam;

extern "C" int WINAPI zam_paste_basic() {
    return run_unseen([] {
        paste_basic();
        return 1;
    });
}
ZAMEXPORT("_zam_paste_basic@0", zam_paste_basic, 0);

extern "C" int WINAPI zam_paste_create() {
    return run_unseen([] {
        // The active cell is the label's, unless it holds a number, which is taken for the call's result.
        if (type(Excel(xlCoerce, Excel(xlfActiveCell))) == xltypeNum) select_offset(0, -1);
        const ExcelValue u = Excel(xlfActiveCell);

        OPER prefix = "";
        if (const OPER label = Excel(xlCoerce, u); label.xltype == xltypeStr) {
            align_right();
            prefix = Excel(xlfConcatenate, label, ".");
        }

        constexpr int formula_as_text = 6;
        OPER xFor = Excel(xlfGetCell, formula_as_text, Excel(xlfOffset, u, 0, 1));
        ensure(xFor.xltype == xltypeStr);
        ensure_as(starts_with(xFor, '='), "xFor.val.str[1] == '='");

        // Without its arguments, a function's name evaluates to its register id.
        if (const OPER pos = Excel(xlfFind, "(", xFor); pos.xltype == xltypeNum) {
            xFor = Excel(xlfLeft, xFor, pos.val.num - 1);
        }
        xFor = Excel(xlfEvaluate, xFor);
        ensure(xFor.xltype == xltypeNum);

        const AddIn* record = AddIn::Find(xFor.val.num);
        if (!record) {
            alert_warning("ZAM.PASTE.CREATE: could not find register id of function");
            return 0;
        }
        create_block(u, prefix, *record);
        return 1;
    });
}
ZAMEXPORT("_zam_paste_create@0", zam_paste_create, 0);
