/*
 * Registers the listed records with Excel and maps the ids it gives back to the records.
 * RegisterAll passes records from List to Register, which enters those with a numeric id in the
 * map. Find and FindByName search that map alone, so they give null before registration.
 * Unregister asks Excel for the id again instead of reading the map.
 */
#include "zam/register.h"

#include <cmath>
#include <exception>

#include "zam/excel.h"

namespace zam {
namespace {

template <class X>
void report(const XArgs<X>& args, const char* failure) {
    excel_alert<X>(Excel<X>(xlfConcatenate, args[arg::procedure], failure));
}

}  // namespace

template <class X>
XOPER<X> Register(const XAddIn<X>& args) {
    // A plain record, since a text or array that Excel returns must go back through xlFree, not
    // through the destructor of XOPER.
    X x = XOPER<X>(true);
    if (!args.IsCommand() && !args.IsFunction()) return x;

    XArgs<X> copy = args;  // The help topic goes into the copy alone.
    const int code = traits<X>::Excelv(xlfRegister, &x, copy.size(), copy.pointers());
    if (code == xlretSuccess && (type(x) == xltypeStr || type(x) == xltypeMulti || type(x) == xltypeRef)) {
        traits<X>::Excel(xlFree, nullptr, 1, &x);  // Refused below, where only the type is read.
    }
    ensure(zam::type(x) != xltypeStr && zam::type(x) != xltypeMulti);

    if (code != xlretSuccess || type(x) == xltypeErr) {
        report(args, ": failed to register.\nDid you forget #pragma ZAMEXPORT?");
    } else {
        ensure(zam::type(x) == xltypeNum);
        // Keeps the address of the caller's record, not of the local copy. If the id is already in
        // the map, the earlier entry stays.
        XAddIn<X>::RegisterIdMap().emplace(x.val.num, &args);
    }
    return x;
}

template <class X>
XOPER<X> Unregister(const XArgs<X>& args) {
    try {
        return Excel<X>(xlfUnregister, Excel<X>(xlfRegisterId, Excel<X>(xlGetName), args[arg::procedure]));
    } catch (const std::exception&) {
        report(args, ": failed to unregister.\n");
        return {};
    }
}

template <class X>
std::vector<const XAddIn<X>*>& XAddIn<X>::List() {
    // Built at the first call, so static records in other source files can add themselves in
    // whatever order they are constructed.
    static std::vector<const XAddIn*> records;
    return records;
}

template <class X>
std::map<double, const XAddIn<X>*>& XAddIn<X>::RegisterIdMap() {
    static std::map<double, const XAddIn*> records;
    return records;
}

template <class X>
int XAddIn<X>::RegisterAll() {
    for (const XAddIn* record : List()) {
        if (static_cast<double>(Register(*record)) == 0) return 0;
    }
    return 1;
}

template <class X>
int XAddIn<X>::UnregisterAll() {
    for (const XAddIn* record : List()) {
        // Passed over before Excel is asked, because a 0 would end the walk with later records
        // still registered.
        if ((*record)[arg::macro_type] == documentation_record) continue;
        if (static_cast<double>(Unregister(*record)) == 0) return 0;
    }
    return 1;
}

template <class X>
const XAddIn<X>* XAddIn<X>::Find(double id) {
    if (std::isnan(id)) return nullptr;  // To the map, NaN is equivalent to every key.
    const auto found = RegisterIdMap().find(id);
    return found == RegisterIdMap().end() ? nullptr : found->second;
}

template <class X>
const XAddIn<X>* XAddIn<X>::FindByName(const X& name) {
    for (const auto& [id, record] : RegisterIdMap()) {
        // The map runs in ascending order of id, so the lowest id wins if names repeat.
        if ((*record)[arg::function_text] == name) return record;
    }
    return nullptr;
}

template class XAddIn<XLOPER>;
template class XAddIn<XLOPER12>;
template OPER Register(const AddIn&);
template OPER12 Register(const AddIn12&);
template OPER Unregister(const Args&);
template OPER12 Unregister(const Args12&);

}  // namespace zam
