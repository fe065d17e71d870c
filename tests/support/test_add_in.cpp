// An add-in that uses what tesvel does not: XLOPER12 records, hooks, defaults, enumerations, and results that
// the add-in frees.
#include <stdexcept>

#include "platform/excel/export.h"
#include "zam/auto.h"
#include "zam/enum.h"
#include "zam/guarded.h"
#include "zam/register.h"

using namespace zam;

namespace {

/// Hands the name to Excel's TEXT, where a test can see the hook run, and make it fail. An answer that is a
/// number makes it throw a text of that length.
template <class E>
Auto<E> hook(const char* name) {
    // Keeps only the pointer, so `name` must outlive the hook; HOOK passes a string literal.
    return Auto<E>([name] {
        const OPER answer = Excel(xlfText, name, "@");
        // An answer of 300, say, throws a text of 300 characters, so a test can choose how long a
        // message the add-in must cope with.
        if (answer.xltype == xltypeNum)
            throw std::runtime_error(std::string(std::size_t(answer.val.num), 'x'));
        // Text means that Excel carried out the call. Any other type that gets here, such as an
        // error, makes the hook report failure.
        return answer.xltype == xltypeStr;
    });
}

#define HOOK(E) const auto hook_##E = hook<E>(#E)
HOOK(Open);
HOOK(OpenAfter);
HOOK(Close);
HOOK(Add);
HOOK(Remove);
HOOK(RemoveBefore);
HOOK(Open12);
HOOK(OpenAfter12);
HOOK(Close12);
HOOK(Add12);
HOOK(Remove12);
HOOK(RemoveBefore12);

// The last member has a text for its value, where the others have numbers.
const auto& colours = Enum::Define("Colour").Add("Dark Red", 1).Add("Blue 2", 2).Add("two words", "text");
const auto& sizes = Enum::Define("Size").Add("Large", 10);

template <class X>
XArgs<X> with_defaults(const char* procedure, const char* name) {
    // The defaults cover a plain number, an array and a formula written with a leading equals
    // sign, and a bare text. The last two parameters are declared so that they have defaults, but
    // the functions ignore their values.
    return XArgs<X>("B", procedure, name)
        .Arg("B", "plain", "", 2.5)
        .Arg("K", "row", "", text<X>("={1,2,3}"))
        .Arg("B", "_formula", "", text<X>("=PI()"))
        .Arg("P", "_word", "", text<X>("abc"))
        .Arg("P", "_column", "", text<X>("={4;5}"));
}

double sum_of(double plain, const _FP* row, double formula) {
    const double* elements = row->array;
    // Takes the last element of the first row, so a row that arrives short or cut changes the sum.
    // With 2.5, {1,2,3} and pi it gives 2.5 + 3 + 3.14159 = 8.64159.
    return plain + elements[row->columns - 1] + formula;
}

template <class X>
X* copy_for_auto_free(const X* x) {
    return guarded(nullptr, [&] {
        // The copy lives on the heap because Excel reads it after the function has returned.
        auto* copy = new XOPER<X>(*x);
        // This bit makes Excel call the add-in's xlAutoFree once it has taken the result, and the
        // copy is released there.
        copy->xltype |= xlbitDLLFree;
        return copy;
    });
}

const AddIn mix_record(
    Args("B", "?test_mix", "TEST.MIX").Arg("H", "h", "").Arg("B", "b", "").Arg("J", "j", ""));
const AddIn echo_record(Args("P", "?test_echo", "TEST.ECHO").Arg("P", "x", "").Documentation());
const AddIn sum_record(with_defaults<XLOPER>("?test_sum", "TEST.SUM"));
const AddIn12 echo12_record(Args12("Q", "?test_echo12", "TEST.ECHO12").Arg("Q", "x", "").Documentation());
const AddIn12 sum12_record(with_defaults<XLOPER12>("?test_sum12", "TEST.SUM12"));

}  // namespace

extern "C" double WINAPI test_mix(std::uint16_t h, double b, std::int32_t j) {
    // Gives each argument its own decimal place: 1, 2 and 3 make 123, so swapped or misread
    // arguments show.
    return h * 100.0 + b * 10 + j;
}
// The number is the stack space of the arguments in a 32-bit stdcall: 4 for h, widened to a full
// slot, 8 for b and 4 for j.
ZAMEXPORT("?test_mix", test_mix, 16);

extern "C" XLOPER* WINAPI test_echo(const XLOPER* x) {
    return copy_for_auto_free(x);
}
ZAMEXPORT("?test_echo", test_echo, 4);

extern "C" XLOPER12* WINAPI test_echo12(const XLOPER12* x) {
    return copy_for_auto_free(x);
}
ZAMEXPORT("?test_echo12", test_echo12, 4);

extern "C" double WINAPI test_sum(double plain, const _FP* row, double formula, const XLOPER*,
                                  const XLOPER*) {
    return sum_of(plain, row, formula);
}
// Two doubles and three pointers: 2 * 8 + 3 * 4 = 28 bytes.
ZAMEXPORT("?test_sum", test_sum, 28);

extern "C" double WINAPI test_sum12(double plain, const _FP* row, double formula, const XLOPER*,
                                    const XLOPER*) {
    return sum_of(plain, row, formula);
}
ZAMEXPORT("?test_sum12", test_sum12, 28);

// Not registered. They are here because only an add-in's allocations can be watched.

extern "C" int WINAPI test_refill() {
    return guarded(0, [] {
        const OPER source[] = {1, 2};
        OPER array(1, 1);
        // Grows a 1 by 1 array to two columns and fills it from `source`; the check then reads the
        // second element, which did not exist before.
        array.realloc(1, 2, source);
        return index(array, 1) == 2;
    });
}
ZAMEXPORT("test_refill", test_refill, 0);

extern "C" int WINAPI test_to_string() {
    return guarded(0, [] { return to_string(OPER(12)) == "12"; });
}
ZAMEXPORT("test_to_string", test_to_string, 0);
