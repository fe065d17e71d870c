// The entry points that Excel calls by name.
#include <algorithm>
#include <cstring>

#include "platform/excel/export.h"
#include "zam/auto.h"
#include "zam/excel.h"
#include "zam/guarded.h"
#include "zam/register.h"

using namespace zam;

namespace {

bool has_xloper12() {
    // The high byte is the major version, so 0x0C00 is Excel 12, the first with `XLOPER12`.
    return XLCallVer() >= 0x0C00;
}

/// Runs the steps of a life-cycle entry point. A failure goes through Excel's ALERT, which cannot be
/// silenced.
int life_cycle(void (*steps)()) noexcept {
    const auto run = [&] {
        steps();
        return 1;
    };
    return guarded(0, run, [](const std::exception* e) {
        const char* text = text_of(e);
        // The message is cut to the longest text that an `XLOPER` string can hold.
        Excel(xlcAlert, OPER(text, std::min(std::strlen(text), limits<XLOPER>::maxchars)));
    });
}

template <class X>
X* auto_register(const X* name) noexcept {
    static XOPER<X> result;  // Excel reads it only after we have returned.
    // An unknown name and an exception both give #VALUE!. The next call for the same `X`
    // overwrites the result.
    result = guarded(xlerrValue, [&]() -> XOPER<X> {
        const XAddIn<X>* record = XAddIn<X>::FindByName(*name);
        return record ? Register(*record) : xlerrValue;
    });
    return &result;
}

template <class X>
void auto_free(X* x) noexcept {
    // The first bit marks a value that the add-in allocated, which must be deleted as the `XOPER`
    // it was created as. The second marks memory of Excel's, which goes back through `xlFree`. A
    // value with neither bit is left alone, as the static result above must be.
    if (x->xltype & xlbitDLLFree) {
        delete static_cast<XOPER<X>*>(x);
    } else if (x->xltype & xlbitXLFree) {
        traits<X>::Excel_variadic(xlFree, nullptr, 1, x);
    }
}

}  // namespace

extern "C" int WINAPI xlAutoOpen() {
    // The order matters: hooks run around the registration they are named for, and the first step
    // to fail ends the sequence without undoing the earlier ones.
    return life_cycle([] {
        ensure(Auto<Open>::Call());
        ensure(AddIn::RegisterAll());
        ensure(Auto<OpenAfter>::Call());
        if (has_xloper12()) {
            ensure(Auto<Open12>::Call());
            ensure(AddIn12::RegisterAll());
            ensure(Auto<OpenAfter12>::Call());
        }
        // Bindings come after registration because they refer to commands by their Excel names.
        // `On<E>::Open` shows its own alert on failure, and its 0 then makes `ensure` fail here as
        // well.
        ensure(On<Data>::Open());
        ensure(On<Doubleclick>::Open());
        ensure(On<Entry>::Open());
        ensure(On<Key>::Open());
        ensure(On<Recalc>::Open());
        ensure(On<Sheet>::Open());
        ensure(On<Time>::Open());
        ensure(On<Window>::Open());
    });
}

extern "C" int WINAPI xlAutoClose() {
    return life_cycle([] {
        ensure(Auto<Close>::Call());
        if (has_xloper12()) ensure(Auto<Close12>::Call());
    });
}

extern "C" int WINAPI xlAutoAdd() {
    return life_cycle([] {
        ensure(Auto<Add>::Call());
        if (has_xloper12()) ensure(Auto<Add12>::Call());
    });
}

// Mirrors `xlAutoOpen`, with hooks before and after the records are unregistered. The bindings can
// go last, since removing one takes its first argument, such as the key, and not the macro.
extern "C" int WINAPI xlAutoRemove() {
    return life_cycle([] {
        ensure(Auto<RemoveBefore>::Call());
        ensure(AddIn::UnregisterAll());
        ensure(Auto<Remove>::Call());
        if (has_xloper12()) {
            ensure(Auto<RemoveBefore12>::Call());
            ensure(AddIn12::UnregisterAll());
            ensure(Auto<Remove12>::Call());
        }
        ensure(On<Data>::Close());
        ensure(On<Doubleclick>::Close());
        ensure(On<Entry>::Close());
        ensure(On<Key>::Close());
        ensure(On<Recalc>::Close());
        ensure(On<Sheet>::Close());
        ensure(On<Time>::Close());
        ensure(On<Window>::Close());
    });
}

// Excel calls this when a function is to be registered without its type text, which is then looked
// up in the add-in's own records.
extern "C" XLOPER* WINAPI xlAutoRegister(const XLOPER* name) {
    return auto_register(name);
}

extern "C" XLOPER12* WINAPI xlAutoRegister12(const XLOPER12* name) {
    return auto_register(name);
}

// Excel calls this once it has copied a result that carries `xlbitDLLFree`.
extern "C" void WINAPI xlAutoFree(XLOPER* x) {
    auto_free(x);
}

extern "C" void WINAPI xlAutoFree12(XLOPER12* x) {
    auto_free(x);
}

ZAMEXPORT("xlAutoOpen", xlAutoOpen, 0);
ZAMEXPORT("xlAutoClose", xlAutoClose, 0);
ZAMEXPORT("xlAutoAdd", xlAutoAdd, 0);
ZAMEXPORT("xlAutoRemove", xlAutoRemove, 0);
// One pointer takes 4 bytes in a 32-bit build, hence the 4.
ZAMEXPORT("xlAutoRegister", xlAutoRegister, 4);
ZAMEXPORT("xlAutoRegister12", xlAutoRegister12, 4);
ZAMEXPORT("xlAutoFree", xlAutoFree, 4);
ZAMEXPORT("xlAutoFree12", xlAutoFree12, 4);

// The call glue's own.
ZAMEXPORT("_SetExcel12EntryPt@4", SetExcel12EntryPt, 4);
ZAMEXPORT("_XLCallVer@0", XLCallVer, 0);
